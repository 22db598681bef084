// The main window: building and binding, its window messages, closing and
// the end of the program.
#include "app/yarb_form.h"

#include "app/help_topic.h"
#include "app/main_window_layout.h"
#include "app/process_values.h"
#include "app/shared_params.h"
#include "install/error_box.h"
#include "os/window_messages.h"

namespace quellon::app {

TYARBForm::TYARBForm(ui::Backend& backend, MainWindowEnv env)
    : ui::Form(backend, kMainWindowDesc), env_(std::move(env)) {
  // Each row fills its member as its control is made.
  CreateControls(kMainWindowControls, kMainWindowControlCount);
  actMonitoredAppRefresh->SetHint(L"Refresh (running applications list)");
  btnMonitoredAppRefresh->SetAction(actMonitoredAppRefresh);
  edtLastClosedApp->SetEditLabel(L"Last closed application:");
  dtpStartTime->SetFormat(L"HH:mm:ss");
  tabctrlMain->SetActivePage(tabOptions);
  tabctrlButtons->SetActivePage(PrgBtnPage);
  // The window menu, also the window's context menu, and the tray's menu.
  PopupMenu->AddItem(*actAdvenced);
  PopupMenu->AddItem(*actShowHelp);
  PopupMenu->AddItem(*actShowApp);
  TrayMenu->AddItem(*actShowApp, true);
  AddWatchMenuItems();
  PopupMenu->AddItem(*actCloseProgram);
  SetContextMenu(PopupMenu);
  TrayMenu->AddItem(*actCloseProgram);
  TrayIcon->SetMenu(TrayMenu);
  BindHandlers();
}

TYARBForm::~TYARBForm() {
  // FormDestroy runs while this object and its windows are still whole.
  DestroyWindows();
}

void TYARBForm::BindHandlers() {
  btnStart->OnClick = [this] { btnStartClick(btnStart); };
  btnCancel->OnClick = [this] { btnStartClick(btnCancel); };
  timerSec->OnTimer = [this] { Second(); };
  cbPeriodOfTime->OnClick = [this] { cbPeriodOfTimeClick(); };
  cbComputerIdle->OnClick = [this] { cbComputerIdleClick(); };
  cbTime->OnClick = [this] { cbTimeClick(); };
  cbMonitoredApp->OnClick = [this] { cbMonitoredAppClick(); };
  cbNoSound->OnClick = [this] { cbNoSoundClick(); };
  cbxMonitoredApp->OnChange = [this] { cbxMonitoredAppChange(); };
  actCloseProgram->OnExecute = [this] { actCloseProgramExecute(); };
  actAdvenced->OnExecute = [this] { actAdvencedExecute(); };
  actShowHelp->OnExecute = [this] { actShowHelpExecute(); };
  actShowMenu->OnExecute = [this] { actShowMenuExecute(); };
  actMonitoredAppRefresh->OnExecute = [this] { actMonitoredAppRefreshExecute(); };
  actShowApp->OnExecute = [this] { actShowAppExecute(); };
  btnMenu->OnClick = [this] { btnMenuClick(); };
  btnMenu->OnMouseEnter = [this] { btnMenuMouseEnter(); };
  btnMenu->OnMouseLeave = [this] { btnMenuMouseLeave(); };
  lblCopyright->OnClick = [this] { lblCopyrightClick(); };
  lblTip1->OnClick = [this] { lblTip1Click(); };
  lblProgramName->OnClick = [this] { lblProgramNameClick(); };
  lblTip1->OnMouseEnter = [this] { lblTip1MouseEnter(); };
  lblTip1->OnMouseLeave = [this] { lblTip1MouseLeave(); };
  OnMinimize = [this] { AppMinimize(); };
  TrayIcon->OnDblClick = [this] { TrayIconDblClick(); };
  TrayIcon->OnBalloonClick = [this] { TrayIconDblClick(); };
  OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
  OnMessage = [this](const ui::Message& m, intptr_t& result) {
    switch (m.msg) {
      case os::kWmQueryEndSession:
        result = WMQueryEndSession() ? 1 : 0;
        return true;
      case os::kWmEndSession:
        WMEndSession(m.wparam != 0);
        result = 0;
        return true;
      case sh::kShMsgWindowDestroyed:
        WMSH(m.wparam);
        result = 0;
        return true;
      case sh::kShMsgGetMessage:
        WMSHGetMsg(static_cast<unsigned>(m.wparam));
        result = 0;
        return true;
      case sh::kShMsgDetach:
        WMSHDetach(m.wparam);
        result = 0;
        return true;
      case kWmZubParametersUpdate:
        WMZubParametersUpdate(m.wparam, m.lparam);
        result = 0;
        return true;
      case apps::kWmCloseWnd:
        WMCloseWnd(m.wparam, m.lparam);
        result = 0;
        return true;
      default:
        return false;
    }
  };
  OnDestroy = [this] { FormDestroy(); };
}

// Windows asks whether the logon may end. The position is not saved while
// it ends; the close query decides (the installer's copying refuses).
bool TYARBForm::WMQueryEndSession() {
  FSystemIsClosing = true;
  bool canClose = true;
  FormCloseQuery(canClose);
  return canClose;
}

// The logon ends after all, or one of the programs refused and it goes on:
// then the position is saved again at the end.
void TYARBForm::WMEndSession(bool ending) {
  if (!ending) FSystemIsClosing = false;
}

// Closing is refused only while the installer copies its files.
void TYARBForm::FormCloseQuery(bool& canClose) { canClose = tabctrlMain->ActivePage() != InstallPage3; }

void TYARBForm::FormDestroy() {
  if (FSettings) {
    StopCountdown();
    StopDetectors();
  }
  if (!FSystemIsClosing && InstanceNumber() > 0 && positionRead_) SaveWindowPosition();
  FZUBData.reset();
  FLastWarning.reset();
}

// ------------------------------------------------------- advanced options

// The dialog works on the settings object; the heading follows its action
// and the application list its class names while it is open. An accepted
// dialog is saved; when that fails the settings keep what was accepted, so
// the next dialog shows it again and the next Accept tries anew.
void TYARBForm::actAdvencedExecute() {
  if (!FSettings) return;
  AdvencedEnv env = env_.advenced;
  env.windows = env_.windows;
  env.own = OwnWindows();
  TAdvencedZUBForm dialog(GetBackend(), *this, *FSettings, std::move(env));
  dialog.FOnCmdChangeHandler = [this](ui::Component*, TZUBCommand, const std::wstring& caption) {
    lblMainEvent->SetCaption(caption);
  };
  dialog.FOnClassNamesVisibleChangeHandler = [this](ui::Component*, bool visible) { ClassNamesVisibleChanged(visible); };
  // F1 in the dialog opens its page, at the focused control's option.
  dialog.OnHelp = [this](int topic) {
    if (env_.showHelp) env_.showHelp(AdvencedTopic(topic));
  };
  if (dialog.Execute() == ui::mrOk && !FSettings->SaveToRegistry(GetTriggerTag()))
    ShowRegistryWriteError(L"HCU - Settings");
}

// ------------------------------------------------------------ presentation

// Exit closes the main window, which ends the program.
void TYARBForm::actCloseProgramExecute() { Close(); }

}  // namespace quellon::app
