/*
 * Win32 peer for a push button. It creates a standard BUTTON window styled as a default or plain
 * push button, restyles it when Default changes, and turns BN_CLICKED into the button's Click.
 */
#include "ui/win32/button_window.h"

#include "ui/win32/hot_tracking.h"
#include "ui/win32/win32_backend.h"

namespace quellon::ui {

ButtonWindow::ButtonWindow(Win32Backend& backend, Button& button) : WindowPeer(backend, button), button_(button) {
  // The initial style follows Default; later changes arrive through Changed as BM_SETSTYLE.
  DWORD style = ChildStyle() | WS_TABSTOP | (button.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  Attach(CreateStandard(L"BUTTON", button.Caption().c_str(), style, 0, ParentHwnd(), DeviceRect(),
                        backend.NextControlId()));
  CalmHotTracking(Hwnd());
}

void ButtonWindow::Changed(Property what) {
  if (what == Property::Default) {
    Updating guard(*this);
    ::SendMessageW(Hwnd(), BM_SETSTYLE, button_.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    return;
  }
  // Every property other than Default goes to the generic window peer.
  WindowPeer::Changed(what);
}

bool ButtonWindow::OnCommand(WORD code) {
  if (code != BN_CLICKED) return false;
  button_.Click();
  return true;
}

}  // namespace quellon::ui
