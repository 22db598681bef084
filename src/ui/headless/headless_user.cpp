/*
 * Implements HeadlessUser. Each action first checks that a person could reach the target:
 * CanReceiveInput, a visible icon, an editable field. When the check fails it returns false with
 * no effect. Otherwise it runs the backend-side entry points through Act, which reports a
 * handler's exception to the backend and still returns true.
 */
#include "ui/headless/headless_user.h"

#include <exception>

#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/spin_edit.h"
#include "ui/time_picker.h"
#include "ui/tray_icon.h"

namespace quellon::ui {

// The result is always true, even after an exception, because the action was carried out.
template <typename F>
bool HeadlessUser::Act(F&& action) {
  // The handlers run as from the message loop: an escaping exception goes
  // to the application's error handling.
  try {
    action();
  } catch (...) {
    backend_.ReportException(std::current_exception());
  }
  return true;
}

bool HeadlessUser::Click(Control& control) {
  if (!control.CanReceiveInput()) return false;
  return Act([&] { control.Click(); });
}

bool HeadlessUser::Type(Control& control, const std::wstring& text) {
  if (!control.CanReceiveInput()) return false;
  if (auto* edit = dynamic_cast<Edit*>(&control)) {
    // A read-only edit refuses typing.
    if (edit->ReadOnly()) return false;
    return Act([&] { edit->NativeTextChanged(text); });
  }
  auto* combo = dynamic_cast<ComboBox*>(&control);
  // Only a DropDown-style combo box has editable text; any other style, and any other class,
  // returns false.
  if (!combo || combo->Style() != ComboStyle::DropDown) return false;
  return Act([&] { combo->NativeTextChanged(text); });
}

bool HeadlessUser::Choose(ComboBox& combo, int index) {
  // With three items, indexes 0 to 2 are accepted; -1 and 3 return false.
  if (!combo.CanReceiveInput() || index < 0 || index >= static_cast<int>(combo.Items().size()))
    return false;
  return Act([&] { combo.NativeItemSelected(index); });
}

bool HeadlessUser::DropDown(ComboBox& combo, bool open) {
  if (!combo.CanReceiveInput()) return false;
  return Act([&] { combo.NativeDroppedDown(open); });
}

bool HeadlessUser::PickTime(TimePicker& picker, int64_t msOfDay) {
  if (!picker.CanReceiveInput()) return false;
  return Act([&] { picker.NativeTimePicked(msOfDay); });
}

bool HeadlessUser::Step(SpinEdit& spin, int direction) {
  // A read-only spin edit does not step.
  if (!spin.CanReceiveInput() || spin.ReadOnly()) return false;
  return Act([&] { spin.NativeStep(direction); });
}

bool HeadlessUser::Enter(Edit& edit) {
  if (!edit.CanReceiveInput()) return false;
  return Act([&] {
    edit.OwnerForm().NativeFocusChanged(&edit);
    edit.NativeFocusGained();
  });
}

bool HeadlessUser::DoubleClick(Edit& edit) {
  if (!edit.CanReceiveInput()) return false;
  // An edit without the focus is entered first; if Enter cannot reach it, nothing is clicked.
  if (edit.OwnerForm().FocusedControl() != &edit && !Enter(edit)) return false;
  return Act([&] { edit.NativeDoubleClick(); });
}

bool HeadlessUser::Leave(Edit& edit) {
  if (!edit.CanReceiveInput()) return false;
  return Act([&] {
    // The form is left with no focused control, not with the next one.
    edit.OwnerForm().NativeFocusChanged(nullptr);
    edit.NativeFocusLost();
  });
}

bool HeadlessUser::PressKey(Form& form, int key, unsigned shift) {
  if (!form.CanReceiveInput()) return false;
  // Act's result only says that the action ran; PressKey returns whether a shortcut or a dialog
  // key took the key.
  bool ran = false;
  // As the Win32 message loop: an action's shortcut first, then Enter and
  // Escape for the default and cancel buttons.
  Act([&] {
    ran = form.ShortCut(key, shift);
    // Enter and Escape reach the buttons only without modifiers and only when no shortcut took the
    // key; an unbound Ctrl+Enter returns false.
    if (!ran && shift == kNoShift && (key == keys::kReturn || key == keys::kEscape)) ran = form.DialogKey(key);
  });
  return ran;
}

bool HeadlessUser::CloseButton(Form& form) {
  if (!form.CanReceiveInput()) return false;
  return Act([&] { form.Close(); });
}

bool HeadlessUser::MinimizeButton(Form& form) {
  // A form without kMinimizeBox in its border icons cannot be minimised by the user.
  if (!form.CanReceiveInput() || !(form.BorderIcons() & kMinimizeBox)) return false;
  return Act([&] { form.NativeWindowState(WindowState::Minimized); });
}

bool HeadlessUser::RestoreFromTaskbar(Form& form) {
  if (!form.Showing() || form.GetWindowState() != WindowState::Minimized) return false;
  return Act([&] { form.NativeWindowState(WindowState::Normal); });
}

bool HeadlessUser::HoverOnto(Label& label) {
  if (!label.Showing()) return false;
  return Act([&] { label.NativeMouseEnter(); });
}

bool HeadlessUser::HoverOff(Label& label) {
  // There is no reachability check: the label itself ignores the call unless the pointer was in
  // it.
  return Act([&] { label.NativeMouseLeave(); });
}

bool HeadlessUser::DoubleClick(TrayIcon& icon) {
  if (!icon.Visible()) return false;
  return Act([&] { icon.NativeDoubleClick(); });
}

bool HeadlessUser::ClickBalloon(TrayIcon& icon) {
  // The balloon can be clicked only after the icon has shown at least one.
  if (!icon.Visible() || icon.BalloonsShown() == 0) return false;
  return Act([&] { icon.NativeBalloonClick(); });
}

bool HeadlessUser::RightClick(TrayIcon& icon, Point at) {
  if (!icon.Visible()) return false;
  return Act([&] { icon.NativeContextMenu(at); });
}

bool HeadlessUser::RightClick(Form& form, Point at) {
  if (!form.CanReceiveInput()) return false;
  return Act([&] { form.NativeContextMenu(at); });
}

}  // namespace quellon::ui
