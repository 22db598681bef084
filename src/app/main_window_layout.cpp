/*
 * Describes the main window as data: a form description, a flat table of control rows and the
 * table's count, which are handed over together when the form creates its controls. Each row names
 * a control, binds it to its TYARBForm member and may set its parent by name, bounds, tab order,
 * flags, font, shadow, tag or shortcut. In the table every parent comes before its children: a
 * page control before its sheets, a sheet before its controls, grTime before its time picker. The
 * two page controls stack vertically: 34 + 185 = 219, where the button pages start, and 219 + 38 =
 * 257, the client height.
 */
#include "app/main_window_layout.h"

#include <iterator>

#include "app/last_warning.h"
#include "app/triggers.h"
#include "app/yarb_form.h"

namespace quellon::app {

using ui::ControlKind;
using ui::Font;
using ui::Row;
using ui::Shadow;
using ui::ShadowPosition;
using namespace ui::keys;

// The caption lblCopyright gets from its row; the header exports it beside the credit line below,
// the label's other text, so that code outside the table can reach both of that label's texts.
const wchar_t kNoticeLine[] = L"\u00A9 2008-2011 Tarnwick";
// No row places this text; the only caption the table gives lblCopyright is the notice line above.
const wchar_t kTranslationCredit[] = L"Translation: Ferrow";

// Client size 339 x 257, the sum of the top strip, the content pages and the button pages. A
// single border with only the system menu and minimize box flags: no maximize box is requested for
// this layout of fixed coordinates.
const ui::FormDesc kMainWindowDesc = {
    L"TYARBForm", L"YARBForm", L"ZUB", 339, 257, ui::BorderStyle::Single,
    ui::kSystemMenu | ui::kMinimizeBox, true};

namespace {

// Short names for some of the control kinds; the other kinds are spelled out in their rows.
constexpr ControlKind kLabel = ControlKind::Label;
// Every row that sets a Shadow uses this kind; lblAppClose uses it too, without a shadow.
constexpr ControlKind kShadowLabel = ControlKind::SuperLabel;
// btnStart and btnCancel share the bounds 132, 6, 75, 25, and btnCancel starts hidden, so the two
// take one place on the page. x 132 centres that place: (339 - 75) / 2 = 132. The installer
// buttons end at 256 + 75 = 331, inside the 339 width.
constexpr ControlKind kButton = ControlKind::Button;
// The five trigger buttons sit 18 pixels apart from y 20, so the last ends at 92 + 17 = 109, above
// grTime at 114. Each carries its trigger constant as Tag, the value kept as the last trigger, and
// cbPeriodOfTime starts checked.
constexpr ControlKind kRadio = ControlKind::RadioButton;
// tabctrlMain holds the content pages and tabctrlButtons the button pages; each sheet attaches by
// naming its page control with In.
constexpr ControlKind kPages = ControlKind::PageControl;
// Sheet rows give no bounds, only their page control.
constexpr ControlKind kPage = ControlKind::TabSheet;
// grTime is named as the parent of dtpStartTime, so its row comes first.
constexpr ControlKind kGroup = ControlKind::GroupBox;

// Used by lblRemainingTime, the 00:00:00 count, together with kBigShadow.
const Font kBig = Font::Pixels(32, true);
// Used by lblMonitoredAppName, together with kBigShadow.
const Font kBigMaroon = Font::Pixels(32, true, ui::kMaroon);
// A 2-pixel offset to the right and bottom in the button highlight colour, shared by both 32-pixel
// labels.
const Shadow kBigShadow = {2, ShadowPosition::RightBottom, ui::kBtnHighlight};

// Only lblInstallTitle uses it.
const Font kTitleMaroon = Font::Pixels(20, true, ui::kMaroon);
// The installer headings: SuperLabel2, SuperLabel3 and InfLabel2.
const Font kHeadMaroon = Font::Pixels(16, true, ui::kMaroon);
// A 1-pixel white offset, used by every shadowed label on the installer pages.
const Shadow kWhiteShadow = {1, ShadowPosition::RightBottom, ui::kWhite};

// Every row with these flags starts at x 0 and is 339 wide, the full client width, so its text is
// centred in the window.
constexpr unsigned kFixedCenter = ui::kFixedSize | ui::kCenter;

}  // namespace

// Client area 339 x 257: a strip of 34 pixels with the menu button, its tip
// and the program's name; the content pages (185 high); the button pages
// (38 high) at the bottom.
const ui::ControlDesc kMainWindowControls[] = {
    // Shows the star pictures once they are loaded.
    Row(kLabel, L"btnMenu").Bind<&TYARBForm::btnMenu>().At(2, 2, 17, 17).Flags(ui::kFixedSize | ui::kCenter),
    Row(kLabel, L"lblTip1").Bind<&TYARBForm::lblTip1>().Caption(L"<< click here").At(22, 4, 0, 0).Font(Font::Pixels(13, true)),
    Row(kLabel, L"lblProgramName").Bind<&TYARBForm::lblProgramName>().Caption(L"Quellon").At(255, 4, 80, 0).Flags(ui::kRight)
        .Font(Font::Pixels(12, true, ui::kRed)),
    Row(kLabel, L"lblCopyright").Bind<&TYARBForm::lblCopyright>().Caption(kNoticeLine).At(155, 19, 180, 0).Flags(ui::kRight)
        .Font(Font::Pixels(11, false, ui::kRed)),

    Row(kPages, L"tabctrlMain").Bind<&TYARBForm::tabctrlMain>().At(0, 34, 339, 185).TabOrder(0),
    Row(kPage, L"tabOptions").Bind<&TYARBForm::tabOptions>().In(L"tabctrlMain"),
    Row(kPage, L"tabTime").Bind<&TYARBForm::tabTime>().In(L"tabctrlMain"),
    Row(kPage, L"PrgPage").Bind<&TYARBForm::PrgPage>().In(L"tabctrlMain"),
    // The installer's pages, filled by the installer and uninstaller.
    Row(kPage, L"tabInstall1").Bind<&TYARBForm::tabInstall1>().In(L"tabctrlMain"),
    Row(kPage, L"InstallPage2").Bind<&TYARBForm::InstallPage2>().In(L"tabctrlMain"),
    Row(kPage, L"InstallPage3").Bind<&TYARBForm::InstallPage3>().In(L"tabctrlMain"),
    Row(kPage, L"InstallPage4").Bind<&TYARBForm::InstallPage4>().In(L"tabctrlMain"),

    // Welcome.
    Row(kShadowLabel, L"lblInstallTitle").Bind<&TYARBForm::lblInstallTitle>().In(L"tabInstall1")
        .Caption(L"You have started\r\nthe installation procedure.").At(0, 12, 339, 60).Flags(kFixedCenter | ui::kWordWrap)
        .Font(kTitleMaroon).Shadow(kWhiteShadow),
    Row(kLabel, L"lblInfo1").Bind<&TYARBForm::lblInfo1>().In(L"tabInstall1")
        .Caption(L"\r\nClick <NEXT> to install Quellon.\r\n\r\nTo cancel installation and close the program click <CANCEL>")
        .At(16, 76, 307, 100).Flags(ui::kFixedSize | ui::kWordWrap | ui::kNoAccelChar),
    // The folder and the shortcuts.
    Row(kShadowLabel, L"SuperLabel2").Bind<&TYARBForm::SuperLabel2>().In(L"InstallPage2").Caption(L"Install to:").At(8, 4, 0, 0)
        .Font(kHeadMaroon).Shadow(kWhiteShadow),
    Row(ControlKind::Edit, L"DirEdit").Bind<&TYARBForm::DirEdit>().In(L"InstallPage2").At(16, 50, 270, 21).TabOrder(0),
    Row(kButton, L"ChDirBtn").Bind<&TYARBForm::ChDirBtn>().In(L"InstallPage2").Caption(L"...").At(292, 49, 32, 23).TabOrder(1),
    Row(kShadowLabel, L"SuperLabel3").Bind<&TYARBForm::SuperLabel3>().In(L"InstallPage2").Caption(L"Place shortcuts:").At(8, 86, 0, 0)
        .Font(kHeadMaroon).Shadow(kWhiteShadow),
    Row(ControlKind::CheckBox, L"LinkCB1").Bind<&TYARBForm::LinkCB1>().In(L"InstallPage2").Caption(L"on Desktop")
        .At(16, 116, 300, 17).TabOrder(2).Flags(ui::kChecked),
    Row(ControlKind::CheckBox, L"LinkCB2").Bind<&TYARBForm::LinkCB2>().In(L"InstallPage2").Caption(L"in <StartMenu>\\Programs")
        .At(16, 138, 300, 17).TabOrder(3).Flags(ui::kChecked),
    // Progress.
    Row(kShadowLabel, L"InfLabel2").Bind<&TYARBForm::InfLabel2>().In(L"InstallPage3").Caption(L"Installing.\r\nPlease wait...")
        .At(0, 30, 339, 50).Flags(kFixedCenter | ui::kWordWrap).Font(kHeadMaroon).Shadow(kWhiteShadow),
    Row(ControlKind::ProgressBar, L"ProgressBar").Bind<&TYARBForm::ProgressBar>().In(L"InstallPage3").At(16, 100, 307, 20),
    // The end.
    Row(kShadowLabel, L"EndInstallInf").Bind<&TYARBForm::EndInstallInf>().In(L"InstallPage4").At(0, 8, 339, 170)
        .Flags(kFixedCenter | ui::kWordWrap | ui::kNoAccelChar).Font(Font::Pixels(13, true, ui::kMaroon)).Shadow(kWhiteShadow),

    // Options: the action, the five triggers, the time field, the
    // application box.
    Row(kLabel, L"lblMainEvent").Bind<&TYARBForm::lblMainEvent>().In(L"tabOptions").At(8, 2, 0, 0).Font(Font::Pixels(0, true)),
    Row(kRadio, L"cbPeriodOfTime").Bind<&TYARBForm::cbPeriodOfTime>().In(L"tabOptions").Caption(L"When specified period elapses")
        .At(12, 20, 320, 17).TabOrder(0).Tag(trgPeriodOfTime).Flags(ui::kChecked),
    Row(kRadio, L"cbComputerIdle").Bind<&TYARBForm::cbComputerIdle>().In(L"tabOptions").Caption(L"When the computer is idle for specifed period")
        .At(12, 38, 320, 17).TabOrder(1).Tag(trgComputerIdle),
    Row(kRadio, L"cbTime").Bind<&TYARBForm::cbTime>().In(L"tabOptions").Caption(L"At specified time").At(12, 56, 320, 17).TabOrder(2)
        .Tag(trgTime),
    Row(kRadio, L"cbMonitoredApp").Bind<&TYARBForm::cbMonitoredApp>().In(L"tabOptions").Caption(L"When specified application closes")
        .At(12, 74, 320, 17).TabOrder(3).Tag(trgMonitoredApp),
    Row(kRadio, L"cbNoSound").Bind<&TYARBForm::cbNoSound>().In(L"tabOptions").Caption(L"When applications stop playing sounds")
        .At(12, 92, 320, 17).TabOrder(4).Tag(trgNoSound),
    Row(kGroup, L"grTime").Bind<&TYARBForm::grTime>().In(L"tabOptions").Caption(L"Time").At(8, 114, 112, 62).TabOrder(5),
    Row(ControlKind::TimePicker, L"dtpStartTime").Bind<&TYARBForm::dtpStartTime>().In(L"grTime").At(10, 24, 92, 23).TabOrder(0),
    Row(ControlKind::ComboBox, L"cbxMonitoredApp").Bind<&TYARBForm::cbxMonitoredApp>().In(L"tabOptions").At(128, 138, 146, 21).TabOrder(6)
        .Flags(ui::kSorted),
    Row(kButton, L"btnMonitoredAppRefresh").Bind<&TYARBForm::btnMonitoredAppRefresh>().In(L"tabOptions").Caption(L"Refresh").At(278, 137, 54, 23)
        .TabOrder(7),

    // Counting.
    Row(kLabel, L"lblRemainingTimeDesc").Bind<&TYARBForm::lblRemainingTimeDesc>().In(L"tabTime").Caption(L"Time remaining to shutdown:")
        .At(0, 22, 339, 16).Flags(kFixedCenter),
    Row(kShadowLabel, L"lblRemainingTime").Bind<&TYARBForm::lblRemainingTime>().In(L"tabTime").Caption(L"00:00:00").At(0, 42, 339, 42)
        .Flags(kFixedCenter).Font(kBig).Shadow(kBigShadow),
    Row(kLabel, L"lblAppCloseDesc").Bind<&TYARBForm::lblAppCloseDesc>().In(L"tabTime").Caption(L"Application to be closed:").At(0, 96, 339, 16)
        .Flags(kFixedCenter),
    Row(kShadowLabel, L"lblAppClose").Bind<&TYARBForm::lblAppClose>().In(L"tabTime").At(8, 116, 0, 0).Font(Font::Pixels(0, true, ui::kMaroon)),

    // Waiting for the application.
    Row(kLabel, L"lblMonitoredAppNameDesc").Bind<&TYARBForm::lblMonitoredAppNameDesc>().In(L"PrgPage").Caption(L"Waiting for closing application:")
        .At(0, 14, 339, 16).Flags(kFixedCenter),
    Row(kShadowLabel, L"lblMonitoredAppName").Bind<&TYARBForm::lblMonitoredAppName>().In(L"PrgPage").At(8, 34, 0, 0).Font(kBigMaroon).Shadow(kBigShadow),
    Row(kLabel, L"lblMainActionDesc").Bind<&TYARBForm::lblMainActionDesc>().In(L"PrgPage").At(0, 84, 339, 16).Flags(kFixedCenter),
    Row(ControlKind::Edit, L"edtLastClosedApp").Bind<&TYARBForm::edtLastClosedApp>().In(L"PrgPage").At(8, 150, 323, 21).TabOrder(0)
        .Flags(ui::kReadOnly | ui::kHidden),

    // Buttons.
    Row(kPages, L"tabctrlButtons").Bind<&TYARBForm::tabctrlButtons>().At(0, 219, 339, 38).TabOrder(1),
    Row(kPage, L"PrgBtnPage").Bind<&TYARBForm::PrgBtnPage>().In(L"tabctrlButtons"),
    Row(kPage, L"InstallBtnsPage").Bind<&TYARBForm::InstallBtnsPage>().In(L"tabctrlButtons"),
    Row(kButton, L"btnStart").Bind<&TYARBForm::btnStart>().In(L"PrgBtnPage").Caption(L"Begin").At(132, 6, 75, 25).TabOrder(0)
        .Flags(ui::kDefault),
    Row(kButton, L"btnCancel").Bind<&TYARBForm::btnCancel>().In(L"PrgBtnPage").Caption(L"Cancel").At(132, 6, 75, 25).TabOrder(1)
        .Flags(ui::kCancel | ui::kHidden),
    Row(kButton, L"BackBtn").Bind<&TYARBForm::BackBtn>().In(L"InstallBtnsPage").Caption(L"<< Back").At(92, 6, 75, 25).TabOrder(0)
        .Flags(ui::kDisabled),
    Row(kButton, L"NextBtn").Bind<&TYARBForm::NextBtn>().In(L"InstallBtnsPage").Caption(L"Next >>").At(172, 6, 75, 25).TabOrder(1)
        .Flags(ui::kDefault),
    Row(kButton, L"CloseBtn").Bind<&TYARBForm::CloseBtn>().In(L"InstallBtnsPage").Caption(L"Cancel").At(256, 6, 75, 25).TabOrder(2)
        .Flags(ui::kCancel),

    // Timers and actions.
    Row(ControlKind::Timer, L"timerSec").Bind<&TYARBForm::timerSec>().Flags(ui::kDisabled).Interval(1000),
    Row(ControlKind::Timer, L"timerWaitForEvent").Bind<&TYARBForm::timerWaitForEvent>().Flags(ui::kDisabled).Interval(700),
    Row(ControlKind::Action, L"actCloseProgram").Bind<&TYARBForm::actCloseProgram>().Caption(L"Exit"),
    Row(ControlKind::Action, L"actAdvenced").Bind<&TYARBForm::actAdvenced>().Caption(L"Advanced").ShortCut(kF12),
    Row(ControlKind::Action, L"actShowHelp").Bind<&TYARBForm::actShowHelp>().Caption(L"Help").ShortCut(kF1),
    Row(ControlKind::Action, L"actShowMenu").Bind<&TYARBForm::actShowMenu>().ShortCut(kF10),
    Row(ControlKind::Action, L"actMonitoredAppRefresh").Bind<&TYARBForm::actMonitoredAppRefresh>().ShortCut(kF5),
    Row(ControlKind::Action, L"actShowApp").Bind<&TYARBForm::actShowApp>().Caption(L"Hide window").Flags(ui::kDisabled),
    Row(ControlKind::Action, L"actPostpone").Bind<&TYARBForm::actPostpone>().Caption(kPostponeCaption)
        .Flags(ui::kDisabled),
    Row(ControlKind::PopupMenu, L"PopupMenu").Bind<&TYARBForm::PopupMenu>(),
    Row(ControlKind::PopupMenu, L"TrayMenu").Bind<&TYARBForm::TrayMenu>(),
    // Hidden until the window goes to the tray; its hint is the caption.
    Row(ControlKind::TrayIcon, L"TrayIcon").Bind<&TYARBForm::TrayIcon>().Caption(L"ZUB"),
};

// Taken from the array itself, so adding or removing a row keeps the count right. Both timers
// start disabled, with intervals of 1000 and 700, and actShowApp and actPostpone start disabled
// too.
const size_t kMainWindowControlCount = std::size(kMainWindowControls);

}  // namespace quellon::app
