/*
 * Implements the application shell on Win32: message boxes through MessageBoxW, ending the message
 * loop through PostQuitMessage and halting through ExitProcess. SystemAppShell hands out one
 * shared instance.
 */
#include <windows.h>

#include "os/app_shell.h"
#include "os/win32/app_window_win32.h"

namespace quellon::os {
namespace {

class Win32AppShell final : public AppShell {
 public:
  BoxResult ShowMessageBox(const std::wstring& text, const std::wstring& caption, BoxButtons buttons,
                           BoxIcon icon, WindowHandle owner = kApplicationWindow) override {
    // Any value other than YesNo or RetryCancel falls to a plain OK button.
    UINT flags = buttons == BoxButtons::YesNo ? MB_YESNO : buttons == BoxButtons::RetryCancel ? MB_RETRYCANCEL : MB_OK;
    switch (icon) {
      case BoxIcon::Error: flags |= MB_ICONERROR; break;
      case BoxIcon::Warning: flags |= MB_ICONWARNING; break;
      case BoxIcon::Information: flags |= MB_ICONINFORMATION; break;
      case BoxIcon::Question: flags |= MB_ICONQUESTION; break;
      case BoxIcon::None: break;
    }
    // The default owner 0 stands for the hidden application window, created on first use; any
    // other value is cast to a native handle.
    HWND ownerWindow =
        owner == kApplicationWindow ? win32::ApplicationWindow() : reinterpret_cast<HWND>(owner);
    int r = ::MessageBoxW(ownerWindow, text.c_str(), caption.c_str(), flags);
    switch (r) {
      case IDOK: return BoxResult::Ok;
      case IDYES: return BoxResult::Yes;
      case IDNO: return BoxResult::No;
      case IDRETRY: return BoxResult::Retry;
      case IDCANCEL: return BoxResult::Cancel;
      // MessageBoxW returns 0 when it cannot show the box, which lands here as Failed.
      default: return BoxResult::Failed;
    }
  }

  // WM_QUIT goes to the calling thread's queue, so only the loop on that thread ends.
  void Terminate() override { ::PostQuitMessage(0); }

  [[noreturn]] void Halt() override { ::ExitProcess(0); }
};

}  // namespace

AppShell& SystemAppShell() {
  static Win32AppShell shell;
  return shell;
}

}  // namespace quellon::os
