/*
 * Saves a window's original procedure in a named window property before installing a replacement.
 * CallBaseProc forwards to the saved procedure and restores it at WM_NCDESTROY.
 */
#include "ui/win32/subclass.h"

namespace quellon::ui {

void SubclassWindow(HWND hwnd, const wchar_t* baseProcProperty, WNDPROC proc) {
  LONG_PTR base = ::GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
  // If the property cannot be stored, the window is left as it was, since the replacement would
  // have nothing to forward to.
  if (!base || !::SetPropW(hwnd, baseProcProperty, reinterpret_cast<HANDLE>(base))) return;
  ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
}

LRESULT CallBaseProc(const wchar_t* baseProcProperty, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto base = reinterpret_cast<WNDPROC>(::GetPropW(hwnd, baseProcProperty));
  if (!base) return ::DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
    ::RemovePropW(hwnd, baseProcProperty);
  }
  return ::CallWindowProcW(base, hwnd, msg, wp, lp);
}

}  // namespace quellon::ui
