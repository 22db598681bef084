/*
 * Win32 peer for a check box. It uses a BUTTON window with BS_CHECKBOX, which the system does not
 * toggle on a click, so the mark is set only from the control's Checked state and clicks go to
 * Click.
 */
#include "ui/win32/check_box_window.h"

#include "ui/win32/hot_tracking.h"
#include "ui/win32/win32_backend.h"

namespace quellon::ui {

CheckBoxWindow::CheckBoxWindow(Win32Backend& backend, CheckBox& box) : WindowPeer(backend, box), box_(box) {
  Attach(CreateStandard(L"BUTTON", box.Caption().c_str(), ChildStyle() | WS_TABSTOP | BS_CHECKBOX, 0,
                        ParentHwnd(), DeviceRect(), backend.NextControlId()));
  CalmHotTracking(Hwnd());
  // Shows the initial Checked state once the window exists.
  Changed(Property::Checked);
}

void CheckBoxWindow::Changed(Property what) {
  if (what == Property::Checked) {
    Updating guard(*this);
    ::SendMessageW(Hwnd(), BM_SETCHECK, box_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
    return;
  }
  WindowPeer::Changed(what);
}

bool CheckBoxWindow::OnCommand(WORD code) {
  // A BN_CLICKED that arrives while the peer itself is updating is ignored, so only user clicks
  // reach Click.
  if (code != BN_CLICKED || updating_) return false;
  box_.Click();
  return true;
}

}  // namespace quellon::ui
