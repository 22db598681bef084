// The main window: its controls, built from the layout table, its fields
// and every handler the program's logic runs on it. One class, its code
// split by concern:
//   yarb_form.cpp      building, binding, window messages, closing
//   yarb_startup.cpp   FormCreate in the normal mode, the saved user values
//   yarb_triggers.cpp  the triggers and the time field
//   yarb_watch.cpp     Begin and Cancel, the countdown, the action
// Decisions that need no window live in the portable core (Countdown, the
// time text, the window placement, the user values' reader); the form
// applies them to its controls. It reaches the system only through the
// ports in its MainWindowEnv, so host tests drive it on the headless
// backend with fakes.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actions/system_actions.h"
#include "app/advenced_form.h"
#include "app/last_warning.h"
#include "app/last_warning_form.h"
#include "apps/app_list.h"
#include "apps/hook_library.h"
#include "apps/sound_meter.h"
#include "apps/watch_target.h"
#include "app/triggers.h"
#include "core/countdown.h"
#include "core/datetime.h"
#include "imaging/image.h"
#include "log/log_sink.h"
#include "os/app_shell.h"
#include "os/clock.h"
#include "os/registry.h"
#include "os/shared_memory.h"
#include "os/taskbar.h"
#include "os/window_system.h"
#include "settings/settings.h"
#include "sound/tone_gen.h"
#include "ui/action.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/group_box.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/progress_bar.h"
#include "ui/popup_menu.h"
#include "ui/radio_button.h"
#include "ui/super_label.h"
#include "ui/time_picker.h"
#include "ui/timer.h"
#include "ui/tray_icon.h"

namespace quellon::app {

class TYARBForm;

// What the installer and the uninstaller need from the system: the user's
// rights, the program's files and version, folders, copies, shortcuts and
// the deletions at the next start. The entry passes Win32 calls; tests pass
// lambdas over their own folders.
struct InstallerEnv {
  std::function<bool()> isAdmin;
  // Starts the program again elevated ("runas"); true when the system did.
  std::function<bool(const std::wstring& path, const std::wstring& parameters)> runAsAdmin;
  std::wstring exePath;
  double programVersion = -1.0;   // major.minor of the running program
  std::wstring fullVersion;       // a.b.c.d
  std::wstring shortVersion;      // a.b
  std::wstring programFilesDir;   // with its trailing backslash
  bool ntPlatform = true;
  wchar_t decimalMark = L'.';
  std::function<bool(const std::wstring&)> directoryExists;
  std::function<bool(const std::wstring&)> fileExists;
  // Creates the folder with its missing parents; true when it exists after.
  std::function<bool(const std::wstring&)> forceDirectories;
  // The size of a file of the program's folder; -1 when missing.
  std::function<int32_t(const std::wstring&)> programFileSize;
  // Free bytes on the drive of the letter or path; -1 when unknown.
  std::function<int64_t(const std::wstring&)> diskFreeBytes;
  // Copies a file, replacing the target; false when it failed.
  std::function<bool(const std::wstring& from, const std::wstring& to)> copyFile;
  // A "Quellon.lnk" to the target on the common desktop (or in the common
  // programs); the link's path, "" when none was made.
  std::function<std::wstring(const std::wstring& target, bool desktop)> createShortcut;
  // The shell's folder browser from the start folder; "" when cancelled.
  std::function<std::wstring(const std::wstring& start)> browseFolder;
  std::function<void(const std::wstring&)> deleteFile;
  // Schedules the file's or empty folder's deletion at the next start.
  std::function<void(const std::wstring&)> deleteAtRestart;
  // The names in a folder (hidden ones included).
  std::function<std::vector<std::wstring>(const std::wstring&)> folderEntries;
  std::function<std::wstring(const std::wstring&)> shortPath;
  std::wstring windowsFolder;  // with its trailing backslash
  // wininit.ini's lines; false when the file could not be written.
  std::function<std::vector<std::wstring>(const std::wstring&)> readLines;
  std::function<bool(const std::wstring&, const std::vector<std::wstring>&)> writeLines;
  // The hourglass while the wizard works.
  std::function<void(bool)> showBusyCursor;
};

// What the main window needs from outside: the ports and the process's
// facts. The entry passes the real adapters; tests pass fakes.
struct MainWindowEnv {
  os::Registry& registry;
  os::Clock& clock;
  os::AppShell& shell;
  LogSink* log = nullptr;
  SettingsEnv settings;
  bool vistaOrLater = true;
  bool win7OrLater = true;
  // What needs the window itself gets it as the argument.
  // The actions a watch ends with, made for this window when the first
  // action is due (a failing action may show its message over the window
  // and bring back its options page).
  std::function<std::unique_ptr<SystemActions>(TYARBForm&)> makeActions;
  // The start check; true: the program must not run (already asked to end).
  std::function<bool(TYARBForm&)> checkAtStart;
  // The taskbar button's progress object; null when there is none.
  std::function<std::unique_ptr<os::TaskbarProgress>(TYARBForm&)> createTaskbarProgress;
  // The process's arguments as the platform splits them, for the log.
  std::vector<std::wstring> arguments;
  int paramCount = 0;
  // Saves the desktop picture to the file (errors swallowed); empty: none.
  std::function<void(const std::wstring&)> takeScreenshot;
  // Loads a PNG picture of the program's resources; none when it cannot.
  std::function<std::optional<imaging::RgbaImage>(const wchar_t*)> loadPicture;
  // Releases the instance mutex when it is still held.
  std::function<void()> releaseInstanceMutex;
  // The work areas of the monitors, the primary first; empty: the
  // backend's work area alone.
  std::function<std::vector<ui::Rect>()> workAreas;
  // The desktop's windows and processes (the application lists, the close
  // monitoring, closing an application).
  os::WindowSystem* windows = nullptr;
  // The program's hidden application window, never taken for an
  // application; 0 where there is none.
  os::WindowHandle applicationWindow = 0;
  // The hook library of the application and idle watches; none: those
  // triggers cannot be armed.
  apps::HookLibrary* hooks = nullptr;
  // The default audio output's peak meter, for the silence trigger.
  apps::SoundMeterSource* sound = nullptr;
  // The cursor's position on the screen (the idle watch's mouse rule).
  std::function<ui::Point()> cursorPos;
  // The lower-cased command line, which the parameters are read from.
  std::wstring commandLine;
  int instanceNumber = 1;
  // The parameter block that copies of this instance share.
  os::SharedMemory* sharedMemory = nullptr;
  // Posts a message to a window of another copy; false when it cannot.
  std::function<bool(os::WindowHandle window, unsigned msg)> postToWindow;
  // The wave output the warning beeps play on; none: they are counted only.
  sound::SoundDevice* soundDevice = nullptr;
  // Opens the help file at the topic ("ZUB", "Advenced", "Advenced#topic206":
  // a page, and an anchor on it).
  std::function<void(const std::wstring& topic)> showHelp;
  // Opens a web address in the user's browser.
  std::function<void(const std::wstring& address)> openWebPage;
  // Brings the window and the application to the front.
  std::function<void(TYARBForm&)> bringToFront;
  // The installer's and uninstaller's system calls (instance 0).
  InstallerEnv installer;
  // What the advanced options need besides the running applications and
  // the program's own windows, which the window gives them itself.
  AdvencedEnv advenced;
};

class TYARBForm : public ui::Form {
 public:
  TYARBForm(ui::Backend& backend, MainWindowEnv env);
  ~TYARBForm() override;

  // Controls, filled by their rows of the layout table.
  ui::Label* btnMenu;
  ui::Label* lblTip1;
  ui::Label* lblProgramName;
  ui::Label* lblCopyright;
  ui::PageControl* tabctrlMain;
  ui::TabSheet* tabOptions;
  ui::TabSheet* tabTime;
  ui::TabSheet* PrgPage;
  ui::TabSheet* tabInstall1;
  ui::TabSheet* InstallPage2;
  ui::TabSheet* InstallPage3;
  ui::TabSheet* InstallPage4;
  ui::Label* lblMainEvent;
  ui::RadioButton* cbPeriodOfTime;
  ui::RadioButton* cbComputerIdle;
  ui::RadioButton* cbTime;
  ui::RadioButton* cbMonitoredApp;
  ui::RadioButton* cbNoSound;
  ui::GroupBox* grTime;
  ui::TimePicker* dtpStartTime;
  ui::ComboBox* cbxMonitoredApp;
  ui::Button* btnMonitoredAppRefresh;
  ui::Label* lblRemainingTimeDesc;
  ui::TSuperLabel* lblRemainingTime;
  ui::Label* lblAppCloseDesc;
  ui::TSuperLabel* lblAppClose;
  ui::Label* lblMonitoredAppNameDesc;
  ui::TSuperLabel* lblMonitoredAppName;
  ui::Label* lblMainActionDesc;
  ui::Edit* edtLastClosedApp;
  ui::PageControl* tabctrlButtons;
  ui::TabSheet* PrgBtnPage;
  ui::TabSheet* InstallBtnsPage;
  ui::TSuperLabel* lblInstallTitle;
  ui::Label* lblInfo1;
  ui::TSuperLabel* SuperLabel2;
  ui::TSuperLabel* SuperLabel3;
  ui::Edit* DirEdit;
  ui::Button* ChDirBtn;
  ui::CheckBox* LinkCB1;
  ui::CheckBox* LinkCB2;
  ui::TSuperLabel* InfLabel2;
  ui::ProgressBar* ProgressBar;
  ui::TSuperLabel* EndInstallInf;
  ui::Button* NextBtn;
  ui::Button* BackBtn;
  ui::Button* CloseBtn;
  ui::Button* btnStart;
  ui::Button* btnCancel;
  ui::Timer* timerSec;
  ui::Timer* timerWaitForEvent;
  ui::Action* actCloseProgram;
  ui::Action* actAdvenced;
  ui::Action* actShowHelp;
  ui::Action* actShowMenu;
  ui::Action* actMonitoredAppRefresh;
  ui::Action* actShowApp;
  ui::Action* actPostpone;
  std::vector<ui::Action*> actQuickPeriods;  // one per quick period, in kQuickPeriods' order
  ui::PopupMenu* PopupMenu;
  ui::PopupMenu* TrayMenu;
  ui::TrayIcon* TrayIcon;

  // Fields.
  bool FCreate = false;           // true once the window is ready for the user
  bool FSystemIsClosing = false;  // Windows ends the logon, or an action ends the user's work
  std::optional<imaging::RgbaImage> FMenuIcon1, FMenuIcon2;  // the menu button's pictures
  std::unique_ptr<TZUBSettings> FSettings;                   // exists in the normal mode
  uint32_t FActiveCount = 0;      // input or silence reported by the detectors
  // The application watch's target (resolved by Begin).
  TWhoIsClosed FMonType = TWhoIsClosed::wicProgramName;
  std::wstring FHookPrg, FHookClass;
  bool FShowWindowsClasses = false;  // the application list offers class items
  bool FAppWasRunning = false;       // the polled target window has been seen
  // Windows reported closed whose WMCloseWnd has not come yet, oldest first:
  // what to compare (caption, or class for a class target) and the caption.
  // A program that closes destroys several windows at once, and each report
  // must be judged by its own window, not by the last one reported.
  struct ClosedWindow {
    std::wstring name, caption;
  };
  std::deque<ClosedWindow> FClosedWnds;
  ui::Point FLastMousePos{-1, -1};   // the idle watch's last counted cursor position
  std::unique_ptr<apps::SoundMeter> FMeterInfo;  // the silence watch's peak meter
  std::unique_ptr<os::SharedSection> FZUBData;    // the shared parameter block, once opened
  std::unique_ptr<sound::TToneGen> FAlarm;        // the warning beeps, during a countdown with warnings
  uint32_t FSystemVolume = 0;                     // the wave volume when FAlarm was made
  std::unique_ptr<TLastWarningForm> FLastWarning;  // made when first shown

  // ---- start-up and end (yarb_startup.cpp, yarb_form.cpp)
  // The normal mode's start-up. True when the main window is to be shown.
  bool FormCreate();
  void FormCloseQuery(bool& canClose);
  void FormDestroy();

  // ---- the installer and the uninstaller (yarb_install.cpp), instance 0.
  // The wizard's start-up; true when the window is to be shown.
  bool InstallerFormCreate();
  void NextBtnClick();
  void CloseBtnClick();
  void BackBtnClick() {}
  void ChDirBtnClick();
  // Entering the folder field or double-clicking it selects its whole text.
  void DirEditEnter();
  void ShowProgressPage();
  void ShowFinalPage();
  // False when the installation stopped (the user has been told).
  bool InstallProgram(const std::wstring& folder);
  bool UninstallProgram();
  bool Uninstalling() const;

  // ---- triggers and the time field (yarb_triggers.cpp)
  // The trigger radio button with the Tag; none for another number.
  ui::RadioButton* TriggerButton(int tag) const;
  int GetTriggerTag() const;
  void SelectTrigger(int tag, bool load);
  void UpdateTriggerControls();
  void cbPeriodOfTimeClick();
  void cbComputerIdleClick();
  void cbTimeClick();
  void cbMonitoredAppClick();
  void cbNoSoundClick();
  std::wstring ReadTimeSetting(const std::wstring& name, const std::wstring& defaultText);
  void SetTimePart(int value, TimePart part);
  std::wstring TimeFieldText() const;               // AsString
  void SetTimeFieldText(const std::wstring& text);  // throws ConvertError

  // ---- the watch (yarb_watch.cpp). Sender is none when the code presses Begin.
  void btnStartClick(ui::Control* sender);
  bool StartWatching();
  void ShowPage(ui::TabSheet* page);
  void SwitchPage(ui::TabSheet* newPage, ui::TabSheet* oldPage, bool show);
  void StartCountdown();
  void StopCountdown();
  void PlayWarningBeep();
  void StopDetectors();
  void Second();
  void EventFired();
  void SaveUISettings();

  // ---- the running applications (yarb_apps.cpp)
  // The target of the user's text, shown on the application page; false
  // when refused (the user has been told).
  bool ResolveMonitoredApp(const std::wstring& text);
  // The program's own windows, which are never applications.
  apps::OwnWindows OwnWindows();
  // Fills the application list from the running applications.
  void FillMonitoredAppList();
  // The advanced options show or hide the class items: the list anew.
  void ClassNamesVisibleChanged(bool visible);
  // The application text's colour and the Begin button.
  void cbxMonitoredAppChange();
  // F5 and the refresh button; the list with the settings' class items.
  void actMonitoredAppRefreshExecute();

  // ---- the command line and the shared parameter block (yarb_params.cpp)
  // Applies the parameters; true when they start the watch at once.
  bool ApplyCommandLine();
  // Begin's publication: false when this Begin ends here (the parameters
  // went to the running copy, or the block cannot be used).
  bool PublishParameters();
  void WMZubParametersUpdate(uintptr_t wparam, intptr_t lparam);
  // The window is not to be shown (a wrong parameter, a handed-over
  // Begin, a block that cannot be used).
  bool HiddenByStart() const { return hidden_; }

  // ---- the detectors (yarb_detectors.cpp): true when armed; otherwise
  // the user has been told why and the watch does not start.
  bool ArmAppCloseDetection();
  bool ArmIdleDetection();
  bool ArmSilenceDetection();
  // The polling of a target that is a main window (every 700 ms).
  void timerCheckIfAppIsRunning();
  // The sound meter's sample (every 125 ms).
  void timerCheckIfNoSounds();
  // The hook library's messages and the program's own follow-up.
  void WMSH(os::WindowHandle window);
  void WMCloseWnd(uintptr_t wparam, intptr_t lparam);
  void WMSHGetMsg(unsigned message);
  void WMSHDetach(uintptr_t wparam);
  void SaveWindowPosition();
  bool CountdownRunning() const;
  bool TaskbarProgressActive() const { return taskbar_ != nullptr; }
  // Beeps played and balloons decided so far (balloons show once the tray
  // icon's part in the watch exists).
  int BeepsPlayed() const { return beeps_; }
  const std::vector<int>& BalloonsShown() const { return balloons_; }

  // The advanced options, modal; accepted, the settings are saved.
  void actAdvencedExecute();

  // ---- the last warning, postponing and the quick periods (yarb_warning.cpp)
  // Shows, updates or hides the warning after a tick of the count.
  void UpdateLastWarning(int64_t secsLeft, bool waiting);
  void HideLastWarning();
  bool LastWarningShown() const { return FLastWarning && FLastWarning->Visible(); }
  // Moves the count's zero ten minutes later; refused with a message when
  // more than the longest duration would be left. True when postponed.
  bool PostponeWatch();
  void actPostponeExecute() { PostponeWatch(); }
  void LastWarningDoItNow();
  void LastWarningDismiss();
  // Selects the period trigger and sets the time field to the period.
  void QuickPeriodExecute(int minutes);
  MenuSituation CurrentMenuSituation() const;
  // The menus' postponement and quick periods as the situation has them.
  void UpdateMenuItems();

  // ---- presentation (yarb_presentation.cpp): show and hide, the tray,
  // balloons, fitted labels, the menu and its tip, help and the name label.
  void actCloseProgramExecute();
  void actShowHelpExecute();
  void actShowMenuExecute();
  void actShowAppExecute();
  void btnMenuClick();
  void btnMenuMouseEnter();
  void btnMenuMouseLeave();
  // Shows the menu pictures that loaded (none: the button stays empty).
  void ShowMenuPicture();
  void lblCopyrightClick();
  void lblTip1Click();
  void lblTip1MouseEnter();
  void lblTip1MouseLeave();
  void lblProgramNameClick();
  void TrayIconDblClick();
  void HideToTray();
  void RestoreFromTray();
  void AppMinimize();
  // Counting: the time left in the tray's and the taskbar's tooltips;
  // empty: the caption alone again.
  void ShowTimeLeft(const std::wstring& left);
  std::wstring timeLeftTip_;  // the tray's tooltip while counting
  void ShowBalloon(const std::wstring& title, const std::wstring& text, int seconds, ui::BalloonIcon kind);
  // The caption, shrunk (font, then text with "...") until the label fits.
  void FitLabel(ui::Label& label, const std::wstring& text, int width);

 private:
  void BindHandlers();
  // Postpone and the quick periods in the popup menus.
  void AddWatchMenuItems();
  bool WMQueryEndSession();
  void WMEndSession(bool ending);
  void ApplyUserValues();
  void PlaceWindow(int left, int top);
  void ShowRegistryWriteError(const std::wstring& where);
  bool InstallHook(int hookType, int eventCode);
  void StartWaitTimer(int intervalMs, std::function<void()> handler);
  // Opens the window menu at the menu button; counted: the tip's counter
  // goes up (the button and F10, not the tip itself).
  void PopupWindowMenu(bool counted);
  void ArrangeWatchLabels(ui::TabSheet* newPage);
  void PerformAction();
  void SetRemaining(const std::wstring& caption);
  std::wstring FormatOrFatal(TDateTime value);
  void Log(const std::wstring& line) const {
    if (env_.log) env_.log->LogEvent(line);
  }

  MainWindowEnv env_;
  std::unique_ptr<SystemActions> actions_;
  Countdown countdown_;
  std::unique_ptr<os::TaskbarProgress> taskbar_;
  bool beepFailureLogged_ = false;
  bool inSecond_ = false;
  bool hidden_ = false;        // the main window is not to be shown
  bool installBusy_ = false;   // the wizard works: Next does nothing
  bool positionRead_ = false;  // the stored position was applied: it may be saved back
  int beeps_ = 0;
  std::vector<int> balloons_;
  int64_t warningDismissedFor_ = -1;  // the deadline whose warning the user closed
};

}  // namespace quellon::app
