// The advanced options dialog: loading from the settings, the live
// events to the main window, validation by colour, the screenshot file,
// and writing back on Accept.
#include "app/advenced_form.h"

#include <algorithm>

#include "app/advenced_layout.h"
#include "app/field_colors.h"
#include "platform/path_rules.h"
#include "settings/command_caption.h"
#include "ui/fit_captions.h"
#include "util/text.h"

namespace quellon::app {
namespace {

constexpr int kDropDownSlack = 8;  // the open list is as wide as its widest item and this
constexpr int kAlarmMin = 2, kAlarmMax = 60;
constexpr int kSecToShutdownMin = 0, kSecToShutdownMax = 119;
// The application text that names nothing: "?" and the class marker alone.
constexpr wchar_t kNoApplication[] = L"?";
constexpr wchar_t kBareClassMarker[] = L"WC>>";

// A number box's value within its limits, also while a typed value has not
// yet been brought into them (Enter accepts without leaving the box).
int LimitedValue(const ui::SpinEdit& field) {
  return std::clamp(field.Value(), field.MinValue(), field.MaxValue());
}

const wchar_t* PictureExtension(int filterIndex) {
  switch (filterIndex) {
    case kFilterJpeg: return L".jpeg";
    case kFilterBmp: return L".bmp";
    default: return L".jpg";
  }
}

}  // namespace

TAdvencedZUBForm::TAdvencedZUBForm(ui::Backend& backend, ui::Form& owner, TZUBSettings& settings, AdvencedEnv env)
    : ui::Form(backend, kAdvencedDesc, &owner), FSettings(settings), env_(std::move(env)) {
  if (env_.documentsFolder) documents_ = env_.documentsFolder();
  CreateControls(kAdvencedControls, kAdvencedControlCount);
  SetFont(kAdvencedFont);
  for (ui::Component* component : Components())
    if (auto* control = dynamic_cast<ui::Control*>(component)) control->SetFont(kAdvencedFont);
  // Where the system lacks the dialog's typeface, another draws it, which
  // the bounds were not made for; where it has it, nothing changes.
  if (!backend.HasTypeface(kAdvencedFont.face)) ui::FitCaptions(backend, *this);
  pcMain->SetActivePage(tabMain);
  for (const wchar_t* item : kOtherActionItems) cbxOtherAction->AddItem(item);
  cbxOtherAction->SetItemIndex(0);
  edtAlarmSec->SetRange(kAlarmMin, kAlarmMax);
  edtSecToShutdown->SetRange(kSecToShutdownMin, kSecToShutdownMax);
  actCloseAppRefresh->SetHint(L"Refresh (running applications list)");
  btnCloseAppRefresh->SetAction(actCloseAppRefresh);
  BindHandlers();
  FormCreate();
}

TAdvencedZUBForm::~TAdvencedZUBForm() { DestroyWindows(); }

void TAdvencedZUBForm::BindHandlers() {
  for (ui::RadioButton* r : {rbtnShutdown, rbtnHibernation, rbtnCloseApp, rbtnOtherAction})
    r->OnClick = [this] { ZUBMainActionChange(); };
  cbxOtherAction->OnChange = [this] { cbxOtherActionChange(); };
  btnCancel->OnClick = [this] { btnCancelClick(); };
  btnOk->OnClick = [this] { btnOkClick(); };
  cbForceShutdown->OnClick = [this] { cbForceShutdownClick(*cbForceShutdown); };
  cbNoForceShutdown->OnClick = [this] { cbForceShutdownClick(*cbNoForceShutdown); };
  cbSoundWarning->OnClick = [this] { cbSoundWarningClick(); };
  cbMinimizeToTray->OnClick = [this] { cbMinimizeToTrayClick(); };
  for (ui::RadioButton* r : {rbtnAppWindowShow, rbtnAppWindowMinimize, rbtnAppWindowHide})
    r->OnClick = [this, r] { ChangeAppWndState(*r); };
  cbShowClassNames->OnClick = [this] { cbShowClassNamesClick(); };
  cbScreenshot->OnClick = [this] { cbScreenshotClick(); };
  edtCloseApp->OnChange = [this] { edtCloseAppChange(); };
  edtScreenshot->OnChange = [this] { edtScreenshotChange(); };
  actCloseAppRefresh->OnExecute = [this] { actCloseAppRefreshExecute(); };
  btnScreenshotPath->OnClick = [this] { btnScreenshotPathClick(); };
  actShowHelp->OnExecute = [this] { actShowHelpExecute(); };
}

void TAdvencedZUBForm::actShowHelpExecute() {
  if (OnHelp) OnHelp(FocusedControl() ? FocusedControl()->HelpContext() : 0);
}

// ------------------------------------------------------------------ life

void TAdvencedZUBForm::FormCreate() {
  SetMainAction(FSettings.MainAction());
  edtCloseApp->SetText(FSettings.CloseApp());
  switch (FSettings.AppWindowState()) {
    case 1: rbtnAppWindowMinimize->SetChecked(true); break;
    case 2: rbtnAppWindowHide->SetChecked(true); break;
    default: rbtnAppWindowShow->SetChecked(true); break;
  }
  cbMinimizeToTray->SetChecked(FSettings.MinimizeToTray());
  cbAutoStartup->SetChecked(FSettings.AutoStartup());
  cbForceShutdown->SetChecked(FSettings.Force());
  cbScreenshot->SetChecked(!FSettings.Screenshot().empty());
  edtScreenshot->SetText(FSettings.Screenshot().empty() ? ProposedScreenshotPath() : FSettings.Screenshot());
  cbSoundWarning->SetChecked(FSettings.SoundWarning());
  edtAlarmSec->SetValue(FSettings.Alarm());
  cbExactAppName->SetChecked(FSettings.ExactProgramName());
  edtSecToShutdown->SetValue(FSettings.SecToShutdown());
  cbShowClassNames->SetChecked(FSettings.ShowWindowsClasses());
  cbWatchInternalWindows->SetChecked(FSettings.WatchInternalWindows());
  cbLastWarning->SetChecked(FSettings.LastWarning());
  for (ui::RadioButton* r : {rbtnAppWindowHide, rbtnAppWindowMinimize, rbtnAppWindowShow})
    if (r->Checked()) {
      grAppWindowState->SetTag(r->TabOrder());
      break;
    }
  rbtnHibernation->SetEnabled(FSettings.IsHibernationPossible());
}

void TAdvencedZUBForm::FormShow() {
  if (actCloseAppRefresh->Tag() <= (rbtnCloseApp->Checked() ? 1 : 0)) actCloseAppRefreshExecute();
  // Placed by the windows' sizes on the screen, which grow with its DPI
  // (the corners are screen pixels).
  const ui::Form& owner = *OwnerForm();
  ui::Backend& backend = GetBackend();
  const ui::Extent ownerSize = backend.ScreenSize(owner), size = backend.ScreenSize(*this);
  int left = owner.Left() + ownerSize.width / 2 - size.width / 2;
  int top = owner.Top() + backend.ScreenFrameExtent(owner).height;
  // On the screen: its right and bottom edges inside, never before its start.
  const ui::Rect screen = backend.WorkArea();
  if (left + size.width > screen.Right()) left = screen.Right() - size.width;
  if (top + size.height > screen.Bottom()) top = screen.Bottom() - size.height;
  SetPosition(std::max(left, screen.left), std::max(top, screen.top));
}

void TAdvencedZUBForm::FormHide() { actCloseAppRefresh->SetTag(0); }

int TAdvencedZUBForm::Execute() {
  FormShow();
  int result = ShowModal();
  FormHide();
  // Closed by its title bar as well as by Cancel: the main window names
  // the stored action again.
  if (result != ui::mrOk) btnCancelClick();
  return result;
}

// --------------------------------------------------------------- actions

TZUBCommand TAdvencedZUBForm::GetMainAction() const {
  if (rbtnShutdown->Checked()) return TZUBCommand::scmdShutdownComputer;
  if (rbtnHibernation->Checked()) return TZUBCommand::scmdHibernation;
  if (rbtnCloseApp->Checked()) return TZUBCommand::scmdCloseProgram;
  TZUBCommand command = TZUBCommand::scmdModemDisconnect;
  (void)ZUBCommandFromOrdinal(kFirstOtherAction + std::max(0, cbxOtherAction->ItemIndex()), command);
  return command;
}

void TAdvencedZUBForm::SetMainAction(TZUBCommand AValue) {
  switch (AValue) {
    case TZUBCommand::scmdShutdownComputer: rbtnShutdown->SetChecked(true); return;
    case TZUBCommand::scmdHibernation: rbtnHibernation->SetChecked(true); return;
    case TZUBCommand::scmdCloseProgram: rbtnCloseApp->SetChecked(true); return;
    default:
      rbtnOtherAction->SetChecked(true);
      cbxOtherAction->SetItemIndex(static_cast<int>(AValue) - kFirstOtherAction);
      cbxOtherActionChange();
  }
}

// The captions are the controls' own ("Shut &down" gives "Shut down:");
// the main window names the stored action at start with the same texts.
std::wstring TAdvencedZUBForm::GetCommandCaption(TZUBCommand AValue) const { return quellon::GetCommandCaption(AValue); }

void TAdvencedZUBForm::TellCommand(TZUBCommand command) {
  if (FOnCmdChangeHandler) FOnCmdChangeHandler(this, command, GetCommandCaption(command));
}

void TAdvencedZUBForm::ZUBMainActionChange() {
  const bool closeApp = rbtnCloseApp->Checked();
  edtCloseApp->SetEnabled(closeApp);
  actCloseAppRefresh->SetEnabled(closeApp);
  edtCloseAppChange();
  UpdateOkButton();
  cbxOtherAction->SetEnabled(rbtnOtherAction->Checked());
  if (rbtnHibernation->Checked() && !rbtnHibernation->Enabled()) {
    rbtnShutdown->SetChecked(true);  // runs this handler again
    return;
  }
  if (closeApp) actCloseAppRefreshExecute();
  TellCommand(GetMainAction());
}

void TAdvencedZUBForm::cbxOtherActionChange() { TellCommand(GetMainAction()); }

void TAdvencedZUBForm::btnCancelClick() { TellCommand(FSettings.MainAction()); }

void TAdvencedZUBForm::btnOkClick() {
  FSettings.SetMainAction(GetMainAction());
  FSettings.SetCloseApp(edtCloseApp->Text());
  FSettings.SetAppWindowState(grAppWindowState->Tag());
  FSettings.SetMinimizeToTray(cbMinimizeToTray->Checked());
  FSettings.SetAutoStartup(cbAutoStartup->Checked());
  FSettings.SetForce(cbForceShutdown->Checked());
  FSettings.SetScreenshot(cbScreenshot->Checked() ? edtScreenshot->Text() : L"");
  FSettings.SetAlarm(cbSoundWarning->Checked() ? LimitedValue(*edtAlarmSec) : 0);
  FSettings.SetExactProgramName(cbExactAppName->Checked());
  FSettings.SetSecToShutdown(LimitedValue(*edtSecToShutdown));
  FSettings.SetShowWindowsClasses(cbShowClassNames->Checked());
  FSettings.SetWatchInternalWindows(cbWatchInternalWindows->Checked());
  FSettings.SetLastWarning(cbLastWarning->Checked());
}

// ------------------------------------------------------------ companions

void TAdvencedZUBForm::cbForceShutdownClick(ui::CheckBox& clicked) {
  ui::CheckBox& other = &clicked == cbForceShutdown ? *cbNoForceShutdown : *cbForceShutdown;
  other.SetChecked(!clicked.Checked());
}

void TAdvencedZUBForm::cbSoundWarningClick() {
  const bool on = cbSoundWarning->Checked();
  Label5->SetEnabled(on);
  edtAlarmSec->SetEnabled(on);
  Label6->SetEnabled(on);
}

void TAdvencedZUBForm::cbMinimizeToTrayClick() {
  const bool toTray = cbMinimizeToTray->Checked();
  rbtnAppWindowMinimize->SetEnabled(!toTray);
  if (toTray && rbtnAppWindowMinimize->Checked()) rbtnAppWindowHide->SetChecked(true);
}

void TAdvencedZUBForm::ChangeAppWndState(ui::RadioButton& clicked) { grAppWindowState->SetTag(clicked.TabOrder()); }

void TAdvencedZUBForm::cbShowClassNamesClick() {
  if (FOnClassNamesVisibleChangeHandler) FOnClassNamesVisibleChangeHandler(cbShowClassNames, cbShowClassNames->Checked());
  actCloseAppRefreshExecute();
}

void TAdvencedZUBForm::cbScreenshotClick() {
  const bool on = cbScreenshot->Checked();
  edtScreenshot->SetEnabled(on);
  btnScreenshotPath->SetEnabled(on);
  edtScreenshotChange();
  UpdateOkButton();
}

// ------------------------------------------------------------ validation

void TAdvencedZUBForm::edtCloseAppChange() {
  const std::wstring& text = edtCloseApp->Text();
  // Blanks alone would be found in nearly every caption: the close action
  // would close whatever window it met.
  const bool valid = text != kNoApplication && text != kBareClassMarker &&
                     text.find_first_not_of(L' ') != std::wstring::npos;
  FCorrectAppToCloseValue = SetBackgroundColor(*edtCloseApp, !text.empty(), valid);
  UpdateOkButton();
}

void TAdvencedZUBForm::edtScreenshotChange() {
  const std::wstring& text = edtScreenshot->Text();
  const bool absolute = env_.validAbsolutePath ? env_.validAbsolutePath(text)
                                               : IsValidAbsolutePathRule(text, IsRelativeByDrivePart(text));
  const bool valid = absolute && !FileNamePart(text).empty();
  FCorrectScreenshotPath = SetBackgroundColor(*edtScreenshot, !text.empty(), valid);
  UpdateOkButton();
}

void TAdvencedZUBForm::UpdateOkButton() {
  btnOk->SetEnabled((!edtCloseApp->Enabled() || FCorrectAppToCloseValue) &&
                    (!edtScreenshot->Enabled() || FCorrectScreenshotPath));
}

// ------------------------------------------------------------------ list

void TAdvencedZUBForm::actCloseAppRefreshExecute() {
  if (!actCloseAppRefresh->Enabled()) return;
  const std::wstring text = edtCloseApp->Text();
  edtCloseApp->ClearItems();
  if (env_.windows)
    for (const auto& item :
         apps::CloseAppItems(*env_.windows, env_.own, cbShowClassNames->Checked(), cbExactAppName->Checked()))
      edtCloseApp->AddItem(item);
  int widest = 0;
  for (const auto& item : edtCloseApp->Items()) widest = std::max(widest, GetBackend().MeasureText(item, GetFont()).width);
  edtCloseApp->SetDropDownWidth(widest + kDropDownSlack);
  edtCloseApp->SetText(text);
  actCloseAppRefresh->SetTag(actCloseAppRefresh->Tag() + 1);
}

// ------------------------------------------------------------ screenshot

std::wstring TAdvencedZUBForm::FreePictureName() const {
  std::wstring name = env_.exeBaseName;
  for (int n = 1; env_.fileExists && env_.fileExists(documents_ + name + L".jpg"); ++n)
    name = env_.exeBaseName + std::to_wstring(n);
  return name;
}

std::wstring TAdvencedZUBForm::ProposedScreenshotPath() const { return documents_ + FreePictureName() + L".jpg"; }

void TAdvencedZUBForm::btnScreenshotPathClick() {
  if (!env_.savePicture) return;
  SavePictureRequest request;
  request.owner = NativeHandle();
  const std::wstring text = edtScreenshot->Text();
  const std::wstring folder = FolderPart(text);
  if (!folder.empty() && env_.folderExists && env_.folderExists(folder)) {
    const std::wstring extension = LowerCase(FileExtension(text));
    request.folder = folder;
    request.fileName = ChangeFileExtension(FileNamePart(text), extension);
    request.filterIndex = extension == L".bmp" ? kFilterBmp : extension == L".jpeg" ? kFilterJpeg : kFilterJpg;
  } else {
    request.folder = documents_;
    request.fileName = FreePictureName();
    request.filterIndex = kFilterJpg;
  }
  auto answer = env_.savePicture->Execute(request);
  if (!answer) return;
  edtScreenshot->SetText(ChangeFileExtension(answer->path, PictureExtension(answer->filterIndex)));
}

}  // namespace quellon::app
