// The advanced options: the modal dialog in which the user chooses the
// action and edits every option of the settings object. It loads its
// controls from the settings when made, writes them back only when the
// user accepts, and never touches the registry (the main window saves
// after an accepted dialog). While open it tells the main window of two
// live changes: the chosen action and whether class names are shown.
#pragma once
#include <functional>
#include <string>

#include "app/save_picture_dialog.h"
#include "apps/app_list.h"
#include "os/window_system.h"
#include "settings/command.h"
#include "settings/settings.h"
#include "ui/action.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/group_box.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/radio_button.h"
#include "ui/spin_edit.h"

namespace quellon::app {

// The action chosen, with the caption that names it in the main window.
using TZUBCommandChangeEvent =
    std::function<void(ui::Component* ASender, TZUBCommand ANewValue, const std::wstring& ANewActionCaption)>;
// The class-names check box was ticked or cleared.
using TZUBClassNamesVisibleChangeEvent = std::function<void(ui::Component* ASender, bool ANewState)>;

// What the dialog needs from the system.
struct AdvencedEnv {
  // The running applications of the close-application list; none: empty.
  os::WindowSystem* windows = nullptr;
  apps::OwnWindows own;
  // The system's save dialog of the screenshot file; none: the "..."
  // button does nothing.
  SavePictureDialog* savePicture = nullptr;
  // The user's documents folder, with its trailing separator; asked when
  // the dialog is made.
  std::function<std::wstring()> documentsFolder;
  // The executable's name without extension, upper case ("ZUB").
  std::wstring exeBaseName = L"ZUB";
  std::function<bool(const std::wstring& path)> fileExists;
  std::function<bool(const std::wstring& path)> folderExists;
  // The system's absolute-path test; none: the rule without the shell.
  std::function<bool(const std::wstring& path)> validAbsolutePath;
};

class TAdvencedZUBForm : public ui::Form {
 public:
  // Loads the controls from the settings (FormCreate). The handlers are set
  // afterwards, so what loading raises reaches nobody.
  TAdvencedZUBForm(ui::Backend& backend, ui::Form& owner, TZUBSettings& settings, AdvencedEnv env);
  ~TAdvencedZUBForm() override;

  // Shown modally: FormShow, the dialog, FormHide. A dialog closed without
  // Accept tells the main window the stored action again.
  int Execute();

  // Controls, filled by their rows of the layout table.
  ui::PageControl* pcMain = nullptr;
  ui::TabSheet* tabMain = nullptr;
  ui::RadioButton* rbtnShutdown = nullptr;
  ui::RadioButton* rbtnHibernation = nullptr;
  ui::RadioButton* rbtnCloseApp = nullptr;
  ui::ComboBox* edtCloseApp = nullptr;
  ui::Button* btnCloseAppRefresh = nullptr;
  ui::RadioButton* rbtnOtherAction = nullptr;
  ui::ComboBox* cbxOtherAction = nullptr;
  ui::GroupBox* grAppWindowState = nullptr;
  ui::RadioButton* rbtnAppWindowShow = nullptr;
  ui::RadioButton* rbtnAppWindowMinimize = nullptr;
  ui::RadioButton* rbtnAppWindowHide = nullptr;
  ui::CheckBox* cbMinimizeToTray = nullptr;
  ui::CheckBox* cbAutoStartup = nullptr;
  ui::CheckBox* cbForceShutdown = nullptr;
  ui::GroupBox* groupBeforeCloseSystem = nullptr;
  ui::CheckBox* cbNoForceShutdown = nullptr;
  ui::CheckBox* cbScreenshot = nullptr;
  ui::Edit* edtScreenshot = nullptr;
  ui::Button* btnScreenshotPath = nullptr;
  ui::CheckBox* cbSoundWarning = nullptr;
  ui::Label* Label5 = nullptr;
  ui::SpinEdit* edtAlarmSec = nullptr;
  ui::Label* Label6 = nullptr;
  ui::CheckBox* cbExactAppName = nullptr;
  ui::Label* Label3 = nullptr;
  ui::SpinEdit* edtSecToShutdown = nullptr;
  ui::Label* Label4 = nullptr;
  ui::CheckBox* cbShowClassNames = nullptr;
  ui::CheckBox* cbWatchInternalWindows = nullptr;
  ui::Button* btnCancel = nullptr;
  ui::Button* btnOk = nullptr;
  ui::CheckBox* cbLastWarning = nullptr;
  ui::Action* actCloseAppRefresh = nullptr;
  ui::Action* actShowHelp = nullptr;

  // Fields.
  TZUBCommandChangeEvent FOnCmdChangeHandler;
  TZUBClassNamesVisibleChangeEvent FOnClassNamesVisibleChangeHandler;
  // F1 asks the main window for help on a topic (0: the dialog's own).
  std::function<void(int topic)> OnHelp;
  TZUBSettings& FSettings;  // edited, not owned
  bool FCorrectAppToCloseValue = false;
  bool FCorrectScreenshotPath = false;

  void FormCreate();
  // Refreshes the list when closing an application is the action, and
  // places the dialog over the owner's client area, on the screen.
  void FormShow();
  void FormHide();

  TZUBCommand GetMainAction() const;
  void SetMainAction(TZUBCommand AValue);
  std::wstring GetCommandCaption(TZUBCommand AValue) const;

  // Handlers.
  void ZUBMainActionChange();
  void cbxOtherActionChange();
  void btnCancelClick();
  void btnOkClick();
  void cbForceShutdownClick(ui::CheckBox& clicked);
  void cbSoundWarningClick();
  void cbMinimizeToTrayClick();
  void ChangeAppWndState(ui::RadioButton& clicked);
  void cbShowClassNamesClick();
  void cbScreenshotClick();
  void edtCloseAppChange();
  void edtScreenshotChange();
  void UpdateOkButton();
  void actCloseAppRefreshExecute();
  void btnScreenshotPathClick();
  void actShowHelpExecute();

  // The proposed screenshot file: the documents folder and the first of
  // ZUB.jpg, ZUB1.jpg, ZUB2.jpg, ... that does not exist.
  std::wstring ProposedScreenshotPath() const;

 private:
  void BindHandlers();
  // The first of ZUB, ZUB1, ZUB2, ... whose .jpg the documents folder lacks.
  std::wstring FreePictureName() const;
  void TellCommand(TZUBCommand command);

  AdvencedEnv env_;
  std::wstring documents_;  // the documents folder, with its separator
};

}  // namespace quellon::app
