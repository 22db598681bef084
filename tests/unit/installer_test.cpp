// The installer's and uninstaller's portable decisions: the folder the user
// typed, the folder proposed, the records written in their order (and taken
// back on a failure), their removal, and the deletions at the next start.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

#include "fakes/fake_registry.h"
#include "install/installer.h"
#include "install/special_programs.h"
#include "install/uninstaller.h"
#include "settings/settings.h"
#include "support/install_records.h"
#include "util/text.h"

namespace quellon::test {
namespace {

using os::RootKey;

// ---- the folder typed into the wizard

TEST(InstallFolder, NormalizedThenValidated) {
  struct Case {
    const wchar_t* typed;
    const wchar_t* normalized;
    bool valid;
  } cases[] = {
      {L"C:\\Program Files\\Tarnwick\\ZUB", L"C:\\Program Files\\Tarnwick\\ZUB\\", true},
      {L"C:\\Program Files\\Tarnwick\\ZUB\\", L"C:\\Program Files\\Tarnwick\\ZUB\\", true},
      {L"   D:\\Tools", L"D:\\Tools\\", true},
      {L"D:\\Tools  ", L"D:\\Tools  \\", true},  // trailing blanks stay
      {L"C:\\", L"C:\\", false},                 // too short
      {L"C:Program", L"C:Program\\", false},     // no backslash after the colon
      {L"\\\\server\\share", L"\\\\server\\share\\", false},
      {L"C:\\a\\\\b", L"C:\\a\\\\b\\", false},
      {L"CC:\\Tools", L"CC:\\Tools\\", false},   // the colon is not the second character
      {L"C:\\a:b", L"C:\\a:b\\", true},          // only the first colon is placed
      {L"C:\\a|b", L"C:\\a|b\\", false},
      {L"C:\\a*b", L"C:\\a*b\\", false},
      {L"C:\\a?b", L"C:\\a?b\\", false},
      {L"C:\\a\"b", L"C:\\a\"b\\", false},
      {L"C:\\a<b", L"C:\\a<b\\", false},
      {L"C:\\a>b", L"C:\\a>b\\", false},
      {L"C:\\a/b", L"C:\\a/b\\", false},
      {L"", L"", false},
      {L"    ", L"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.typed));
    const std::wstring folder = NormalizeInstallFolder(c.typed);
    EXPECT_EQ(folder, c.normalized);
    EXPECT_EQ(IsValidInstallFolder(folder), c.valid);
  }
}

TEST(InstallFolder, KeyNamesTurnSeparatorsBothWays) {
  EXPECT_EQ(ToKeyName(L"C:\\Program Files\\Tarnwick\\ZUB\\"), L"C:/Program Files/Tarnwick/ZUB/");
  EXPECT_EQ(FromKeyName(L"C:/Program Files/Tarnwick/ZUB/"), L"C:\\Program Files\\Tarnwick\\ZUB\\");
  EXPECT_EQ(FolderWithoutDelimiter(L"C:\\X\\"), L"C:\\X");
  EXPECT_EQ(FolderWithoutDelimiter(L"C:\\X"), L"C:\\X");
}

TEST(InstallFolder, NotEnoughSpaceTextUsesKilobytesAndTheUsersMark) {
  EXPECT_EQ(NotEnoughSpaceText(2048 + 512, L'C', -1, L','),
            L"Not enough disk space.\r\nRequired space: 2,50KB, available space on disk C: -0,00KB.");
  EXPECT_EQ(NotEnoughSpaceText(1024, L'D', 512, L'.'),
            L"Not enough disk space.\r\nRequired space: 1.00KB, available space on disk D: 0.50KB.");
}

// ---- the folder proposed

class DefaultFolder : public ::testing::Test {
 protected:
  void Put(const wchar_t* key, const wchar_t* name, const std::wstring& text) {
    (void)registry.OpenKey(RootKey::LocalMachine, key, os::RegAccess::Full, true).value()->WriteString(name, text);
  }
  std::wstring Default() {
    return DefaultInstallFolder(registry, [this](const std::wstring& p) { return existing.count(p) > 0; },
                                L"C:\\Program Files\\");
  }
  FakeRegistry registry;
  std::set<std::wstring> existing;
};

TEST_F(DefaultFolder, TakesTheRecordedPathThenTheUninstallCommandThenProgramFiles) {
  EXPECT_EQ(Default(), L"C:\\Program Files\\Tarnwick\\ZUB");

  Put(kUninstallEntryKey, L"UninstallString", L"\"D:\\Apps\\Q\\ZUB.exe\" /uninstall");
  EXPECT_EQ(Default(), L"C:\\Program Files\\Tarnwick\\ZUB") << "the folder does not exist";
  existing.insert(L"D:\\Apps\\Q\\");
  EXPECT_EQ(Default(), L"D:\\Apps\\Q\\");

  Put(kMachineProgramKey, L"Install Path", L"E:\\Z\\");
  existing.insert(L"E:\\Z\\");
  EXPECT_EQ(Default(), L"E:\\Z\\");
}

TEST(UninstallCommand, FolderOfTheProgram) {
  EXPECT_EQ(FolderFromUninstallString(L"\"C:\\X\\ZUB.exe\" /uninstall"), L"C:\\X\\");
  EXPECT_EQ(FolderFromUninstallString(L"\"D:/Tools/Z/ZUB.exe\" /uninstall"), L"D:/Tools/Z/");
  EXPECT_EQ(FolderFromUninstallString(L"\" /uninstall"), L"");
  EXPECT_EQ(FolderFromUninstallString(L""), L"");
}

// ---- the records

// A registry that logs every value written, in order, as "key|name|type".
class LoggingRegistry final : public os::Registry {
 public:
  explicit LoggingRegistry(FakeRegistry& to) : to_(to) {}
  Result<std::unique_ptr<os::RegKey>> OpenKey(RootKey root, const std::wstring& path, os::RegAccess access,
                                              bool create) override {
    auto key = to_.OpenKey(root, path, access, create);
    if (!key) return key.error();
    if (create) log.push_back(L"key " + path);
    return std::unique_ptr<os::RegKey>(std::make_unique<Key>(std::move(key).value(), path, log));
  }
  Status DeleteKeyTree(RootKey root, const std::wstring& path) override { return to_.DeleteKeyTree(root, path); }

  std::vector<std::wstring> log;

 private:
  class Key final : public os::RegKey {
   public:
    Key(std::unique_ptr<os::RegKey> k, std::wstring path, std::vector<std::wstring>& log)
        : k_(std::move(k)), path_(std::move(path)), log_(log) {}
    os::RegAccess Access() const override { return k_->Access(); }
    Result<os::RawValue> ReadRaw(const std::wstring& n) const override { return k_->ReadRaw(n); }
    Status WriteRaw(const std::wstring& n, uint32_t type, const std::vector<uint8_t>& data) override {
      log_.push_back(n + L"|" + os::RegTypeName(type));
      return k_->WriteRaw(n, type, data);
    }
    Status DeleteValue(const std::wstring& n) override { return k_->DeleteValue(n); }
    Result<std::vector<std::wstring>> ValueNames() const override { return k_->ValueNames(); }
    Result<std::vector<std::wstring>> SubKeyNames() const override { return k_->SubKeyNames(); }

   private:
    std::unique_ptr<os::RegKey> k_;
    std::wstring path_;
    std::vector<std::wstring>& log_;
  };
  FakeRegistry& to_;
};

InstallRecord Record() {
  InstallRecord r;
  r.folder = L"C:\\Program Files\\Tarnwick\\ZUB\\";
  r.links = {L"C:\\Users\\Public\\Desktop\\Quellon.lnk", L"", L"C:\\ProgramData\\Programs\\Quellon.lnk"};
  r.version = 2.5;
  r.fullVersion = L"2.50.2.40";
  r.shortVersion = L"2.50";
  return r;
}

std::wstring String(FakeRegistry& reg, const std::wstring& key, const std::wstring& name) {
  auto k = reg.OpenKey(RootKey::LocalMachine, key, os::RegAccess::Read, false);
  if (!k) return L"<no key>";
  auto v = k.value()->ReadString(name);
  return v ? v.value() : L"<none>";
}

TEST(InstallRecords, EveryValueInItsOrder) {
  FakeRegistry fake;
  LoggingRegistry reg(fake);
  ASSERT_TRUE(WriteInstallRecords(reg, Record()).ok());

  // After the special programs (their own tests): the program's key, the
  // install list, the record, its subkeys, the uninstall entry.
  std::vector<std::wstring> tail;
  auto it = std::find(reg.log.begin(), reg.log.end(), std::wstring(L"key ") + kMachineProgramKey);
  ASSERT_NE(it, reg.log.end());
  EXPECT_EQ(std::find(reg.log.begin(), it, L"key " + std::wstring(kSpecProgramsKey)) != it, true)
      << "the special programs come first";
  tail.assign(it, reg.log.end());
  const std::wstring rec = kInstallRecordKey;
  const std::vector<std::wstring> expected = {
      L"key SOFTWARE\\Tarnwick\\YARB", L"Install Path|REG_SZ",
      L"key SOFTWARE\\Tarnwick\\Install", L"YARB|REG_SZ",
      L"key " + rec, L"Author|REG_SZ", L"e-mail|REG_SZ", L"version|REG_BINARY", L"Type|REG_DWORD",
      L"RequiredVersionOfUninstaller|REG_BINARY",
      L"key " + rec + L"\\C:/Users/Public/Desktop/Quellon.lnk",
      L"key " + rec + L"\\C:/ProgramData/Programs/Quellon.lnk",
      L"key " + rec + L"\\C:/Program Files/Tarnwick/ZUB/", L"File1|REG_SZ", L"File2|REG_SZ", L"File3|REG_SZ",
      L"NoF|REG_DWORD",
      L"key " + std::wstring(kUninstallEntryKey), L"DisplayName|REG_SZ", L"UninstallString|REG_SZ",
      L"DisplayIcon|REG_SZ", L"NoModify|REG_DWORD", L"NoRepair|REG_DWORD", L"Publisher|REG_SZ",
      L"URLInfoAbout|REG_SZ", L"URLUpdateInfo|REG_SZ", L"DisplayVersion|REG_SZ", L"MinorVersion|REG_DWORD",
      L"MajorVersion|REG_DWORD", L"Language|REG_DWORD",
  };
  EXPECT_EQ(tail, expected);

  ExpectInstallRecords(fake, {Record().folder, {Record().links[0], Record().links[2]}});
  EXPECT_EQ(InstalledVersion(fake), 2.5) << "read back by its other spelling, \"Version\"";
  // The start check finds the special programs.
  EXPECT_EQ(LoadSpecialPrograms(fake).size(), BuiltInSpecialPrograms().size());
}

TEST(InstallRecords, AFailureLeavesNothingRecordedAsInstalled) {
  const std::wstring rec = kInstallRecordKey;
  struct Case {
    std::wstring key;
    FakeRegistry::Op op;
  } cases[] = {
      {kSpecProgramsKey, FakeRegistry::Op::Write},
      {kMachineProgramKey, FakeRegistry::Op::Write},
      {rec, FakeRegistry::Op::Write},
      {rec + L"\\C:/Program Files/Tarnwick/ZUB/", FakeRegistry::Op::Open},
      {kUninstallEntryKey, FakeRegistry::Op::Write},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.key));
    FakeRegistry reg;
    reg.FailOn(RootKey::LocalMachine, c.key, c.op);
    Status s = WriteInstallRecords(reg, Record());
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().message.find(c.key), std::wstring::npos) << WideToUtf8(s.error().message);
    reg.ClearFailures();
    ExpectNoInstallRecords(reg);
    EXPECT_FALSE(reg.KeyExists(RootKey::LocalMachine, kSpecProgramsKey));
    EXPECT_EQ(InstalledVersion(reg), -1.0);
  }
}

TEST(InstallRecords, AProgramWithoutVersionIsRefusedBeforeAnyWrite) {
  FakeRegistry reg;
  InstallRecord r = Record();
  r.shortVersion = L"";
  EXPECT_FALSE(WriteInstallRecords(reg, r).ok());
  EXPECT_FALSE(reg.KeyExists(RootKey::LocalMachine, L"SOFTWARE\\Tarnwick"));
}

TEST(InstallRecords, InstalledVersionWithoutARecordIsMinusOne) {
  FakeRegistry reg;
  EXPECT_EQ(InstalledVersion(reg), -1.0);
  (void)reg.OpenKey(RootKey::LocalMachine, kInstallRecordKey, os::RegAccess::Full, true).value()->WriteString(
      L"version", L"2.5");
  EXPECT_EQ(InstalledVersion(reg), -1.0) << "a value of another type";
}

// ---- the uninstaller

TEST(Uninstall, RemovesEveryRecordAndOnlyTheProgramsAutostartValues) {
  FakeRegistry reg;
  ASSERT_TRUE(WriteInstallRecords(reg, Record()).ok());
  (void)reg.OpenKey(RootKey::LocalMachine, kInstallKey, os::RegAccess::Full, true).value()->WriteString(
      L"Other", L"kept");
  (void)reg.OpenKey(RootKey::CurrentUser, kSettingsKeyPath, os::RegAccess::Full, true).value()->WriteDword(
      L"Time", 2);
  auto run = reg.OpenKey(RootKey::CurrentUser, kRunKeyPath, os::RegAccess::Full, true);
  const std::map<std::wstring, bool> values = {
      {L"Quellon1", true}, {L"quellon12", true}, {L"Quellon 3", true}, {L"Quellon", false},
      {L"QuellonX", false}, {L"Quellon  4", false}, {L"OtherProgram", false}, {L"Quellon 1 b", false}};
  for (const auto& [name, removed] : values) (void)run.value()->WriteString(name, L"x");

  RemoveMachineRecords(reg);
  RemoveUserRecords(reg);

  ExpectNoInstallRecords(reg);
  EXPECT_FALSE(reg.KeyExists(RootKey::CurrentUser, kSettingsKeyPath));
  EXPECT_EQ(String(reg, kInstallKey, L"Other"), L"kept");
  EXPECT_TRUE(reg.KeyExists(RootKey::LocalMachine, L"SOFTWARE\\Tarnwick"));
  for (const auto& [name, removed] : values)
    EXPECT_EQ(run.value()->ValueExists(name), !removed) << WideToUtf8(name);

  // A second removal finds nothing and fails nowhere; no Run key is made.
  FakeRegistry empty;
  RemoveMachineRecords(empty);
  RemoveUserRecords(empty);
  EXPECT_FALSE(empty.KeyExists(RootKey::CurrentUser, kRunKeyPath));
}

TEST(Uninstall, FindsTheLastExistingFolderAndTheExistingShortcuts) {
  FakeRegistry reg;
  const std::wstring rec = kInstallRecordKey;
  for (const wchar_t* sub : {L"C:/A/", L"C:/Desk/Quellon.lnk", L"C:/Gone/Quellon.lnk", L"C:/B/"})
    (void)reg.OpenKey(RootKey::LocalMachine, rec + L"\\" + sub, os::RegAccess::Full, true);
  const std::set<std::wstring> folders = {L"C:\\A\\", L"C:\\B\\"};
  const std::set<std::wstring> files = {L"C:\\Desk\\Quellon.lnk"};
  FoundInstallation found = FindInstallation(
      reg, [&](const std::wstring& p) { return folders.count(p) > 0; },
      [&](const std::wstring& p) { return files.count(p) > 0; });
  EXPECT_EQ(found.folder, L"C:\\B\\");  // the fake lists subkeys by name
  EXPECT_EQ(found.shortcuts, std::vector<std::wstring>{L"C:\\Desk\\Quellon.lnk"});

  FakeRegistry none;
  EXPECT_EQ(FindInstallation(none, [](auto&) { return false; }, [](auto&) { return false; }).folder, L"");
  EXPECT_TRUE(none.KeyExists(RootKey::LocalMachine, kInstallRecordKey)) << "opened with creation";
}

TEST(Uninstall, FolderEntriesLeaveOutDotNamesAndHelpIndexes) {
  EXPECT_EQ(CountFolderEntries({L".", L"..", L"ZUB.exe", L"ZUB.chm", L"SH.dll"}), 3);
  EXPECT_EQ(CountFolderEntries({L"ZUB.exe", L"ZUB.chm", L"SH.dll", L"ZUB.GID", L".hidden"}), 3);
  EXPECT_EQ(CountFolderEntries({L"ZUB.exe", L"ZUB.chm", L"SH.dll", L"shot.jpg"}), 4);
}

TEST(Uninstall, DelayedDeletionsTakeTheFolderOnlyWhenNothingElseIsInIt) {
  const std::vector<std::wstring> files = {L"C:\\Q\\ZUB.exe", L"C:\\Q\\ZUB.chm", L"C:\\Q\\SH.dll"};
  std::vector<std::wstring> withFolder = files;
  withFolder.push_back(L"C:\\Q");
  EXPECT_EQ(DelayedDeletions(L"C:\\Q\\", 3), withFolder);
  EXPECT_EQ(DelayedDeletions(L"C:\\Q\\", 4), files);
}

TEST(Uninstall, WininitGetsItsLinesAfterTheRenameSection) {
  auto shortPath = [](const std::wstring& p) { return L"S(" + p + L")"; };
  struct Case {
    const char* name;
    std::vector<std::wstring> before;
    int entries;
    std::vector<std::wstring> after;
  } cases[] = {
      {"no file", {}, 3, {L"[rename]", L"DIRNUL=S(C:\\Q)"}},
      {"no section", {L"[other]", L"a=b"}, 3, {L"[rename]", L"DIRNUL=S(C:\\Q)", L"[other]", L"a=b"}},
      {"section in other case",
       {L"[x]", L"[ReNaMe]", L"NUL=old"},
       3,
       {L"[x]", L"[ReNaMe]", L"DIRNUL=S(C:\\Q)", L"NUL=old"}},
      {"user files stay: the files alone, in reverse order",
       {L"[rename]"},
       4,
       {L"[rename]", L"NUL=S(C:\\Q\\SH.dll)", L"NUL=S(C:\\Q\\ZUB.chm)", L"NUL=S(C:\\Q\\ZUB.exe)"}},
      {"the first section wins",
       {L"[rename]", L"[rename]"},
       3,
       {L"[rename]", L"DIRNUL=S(C:\\Q)", L"[rename]"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AddWininitDeletions(c.before, L"C:\\Q\\", c.entries, shortPath), c.after);
  }
}

TEST(Uninstall, WininitBytesAndLinesRoundTrip) {
  const std::string text = "[rename]\r\nNUL=C:\\A.TXT\nlast";
  const std::vector<std::wstring> lines = IniFileLines(std::vector<uint8_t>(text.begin(), text.end()));
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"[rename]", L"NUL=C:\\A.TXT", L"last"}));
  const std::vector<uint8_t> bytes = IniFileBytes({L"[rename]", L"x\u0416"});
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "[rename]\r\nx?\r\n");
  EXPECT_TRUE(IniFileLines({}).empty());
}

}  // namespace
}  // namespace quellon::test
