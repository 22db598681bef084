// ZUB.exe installs and removes itself: the wizard driven by clicks into a
// folder of the test's own, the machine records and shortcuts it leaves,
// the installed program starting, the uninstaller taking the records and
// shortcuts at once and the files at the next start, and an older version
// refused over a newer one. Every test leaves the prefix as it found it:
// the program installed there (the other tests need its records) is
// installed again into its folder, with the wizard, after the test.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "install/installer.h"
#include "os/win32/handles.h"
#include "platform/path_rules.h"
#include "support/install_records.h"
#include "support/win32/install_wizard.h"
#include "support/win32/shell_link.h"
#include "support/win32/user_key_fixture.h"
#include "support/win32/zub_process.h"
#include "util/text.h"

namespace quellon::test {
namespace {

using os::RootKey;

constexpr const wchar_t* kPendingKey = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr const wchar_t* kPendingValue = L"PendingFileRenameOperations";

std::wstring CommonFolder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(::SHGetFolderPathW(nullptr, csidl, nullptr, 0, path))) return L"";
  return WithTrailingBackslash(path);
}

class InstallE2E : public UserKeyFixture {
 protected:
  void SetUp() override {
    UserKeyFixture::SetUp();
    folder_ = CommonFolder(CSIDL_PROGRAM_FILES) + L"Tarnwick\\ZUB\\";
    links_ = {CommonFolder(CSIDL_COMMON_DESKTOPDIRECTORY) + L"Quellon.lnk",
              CommonFolder(CSIDL_COMMON_PROGRAMS) + L"Quellon.lnk"};
    pending_ = PendingRaw();
    if (auto k = reg.OpenKey(RootKey::LocalMachine, kMachineProgramKey, os::RegAccess::Read, false)) {
      if (auto path = k.value()->ReadString(L"Install Path")) prefixFolder_ = path.value();
    }
    RemoveInstallation();
  }
  void TearDown() override {
    RemoveInstallation();
    // The prefix's own pending list and installation, as before.
    if (auto k = reg.OpenKey(RootKey::LocalMachine, kPendingKey, os::RegAccess::Full, false)) {
      if (pending_)
        (void)k.value()->WriteRaw(kPendingValue, pending_->type, pending_->data);
      else
        (void)k.value()->DeleteValue(kPendingValue);
    }
    if (!prefixFolder_.empty()) {
      ZubProcess setup(L"setup");
      const WizardRun again = DriveInstallWizard(setup, FolderWithoutDelimiter(prefixFolder_));
      EXPECT_EQ(again.error, L"") << "the prefix's installation in " << WideToUtf8(prefixFolder_);
    }
    // The install list the records were entered in, when nothing else is.
    if (auto k = reg.OpenKey(RootKey::LocalMachine, kInstallKey, os::RegAccess::Read, false)) {
      auto values = k.value()->ValueNames();
      auto subkeys = k.value()->SubKeyNames();
      const bool empty = values && subkeys && values.value().empty() && subkeys.value().empty();
      k.value().reset();
      if (empty) (void)reg.DeleteKeyTree(RootKey::LocalMachine, kInstallKey);
    }
    UserKeyFixture::TearDown();
  }

  void RemoveInstallation() {
    for (const wchar_t* f : kInstallFiles) ::DeleteFileW((folder_ + f).c_str());
    ::RemoveDirectoryW(FolderWithoutDelimiter(folder_).c_str());
    ::RemoveDirectoryW(FolderPart(FolderWithoutDelimiter(folder_)).c_str());  // Tarnwick, when empty
    for (const auto& link : links_) ::DeleteFileW(link.c_str());
    RemoveMachineRecords(reg);
  }

  std::optional<os::RawValue> PendingRaw() {
    auto k = reg.OpenKey(RootKey::LocalMachine, kPendingKey, os::RegAccess::Read, false);
    if (!k) return std::nullopt;
    auto v = k.value()->ReadRaw(kPendingValue);
    if (!v) return std::nullopt;
    return v.value();
  }
  // The pending list's strings, upper-cased.
  std::vector<std::wstring> Pending() {
    std::vector<std::wstring> list;
    auto raw = PendingRaw();
    if (!raw) return list;
    std::wstring text(raw->data.size() / 2, L'\0');
    std::memcpy(&text[0], raw->data.data(), text.size() * 2);
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find(L'\0', at);
      const std::wstring item = text.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
      if (!item.empty()) list.push_back(UpperCase(item));
      if (end == std::wstring::npos) break;
      at = end + 1;
    }
    return list;
  }
  bool PendingHas(const std::wstring& path) {
    for (const auto& item : Pending())
      if (item.size() >= path.size() && item.compare(item.size() - path.size(), path.size(), UpperCase(path)) == 0)
        return true;
    return false;
  }

  // Installs with the wizard into the test's folder; both shortcuts.
  void Install() {
    ZubProcess setup(L"setup");
    const WizardRun run = DriveInstallWizard(setup, FolderWithoutDelimiter(folder_));
    ASSERT_EQ(run.error, L"");
  }

  std::wstring folder_;
  std::wstring prefixFolder_;  // where the prefix had the program installed
  std::vector<std::wstring> links_;
  std::optional<os::RawValue> pending_;
};

TEST_F(InstallE2E, InstallsStartsAndUninstalls) {
  ASSERT_NO_FATAL_FAILURE(Install());

  // Files, records, shortcuts.
  for (const wchar_t* f : kInstallFiles) EXPECT_TRUE(FileExists(folder_ + f)) << WideToUtf8(f);
  ExpectInstallRecords(reg, {folder_, links_});
  for (const auto& link : links_) {
    SCOPED_TRACE(WideToUtf8(link));
    const LinkFields fields = LoadLink(link);
    ASSERT_TRUE(fields.loaded);
    EXPECT_EQ(UpperCase(fields.target), UpperCase(folder_ + L"ZUB.exe"));
    EXPECT_EQ(fields.description, L"ZUB (Quellon)");
  }

  // The system's own list of programs shows it.
  const std::string listed = ProgramOutput(L"uninstaller.exe --list", 20000);
  EXPECT_NE(listed.find("ZUB (Quellon)"), std::string::npos) << listed;

  // The installed program starts without the not-installed box.
  {
    Returning();
    ZubProcess installed(folder_ + L"ZUB.exe", L"");
    HWND window = installed.WaitForWindow(L"ZUB");
    ASSERT_NE(window, nullptr) << WideToUtf8(WindowText(installed.WaitForWindow(L"Error", 100)));
    EXPECT_EQ(installed.WaitForWindow(L"Error", 300), nullptr);
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(installed.WaitForExit(10000));
  }

  // The uninstaller, started as the system's list would.
  {
    ZubProcess uninstall(folder_ + L"ZUB.exe", L"/uninstall");
    HWND window = uninstall.WaitForWindow(L"ZUB");
    ASSERT_NE(window, nullptr);
    EXPECT_NE(FindChild(window, L"You have started the uninstaller."), nullptr);
    Click(WaitForButton(window, L"Next >>"));
    HWND ok = WaitForButton(window, L"OK");
    ASSERT_NE(ok, nullptr) << WideToUtf8(MessageBoxText(uninstall, L"Error", 100));
    // Records and shortcuts are gone at once, while the program still runs.
    ExpectNoInstallRecords(reg);
    for (const auto& link : links_) EXPECT_FALSE(FileExists(link)) << WideToUtf8(link);
    // The files, the running program among them, go at the next start.
    for (const wchar_t* f : kInstallFiles) {
      EXPECT_TRUE(FileExists(folder_ + f)) << WideToUtf8(f);
      EXPECT_TRUE(PendingHas(folder_ + f)) << WideToUtf8(f);
    }
    EXPECT_TRUE(PendingHas(FolderWithoutDelimiter(folder_)));
    Click(ok);
    EXPECT_TRUE(uninstall.WaitForExit(10000));
  }
}

TEST_F(InstallE2E, AnOlderVersionIsRefusedOverANewerOne) {
  {
    auto k = reg.OpenKey(RootKey::LocalMachine, kInstallRecordKey, os::RegAccess::Full, true);
    ASSERT_TRUE(k.ok());
    const double newer = 99.0;
    std::vector<uint8_t> bytes(sizeof newer);
    std::memcpy(bytes.data(), &newer, sizeof newer);
    ASSERT_TRUE(k.value()->WriteBinary(L"version", bytes).ok());
  }
  ZubProcess setup(L"setup");
  HWND box = setup.WaitForWindow(L"Error");
  ASSERT_NE(box, nullptr);
  EXPECT_NE(FindChild(box, L"The version you're trying to install is older than the one installed on this system."),
            nullptr);
  EXPECT_EQ(setup.WaitForWindow(L"ZUB", 200), nullptr) << "the wizard shows behind the box";
  Click(::GetDlgItem(box, IDOK));
  EXPECT_TRUE(setup.WaitForExit(10000));
  EXPECT_FALSE(reg.KeyExists(RootKey::LocalMachine, kUninstallEntryKey));
}

}  // namespace
}  // namespace quellon::test
