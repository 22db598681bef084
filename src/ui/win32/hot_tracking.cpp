#include "ui/win32/hot_tracking.h"

namespace quellon::ui {

namespace {

// The window's own procedure, kept in a property of the window.
constexpr const wchar_t* kBaseProc = L"QuellonButtonBaseProc";

LRESULT CALLBACK CalmProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto base = reinterpret_cast<WNDPROC>(::GetPropW(hwnd, kBaseProc));
  if (!base) return ::DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
    ::RemovePropW(hwnd, kBaseProc);
    return ::CallWindowProcW(base, hwnd, msg, wp, lp);
  }
  LRESULT result = ::CallWindowProcW(base, hwnd, msg, wp, lp);
  if (msg == WM_MOUSEHOVER) {
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, hwnd, HOVER_DEFAULT};
    ::TrackMouseEvent(&tme);
  }
  return result;
}

}  // namespace

void CalmHotTracking(HWND button) {
  LONG_PTR base = ::GetWindowLongPtrW(button, GWLP_WNDPROC);
  if (!base || !::SetPropW(button, kBaseProc, reinterpret_cast<HANDLE>(base))) return;
  ::SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CalmProc));
}

}  // namespace quellon::ui
