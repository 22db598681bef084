/*
 * Adds the system's up-down arrows as a separate window in the rightmost 16 logical pixels of the
 * spin edit's bounds. Their position, visibility, enabled state and parent follow the control's.
 * The arrows keep a fixed range of 0 to 100 at position 50. Each click reaches OnNotify and
 * becomes a step of one up or down on the spin edit.
 */
#include "ui/win32/spin_edit_window.h"

#include "ui/win32/win32_backend.h"

namespace quellon::ui {

namespace {
constexpr int kArrowsWidth = 16;
}  // namespace

SpinEditWindow::SpinEditWindow(Win32Backend& backend, SpinEdit& spin)
    : EditWindow(backend, spin, kArrowsWidth), spin_(spin) {
  Rect a = ArrowsRect();
  // The arrows are a child of the edit's parent, not of the edit, and are registered with the
  // backend so their notifications reach this peer.
  arrows_ = ::CreateWindowExW(0, UPDOWN_CLASSW, L"", ChildStyle(), a.left, a.top, a.width, a.height, ParentHwnd(),
                              nullptr, backend.Instance(), nullptr);
  arrowsOwner_.reset(arrows_);
  if (arrows_) {
    // The arrows only propose a step; the control applies it.
    ::SendMessageW(arrows_, UDM_SETRANGE32, 0, 100);
    ::SendMessageW(arrows_, UDM_SETPOS32, 0, 50);
    backend.Register(arrows_, this);
  }
}

SpinEditWindow::~SpinEditWindow() {
  if (arrows_) backend_.Unregister(arrows_);
}

// The arrows' window in device pixels: the right end of the bounds.
Rect SpinEditWindow::ArrowsRect() const {
  Rect b = spin_.Bounds();
  return backend_.ToDevice(Rect{b.Right() - kArrowsWidth, b.top, kArrowsWidth, b.height});
}

void SpinEditWindow::PlaceArrows() {
  if (!arrows_) return;
  Rect a = ArrowsRect();
  ::SetWindowPos(arrows_, nullptr, a.left, a.top, a.width, a.height, SWP_NOZORDER | SWP_NOACTIVATE);
  ::ShowWindow(arrows_, spin_.Visible() ? SW_SHOWNA : SW_HIDE);
  ::EnableWindow(arrows_, spin_.Enabled());
}

void SpinEditWindow::Changed(Property what) {
  EditWindow::Changed(what);
  switch (what) {
    case Property::Bounds:
    case Property::Visible:
    case Property::Enabled:
      PlaceArrows();
      break;
    case Property::Parent:
      if (arrows_) ::SetParent(arrows_, ParentHwnd());
      PlaceArrows();
      break;
    default:
      break;
  }
}

bool SpinEditWindow::OnNotify(NMHDR* header, LRESULT& result) {
  if (header->hwndFrom != arrows_ || header->code != UDN_DELTAPOS) return false;
  auto* change = reinterpret_cast<NMUPDOWN*>(header);
  spin_.NativeStep(change->iDelta > 0 ? 1 : -1);
  // A nonzero result cancels the arrows' own position change, so they stay at 50 and every click
  // gives a fresh delta.
  result = 1;  // keep the arrows' own position
  return true;
}

}  // namespace quellon::ui
