/*
 * Replaces a button's window procedure. After the system's own handling of WM_MOUSEHOVER, the
 * leave is watched again at the system's default hover time.
 */
#include "ui/win32/hot_tracking.h"

#include "ui/win32/subclass.h"

namespace quellon::ui {

namespace {

constexpr const wchar_t* kBaseProc = L"QuellonButtonBaseProc";

LRESULT CALLBACK CalmProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = CallBaseProc(kBaseProc, hwnd, msg, wp, lp);
  if (msg == WM_MOUSEHOVER) {
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, hwnd, HOVER_DEFAULT};
    ::TrackMouseEvent(&tme);
  }
  return result;
}

}  // namespace

void CalmHotTracking(HWND button) { SubclassWindow(button, kBaseProc, &CalmProc); }

}  // namespace quellon::ui
