/*
 * Reads an installation's values from the machine registry through any os::Registry and checks
 * each one against an ExpectedInstall. Each value gets its own gtest expectation, so a run reports
 * every wrong value. The readers return different markers for a missing key and for a missing
 * value.
 */
#include "support/install_records.h"

#include <gtest/gtest.h>

#include <cstring>

#include "install/installer.h"
#include "util/text.h"

namespace quellon::test {

namespace {

using os::RootKey;

std::wstring String(os::Registry& reg, const std::wstring& key, const std::wstring& name) {
  auto k = reg.OpenKey(RootKey::LocalMachine, key, os::RegAccess::Read, false);
  if (!k) return L"<no key>";
  auto v = k.value()->ReadString(name);
  return v ? v.value() : L"<none>";
}
// Returned as int64_t so that the -1 for a missing key or value can never equal a stored DWORD.
int64_t Dword(os::Registry& reg, const std::wstring& key, const std::wstring& name) {
  auto k = reg.OpenKey(RootKey::LocalMachine, key, os::RegAccess::Read, false);
  if (!k) return -1;
  auto v = k.value()->ReadDword(name);
  return v ? static_cast<int64_t>(v.value()) : -1;
}
// Only a binary value of exactly eight bytes counts, and it is copied into a double with memcpy.
// Any other value, or a missing key, gives -2.
double Double(os::Registry& reg, const std::wstring& key, const std::wstring& name) {
  auto k = reg.OpenKey(RootKey::LocalMachine, key, os::RegAccess::Read, false);
  if (!k) return -2;
  auto v = k.value()->ReadBinary(name);
  if (!v || v.value().size() != sizeof(double)) return -2;
  double d;
  std::memcpy(&d, v.value().data(), sizeof d);
  return d;
}

}  // namespace

void ExpectInstallRecords(os::Registry& reg, const ExpectedInstall& e) {
  const std::wstring rec = kInstallRecordKey;
  // Folder and shortcut paths become subkey names of the install record through ToKeyName. Because
  // the folder keeps its trailing backslash, "C:\Apps\ZUB\" gives "C:\Apps\ZUB\ZUB.exe" in the
  // uninstall entries below.
  const std::wstring folderKey = rec + L"\\" + ToKeyName(e.folder);
  const std::wstring u = kUninstallEntryKey;
  struct S {
    std::wstring key, name, value;
  } strings[] = {
      {kMachineProgramKey, L"Install Path", e.folder},
      {kInstallKey, L"YARB", L"ZUB (Quellon)"},
      {rec, L"Author", L"Tarnwick"},
      {rec, L"e-mail", kMakerEmail},
      {folderKey, L"File1", L"ZUB.exe"},
      {folderKey, L"File2", L"ZUB.chm"},
      {folderKey, L"File3", L"SH.dll"},
      {u, L"DisplayName", L"ZUB (Quellon)"},
      {u, L"UninstallString", L"\"" + e.folder + L"ZUB.exe\" /uninstall"},
      {u, L"DisplayIcon", e.folder + L"ZUB.exe,0"},
      {u, L"Publisher", L"Tarnwick"},
      {u, L"URLInfoAbout", kMakerUrlInfoAbout},
      {u, L"URLUpdateInfo", kMakerUrlUpdateInfo},
      {u, L"DisplayVersion", e.fullVersion},
  };
  for (const auto& s : strings) EXPECT_EQ(String(reg, s.key, s.name), s.value) << WideToUtf8(s.name);
  struct D {
    std::wstring key, name;
    int64_t value;
  } dwords[] = {{rec, L"Type", 0},          {folderKey, L"NoF", 3},         {u, L"NoModify", 1},
                {u, L"NoRepair", 1},        {u, L"MinorVersion", e.minor},  {u, L"MajorVersion", e.major},
                {u, L"Language", 1033}};
  for (const auto& d : dwords) EXPECT_EQ(Dword(reg, d.key, d.name), d.value) << WideToUtf8(d.name);
  EXPECT_EQ(Double(reg, rec, L"version"), e.version);
  // Compared exactly: the eight stored bytes must be the double 0.31 itself.
  EXPECT_EQ(Double(reg, rec, L"RequiredVersionOfUninstaller"), 0.31);
  for (const auto& link : e.links)
    EXPECT_TRUE(reg.KeyExists(RootKey::LocalMachine, rec + L"\\" + ToKeyName(link))) << WideToUtf8(link);
}

void ExpectNoInstallRecords(os::Registry& reg) {
  EXPECT_FALSE(reg.KeyExists(RootKey::LocalMachine, kInstallRecordKey));
  EXPECT_FALSE(reg.KeyExists(RootKey::LocalMachine, kMachineProgramKey));
  EXPECT_FALSE(reg.KeyExists(RootKey::LocalMachine, kUninstallEntryKey));
  EXPECT_EQ(String(reg, kInstallKey, L"YARB"), L"<none>");
}

}  // namespace quellon::test
