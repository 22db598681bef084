/*
 * Puts one icon in the notification area through a hidden tool window that receives its callbacks.
 * The icon is added when the tray icon is visible, and removed when it hides or this window is
 * destroyed. Hint and balloon changes are sent as modifications of the added icon. Mouse callbacks
 * become double-click, balloon-click and context-menu events. When Explorer restarts and
 * broadcasts TaskbarCreated, the icon is added again.
 */
#include "ui/win32/tray_icon_window.h"

#include <shellapi.h>

#include <cwchar>

#include "ui/win32/win32_backend.h"

namespace quellon::ui {

namespace {

constexpr UINT kIconId = 1;

// Balloon clicks arrive as this mouse "message" (shell 5.0 and later).
#ifndef NIN_BALLOONUSERCLICK
constexpr UINT NIN_BALLOONUSERCLICK = WM_USER + 5;
#endif

template <size_t N>
void CopyText(wchar_t (&to)[N], const std::wstring& text) {
  // Copies at most N-1 characters and always terminates, so a longer text is cut. For example, a
  // 200-character hint in the 128-slot tip keeps 127.
  size_t n = text.size() < N - 1 ? text.size() : N - 1;
  std::wmemcpy(to, text.c_str(), n);
  to[n] = L'\0';
}

}  // namespace

TrayIconWindow::TrayIconWindow(Win32Backend& backend, TrayIcon& icon) : NativeWindow(backend), icon_(icon) {
  taskbarCreated_ = ::RegisterWindowMessageW(L"TaskbarCreated");
  // The hidden window's text is the tooltip, so automation reads it.
  CreateOwn(kClassName, icon.Hint().c_str(), WS_POPUP, WS_EX_TOOLWINDOW, nullptr, {}, 0);
  ownIcon_.reset(static_cast<HICON>(::LoadImageW(backend.Instance(), L"MAINICON", IMAGE_ICON,
                                                 ::GetSystemMetrics(SM_CXSMICON),
                                                 ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR)));
  // Falls back to the system's application icon when the program's MAINICON resource cannot be
  // loaded.
  hicon_ = ownIcon_ ? ownIcon_.get() : ::LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  if (icon.Visible() && !Add()) icon.NativeShowFailed();
}

TrayIconWindow::~TrayIconWindow() { Remove(); }

bool TrayIconWindow::Add() {
  if (!Hwnd()) return false;
  NOTIFYICONDATAW nid{};
  // Declares the structure at the version 2 size, which already carries the balloon fields that
  // Modify fills.
  nid.cbSize = NOTIFYICONDATAW_V2_SIZE;
  nid.hWnd = Hwnd();
  nid.uID = kIconId;
  nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  nid.uCallbackMessage = kCallbackMessage;
  nid.hIcon = hicon_;
  CopyText(nid.szTip, icon_.Hint());
  added_ = ::Shell_NotifyIconW(NIM_ADD, &nid) != FALSE;
  return added_;
}

void TrayIconWindow::Remove() {
  if (!added_ || !Hwnd()) return;
  NOTIFYICONDATAW nid{};
  nid.cbSize = NOTIFYICONDATAW_V2_SIZE;
  nid.hWnd = Hwnd();
  nid.uID = kIconId;
  ::Shell_NotifyIconW(NIM_DELETE, &nid);
  added_ = false;
}

void TrayIconWindow::Modify(UINT flags) {
  // Nothing is sent while the icon is not in the tray; a later Add uses the hint current at that
  // time.
  if (!added_) return;
  NOTIFYICONDATAW nid{};
  nid.cbSize = NOTIFYICONDATAW_V2_SIZE;
  nid.hWnd = Hwnd();
  nid.uID = kIconId;
  nid.uFlags = flags;
  CopyText(nid.szTip, icon_.Hint());
  if (flags & NIF_INFO) {
    CopyText(nid.szInfoTitle, icon_.BalloonTitle());
    CopyText(nid.szInfo, icon_.BalloonText());
    nid.uTimeout = static_cast<UINT>(icon_.BalloonTimeout());
    nid.dwInfoFlags = static_cast<DWORD>(icon_.BalloonKind());  // NIIF_NONE .. NIIF_ERROR
  }
  ::Shell_NotifyIconW(NIM_MODIFY, &nid);
}

void TrayIconWindow::Changed(Property what) {
  switch (what) {
    case Property::Visible:
      if (icon_.Visible()) {
        // A failed add is reported to the model, as the constructor also does.
        if (!added_ && !Add()) icon_.NativeShowFailed();
      } else {
        Remove();
      }
      break;
    case Property::Hint:
      ::SetWindowTextW(Hwnd(), icon_.Hint().c_str());
      Modify(NIF_TIP);
      break;
    case Property::Balloon:
      Modify(NIF_INFO);
      break;
    default:
      break;
  }
}

LRESULT TrayIconWindow::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kCallbackMessage) {
    // For these callbacks, lp carries the mouse or notification message that happened on the icon.
    switch (static_cast<UINT>(lp)) {
      case WM_LBUTTONDBLCLK:
        icon_.NativeDoubleClick();
        break;
      case NIN_BALLOONUSERCLICK:
        icon_.NativeBalloonClick();
        break;
      case WM_RBUTTONUP:
      case WM_CONTEXTMENU: {
        // The callback does not carry the click position, so the menu opens where the pointer is
        // now.
        POINT pt{};
        ::GetCursorPos(&pt);
        icon_.NativeContextMenu({pt.x, pt.y});
        break;
      }
      default:
        break;
    }
    return 0;
  }
  if (taskbarCreated_ && msg == taskbarCreated_) {
    // Explorer came back: the icon has to be added again.
    added_ = false;
    if (icon_.Visible()) Add();
    return 0;
  }
  return Default(msg, wp, lp);
}

}  // namespace quellon::ui
