// The wizard on the headless backend: the installer's and uninstaller's
// pages and buttons over the fake registry and a folder tree of the test's.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "install/installer.h"
#include "main_window_fixture.h"
#include "ui/headless/headless_user.h"
#include "util/text.h"

namespace quellon::test {
namespace {

using os::BoxResult;
using os::RootKey;

// Fixture for the installer and uninstaller wizards: Installer() wires every file, disk,
// registry-free and shell callback of InstallerEnv to the fields declared at the bottom. A test
// sets those fields, calls Start, clicks buttons, then inspects the vectors the callbacks appended
// to.
class InstallWizard : public ::testing::Test, public MainWindowFixture {
 protected:
  // The folder as the wizard leaves it in DirEdit once Next has accepted it, with the trailing
  // backslash appended; the typed or proposed form has none.
  static constexpr const wchar_t* kFolder = L"C:\\Program Files\\Tarnwick\\ZUB\\";

  InstallWizard() {
    registry.Reset();  // a machine where nothing is installed
    // Every installable file gets a size of 1000 bytes, so programFileSize finds it and fileExists
    // reports it; three such files total 3000 bytes, which is the 2.93KB (3000/1024) the
    // disk-space messages expect.
    for (const wchar_t* f : kInstallFiles) sources[f] = 1000;
    // An existing parent of the proposed folder, which the folder button falls back to when the
    // typed path does not exist.
    folders.insert(L"C:\\Program Files\\");
  }

  // Each lambda captures this and reads the fields at call time, not when the env is built, so a
  // test may change freeBytes, canCreate or copyFailures after Start and the next click sees the
  // new value.
  app::InstallerEnv Installer() {
    app::InstallerEnv ie;
    ie.isAdmin = [this] { return admin; };
    // Records the elevation request as "path|params", so a test can compare the exact parameter
    // the restarted copy would get.
    ie.runAsAdmin = [this](const std::wstring& path, const std::wstring& params) {
      elevations.push_back(path + L"|" + params);
      return elevationAccepted;
    };
    ie.exePath = L"C:\\Setup\\ZUB.exe";
    ie.programVersion = 2.5;
    ie.fullVersion = L"2.50.2.40";
    ie.shortVersion = L"2.50";
    ie.programFilesDir = L"C:\\Program Files\\";
    // Both the query and the stored entries go through WithTrailingBackslash, so "C:\Program
    // Files" and "C:\Program Files\" match the same set entry.
    ie.directoryExists = [this](const std::wstring& p) { return folders.count(WithTrailingBackslash(p)) > 0; };
    ie.fileExists = [this](const std::wstring& p) { return sources.count(p) > 0 || files.count(p) > 0; };
    // When canCreate is false nothing is recorded and false comes back, which the wizard reports
    // as "Could not create specified folder."
    ie.forceDirectories = [this](const std::wstring& p) {
      if (!canCreate) return false;
      folders.insert(WithTrailingBackslash(p));
      return true;
    };
    // -1 for a name not in sources marks a missing source file; erasing an entry from sources is
    // how a test makes one go missing.
    ie.programFileSize = [this](const std::wstring& n) { return sources.count(n) ? sources[n] : -1; };
    // Each queried drive is logged, so a test can check that only the letter of the target drive
    // was asked for.
    ie.diskFreeBytes = [this](const std::wstring& d) {
      drives.push_back(d);
      return freeBytes;
    };
    // copyFailures counts down: with 2, the first two copies fail and the third succeeds, and no
    // failed copy leaves a file or a log entry.
    ie.copyFile = [this](const std::wstring& from, const std::wstring& to) {
      if (copyFailures > 0) {
        --copyFailures;
        return false;
      }
      copies.push_back(from + L">" + to);
      files.insert(to);
      return true;
    };
    // The link path depends only on the desktop flag; the link is also added to files so later
    // existence checks see it.
    ie.createShortcut = [this](const std::wstring& target, bool desktop) {
      std::wstring link = (desktop ? L"C:\\Desktop\\" : L"C:\\Programs\\") + std::wstring(L"Quellon.lnk");
      links.push_back(target + L"|" + link);
      files.insert(link);
      return link;
    };
    // An empty chosen stands for a cancelled dialog; browsedFrom keeps the start folder the wizard
    // offered.
    ie.browseFolder = [this](const std::wstring& start) {
      browsedFrom = start;
      return chosen;
    };
    ie.deleteFile = [this](const std::wstring& p) {
      deleted.push_back(p);
      files.erase(p);
    };
    ie.deleteAtRestart = [this](const std::wstring& p) { atRestart.push_back(p); };
    // The same list for any folder, including "." and "..", which the uninstall schedules none of:
    // only the three file names are scheduled.
    ie.folderEntries = [this](const std::wstring&) { return entries; };
    // Counts only the calls that turn the busy cursor on.
    ie.showBusyCursor = [this](bool on) { busyShown += on ? 1 : 0; };
    ie.ntPlatform = nt;
    ie.windowsFolder = L"C:\\Windows\\";
    // Prefixing "~" makes every path that went through shortPath recognisable in the wininit lines
    // a test compares.
    ie.shortPath = [](const std::wstring& p) { return L"~" + p; };
    ie.readLines = [this](const std::wstring&) { return wininit; };
    // Fails wininitWriteFailures times without touching the stored lines, then replaces them with
    // what was written; readLines returns the same vector.
    ie.writeLines = [this](const std::wstring&, const std::vector<std::wstring>& lines) {
      if (wininitWriteFailures > 0) {
        --wininitWriteFailures;
        return false;
      }
      wininit = lines;
      return true;
    };
    return ie;
  }

  // shown receives InstallerFormCreate's result, false when setup ends before the wizard appears
  // (older version installed, unsupported system, no rights).
  void Start(const std::wstring& parameter) {
    commandLine = L"\"c:\\setup\\zub.exe\" " + parameter;
    app::MainWindowEnv env = Env();
    env.instanceNumber = 0;
    env.installer = Installer();
    env.releaseInstanceMutex = [this] { ++mutexReleases; };
    env.checkAtStart = [this](app::TYARBForm&) { return unsupported; };
    form = std::make_unique<app::TYARBForm>(backend, std::move(env));
    shown = form->InstallerFormCreate();
  }
  ui::TabSheet* Page() const { return form->tabctrlMain->ActivePage(); }
  bool Closed() const { return form->WindowsDestroyed(); }
  std::wstring LastBox() const { return shell.boxes.empty() ? L"<none>" : shell.boxes.back().text; }
  // Installation counts as present exactly when the uninstall entry key exists under the local
  // machine root.
  bool Installed() { return registry.KeyExists(RootKey::LocalMachine, kUninstallEntryKey); }
  // The ASSERTs here end only this helper on failure; the calling test carries on.
  void ToFolderPage() {
    Start(L"setup");
    ASSERT_TRUE(shown);
    form->NextBtn->Click();
    ASSERT_EQ(Page(), form->InstallPage2);
  }

  // Defaults: an administrator on a supported NT system who accepts elevation and may create
  // folders.
  bool admin = true, elevationAccepted = true, canCreate = true, unsupported = false, nt = true;
  int wininitWriteFailures = 0;
  std::vector<std::wstring> wininit;
  // 1 << 30 bytes of free space, far above the 3000 bytes the files need.
  int64_t freeBytes = 1 << 30;
  int copyFailures = 0, mutexReleases = 0, busyShown = 0;
  std::map<std::wstring, int32_t> sources;
  std::set<std::wstring> folders, files;
  std::vector<std::wstring> elevations, drives, copies, links, deleted, atRestart;
  // What folderEntries returns for the installed folder during uninstall.
  std::vector<std::wstring> entries = {L".", L"..", L"ZUB.exe", L"ZUB.chm", L"SH.dll"};
  std::wstring chosen, browsedFrom;
};

TEST_F(InstallWizard, SetUpShowsTheWelcomePageWithTheProposedFolder) {
  Start(L"setup");
  ASSERT_TRUE(shown);
  EXPECT_EQ(Page(), form->tabInstall1);
  EXPECT_EQ(form->tabctrlButtons->ActivePage(), form->InstallBtnsPage);
  EXPECT_EQ(form->lblInstallTitle->Caption(), L"You have started\r\nthe installation procedure.");
  EXPECT_EQ(form->DirEdit->Text(), L"C:\\Program Files\\Tarnwick\\ZUB");
  EXPECT_EQ(form->DirEdit->EditLabel(), L"Folder:");
  EXPECT_FALSE(form->BackBtn->Enabled());
  EXPECT_FALSE(form->btnMenu->Visible());
  EXPECT_EQ(form->ContextMenu(), nullptr);
  EXPECT_FALSE(form->actAdvenced->Enabled());
  EXPECT_TRUE(form->LinkCB1->Checked());
  EXPECT_TRUE(form->LinkCB2->Checked());
  // Bottom right of the work area.
  const ui::Rect work = workAreas.empty() ? backend.WorkArea() : workAreas.front();
  // The window sits 10 pixels in from the right and bottom edges of the work area.
  EXPECT_EQ(form->Left(), work.Right() - form->Width() - 10);
  EXPECT_EQ(form->Top(), work.Bottom() - form->Height() - 10);
  // Back is disabled on the welcome page, so clicking it keeps that page.
  form->BackBtn->Click();
  EXPECT_EQ(Page(), form->tabInstall1);
}

TEST_F(InstallWizard, InstallsCopiesLinksRecordsThenOkCloses) {
  ToFolderPage();
  // Leading blanks are trimmed and a trailing backslash added before the folder is used.
  form->DirEdit->SetText(L"  C:\\Program Files\\Tarnwick\\ZUB");
  form->NextBtn->Click();
  EXPECT_EQ(form->DirEdit->Text(), kFolder);
  ASSERT_EQ(Page(), form->InstallPage4) << WideToUtf8(LastBox());
  EXPECT_TRUE(shell.boxes.empty()) << WideToUtf8(LastBox());
  // Free space is asked for the target drive by letter only, once.
  EXPECT_EQ(drives, std::vector<std::wstring>{L"C"});
  // Each copy is logged as "source>target", in the order of the install files.
  EXPECT_EQ(copies, (std::vector<std::wstring>{L"ZUB.exe>" + std::wstring(kFolder) + L"ZUB.exe",
                                               L"ZUB.chm>" + std::wstring(kFolder) + L"ZUB.chm",
                                               L"SH.dll>" + std::wstring(kFolder) + L"SH.dll"}));
  EXPECT_EQ(links, (std::vector<std::wstring>{std::wstring(kFolder) + L"ZUB.exe|C:\\Desktop\\Quellon.lnk",
                                               std::wstring(kFolder) + L"ZUB.exe|C:\\Programs\\Quellon.lnk"}));
  EXPECT_TRUE(Installed());
  // The record subkey is named after the link path with its backslashes turned into forward
  // slashes, since registry key names cannot contain backslashes.
  EXPECT_TRUE(registry.KeyExists(RootKey::LocalMachine, std::wstring(kInstallRecordKey) + L"\\C:/Desktop/Quellon.lnk"));
  EXPECT_EQ(InstalledVersion(registry), 2.5);
  EXPECT_EQ(form->ProgressBar->Position(), 5);
  // On the last page Next becomes OK and Cancel is hidden; OK then closes the window.
  EXPECT_EQ(form->NextBtn->Caption(), L"OK");
  EXPECT_FALSE(form->CloseBtn->Visible());
  EXPECT_GT(busyShown, 0);
  form->NextBtn->Click();
  EXPECT_TRUE(Closed());
}

TEST_F(InstallWizard, AnUncheckedShortcutIsNeitherMadeNorRecorded) {
  ToFolderPage();
  // Unchecking LinkCB1 drops the desktop link; only the one under C:\Programs remains.
  form->LinkCB1->SetChecked(false);
  form->NextBtn->Click();
  ASSERT_EQ(Page(), form->InstallPage4);
  EXPECT_EQ(links.size(), 1u);
  EXPECT_FALSE(registry.KeyExists(RootKey::LocalMachine, std::wstring(kInstallRecordKey) + L"\\C:/Desktop/Quellon.lnk"));
}

TEST_F(InstallWizard, AWrongFolderKeepsThePageWithItsMessage) {
  struct Case {
    const wchar_t* typed;
    int64_t free;
    bool canCreate;
    std::wstring message;
  } cases[] = {
      {L"   ", 1 << 30, true, L"Folder not specified."},
      {L"C:\\", 1 << 30, true,
       L"Invalid folder name.\r\nFolder name cannot contain characters: '/' , '*', '?', '\"', '<', '>', '|'."},
      {L"C:\\a|b", 1 << 30, true,
       L"Invalid folder name.\r\nFolder name cannot contain characters: '/' , '*', '?', '\"', '<', '>', '|'."},
      {L"D:\\Q", 2048, true,
       L"Not enough disk space.\r\nRequired space: 2.93KB, available space on disk D: 2.00KB."},
      {L"D:\\Q", -1, true,
       L"Not enough disk space.\r\nRequired space: 2.93KB, available space on disk D: -0.00KB."},
      {L"D:\\Q", 1 << 30, false, L"Could not create specified folder."},
  };
  // Each case opens a fresh wizard through ToFolderPage; freeBytes and canCreate carry over
  // between cases, so every case sets both.
  for (const auto& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.typed));
    ToFolderPage();
    // Set after ToFolderPage because the lambdas read them only when Next validates the folder.
    freeBytes = c.free;
    canCreate = c.canCreate;
    form->DirEdit->SetText(c.typed);
    // Cleared so LastBox reports only this case's box.
    shell.boxes.clear();
    form->NextBtn->Click();
    EXPECT_EQ(LastBox(), c.message);
    EXPECT_EQ(Page(), form->InstallPage2);
    EXPECT_FALSE(ProgramIsClosing());
    EXPECT_TRUE(copies.empty());
    EXPECT_FALSE(Installed());
  }
}

TEST_F(InstallWizard, ACopyIsRetriedUntilItWorksOrTheUserCancels) {
  ToFolderPage();
  copyFailures = 2;
  // Two Retry answers for the two failed copies; the third attempt succeeds and installation
  // completes.
  shell.answers = {BoxResult::Retry, BoxResult::Retry};
  form->NextBtn->Click();
  ASSERT_EQ(shell.boxes.size(), 2u);
  EXPECT_EQ(shell.boxes[0].text,
            L"Could not copy file to \"" + std::wstring(kFolder) +
                L"ZUB.exe\". Close all other programs and click <RETRY> (use <Alt>+<Ctrl>+<Delete> to see the list "
                L"of running programs)");
  // The retry box offers Retry and Cancel and is owned by the wizard's native window.
  EXPECT_EQ(shell.boxes[0].buttons, os::BoxButtons::RetryCancel);
  EXPECT_EQ(shell.boxes[0].owner, form->NativeHandle());
  EXPECT_EQ(Page(), form->InstallPage4);
  EXPECT_TRUE(Installed());
}

TEST_F(InstallWizard, ACancelledCopyOrAMissingFileRecordsNothing) {
  struct Case {
    const char* name;
    bool cancel;
    const wchar_t* missing;
    std::wstring message;
  } cases[] = {
      {"cancel", true, nullptr, L""},
      {"missing help", false, L"ZUB.chm",
       L"File \"ZUB.chm\" is missing. Installation cannot proceed, closing program."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case left the program closing; the flag and the shell counters are reset so
    // each case is checked on its own.
    ResetProgramClosingForTest();
    shell.boxes.clear();
    shell.terminateRequests = 0;
    copies.clear();
    ToFolderPage();
    if (c.cancel) {
      // One failed copy answered with Cancel stops the installation.
      copyFailures = 1;
      shell.answers = {BoxResult::Cancel};
    }
    // Without its entry the help file is both missing for fileExists and sized -1.
    if (c.missing) sources.erase(c.missing);
    form->NextBtn->Click();
    if (!c.message.empty()) {
      EXPECT_EQ(LastBox(), c.message);
    }
    // Either way exactly one termination is requested while the progress page stays up.
    EXPECT_EQ(shell.terminateRequests, 1);
    EXPECT_EQ(Page(), form->InstallPage3);
    EXPECT_TRUE(links.empty());
    EXPECT_FALSE(Installed());
    // With no install record, InstalledVersion reports -1.0.
    EXPECT_EQ(InstalledVersion(registry), -1.0);
    bool canClose = true;
    // FormCloseQuery clears canClose, so the progress page refuses to close.
    form->FormCloseQuery(canClose);
    EXPECT_FALSE(canClose) << "the progress page cannot be closed";
    // Restore the failure counter and the source file for the next case.
    copyFailures = 0;
    if (c.missing) sources[c.missing] = 1000;
  }
}

TEST_F(InstallWizard, ARegistryFailureTakesBackRecordsAndShortcuts) {
  ToFolderPage();
  registry.FailOn(RootKey::LocalMachine, kUninstallEntryKey, FakeRegistry::Op::Write);
  form->NextBtn->Click();
  // rfind with position 0 matches only at the start, so this checks that the message begins with
  // the failing key.
  EXPECT_EQ(LastBox().rfind(L"Failed writing to Registry (\"HKLM\\" + std::wstring(kUninstallEntryKey), 0), 0u)
      << WideToUtf8(LastBox());
  EXPECT_TRUE(ProgramIsClosing());
  registry.ClearFailures();
  EXPECT_FALSE(Installed());
  EXPECT_FALSE(registry.KeyExists(RootKey::LocalMachine, kInstallRecordKey));
  // Both shortcuts made before the failure are deleted, desktop link first, and no install record
  // survives.
  EXPECT_EQ(deleted, (std::vector<std::wstring>{L"C:\\Desktop\\Quellon.lnk", L"C:\\Programs\\Quellon.lnk"}));
}

TEST_F(InstallWizard, AnOlderVersionIsRefusedAnEqualOneAccepted) {
  InstallRecord r;
  r.folder = kFolder;
  // 2.51 is above the 2.5 this build reports, so setup refuses and ends before the wizard.
  r.version = 2.51;
  r.fullVersion = L"2.51.0.0";
  r.shortVersion = L"2.51";
  ASSERT_TRUE(WriteInstallRecords(registry, r).ok());
  Start(L"setup");
  EXPECT_FALSE(shown);
  EXPECT_EQ(LastBox(), L"The version you're trying to install is older than the one installed on this system.");
  EXPECT_EQ(shell.boxes.back().icon, os::BoxIcon::Error);
  EXPECT_EQ(shell.terminateRequests, 1);

  r.version = 2.5;
  ASSERT_TRUE(WriteInstallRecords(registry, r).ok());
  // The recorded folder is made to exist before the second start, which then proposes it in
  // DirEdit.
  folders.insert(kFolder);
  shell.boxes.clear();
  Start(L"setup");
  EXPECT_TRUE(shown);
  EXPECT_TRUE(shell.boxes.empty());
  EXPECT_EQ(form->DirEdit->Text(), kFolder) << "the installed folder is proposed";
}

TEST_F(InstallWizard, AnUnsupportedSystemEndsBeforeTheWizard) {
  unsupported = true;
  Start(L"setup");
  EXPECT_FALSE(shown);
}

// Without admin rights, "setup" and "/uninstall" ask for elevation with "_admin" appended to the
// parameter; "setup_admin" already came from an elevation and asks for none.
TEST_F(InstallWizard, WithoutRightsTheProgramRestartsElevated) {
  struct Case {
    const wchar_t* parameter;
    bool accepted;
    const wchar_t* elevation;  // nullptr: none asked
    bool closed, fatal;
  } cases[] = {
      {L"setup", true, L"C:\\Setup\\ZUB.exe|setup_admin", true, false},
      {L"setup", false, L"C:\\Setup\\ZUB.exe|setup_admin", false, true},
      {L"/uninstall", true, L"C:\\Setup\\ZUB.exe|/uninstall_admin", true, false},
      {L"setup_admin", true, nullptr, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.parameter));
    ResetProgramClosingForTest();
    elevations.clear();
    shell.boxes.clear();
    mutexReleases = 0;
    admin = false;
    elevationAccepted = c.accepted;
    Start(c.parameter);
    // Elevation is asked when Next is clicked, so the wizard must be shown first.
    if (shown) form->NextBtn->Click();
    EXPECT_EQ(elevations, c.elevation ? std::vector<std::wstring>{c.elevation} : std::vector<std::wstring>{});
    // The instance mutex is released once exactly when elevation is requested, and never
    // otherwise.
    EXPECT_EQ(mutexReleases, c.elevation ? 1 : 0);
    EXPECT_EQ(Closed(), c.closed);
    EXPECT_EQ(ProgramIsClosing(), c.fatal);
    // A refused elevation and an elevated start still without rights both end with the rights
    // message.
    if (c.fatal) {
      EXPECT_EQ(LastBox(), L"You do not have sufficient rights to install/uninstall programs.\r\nContact your "
                           L"administrator.\r\n\r\nInstallation cancelled.");
    }
  }
}

TEST_F(InstallWizard, TheElevatedCopySkipsTheWelcomePage) {
  Start(L"setup_admin");
  ASSERT_TRUE(shown);
  EXPECT_EQ(Page(), form->InstallPage2);
}

TEST_F(InstallWizard, CancelAsksOnlyOnTheFolderPage) {
  Start(L"setup");
  // On the welcome page Cancel closes at once, with no question.
  form->CloseBtn->Click();
  EXPECT_TRUE(Closed());
  EXPECT_TRUE(shell.boxes.empty());

  for (BoxResult answer : {BoxResult::No, BoxResult::Yes}) {
    ToFolderPage();
    // The single answer given to the Yes/No question; only Yes closes.
    shell.answer = answer;
    form->CloseBtn->Click();
    EXPECT_EQ(LastBox(), L"Installation has not started yet.\r\n\r\nClose installation program?");
    EXPECT_EQ(shell.boxes.back().caption, L"Question");
    EXPECT_EQ(shell.boxes.back().buttons, os::BoxButtons::YesNo);
    EXPECT_EQ(Closed(), answer == BoxResult::Yes);
  }
}

TEST_F(InstallWizard, TheFolderButtonStartsFromTheNearestExistingFolder) {
  Start(L"setup");
  // The typed folder does not exist, so the browse dialog starts from its nearest existing parent.
  form->DirEdit->SetText(L"C:\\Program Files\\Nowhere");
  chosen = L"E:\\Picked";
  form->ChDirBtnClick();
  EXPECT_EQ(browsedFrom, L"C:\\Program Files\\");
  EXPECT_EQ(form->DirEdit->Text(), L"E:\\Picked");
  // An empty choice leaves DirEdit as it was.
  chosen = L"";
  form->ChDirBtnClick();
  EXPECT_EQ(form->DirEdit->Text(), L"E:\\Picked") << "cancelled: unchanged";
}

TEST_F(InstallWizard, TheFolderFieldSelectsItsWholeTextOnEnteringAndOnADoubleClick) {
  ToFolderPage();
  form->Show();  // as the entry shows it
  ui::HeadlessUser user(backend);
  const std::wstring folder = form->DirEdit->Text();
  ASSERT_FALSE(folder.empty());
  // Entering the field selects its whole text.
  ASSERT_TRUE(user.Enter(*form->DirEdit));
  EXPECT_EQ(form->DirEdit->SelStart(), 0);
  EXPECT_EQ(form->DirEdit->SelLength(), static_cast<int>(folder.size()));

  // Typing replaces the selection and leaves nothing selected; a double click selects all of the
  // new text.
  ASSERT_TRUE(user.Type(*form->DirEdit, L"D:\\Some Folder"));
  EXPECT_EQ(form->DirEdit->SelLength(), 0);
  ASSERT_TRUE(user.DoubleClick(*form->DirEdit));
  EXPECT_EQ(form->DirEdit->SelLength(), static_cast<int>(std::wstring(L"D:\\Some Folder").size()));
}

// ---- the uninstaller

class UninstallWizard : public InstallWizard {
 protected:
  // An installed state: records for kFolder with one desktop link, that folder and link present,
  // and a current-user Run value named Quellon2 for the uninstall to remove.
  void SetUp() override {
    InstallRecord r;
    r.folder = kFolder;
    r.links = {L"C:\\Desktop\\Quellon.lnk"};
    r.version = 2.5;
    r.fullVersion = L"2.50.2.40";
    r.shortVersion = L"2.50";
    ASSERT_TRUE(WriteInstallRecords(registry, r).ok());
    folders.insert(kFolder);
    files.insert(L"C:\\Desktop\\Quellon.lnk");
    (void)registry.OpenKey(RootKey::CurrentUser, kRunKeyPath, os::RegAccess::Full, true).value()->WriteString(
        L"Quellon2", L"x");
  }
};

TEST_F(UninstallWizard, RemovesShortcutsAndRecordsAndSchedulesTheFiles) {
  Start(L"/uninstall");
  ASSERT_TRUE(shown);
  EXPECT_EQ(form->lblInstallTitle->Caption(), L"You have started the uninstaller.");
  form->NextBtn->Click();
  ASSERT_EQ(Page(), form->InstallPage4) << WideToUtf8(LastBox());
  // The uninstall's closing text uses an 8-point font.
  EXPECT_EQ(form->EndInstallInf->FontSize(), 8);
  EXPECT_EQ(deleted, std::vector<std::wstring>{L"C:\\Desktop\\Quellon.lnk"});
  const std::wstring f = kFolder;
  // The three files and then the folder, without its trailing backslash, are scheduled for
  // deletion at restart, in that order.
  EXPECT_EQ(atRestart, (std::vector<std::wstring>{f + L"ZUB.exe", f + L"ZUB.chm", f + L"SH.dll",
                                                  L"C:\\Program Files\\Tarnwick\\ZUB"}));
  EXPECT_FALSE(Installed());
  EXPECT_FALSE(registry.KeyExists(RootKey::LocalMachine, kInstallRecordKey));
  EXPECT_FALSE(registry.KeyExists(RootKey::LocalMachine, kMachineProgramKey));
  // The Run value written in SetUp is gone after the uninstall.
  EXPECT_FALSE(registry.OpenKey(RootKey::CurrentUser, kRunKeyPath, os::RegAccess::Read, false).value()->ValueExists(
      L"Quellon2"));
  EXPECT_EQ(form->ProgressBar->Position(), 3);
}

TEST_F(UninstallWizard, WithoutAnInstalledFolderNothingIsRemoved) {
  // Without the installed folder the uninstall stops with the missing-information message,
  // schedules nothing and keeps the uninstall entry.
  folders.erase(kFolder);
  Start(L"/uninstall");
  form->NextBtn->Click();
  EXPECT_EQ(LastBox(), L"Could not find ZUB installation information. It was removed, is damaged or ZUB was not "
                       L"installed on this computer.");
  EXPECT_TRUE(ProgramIsClosing());
  EXPECT_TRUE(atRestart.empty());
  EXPECT_TRUE(Installed());
}

TEST_F(UninstallWizard, OtherSystemsGetTheirDeletionsInWininitRetryingTheSave) {
  // On a non-NT system deletions go into wininit.ini instead of deleteAtRestart.
  nt = false;
  files.insert(L"C:\\Windows\\wininit.ini");
  wininit = {L"[Rename]", L"NUL=C:\\OLD.TXT"};
  wininitWriteFailures = 1;
  // The first write fails; the Retry answer leads to a second write that succeeds.
  shell.answers = {BoxResult::Retry};
  Start(L"/uninstall");
  form->NextBtn->Click();
  ASSERT_EQ(Page(), form->InstallPage4) << WideToUtf8(LastBox());
  EXPECT_EQ(shell.boxes.front().text,
            L"Writing file C:\\Windows\\wininit.ini failed. Check if the file is being used by another program or has "
            L"a ReadOnly flag. Click <RETRY> to try again.");
  // The folder line, passed through shortPath, is inserted right after the [Rename] header, ahead
  // of the line already there.
  EXPECT_EQ(wininit, (std::vector<std::wstring>{L"[Rename]", L"DIRNUL=~C:\\Program Files\\Tarnwick\\ZUB",
                                                L"NUL=C:\\OLD.TXT"}));
  EXPECT_TRUE(atRestart.empty());
  EXPECT_FALSE(Installed());
}

TEST_F(UninstallWizard, ACancelledWininitSaveHaltsWithTheRecordsKept) {
  nt = false;
  // More write failures than answers; the single Cancel makes Next throw HaltCalled while the
  // install records stay in place.
  wininitWriteFailures = 5;
  shell.answers = {BoxResult::Cancel};
  Start(L"/uninstall");
  EXPECT_THROW(form->NextBtn->Click(), HaltCalled);
  EXPECT_TRUE(Installed());
}

}  // namespace
}  // namespace quellon::test
