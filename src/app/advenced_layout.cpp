/*
 * Describes the advanced options dialog as data: the form's descriptor and font, the items of the
 * other-action list and one row per control. Each row binds a member of TAdvencedZUBForm through a
 * member pointer and names its parent with In; rows without one sit on the form itself. A row also
 * sets bounds relative to that parent, a tab order counted within that parent, flags for initial
 * state and an optional help topic. Every parent's row comes before its children's rows. The
 * controls that depend on a choice, such as edtCloseApp, cbxOtherAction, edtScreenshot and the
 * beep seconds, start disabled. rbtnShutdown, rbtnAppWindowShow, cbForceShutdown and cbLastWarning
 * start checked.
 */
#include "app/advenced_layout.h"

#include <iterator>

#include "app/advenced_form.h"

namespace quellon::app {

using ui::ControlKind;
using ui::Row;
using namespace ui::keys;

// The rows fill this client area exactly. pcMain spans the full width of 563 and a height of 258.
// Cancel and Accept start at 264 with a height of 25, so they end at 289 and leave three pixels
// below them.
const ui::FormDesc kAdvencedDesc = {
    L"TAdvencedZUBForm", L"AdvencedZUBForm", L"Advanced options", 563, 292, ui::BorderStyle::ToolWindow,
    ui::kSystemMenu, false};

// The row bounds are measured for this face at 8 points, such as the 17-pixel check boxes and the
// 21-pixel combo boxes. A change of face or size calls for new bounds in the rows.
const ui::Font kAdvencedFont = ui::Font::Face(L"MS Sans Serif", 8);

// Item order carries meaning: with kFirstOtherAction at 3, item 0 stands for the action of ordinal
// 3, and the last item, Restart, stands for ordinal 7. The size is fixed by kOtherActionCount, so
// a sixth string fails to compile, while a missing one would leave a null pointer at the end.
const wchar_t* const kOtherActionItems[kOtherActionCount] = {
    L"Break modem connection", L"Lock workstation / switch user", L"Shut the monitor off",
    L"Put system to standby mode", L"Restart",
};

namespace {

// Short names for the kinds that many rows use, kept in the unnamed namespace so they stay in this
// file. F shortens the member pointers given to Bind.
constexpr ControlKind kLabel = ControlKind::Label;
constexpr ControlKind kButton = ControlKind::Button;
constexpr ControlKind kRadio = ControlKind::RadioButton;
constexpr ControlKind kCheck = ControlKind::CheckBox;
constexpr ControlKind kGroup = ControlKind::GroupBox;
constexpr ControlKind kSpin = ControlKind::SpinEdit;
constexpr ControlKind kCombo = ControlKind::ComboBox;

using F = TAdvencedZUBForm;

}  // namespace

// Client area 563 x 292: one page without a visible tab holds everything
// but Cancel and Accept, which sit on the form below it.
const ui::ControlDesc kAdvencedControls[] = {
    Row(ControlKind::PageControl, L"pcMain").Bind<&F::pcMain>().At(0, 0, 563, 258).TabOrder(0),
    Row(ControlKind::TabSheet, L"tabMain").Bind<&F::tabMain>().In(L"pcMain"),

    // The action.
    Row(kRadio, L"rbtnShutdown").Bind<&F::rbtnShutdown>().In(L"tabMain").Caption(L"Shut &down").At(3, 3, 70, 17)
        .TabOrder(0).Flags(ui::kChecked),
    Row(kRadio, L"rbtnHibernation").Bind<&F::rbtnHibernation>().In(L"tabMain").Caption(L"&Hibernate").At(3, 19, 62, 17)
        .TabOrder(1),
    Row(kRadio, L"rbtnCloseApp").Bind<&F::rbtnCloseApp>().In(L"tabMain").Caption(L"Close selected a&pplication:")
        .At(3, 36, 144, 17).TabOrder(2),
    Row(kCombo, L"edtCloseApp").Bind<&F::edtCloseApp>().In(L"tabMain").At(19, 55, 204, 21).TabOrder(3)
        .Flags(ui::kSorted | ui::kDisabled),
    Row(kButton, L"btnCloseAppRefresh").Bind<&F::btnCloseAppRefresh>().In(L"tabMain").Caption(L"F5")
        .At(229, 53, 25, 25).TabOrder(4),
    Row(kRadio, L"rbtnOtherAction").Bind<&F::rbtnOtherAction>().In(L"tabMain").Caption(L"&Other task:").At(3, 81, 70, 17)
        .TabOrder(5),
    Row(kCombo, L"cbxOtherAction").Bind<&F::cbxOtherAction>().In(L"tabMain").At(19, 100, 235, 21).TabOrder(6)
        .Flags(ui::kPickList | ui::kDisabled),

    // The main window when a watch begins.
    Row(kGroup, L"grAppWindowState").Bind<&F::grAppWindowState>().In(L"tabMain").Caption(L"On <Begin>")
        .At(3, 134, 250, 86).TabOrder(7),
    Row(kRadio, L"rbtnAppWindowShow").Bind<&F::rbtnAppWindowShow>().In(L"grAppWindowState").Caption(L"show &window")
        .At(8, 18, 82, 17).TabOrder(0).Flags(ui::kChecked),
    Row(kRadio, L"rbtnAppWindowMinimize").Bind<&F::rbtnAppWindowMinimize>().In(L"grAppWindowState").Caption(L"&minimize")
        .At(155, 18, 57, 17).TabOrder(1),
    Row(kRadio, L"rbtnAppWindowHide").Bind<&F::rbtnAppWindowHide>().In(L"grAppWindowState")
        .Caption(L"hide window, show &tray icon").At(8, 37, 151, 17).TabOrder(2),
    Row(kCheck, L"cbMinimizeToTray").Bind<&F::cbMinimizeToTray>().In(L"grAppWindowState").Caption(L"H&ide on minimize")
        .At(8, 61, 97, 17).TabOrder(3),
    Row(kCheck, L"cbAutoStartup").Bind<&F::cbAutoStartup>().In(L"tabMain").Caption(L"&Start with Windows")
        .At(4, 226, 109, 17).TabOrder(8),

    // Shutting down.
    Row(kCheck, L"cbForceShutdown").Bind<&F::cbForceShutdown>().In(L"tabMain")
        .Caption(L"Close system even if I'm not logged on").At(264, 3, 198, 17).TabOrder(9).Flags(ui::kChecked),
    Row(kGroup, L"groupBeforeCloseSystem").Bind<&F::groupBeforeCloseSystem>().In(L"tabMain")
        .Caption(L"Before system shutdown").At(264, 23, 278, 89).TabOrder(10),
    Row(kCheck, L"cbNoForceShutdown").Bind<&F::cbNoForceShutdown>().In(L"groupBeforeCloseSystem")
        .Caption(L"ask to sa&ve open documents, if any").At(8, 16, 186, 17).TabOrder(0).Help(kHelpNoForceShutdown),
    Row(kCheck, L"cbScreenshot").Bind<&F::cbScreenshot>().In(L"groupBeforeCloseSystem")
        .Caption(L"create des&ktop screenshot:").At(8, 35, 148, 17).TabOrder(1),
    Row(ControlKind::Edit, L"edtScreenshot").Bind<&F::edtScreenshot>().In(L"groupBeforeCloseSystem").At(24, 54, 213, 21)
        .TabOrder(2).Flags(ui::kDisabled),
    Row(kButton, L"btnScreenshotPath").Bind<&F::btnScreenshotPath>().In(L"groupBeforeCloseSystem").Caption(L"...")
        .At(243, 52, 25, 25).TabOrder(3).Flags(ui::kDisabled),

    // Warning beeps.
    Row(kCheck, L"cbSoundWarning").Bind<&F::cbSoundWarning>().In(L"tabMain").Caption(L"&Emit short warning sounds")
        .At(264, 118, 142, 17).TabOrder(11),
    Row(kLabel, L"Label5").Bind<&F::Label5>().In(L"tabMain").Caption(L"during last").At(282, 141, 0, 0)
        .Flags(ui::kDisabled),
    Row(kSpin, L"edtAlarmSec").Bind<&F::edtAlarmSec>().In(L"tabMain").At(336, 138, 41, 22).TabOrder(12).Value(15)
        .Flags(ui::kDisabled),
    Row(kLabel, L"Label6").Bind<&F::Label6>().In(L"tabMain").Caption(L"second(s)").At(383, 141, 0, 0)
        .Flags(ui::kDisabled),

    // The application watch.
    Row(kCheck, L"cbExactAppName").Bind<&F::cbExactAppName>().In(L"tabMain").Caption(L"Check e&xact program name")
        .At(264, 160, 149, 17).TabOrder(13).Help(kHelpExactAppName),
    Row(kLabel, L"Label3").Bind<&F::Label3>().In(L"tabMain").Caption(L"Wait:").At(264, 183, 0, 0)
        .Help(kHelpSecToShutdown),
    Row(kSpin, L"edtSecToShutdown").Bind<&F::edtSecToShutdown>().In(L"tabMain").At(295, 180, 41, 22).TabOrder(14)
        .Value(10).Help(kHelpSecToShutdown),
    Row(kLabel, L"Label4").Bind<&F::Label4>().In(L"tabMain").Caption(L"second(s) after specified program shutdown")
        .At(341, 183, 0, 0).Help(kHelpSecToShutdown),
    Row(kCheck, L"cbShowClassNames").Bind<&F::cbShowClassNames>().In(L"tabMain")
        .Caption(L"Show window class &names of running applications").At(264, 206, 255, 17).TabOrder(15)
        .Help(kHelpShowClassNames),
    Row(kCheck, L"cbWatchInternalWindows").Bind<&F::cbWatchInternalWindows>().In(L"tabMain")
        .Caption(L"Watch inte&rnal windows closing").At(264, 226, 168, 17).TabOrder(16)
        .Help(kHelpWatchInternalWindows),

    Row(kButton, L"btnCancel").Bind<&F::btnCancel>().Caption(L"&Cancel").At(312, 264, 98, 25).TabOrder(1)
        .Flags(ui::kCancel).ModalResult(ui::mrCancel),
    Row(kButton, L"btnOk").Bind<&F::btnOk>().Caption(L"&Accept").At(416, 264, 144, 25).TabOrder(2)
        .Flags(ui::kDefault).ModalResult(ui::mrOk),
    // The last warning, in the free room beside the buttons; after them in
    // the tab order, so every other control keeps its place and order.
    Row(kCheck, L"cbLastWarning").Bind<&F::cbLastWarning>().Caption(L"Show a &last warning that can postpone")
        .At(4, 268, 300, 17).TabOrder(3).Flags(ui::kChecked),

    // Counts the refreshes of the list while the dialog shows (its Tag).
    Row(ControlKind::Action, L"actCloseAppRefresh").Bind<&F::actCloseAppRefresh>().ShortCut(kF5).Flags(ui::kDisabled),
    // F1: the help of the focused control's topic (the dialog's own without one).
    Row(ControlKind::Action, L"actShowHelp").Bind<&F::actShowHelp>().ShortCut(kF1),
};

// Counted from the definition, here 36 rows, because the header declares the array without a size
// and other files cannot measure it. Adding or removing a row updates the count with no other
// edit.
const size_t kAdvencedControlCount = std::size(kAdvencedControls);

}  // namespace quellon::app
