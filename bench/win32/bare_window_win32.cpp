// The baseline the program's figures are measured against: a bare Win32
// window of the main window's size, built with the same compiler and static
// runtime, that loads the same system libraries (common controls, COM,
// shell, version, WinINet) and changes one label's text each second, as the
// countdown does. Caption "ZUB bare".
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <cstdio>
#include <cwchar>
#include <initializer_list>

namespace {

constexpr UINT_PTR kTick = 1;
HWND g_label = nullptr;
int g_seconds = 3600;

LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_TIMER: {
      --g_seconds;
      wchar_t text[32];
      std::swprintf(text, 32, L"%d:%02d:%02d", g_seconds / 3600, g_seconds / 60 % 60, g_seconds % 60);
      ::SetWindowTextW(g_label, text);
      return 0;
    }
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(wnd, msg, wp, lp);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_DATE_CLASSES | ICC_TAB_CLASSES};
  ::InitCommonControlsEx(&icc);
  ::CoInitialize(nullptr);
  // The libraries the program imports besides these.
  for (const wchar_t* dll : {L"shell32.dll", L"version.dll", L"wininet.dll", L"winmm.dll", L"comdlg32.dll"})
    ::LoadLibraryW(dll);
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"QuellonBareWindow";
  ::RegisterClassW(&wc);
  HWND wnd = ::CreateWindowExW(0, wc.lpszClassName, L"ZUB bare", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                               CW_USEDEFAULT, CW_USEDEFAULT, 345, 282, nullptr, nullptr, instance, nullptr);
  g_label = ::CreateWindowExW(0, L"STATIC", L"1:00:00", WS_CHILD | WS_VISIBLE | SS_CENTER, 10, 80, 320, 40, wnd,
                              nullptr, instance, nullptr);
  ::ShowWindow(wnd, SW_SHOW);
  ::SetTimer(wnd, kTick, 1000, nullptr);
  MSG m;
  while (::GetMessageW(&m, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&m);
    ::DispatchMessageW(&m);
  }
  ::CoUninitialize();
  return 0;
}
