// The main window as the installer's and uninstaller's wizard (instance 0):
// welcome, folder and shortcuts, progress, end. The decisions that need no
// window are install/installer.h and install/uninstaller.h; the system is
// reached through the form's InstallerEnv.
#include <iterator>

#include "app/yarb_form.h"
#include "core/command_line.h"
#include "install/error_box.h"
#include "install/installer.h"
#include "install/uninstaller.h"
#include "util/text.h"

namespace quellon::app {

namespace {

// Drives the installer and uninstaller wizard in the main window. InstallerFormCreate places the
// window, sets the captions for the chosen mode, disables the normal-mode actions and wires the
// wizard buttons. NextBtnClick moves on from the welcome page in one of three ways: to the folder
// page, straight into uninstalling, or by relaunching elevated with "_admin" appended to the first
// parameter. From the folder page it checks the name, free space and folder creation before
// InstallProgram copies the files, makes shortcuts and writes the records. UninstallProgram
// deletes the shortcuts, schedules the folder's removal at restart and removes the records.
const wchar_t kRightsText[] =
    L"You do not have sufficient rights to install/uninstall programs.\r\nContact your administrator.\r\n\r\n"
    L"Installation cancelled.";

bool Contains(const std::wstring& text, const wchar_t* part) { return text.find(part) != std::wstring::npos; }

// Only the first "%s" is replaced. Every caller passes a template that contains one; without it
// find gives npos and replace throws std::out_of_range.
std::wstring WithValue(std::wstring text, const std::wstring& value) {
  text.replace(text.find(L"%s"), 2, value);
  return text;
}

// Repeats the attempt while it fails and the user answers Retry in the
// error box; false when the user cancelled.
bool Retrying(os::AppShell& shell, os::WindowHandle owner, const std::wstring& text,
              const std::function<bool()>& attempt) {
  // The attempt runs at least once and again after each Retry answer. Any other answer ends the
  // loop with false.
  while (!attempt()) {
    if (shell.ShowMessageBox(text, L"Error", os::BoxButtons::RetryCancel, os::BoxIcon::Error, owner) !=
        os::BoxResult::Retry)
      return false;
  }
  return true;
}

// The hourglass and the busy mark for the length of a handler.
class BusyScope {
 public:
  // Holds references to the flag and the callback rather than copies, so both must outlive the
  // scope. In NextBtnClick they are a form member and the environment's callback.
  BusyScope(bool& busy, const std::function<void(bool)>& show) : busy_(busy), show_(show) {
    busy_ = true;
    if (show_) show_(true);
  }
  // Runs on every return path of the handler, including the early returns after error boxes, so
  // the flag and the cursor never stay set.
  ~BusyScope() {
    busy_ = false;
    if (show_) show_(false);
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& busy_;
  const std::function<void(bool)>& show_;
};

}  // namespace

// Decided only by the first parameter. The elevated copy's "…_admin" parameter still contains
// "uninst", so it keeps the mode.
bool TYARBForm::Uninstalling() const { return Contains(GetParam(env_.commandLine, 1), L"uninst"); }

bool TYARBForm::InstallerFormCreate() {
  const InstallerEnv& ie = env_.installer;
  // The bottom right of the (primary) work area.
  std::vector<ui::Rect> areas = env_.workAreas ? env_.workAreas() : std::vector<ui::Rect>{};
  // With no work areas reported, the backend's single work area is used.
  const ui::Rect work = areas.empty() ? GetBackend().WorkArea() : areas.front();
  // For example, a work area whose right edge is 1920 and a window 400 wide gives a left edge of
  // 1510, a 10-pixel margin.
  SetPosition(work.Right() - Width() - 10, work.Bottom() - Height() - 10);

  if (Uninstalling()) {
    lblInstallTitle->SetCaption(L"You have started the uninstaller.");
    lblInfo1->SetCaption(L"Click <NEXT> to remove Quellon.\r\n\r\nClick <CANCEL> to cancel uninstallation.");
    InfLabel2->SetCaption(L"Uninstalling program.\r\nPlease wait...");
    EndInstallInf->SetCaption(
        L"Uninstallation successfull.\r\n\r\nRemaining files will be removed\r\nwhen you restart the system.\r\n\r\n"
        L"Click <OK> to exit.");
    EndInstallInf->SetFontSize(8);
  } else {
    // A true answer from the start check ends creation before anything is shown.
    if (env_.checkAtStart && env_.checkAtStart(*this)) return false;
    // Only an older program version is refused; the same or a newer version goes on to reinstall
    // over it.
    if (ie.programVersion < InstalledVersion(env_.registry)) {
      env_.shell.ShowMessageBox(L"The version you're trying to install is older than the one installed on this system.",
                                L"Error", os::BoxButtons::Ok, os::BoxIcon::Error);
      env_.shell.Terminate();
      return false;
    }
    DirEdit->SetText(DefaultInstallFolder(env_.registry, ie.directoryExists, ie.programFilesDir));
    EndInstallInf->SetCaption(
        L"Installation was successfull.\r\n\r\n\r\nYou've made an excellent choice.\r\nPlease send comments about "
        L"this program to:\r\n\"" + std::wstring(kMakerEmail) + L"\".");
  }

  // Nothing of the normal mode works here: no shortcut, no menu.
  for (ui::Action* a : {actCloseProgram, actAdvenced, actShowHelp, actShowMenu, actMonitoredAppRefresh, actShowApp})
    a->SetEnabled(false);
  btnMenu->SetVisible(false);
  lblTip1->SetVisible(false);
  SetContextMenu(nullptr);
  DirEdit->SetEditLabel(L"Folder:");
  tabctrlMain->SetActivePage(tabInstall1);
  tabctrlButtons->SetActivePage(InstallBtnsPage);
  NextBtn->OnClick = [this] { NextBtnClick(); };
  BackBtn->OnClick = [this] { BackBtnClick(); };
  CloseBtn->OnClick = [this] { CloseBtnClick(); };
  ChDirBtn->OnClick = [this] { ChDirBtnClick(); };
  DirEdit->OnEnter = DirEdit->OnDblClick = [this] { DirEditEnter(); };

  // The elevated copy goes on where the first one stopped.
  if (Contains(GetParam(env_.commandLine, 1), L"_admin")) NextBtnClick();
  // The simulated click may have closed the window, in which case creation reports failure.
  if (ProgramIsClosing()) return false;
  FCreate = true;
  return true;
}

void TYARBForm::ShowProgressPage() {
  CloseBtn->SetEnabled(false);
  BackBtn->SetEnabled(false);
  NextBtn->SetEnabled(false);
  tabctrlMain->SetActivePage(InstallPage3);
}

void TYARBForm::ShowFinalPage() {
  tabctrlMain->SetActivePage(InstallPage4);
  CloseBtn->SetVisible(false);
  BackBtn->SetVisible(false);
  NextBtn->SetEnabled(true);
  NextBtn->SetCaption(L"OK");
}

void TYARBForm::NextBtnClick() {
  // Guards against a second click while modal boxes from the first one are still pumping messages.
  if (installBusy_) return;
  const InstallerEnv& ie = env_.installer;
  BusyScope busy(installBusy_, ie.showBusyCursor);
  const std::wstring param = GetParam(env_.commandLine, 1);
  ui::TabSheet* page = tabctrlMain->ActivePage();

  // The final page's Next button is captioned OK and just closes the window.
  if (page == InstallPage4) {
    Close();
  } else if (page == tabInstall1) {
    if (ie.isAdmin()) {
      if (Uninstalling()) {
        ShowProgressPage();
        if (UninstallProgram()) ShowFinalPage();
      } else {
        tabctrlMain->SetActivePage(InstallPage2);
      }
    } else if (Contains(param, L"_admin")) {
      // Already started elevated: no third copy.
      ShowErrorBox(env_.shell, kRightsText, true);
    } else {
      // The elevated copy must be able to take the instance.
      if (env_.releaseInstanceMutex) env_.releaseInstanceMutex();
      // On success this copy closes and leaves the work to the elevated one. For example,
      // "/uninst" becomes "/uninst_admin".
      if (ie.runAsAdmin(ie.exePath, param + L"_admin"))
        Close();
      else
        ShowErrorBox(env_.shell, kRightsText, true);
    }
  } else if (page == InstallPage2) {
    // The normalized text is written back, so the user sees exactly the folder that is checked and
    // used.
    const std::wstring folder = NormalizeInstallFolder(DirEdit->Text());
    DirEdit->SetText(folder);
    if (folder.empty()) {
      ShowErrorBox(env_.shell, L"Folder not specified.", false);
      return;
    }
    if (!IsValidInstallFolder(folder)) {
      ShowErrorBox(env_.shell,
                   L"Invalid folder name.\r\nFolder name cannot contain characters: '/' , '*', '?', '\"', '<', '>', '|'.",
                   false);
      return;
    }
    int64_t required = 0;
    for (const wchar_t* name : kInstallFiles) required += ie.programFileSize(name);
    // The first character is taken as the drive, so "C:\Apps\" asks for the free bytes on "C". The
    // required size is the sum of the source files' sizes.
    const int64_t available = ie.diskFreeBytes(folder.substr(0, 1));
    if (available < required) {
      ShowErrorBox(env_.shell, NotEnoughSpaceText(required, folder[0], available, ie.decimalMark), false);
      return;
    }
    if (!ie.forceDirectories(folder)) {
      ShowErrorBox(env_.shell, L"Could not create specified folder.", false);
      return;
    }
    ShowProgressPage();
    // The final page appears only on success. After a failure the buttons stay disabled on the
    // progress page.
    if (InstallProgram(folder)) ShowFinalPage();
  }
}

void TYARBForm::CloseBtnClick() {
  if (tabctrlMain->ActivePage() == InstallPage2 &&
      env_.shell.ShowMessageBox(L"Installation has not started yet.\r\n\r\nClose installation program?", L"Question",
                                os::BoxButtons::YesNo, os::BoxIcon::Question, NativeHandle()) != os::BoxResult::Yes)
    return;
  Close();
}

void TYARBForm::ChDirBtnClick() {
  const InstallerEnv& ie = env_.installer;
  std::wstring start = DirEdit->Text();
  while (!start.empty() && !ie.directoryExists(start)) start.pop_back();
  const std::wstring chosen = ie.browseFolder(start);
  if (!chosen.empty()) DirEdit->SetText(chosen);
}

void TYARBForm::DirEditEnter() { DirEdit->SelectAll(); }

bool TYARBForm::InstallProgram(const std::wstring& folder) {
  const InstallerEnv& ie = env_.installer;
  // Five steps: one per copied file, one for the shortcuts and one for the records.
  ProgressBar->SetRange(0, 5);
  ProgressBar->SetPosition(0);
  for (const wchar_t* name : kInstallFiles) {
    if (!ie.fileExists(name)) {
      ShowErrorBox(env_.shell,
                   WithValue(L"File \"%s\" is missing. Installation cannot proceed, closing program.", name), true);
      return false;
    }
    // The folder is expected to end with a separator, since the name is appended directly.
    const std::wstring target = folder + name;
    if (!Retrying(env_.shell, NativeHandle(),
                  WithValue(L"Could not copy file to \"%s\". Close all other programs and click <RETRY> (use "
                            L"<Alt>+<Ctrl>+<Delete> to see the list of running programs)",
                            target),
                  [&] { return ie.copyFile(name, target); })) {
      // Cancelling a failed copy terminates the program instead of leaving a half-copied
      // installation.
      env_.shell.Terminate();
      return false;
    }
    ProgressBar->SetPosition(ProgressBar->Position() + 1);
  }

  InstallRecord record;
  record.folder = folder;
  // Both shortcuts point to this program in the target folder.
  const std::wstring program = folder + L"ZUB.exe";
  if (LinkCB1->Checked()) record.links.push_back(ie.createShortcut(program, true));
  if (LinkCB2->Checked()) record.links.push_back(ie.createShortcut(program, false));
  ProgressBar->SetPosition(ProgressBar->Position() + 1);

  record.version = ie.programVersion;
  record.fullVersion = ie.fullVersion;
  record.shortVersion = ie.shortVersion;
  // The record includes the shortcut paths, so the uninstaller can find and delete them.
  if (Status written = WriteInstallRecords(env_.registry, record); !written) {
    // The records are taken back; the shortcuts would lead to a program
    // that does not start, so they go too.
    for (const auto& link : record.links)
      if (!link.empty()) ie.deleteFile(link);
    ShowErrorBox(env_.shell,
                 WithValue(L"Failed writing to Registry (\"%s\"), contact your administrator.", written.error().message),
                 true);
    return false;
  }
  ProgressBar->SetPosition(ProgressBar->Position() + 1);
  return true;
}

bool TYARBForm::UninstallProgram() {
  const InstallerEnv& ie = env_.installer;
  ProgressBar->SetRange(0, 3);
  ProgressBar->SetPosition(0);
  // Shortcuts found are deleted even when no folder was found.
  const FoundInstallation found = FindInstallation(env_.registry, ie.directoryExists, ie.fileExists);
  for (const auto& link : found.shortcuts) ie.deleteFile(link);
  if (found.folder.empty()) {
    ShowErrorBox(env_.shell,
                 L"Could not find ZUB installation information. It was removed, is damaged or ZUB was not installed "
                 L"on this computer.",
                 true);
    return false;
  }
  ProgressBar->SetPosition(1);

  // The entry count decides which paths are scheduled for deletion at restart.
  const int entries = CountFolderEntries(ie.folderEntries(found.folder));
  // On the NT platform deletions are scheduled through the system; otherwise they are added to
  // wininit.ini in the Windows folder.
  if (ie.ntPlatform) {
    for (const auto& path : DelayedDeletions(found.folder, entries)) ie.deleteAtRestart(path);
  } else {
    const std::wstring wininit = ie.windowsFolder + L"wininit.ini";
    // Existing lines are kept and the deletions are added to them.
    std::vector<std::wstring> lines = ie.fileExists(wininit) ? ie.readLines(wininit) : std::vector<std::wstring>{};
    lines = AddWininitDeletions(std::move(lines), found.folder, entries, ie.shortPath);
    if (!Retrying(env_.shell, NativeHandle(),
                  WithValue(L"Writing file %s failed. Check if the file is being used by another program or has a "
                            L"ReadOnly flag. Click <RETRY> to try again.",
                            wininit),
                  [&] { return ie.writeLines(wininit, lines); }))
      env_.shell.Halt();  // the records stay untouched
  }
  ProgressBar->SetPosition(2);

  // The records are removed only after the deletions have been scheduled.
  RemoveMachineRecords(env_.registry);
  RemoveUserRecords(env_.registry);
  ProgressBar->SetPosition(ProgressBar->Max());
  return true;
}

}  // namespace quellon::app
