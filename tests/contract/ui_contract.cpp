/*
 * Runs the control layer's contract against whichever backend a UiContractParam's driver wraps, so
 * one set of tests holds every backend to the same event rules. SetUp builds one form from the
 * fixed row table, points every component's handler at the shared log, fills the combo, shows the
 * form and lets pending messages run. Each test then acts either through the form's own API, which
 * stands for the program's code, or through the driver, which stands for the user. It checks both
 * the model's state and the driver's Shown* view, while log records which handlers ran and in what
 * order. TearDown releases the form before the driver that supplies its backend.
 */
#include "contract/ui_contract.h"

#include <initializer_list>
#include <set>
#include <stdexcept>

#include "os/window_messages.h"
#include "ui/action.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/group_box.h"
#include "ui/kinds.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/radio_button.h"
#include "ui/timer.h"
#include "util/text.h"

namespace quellon::test {

using namespace ui;

namespace {

// The caption "Contract" is what WindowTextIsTheCaption expects at first, and the 300 by 250 size
// holds the 300 by 200 page control with the button row below it at y 212.
const FormDesc kContractForm = {L"QuellonContractForm", L"ContractForm", L"Contract", 300, 250,
                                BorderStyle::Single, kSystemMenu | kMinimizeBox, false};

// Holds one row of every kind a row can make, in parent-before-child order. pageA is the page
// shown first. Everything on pageB, and the row flagged kHidden, starts without a window, which
// the window-making tests depend on. r1 and g1 start checked in two separate radio groups: the
// page and the group box. ok and cancel carry kDefault and kCancel for Enter and Escape. The timer
// starts disabled with a 50 ms interval. The action's F5 shortcut is what the key tests press.
const ControlDesc kContractControls[] = {
    Row(ControlKind::PageControl, L"pages").At(0, 0, 300, 200),
    Row(ControlKind::TabSheet, L"pageA").In(L"pages"),
    Row(ControlKind::TabSheet, L"pageB").In(L"pages"),
    Row(ControlKind::RadioButton, L"r1").In(L"pageA").Caption(L"One").At(8, 8, 100, 17).Tag(1)
        .Flags(kChecked),
    Row(ControlKind::RadioButton, L"r2").In(L"pageA").Caption(L"Two").At(8, 28, 100, 17).Tag(2),
    Row(ControlKind::RadioButton, L"r3").In(L"pageA").Caption(L"Three").At(8, 48, 100, 17).Tag(3),
    Row(ControlKind::GroupBox, L"group").In(L"pageA").Caption(L"Group").At(120, 8, 170, 70),
    Row(ControlKind::RadioButton, L"g1").In(L"group").Caption(L"G one").At(8, 20, 100, 17).Flags(kChecked),
    Row(ControlKind::RadioButton, L"g2").In(L"group").Caption(L"G two").At(8, 40, 100, 17),
    Row(ControlKind::CheckBox, L"check").In(L"pageA").Caption(L"Check").At(8, 80, 100, 17),
    Row(ControlKind::Edit, L"edit").In(L"pageA").Caption(L"start").At(8, 104, 120, 21),
    Row(ControlKind::ComboBox, L"combo").In(L"pageA").At(140, 104, 120, 21),
    Row(ControlKind::SpinEdit, L"spin").In(L"pageA").At(8, 132, 60, 21).Value(5),
    Row(ControlKind::TimePicker, L"time").In(L"pageA").At(140, 132, 100, 23),
    Row(ControlKind::Label, L"label").In(L"pageA").Caption(L"Label").At(8, 160, 0, 0),
    Row(ControlKind::Label, L"right").In(L"pageA").Caption(L"Right").At(150, 160, 100, 0).Flags(kRight),
    Row(ControlKind::Label, L"onB").In(L"pageB").Caption(L"On page B").At(8, 8, 0, 0),
    Row(ControlKind::CheckBox, L"lateCheck").In(L"pageB").Caption(L"Late").At(8, 30, 100, 17),
    Row(ControlKind::Label, L"lateHidden").In(L"pageB").Caption(L"Hidden").At(8, 50, 0, 0).Flags(kHidden),
    Row(ControlKind::ComboBox, L"lateCombo").In(L"pageB").At(8, 70, 120, 21),
    Row(ControlKind::SuperLabel, L"shadowed").In(L"pageA").Caption(L"Shadowed").At(8, 178, 0, 0)
        .Shadow(Shadow{2, ShadowPosition::RightBottom}),
    Row(ControlKind::Button, L"ok").Caption(L"OK").At(8, 212, 75, 25).Flags(kDefault),
    Row(ControlKind::Button, L"cancel").Caption(L"Cancel").At(90, 212, 75, 25).Flags(kCancel),
    Row(ControlKind::Button, L"linked").Caption(L"Linked").At(172, 212, 75, 25),
    Row(ControlKind::ProgressBar, L"progress").At(254, 216, 40, 17),
    Row(ControlKind::Timer, L"timer").Flags(kDisabled).Interval(50),
    Row(ControlKind::Action, L"action").Caption(L"Act").ShortCut(keys::kF5),
    Row(ControlKind::TrayIcon, L"tray").Caption(L"Tip"),
    Row(ControlKind::PopupMenu, L"menu"),
};

using os::kWmUser;

}  // namespace

// Used as the instantiation's name generator, so each test name carries the backend's name, for
// example Headless.
std::string UiContractName(const ::testing::TestParamInfo<UiContractParam>& info) {
  return info.param.name;
}

void UiContract::SetUp() {
  driver = GetParam().make();
  form = std::make_unique<Form>(driver->GetBackend(), kContractForm);
  form->CreateControls(kContractControls);
  // Each dynamic_cast is tried on its own, so a component that is several of these kinds gets
  // every matching handler, all logging the same name.
  for (Component* c : form->Components()) {
    std::wstring name = c->Name();
    // The name is copied into the lambda, so the log entry stays right even if the component is
    // renamed later.
    auto record = [this, name] { log.push_back(name); };
    if (auto* control = dynamic_cast<Control*>(c)) control->OnClick = record;
    if (auto* edit = dynamic_cast<Edit*>(c)) edit->OnChange = record;
    if (auto* combo = dynamic_cast<ComboBox*>(c)) combo->OnChange = record;
    if (auto* picker = dynamic_cast<TimePicker*>(c)) picker->OnChange = record;
    if (auto* timer = dynamic_cast<Timer*>(c)) timer->OnTimer = record;
    if (auto* action = dynamic_cast<Action*>(c)) action->OnExecute = record;
  }
  // The tray's two events log different names, so the tray test can tell a double click from a
  // balloon click.
  Get<TrayIcon>(L"tray").OnDblClick = [this] { log.push_back(L"tray"); };
  Get<TrayIcon>(L"tray").OnBalloonClick = [this] { log.push_back(L"balloon"); };
  // The items are set before the form shows. The tests rely on index 1 being beta and index 2
  // gamma, and on this step running no change handler, since several tests expect an empty log.
  Get<ComboBox>(L"combo").SetItems({L"alpha", L"beta", L"gamma"});
  form->Show();
  // Zero time still lets the message loop run once, so anything queued by Show is handled before a
  // test starts.
  driver->LetTimePass(0);
}

// The form is released first, while the backend it was made from still exists.
void UiContract::TearDown() {
  form.reset();
  driver.reset();
}

// The form holds one of every kind a row can make, so each of the
// backend's peer rows is made and used by the tests below.
TEST_P(UiContract, EveryKindARowMakesGetsItsPeer) {
  // Each once it is due: a page's controls once it shows, a hidden
  // control once shown, a timer once enabled.
  auto& timer = Get<Timer>(L"timer");
  // Its row is disabled, so the timer has no peer yet; enabling it below is what makes one.
  EXPECT_FALSE(timer.HandleAllocated());
  // These three steps cover each case that postpones a peer: an inactive page, a hidden control
  // and a disabled timer.
  Get<PageControl>(L"pages").SetActivePage(&Get<TabSheet>(L"pageB"));
  Get<Label>(L"lateHidden").Show();
  timer.SetEnabled(true);
  std::set<ControlKind> made;
  for (Component* c : form->Components()) {
    EXPECT_TRUE(c->HandleAllocated()) << WideToUtf8(c->Name());
    made.insert(c->Kind());
  }
  // Kinds whose Describe has no make function produce no peer and are skipped. Every other kind
  // must appear among the form's components, so adding a kind without a row here fails the test.
  for (int i = 0; i < kControlKindCount; ++i) {
    auto kind = static_cast<ControlKind>(i);
    if (!Describe(kind).make) continue;
    EXPECT_TRUE(made.count(kind)) << WideToUtf8(KindName(kind)) << " missing";
  }
  // The form's own window counts too.
  EXPECT_TRUE(form->HandleAllocated());
}

// A control's window is made when the control first shows, from the state
// the code gave it meanwhile, and stacked in its tab place.
TEST_P(UiContract, AControlsWindowIsMadeWhenItFirstShows) {
  auto& pageB = Get<TabSheet>(L"pageB");
  auto& onB = Get<Label>(L"onB");
  auto& lateCheck = Get<CheckBox>(L"lateCheck");
  auto& lateHidden = Get<Label>(L"lateHidden");
  auto& lateCombo = Get<ComboBox>(L"lateCombo");
  // All five sit on pageB, which is not the active page, so none of them has a window yet.
  for (Control* c : std::initializer_list<Control*>{&pageB, &onB, &lateCheck, &lateHidden, &lateCombo})
    EXPECT_FALSE(c->HandleAllocated()) << WideToUtf8(c->Name());

  // Every change from here to the activation is made while there is no window, so it must be kept
  // in the model and applied when the window is made.
  onB.SetCaption(L"Set while hidden");
  lateCheck.SetChecked(true);
  lateCheck.SetEnabled(false);
  lateCheck.SetBounds({10, 32, 120, 19});
  lateCombo.SetItems({L"first", L"second"});
  lateCombo.SetItemIndex(1);
  // Activating pageB is what makes its windows.
  Get<PageControl>(L"pages").SetActivePage(&pageB);

  EXPECT_EQ(driver->ShownText(onB), L"Set while hidden");
  EXPECT_TRUE(driver->ShownVisible(lateCheck));
  EXPECT_TRUE(driver->ShownChecked(lateCheck));
  EXPECT_FALSE(driver->ShownEnabled(lateCheck));
  EXPECT_EQ(driver->ShownBounds(lateCheck), (Rect{10, 32, 120, 19}));
  // Item index 1 was chosen, so the combo shows "second".
  EXPECT_EQ(driver->ShownText(lateCombo), L"second");
  // Its row is flagged kHidden, so showing the page does not give it a window.
  EXPECT_FALSE(lateHidden.HandleAllocated());
  // Only windowed controls are listed, in pageB's control order, so lateHidden is missing from the
  // middle.
  EXPECT_EQ(driver->ShownStackingOrder(pageB), (std::vector<Control*>{&onB, &lateCheck, &lateCombo}));

  // Showing it later must slot its window into its tab place rather than on top, which makes the
  // order equal the full control list.
  lateHidden.Show();
  EXPECT_TRUE(driver->ShownVisible(lateHidden));
  EXPECT_EQ(driver->ShownStackingOrder(pageB), pageB.Controls());
}

// EnsureWindow makes the window without showing it, and first makes the windows of the parents
// that lack one.
TEST_P(UiContract, EnsureWindowMakesAHiddenControlsWindowWithItsParents) {
  auto& pageB = Get<TabSheet>(L"pageB");
  auto& lateHidden = Get<Label>(L"lateHidden");
  lateHidden.EnsureWindow();
  EXPECT_TRUE(pageB.HandleAllocated());
  EXPECT_TRUE(lateHidden.HandleAllocated());
  EXPECT_FALSE(driver->ShownVisible(lateHidden));
  // The window is made with the caption the row gave it, even though it is not visible.
  EXPECT_EQ(driver->ShownText(lateHidden), L"Hidden");
  // The visible controls of a page made early come with it.
  EXPECT_TRUE(Get<Label>(L"onB").HandleAllocated());
  // The stacking order has to match the page's control list exactly, so every control on pageB
  // must now have a window.
  EXPECT_EQ(driver->ShownStackingOrder(pageB), pageB.Controls());
}

// Tab order is changed after the windows exist. A position past the end, 100 here, is accepted,
// and the test needs only r3 to come first.
TEST_P(UiContract, ATabOrderSetLaterRestacksTheWindows) {
  auto& pageA = Get<TabSheet>(L"pageA");
  Get<RadioButton>(L"r3").SetTabOrder(0);
  Get<Edit>(L"edit").SetTabOrder(2);
  Get<RadioButton>(L"r1").SetTabOrder(100);
  ASSERT_EQ(pageA.Controls().front(), &Get<RadioButton>(L"r3"));
  // The windows must be restacked to follow the new control order.
  EXPECT_EQ(driver->ShownStackingOrder(pageA), pageA.Controls());
}

TEST_P(UiContract, WindowTextIsTheCaption) {
  // These cover a label, a super label, a button, a check box, a radio button, a group box and an
  // edit. The edit's caption is its text, "start".
  const wchar_t* names[] = {L"label", L"shadowed", L"ok", L"check", L"r1", L"group", L"edit"};
  for (const wchar_t* name : names) {
    Control& c = Get<Control>(name);
    EXPECT_EQ(driver->ShownText(c), c.Caption()) << name;
    c.SetCaption(std::wstring(L"New ") + name);
    EXPECT_EQ(driver->ShownText(c), std::wstring(L"New ") + name) << name;
  }
  EXPECT_EQ(driver->ShownText(*form), L"Contract");
  form->SetCaption(L"Renamed");
  EXPECT_EQ(driver->ShownText(*form), L"Renamed");
  // An empty caption must be shown as empty and not kept at the old value.
  form->SetCaption(L"");
  EXPECT_EQ(driver->ShownText(*form), L"");
}

TEST_P(UiContract, VisibilityEnabledStateAndPagesAreShown) {
  auto& pages = Get<PageControl>(L"pages");
  auto& onB = Get<Label>(L"onB");
  auto& r1 = Get<RadioButton>(L"r1");
  EXPECT_TRUE(driver->ShownVisible(r1));
  EXPECT_FALSE(driver->ShownVisible(onB));
  pages.SetActivePage(&Get<TabSheet>(L"pageB"));
  EXPECT_TRUE(driver->ShownVisible(onB));
  EXPECT_FALSE(driver->ShownVisible(r1));
  // The page that was left reports itself as not Visible in the model as well as on screen.
  EXPECT_FALSE(Get<TabSheet>(L"pageA").Visible());

  auto& ok = Get<Button>(L"ok");
  ok.Hide();
  EXPECT_FALSE(driver->ShownVisible(ok));
  ok.Show();
  EXPECT_TRUE(driver->ShownVisible(ok));
  ok.SetEnabled(false);
  EXPECT_FALSE(driver->ShownEnabled(ok));
  ok.SetEnabled(true);
  EXPECT_TRUE(driver->ShownEnabled(ok));
  // None of these visibility or enabled changes may run a handler.
  EXPECT_TRUE(log.empty());
}

TEST_P(UiContract, BoundsAreShownAndLabelsSizeToTheirText) {
  auto& ok = Get<Button>(L"ok");
  // Shown bounds are relative to the parent's client area, so they must equal the bounds set in
  // code.
  ok.SetBounds({20, 210, 90, 27});
  Rect shown = driver->ShownBounds(ok);
  EXPECT_EQ(shown, (Rect{20, 210, 90, 27}));

  auto& label = Get<Label>(L"label");
  label.SetCaption(L"A much longer caption than before");
  // A label sizes itself to its measured text plus 2 each way. For example, text measuring 180 by
  // 13 gives a label of 182 by 15.
  Extent e = driver->GetBackend().MeasureText(label.Caption(), label.GetFont());
  EXPECT_EQ(label.Width(), e.width + 2);
  EXPECT_EQ(label.Height(), e.height + 2);
  EXPECT_EQ(driver->ShownBounds(label), label.Bounds());

  // A right-aligned label grows to the left.
  auto& right = Get<Label>(L"right");
  // A kRight label keeps its right edge, so a longer caption moves Left down by as much as Width
  // grows.
  int rightEdge = right.Left() + right.Width();
  right.SetCaption(L"Right, but longer");
  EXPECT_EQ(right.Left() + right.Width(), rightEdge);
  EXPECT_GT(right.Width(), driver->GetBackend().MeasureText(L"Right", right.GetFont()).width + 2);
}

TEST_P(UiContract, CheckBoxStateSetByCodeRunsClickOnlyWhenItChanges) {
  auto& check = Get<CheckBox>(L"check");
  // It starts unchecked, so setting false changes nothing and logs nothing.
  check.SetChecked(false);
  EXPECT_TRUE(log.empty());
  check.SetChecked(true);
  EXPECT_EQ(log, std::vector<std::wstring>{L"check"});
  EXPECT_TRUE(driver->ShownChecked(check));
  // Setting the same state again adds no log entry; the click handler runs only on a change.
  check.SetChecked(true);
  EXPECT_EQ(log.size(), 1u);
  check.SetChecked(false);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_FALSE(driver->ShownChecked(check));
}

TEST_P(UiContract, CheckingARadioButtonUnchecksItsGroupOnly) {
  auto& r1 = Get<RadioButton>(L"r1");
  auto& r2 = Get<RadioButton>(L"r2");
  auto& r3 = Get<RadioButton>(L"r3");
  auto& g1 = Get<RadioButton>(L"g1");
  std::vector<bool> seen;
  // The handler sees the group already settled.
  r2.OnClick = [&] {
    log.push_back(L"r2");
    seen = {r1.Checked(), r2.Checked(), r3.Checked()};
  };
  r2.SetChecked(true);
  EXPECT_EQ(log, std::vector<std::wstring>{L"r2"});
  // By then r1 must already be unchecked, so the handler never sees two checked buttons.
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(driver->ShownChecked(r1));
  EXPECT_TRUE(driver->ShownChecked(r2));
  // g1 is in the group box, a separate group, so checking r2 leaves it alone.
  EXPECT_TRUE(g1.Checked());
  EXPECT_TRUE(driver->ShownChecked(g1));

  r2.SetChecked(true);  // already checked
  EXPECT_EQ(log.size(), 1u);
  r2.SetChecked(false);  // unchecking runs nothing
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FALSE(driver->ShownChecked(r2));
}

TEST_P(UiContract, UserClicksRunTheSameRules) {
  auto& check = Get<CheckBox>(L"check");
  // A user click toggles the box and runs the handler once per click.
  driver->UserClick(check);
  EXPECT_TRUE(check.Checked());
  EXPECT_TRUE(driver->ShownChecked(check));
  driver->UserClick(check);
  EXPECT_FALSE(check.Checked());
  EXPECT_FALSE(driver->ShownChecked(check));
  EXPECT_EQ(log, (std::vector<std::wstring>{L"check", L"check"}));

  log.clear();
  auto& r3 = Get<RadioButton>(L"r3");
  driver->UserClick(r3);
  EXPECT_TRUE(r3.Checked());
  EXPECT_FALSE(Get<RadioButton>(L"r1").Checked());
  EXPECT_FALSE(driver->ShownChecked(Get<RadioButton>(L"r1")));
  EXPECT_TRUE(driver->ShownChecked(r3));
  // A click on a radio button that is already checked changes nothing and logs nothing.
  driver->UserClick(r3);  // a checked radio button stays as it is
  EXPECT_EQ(log, std::vector<std::wstring>{L"r3"});

  log.clear();
  driver->UserClick(Get<Button>(L"ok"));
  // A plain label also runs its click handler.
  driver->UserClick(Get<Label>(L"label"));
  EXPECT_EQ(log, (std::vector<std::wstring>{L"ok", L"label"}));
}

TEST_P(UiContract, DisabledControlsAndActionsDoNothing) {
  auto& ok = Get<Button>(L"ok");
  auto& check = Get<CheckBox>(L"check");
  auto& r2 = Get<RadioButton>(L"r2");
  // Both paths are tried on each control: the user's click through the driver and Click() from
  // code.
  for (Control* c : std::initializer_list<Control*>{&ok, &check, &r2}) {
    c->SetEnabled(false);
    driver->UserClick(*c);
    c->Click();
  }
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(check.Checked());
  EXPECT_FALSE(driver->ShownChecked(check));
  EXPECT_FALSE(r2.Checked());
  // r1 keeps its check because the click on the disabled r2 had no effect.
  EXPECT_TRUE(Get<RadioButton>(L"r1").Checked());

  auto& action = Get<Action>(L"action");
  action.SetEnabled(false);
  // Execute reports false when the action is disabled.
  EXPECT_FALSE(action.Execute());
  // The shortcut of a disabled action does nothing either.
  driver->UserPressKey(*form, keys::kF5);
  EXPECT_TRUE(log.empty());
  action.SetEnabled(true);
  EXPECT_TRUE(action.Execute());
  EXPECT_EQ(log, std::vector<std::wstring>{L"action"});
}

TEST_P(UiContract, ButtonLinkedToAnActionFollowsItAndExecutesIt) {
  auto& linked = Get<Button>(L"linked");
  auto& action = Get<Action>(L"action");
  // Once linked, the button takes its enabled state and caption from the action, and its click
  // executes the action.
  linked.SetAction(&action);
  action.SetEnabled(false);
  EXPECT_FALSE(driver->ShownEnabled(linked));
  driver->UserClick(linked);
  EXPECT_TRUE(log.empty());
  action.SetEnabled(true);
  EXPECT_TRUE(driver->ShownEnabled(linked));
  driver->UserClick(linked);
  EXPECT_EQ(log, std::vector<std::wstring>{L"action"});
  // The button shows the action's caption, "Act", in place of its own "Linked".
  EXPECT_EQ(driver->ShownText(linked), L"Act");
}

TEST_P(UiContract, TextSetByCodeRunsTheChangeHandler) {
  auto& edit = Get<Edit>(L"edit");
  // The text is already "start", so nothing changes and no handler runs.
  edit.SetText(L"start");  // unchanged
  EXPECT_TRUE(log.empty());
  edit.SetText(L"changed");
  EXPECT_EQ(log, std::vector<std::wstring>{L"edit"});
  EXPECT_EQ(driver->ShownText(edit), L"changed");

  log.clear();
  auto& combo = Get<ComboBox>(L"combo");
  // Text that matches an item selects it, so "beta" gives index 1.
  combo.SetText(L"beta");
  EXPECT_EQ(log, std::vector<std::wstring>{L"combo"});
  EXPECT_EQ(combo.ItemIndex(), 1);
  EXPECT_EQ(driver->ShownText(combo), L"beta");
  // Text not in the list clears the index to -1, and it still counts as a change, making two log
  // entries.
  combo.SetText(L"typed");
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_EQ(driver->ShownText(combo), L"typed");
  EXPECT_EQ(log.size(), 2u);

  // Choosing by index from the code and clearing the list run nothing.
  combo.SetItemIndex(2);
  EXPECT_EQ(combo.Text(), L"gamma");
  EXPECT_EQ(driver->ShownText(combo), L"gamma");
  // Clearing the items also clears the text, and it runs nothing.
  combo.ClearItems();
  EXPECT_EQ(combo.Text(), L"");
  EXPECT_EQ(driver->ShownText(combo), L"");
  EXPECT_EQ(log.size(), 2u);
}

TEST_P(UiContract, UserTypingAndChoosingRunTheChangeHandler) {
  auto& edit = Get<Edit>(L"edit");
  driver->UserType(edit, L"typed by hand");
  EXPECT_EQ(edit.Text(), L"typed by hand");
  EXPECT_EQ(log, std::vector<std::wstring>{L"edit"});

  log.clear();
  auto& combo = Get<ComboBox>(L"combo");
  driver->UserType(combo, L"Notepad");
  EXPECT_EQ(combo.Text(), L"Notepad");
  EXPECT_EQ(combo.ItemIndex(), -1);
  // Typing into a combo may run the handler more than once, so only the last entry is checked.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), L"combo");

  log.clear();
  // Choosing from the list sets both index and text and runs the handler once.
  driver->UserChoose(combo, 2);
  EXPECT_EQ(combo.Text(), L"gamma");
  EXPECT_EQ(combo.ItemIndex(), 2);
  EXPECT_EQ(log, std::vector<std::wstring>{L"combo"});
}

TEST_P(UiContract, AComboBoxKnowsWhileItsListIsOpen) {
  auto& combo = Get<ComboBox>(L"combo");
  EXPECT_FALSE(combo.DroppedDown());
  // DroppedDown follows the user opening and closing the list.
  driver->UserDropDown(combo, true);
  EXPECT_TRUE(combo.DroppedDown());
  driver->UserDropDown(combo, false);
  EXPECT_FALSE(combo.DroppedDown());
}

TEST_P(UiContract, EditTellsTheFocusComingAndADoubleClick) {
  auto& edit = Get<Edit>(L"edit");
  auto& spin = Get<SpinEdit>(L"spin");
  // SetText runs the change handler, so the log is cleared before the checks.
  edit.SetText(L"C:\\Program Files\\Tarnwick");
  log.clear();
  edit.OnEnter = [&] { log.push_back(L"enter"); };
  edit.OnDblClick = [&] { log.push_back(L"double click"); };
  // The focus arrives from spin, and only OnEnter runs.
  driver->UserEnter(edit, spin);
  EXPECT_EQ(log, std::vector<std::wstring>{L"enter"});

  // A handler that selects the whole text, on entering and on a double
  // click (which alone would select one word).
  log.clear();
  // One handler serves both events and selects all of the text.
  edit.OnEnter = edit.OnDblClick = [&] {
    log.push_back(L"select all");
    edit.SelectAll();
  };
  driver->UserEnter(edit, spin);
  EXPECT_EQ(driver->ShownSelection(edit), L"C:\\Program Files\\Tarnwick");
  edit.SetText(L"C:\\Program Files\\Other");
  // Replacing the text clears the selection that entering made.
  EXPECT_EQ(edit.SelLength(), 0) << "a new text keeps no selection";
  driver->UserDoubleClick(edit);
  // The handler runs after the double click's own one-word selection, so the whole path ends up
  // selected.
  EXPECT_EQ(driver->ShownSelection(edit), L"C:\\Program Files\\Other");
  EXPECT_EQ(log.back(), L"select all");
}

TEST_P(UiContract, SpinEditKeepsItsValueInItsLimits) {
  auto& spin = Get<SpinEdit>(L"spin");
  // 5 comes from the row's Value.
  EXPECT_EQ(spin.Value(), 5);
  // The current value 5 is already inside 2 to 60, so narrowing the range logs nothing.
  spin.SetRange(2, 60);
  // Values from code are clamped at once: 0 becomes 2 and 100 becomes 60, and each change logs
  // "spin".
  spin.SetValue(0);
  EXPECT_EQ(spin.Value(), 2);
  EXPECT_EQ(driver->ShownText(spin), L"2");
  spin.SetValue(100);
  EXPECT_EQ(spin.Value(), 60);
  EXPECT_EQ(log, (std::vector<std::wstring>{L"spin", L"spin"}));

  // Text that is not a number reads as the lower limit, 2.
  driver->UserType(spin, L"abc");
  EXPECT_EQ(spin.Value(), 2);  // not a number: the lower limit
  driver->UserType(spin, L"75");
  // A typed value outside the range stands until the focus leaves.
  EXPECT_EQ(spin.Value(), 75);  // typed values wait for the focus to leave
  driver->UserLeave(spin, Get<Edit>(L"edit"));
  // Leaving clamps 75 to 60 and shows the clamped text.
  EXPECT_EQ(spin.Value(), 60);
  EXPECT_EQ(driver->ShownText(spin), L"60");

  // Stepping moves by one and stops at the limit: 60 goes to 59, then 60, then stays at 60.
  driver->UserStep(spin, -1);
  EXPECT_EQ(spin.Value(), 59);
  driver->UserStep(spin, +1);
  driver->UserStep(spin, +1);
  EXPECT_EQ(spin.Value(), 60);
  EXPECT_EQ(driver->ShownText(spin), L"60");
}

TEST_P(UiContract, TimeValueSetByCodeOrUserRunsTheChangeHandler) {
  auto& time = Get<TimePicker>(L"time");
  // The value counts days, and the fraction is the time of day, so 0.5 is 12:00.
  time.SetValue(0.5);  // 12:00
  EXPECT_EQ(log, std::vector<std::wstring>{L"time"});
  // The same value again runs nothing.
  time.SetValue(0.5);
  EXPECT_EQ(log.size(), 1u);

  // Day 45000 plus 0.25, that is 06:00. Setting it logs once, and the log is cleared next.
  time.SetValue(45000.25);  // a date with 06:00
  log.clear();
  // The time of day in milliseconds: ((13 × 60 + 45) × 60 + 30) × 1000 = 49530000, which is
  // 13:45:30.
  driver->UserPickTime(time, ((13 * 60 + 45) * 60 + 30) * 1000LL);
  EXPECT_EQ(log, std::vector<std::wstring>{L"time"});
  // The date part stays; the time of day is the picked one.
  EXPECT_NEAR(time.Value(), 45000.0 + (13 * 3600 + 45 * 60 + 30) / 86400.0, 1e-9);
}

// The row gives an interval of 50 ms and starts the timer disabled.
TEST_P(UiContract, TimerFiresWhileEnabledAndStopsWhenDisabled) {
  auto& timer = Get<Timer>(L"timer");
  driver->LetTimePass(200);
  EXPECT_TRUE(log.empty());  // disabled from the start

  timer.SetEnabled(true);
  driver->LetTimePass(400);
  size_t fired = log.size();
  // 400 / 50 would be 8 ticks exactly. The check accepts 2 to 9 so that backends with coarser
  // timing still pass.
  EXPECT_GE(fired, 2u);
  EXPECT_LE(fired, 9u);

  timer.SetEnabled(false);
  driver->LetTimePass(200);
  EXPECT_EQ(log.size(), fired);

  // An interval of 0 keeps the timer silent even while it is enabled.
  timer.SetInterval(0);
  timer.SetEnabled(true);
  driver->LetTimePass(200);
  EXPECT_EQ(log.size(), fired);
}

TEST_P(UiContract, EnterAndEscapeReachTheDefaultAndCancelButtons) {
  // Enter reaches the kDefault button and Escape the kCancel button, each running its click
  // handler.
  driver->UserPressKey(*form, keys::kReturn);
  driver->UserPressKey(*form, keys::kEscape);
  EXPECT_EQ(log, (std::vector<std::wstring>{L"ok", L"cancel"}));
  log.clear();
  // A hidden default button no longer takes Enter.
  Get<Button>(L"ok").Hide();
  driver->UserPressKey(*form, keys::kReturn);
  EXPECT_TRUE(log.empty());
}

TEST_P(UiContract, ShortcutExecutesItsAction) {
  driver->UserPressKey(*form, keys::kF5);
  EXPECT_EQ(log, std::vector<std::wstring>{L"action"});
}

TEST_P(UiContract, PostedMessagesArriveInOrderInOnePass) {
  std::vector<uintptr_t> got;
  // Returning false passes other messages on; only kWmUser + 1 is consumed here.
  form->OnMessage = [&](const Message& m, intptr_t& result) {
    if (m.msg != kWmUser + 1) return false;
    got.push_back(m.wparam);
    result = 0;
    return true;
  };
  form->Post(kWmUser + 1, 1);
  form->Post(kWmUser + 1, 2);
  // Post only queues the message; nothing is delivered before the loop runs.
  EXPECT_TRUE(got.empty());
  // A single pass delivers both messages in the order they were posted.
  form->ProcessMessages();
  EXPECT_EQ(got, (std::vector<uintptr_t>{1, 2}));
}

TEST_P(UiContract, CloseAsksFirstThenDestroysTheWindows) {
  bool allow = false;
  int destroyed = 0;
  // canClose is set from allow, so the first close is refused and the second goes through.
  form->OnCloseQuery = [&](bool& canClose) { canClose = allow; };
  form->OnClose = [&] { log.push_back(L"close"); };
  form->OnDestroy = [&] {
    ++destroyed;
    // The windows still exist while the form says goodbye.
    EXPECT_TRUE(driver->WindowExists(*form));
  };
  // A refused close runs neither OnClose nor OnDestroy and keeps the window.
  driver->UserClose(*form);
  EXPECT_TRUE(driver->WindowExists(*form));
  EXPECT_TRUE(log.empty());

  allow = true;
  driver->UserClose(*form);
  EXPECT_EQ(log, std::vector<std::wstring>{L"close"});
  EXPECT_FALSE(driver->WindowExists(*form));
  // The windows are gone, but the form object and its controls still exist.
  EXPECT_TRUE(form->WindowsDestroyed());
  // The objects live on; nothing reaches a window any more.
  Get<Label>(L"label").SetCaption(L"after");
  Get<Timer>(L"timer").SetEnabled(true);
  driver->LetTimePass(100);
  form.reset();
  // Releasing the form after its windows were destroyed does not run OnDestroy a second time.
  EXPECT_EQ(destroyed, 1);
}

TEST_P(UiContract, ModalFormHoldsTheOthersUntilItHasAResult) {
  const FormDesc desc = {L"QuellonContractDialog", L"Dialog", L"Dialog", 200, 80, BorderStyle::Dialog,
                         kSystemMenu, false};
  // Each button carries the modal result its click ends the dialog with.
  const ControlDesc controls[] = {
      Row(ControlKind::Button, L"dok").Caption(L"OK").At(10, 40, 75, 25).Flags(kDefault).ModalResult(mrOk),
      Row(ControlKind::Button, L"dcancel").Caption(L"Cancel").At(100, 40, 75, 25).Flags(kCancel)
          .ModalResult(mrCancel),
  };
  // The dialog lives on the stack in the same backend as the test form, and the same object is
  // reused for every case.
  Form dialog(driver->GetBackend(), desc);
  dialog.CreateControls(controls);
  // The user acts once the dialog is open: a message posted before it
  // opens is handled by its modal loop.
  std::function<void()> act;
  bool ownerEnabled = true;
  bool dialogShown = false;
  // The posted message is handled inside ShowModal's loop, so the checks record the state while
  // the dialog is open before the user's act ends it.
  dialog.OnMessage = [&](const Message& m, intptr_t& result) {
    if (m.msg != kWmUser + 7) return false;
    ownerEnabled = driver->ShownEnabled(*form);
    dialogShown = driver->ShownVisible(dialog);
    act();
    result = 0;
    return true;
  };
  struct Case {
    const char* how;
    std::function<void()> act;
    int result;
  };
  // OK gives mrOk. Escape reaches the kCancel button, giving mrCancel. The close button also gives
  // mrCancel. A result set from code ends the loop with that value, here mrRetry.
  const Case cases[] = {
      {"OK button", [&] { driver->UserClick(dialog.Get<Button>(L"dok")); }, mrOk},
      {"Escape", [&] { driver->UserPressKey(dialog, keys::kEscape); }, mrCancel},
      {"close button", [&] { driver->UserClose(dialog); }, mrCancel},
      {"result set by code", [&] { dialog.SetModalResult(mrRetry); }, mrRetry},
  };
  for (const Case& c : cases) {
    act = c.act;
    // Both flags are reset so that each case proves its own handler ran.
    ownerEnabled = true;
    dialogShown = false;
    dialog.Post(kWmUser + 7);
    EXPECT_EQ(dialog.ShowModal(), c.result) << c.how;
    EXPECT_FALSE(ownerEnabled) << c.how;
    EXPECT_TRUE(dialogShown) << c.how;
    // After the dialog ends, the owner is enabled again and the dialog is hidden, but its window
    // remains, which lets the next case show it again.
    EXPECT_TRUE(driver->ShownEnabled(*form)) << c.how;
    EXPECT_FALSE(driver->ShownVisible(dialog)) << c.how;
    EXPECT_TRUE(driver->WindowExists(dialog)) << c.how;
  }
}

TEST_P(UiContract, TrayIconShowsAndReportsTheUsersClicks) {
  auto& tray = Get<TrayIcon>(L"tray");
  // The icon starts hidden, and its hint comes from the row's caption.
  EXPECT_FALSE(tray.Visible());
  EXPECT_EQ(tray.Hint(), L"Tip");
  ASSERT_TRUE(tray.SetVisible(true));
  tray.SetHint(L"ZUB");
  driver->UserDoubleClick(tray);
  EXPECT_EQ(log, std::vector<std::wstring>{L"tray"});
  tray.SetBalloon(L"ZUB", L"Less than 15 seconds left!", BalloonIcon::Info, 10000);
  tray.ShowBalloon();
  // BalloonsShown counts the balloons actually shown.
  EXPECT_EQ(tray.BalloonsShown(), 1);
  driver->UserClickBalloon(tray);
  EXPECT_EQ(log, (std::vector<std::wstring>{L"tray", L"balloon"}));

  ASSERT_TRUE(tray.SetVisible(false));
  tray.ShowBalloon();  // hidden: nothing to show it on
  EXPECT_EQ(tray.BalloonsShown(), 1);
  // A hidden icon reports no double click.
  driver->UserDoubleClick(tray);
  EXPECT_EQ(log.size(), 2u);
}

TEST_P(UiContract, PopupMenuRunsTheChosenItem) {
  auto& menu = Get<PopupMenu>(L"menu");
  auto& action = Get<Action>(L"action");
  // Item indexes count the separator: 0 is the action, 1 the separator and 2 "Plain".
  menu.AddItem(action);
  menu.AddSeparator();
  menu.AddItem(L"Plain", [this] { log.push_back(L"plain"); }, true);
  EXPECT_EQ(menu.ItemCaption(0), L"Act");
  // An action item reads its caption from the action, so renaming the action renames the item.
  action.SetCaption(L"Hide window");
  EXPECT_EQ(menu.ItemCaption(0), L"Hide window");

  // The choice must be set before Popup, which then runs the chosen item.
  driver->UserWillChooseInMenu(menu, 2);
  menu.Popup({100, 100});
  EXPECT_EQ(log, std::vector<std::wstring>{L"plain"});
  driver->UserWillChooseInMenu(menu, 0);
  menu.Popup({100, 100});
  EXPECT_EQ(log, (std::vector<std::wstring>{L"plain", L"action"}));
  // -1 dismisses the menu, and nothing runs.
  driver->UserWillChooseInMenu(menu, -1);
  menu.Popup({100, 100});
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(menu.LastPopupPoint().x, 100);
}

TEST_P(UiContract, MovedControlShowsOnItsNewParent) {
  // Onto a page that shows: a control that had no window yet gets one.
  auto& onB = Get<Label>(L"onB");
  // pageA is showing, so onB, which never had a window, gets one when it moves there, at its model
  // bounds.
  onB.SetParent(Get<TabSheet>(L"pageA"));
  EXPECT_TRUE(driver->ShownVisible(onB));
  EXPECT_EQ(driver->ShownBounds(onB), onB.Bounds());
  // Onto a page that has not shown yet: the window goes with it, hidden.
  auto& label = Get<Label>(L"label");
  // pageB is not showing, so the label's window moves with it but stays hidden.
  label.SetParent(Get<TabSheet>(L"pageB"));
  EXPECT_FALSE(driver->ShownVisible(label));
  Get<PageControl>(L"pages").SetActivePage(&Get<TabSheet>(L"pageB"));
  // Switching to pageB hides onB, which is now on pageA, and shows the label.
  EXPECT_FALSE(driver->ShownVisible(onB));
  EXPECT_TRUE(driver->ShownVisible(label));
  EXPECT_EQ(driver->ShownBounds(label), label.Bounds());
}

TEST_P(UiContract, HandlerErrorsFromUserInputGoToTheErrorHandling) {
  std::vector<std::string> errors;
  // An exception thrown by a handler during user input is passed here instead of escaping the
  // driver.
  driver->GetBackend().OnException = [&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      errors.push_back(ex.what());
    }
  };
  Get<Button>(L"ok").OnClick = [] { throw std::runtime_error("boom"); };
  driver->UserClick(Get<Button>(L"ok"));
  EXPECT_EQ(errors, std::vector<std::string>{"boom"});
  // The handler captures the local errors vector, which ends with this test, while the backend
  // lives until TearDown.
  driver->GetBackend().OnException = nullptr;
}

}  // namespace quellon::test
