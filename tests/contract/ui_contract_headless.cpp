// The control layer's contract on the headless backend.
#include "contract/ui_contract.h"
#include "fakes/fake_clock.h"
#include "ui/check_box.h"
#include "ui/headless/headless_backend.h"
#include "ui/headless/headless_user.h"
#include "ui/radio_button.h"

namespace quellon::test {
namespace {

// Plays the user through HeadlessUser and reads what is "shown" straight from the model, since the
// headless backend has no real screen.
class HeadlessDriver final : public UiDriver {
 public:
  // The members are made in declaration order: the clock, then the backend on it, then the user on
  // the backend. Reordering the fields would hand out members that are not yet made.
  HeadlessDriver() : backend_(clock_), user_(backend_) {}

  ui::Backend& GetBackend() override { return backend_; }
  void UserClick(ui::Control& c) override { user_.Click(c); }
  void UserType(ui::Control& c, const std::wstring& text) override { user_.Type(c, text); }
  void UserChoose(ui::ComboBox& combo, int index) override { user_.Choose(combo, index); }
  void UserDropDown(ui::ComboBox& combo, bool open) override { user_.DropDown(combo, open); }
  void UserPickTime(ui::TimePicker& p, int64_t ms) override { user_.PickTime(p, ms); }
  void UserStep(ui::SpinEdit& s, int direction) override { user_.Step(s, direction); }
  // The headless user needs no target control, so the second argument is ignored.
  void UserLeave(ui::Edit& edit, ui::Control&) override { user_.Leave(edit); }
  void UserEnter(ui::Edit& edit, ui::Control&) override { user_.Enter(edit); }
  void UserDoubleClick(ui::Edit& edit) override { user_.DoubleClick(edit); }
  void UserPressKey(ui::Form& form, int key) override { user_.PressKey(form, key); }
  void UserClose(ui::Form& form) override { user_.CloseButton(form); }
  void UserDoubleClick(ui::TrayIcon& icon) override { user_.DoubleClick(icon); }
  void UserClickBalloon(ui::TrayIcon& icon) override { user_.ClickBalloon(icon); }
  // The hook answers only the next popup: it clears itself before returning the index. The menu
  // argument is ignored.
  void UserWillChooseInMenu(ui::PopupMenu&, int index) override {
    backend_.OnPopupMenu = [this, index](ui::PopupMenu&, ui::Point) {
      backend_.OnPopupMenu = nullptr;
      return index;
    };
  }
  // Time moves in 10 ms steps and rounds up. For example, 25 ms runs three steps, 30 ms in all,
  // and 0 ms still drains the queue once.
  void LetTimePass(int ms) override {
    // In small steps, as a real message loop would see the time go by.
    backend_.ProcessMessages();
    for (int passed = 0; passed < ms; passed += 10) {
      clock_.Advance(10);
      backend_.ProcessMessages();
    }
  }
  // A control without a handle shows no text, just as it would have no window.
  std::wstring ShownText(ui::Control& c) override { return c.HandleAllocated() ? c.Caption() : L""; }
  bool ShownVisible(ui::Control& c) override { return c.HandleAllocated() && c.Showing(); }
  // Enabled is read from the model whether or not a window exists.
  bool ShownEnabled(ui::Control& c) override { return c.Enabled(); }
  // Only check boxes and radio buttons have a checked state; every other control reads false.
  bool ShownChecked(ui::Control& c) override {
    if (auto* b = dynamic_cast<ui::CheckBox*>(&c)) return b->Checked();
    if (auto* r = dynamic_cast<ui::RadioButton*>(&c)) return r->Checked();
    return false;
  }
  // The selection is cut from the text by start and length. For example, start 3 and length 7 of
  // "C:\Program" give "Program".
  std::wstring ShownSelection(ui::Edit& e) override {
    return e.Text().substr(static_cast<size_t>(e.SelStart()), static_cast<size_t>(e.SelLength()));
  }
  ui::Rect ShownBounds(ui::Control& c) override { return c.Bounds(); }
  bool WindowExists(ui::Form& form) override { return form.HandleAllocated(); }
  // The stacking order is the parent's control order with the windowless controls left out.
  std::vector<ui::Control*> ShownStackingOrder(ui::Control& parent) override {
    std::vector<ui::Control*> order;
    for (ui::Control* c : parent.Controls())
      if (c->HandleAllocated()) order.push_back(c);
    return order;
  }

 private:
  FakeClock clock_;
  ui::HeadlessBackend backend_;
  ui::HeadlessUser user_;
};

INSTANTIATE_TEST_SUITE_P(Headless, UiContract,
                         ::testing::Values(UiContractParam{
                             "Headless", [] { return std::unique_ptr<UiDriver>(new HeadlessDriver); }}),
                         UiContractName);

}  // namespace
}  // namespace quellon::test
