/*
 * Checks GetSpecialFolder and GetProgramFilesDir against the shell and system calls: results end
 * in one backslash, subfolders are created with their parents, bad subfolder names or unknown
 * kinds give an empty string, and the Quick Launch folder is read from the current user's
 * registry. QuickLaunchTest saves the registry value in SetUp and in TearDown restores or deletes
 * it, along with any keys it created, so the user's own setting outlives the run. Folders made
 * under the real AppData folder or the desktop get unique names and are removed by the test that
 * made them.
 */
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include "os/win32/handles.h"
#include "platform/platform_win32.h"
#include "support/temp_folder.h"
#include "util/text.h"

namespace quellon {
namespace {

using test::TempFolder;

// Process id and tick count make the name unique across runs and parallel processes, so a test can
// assert the folder did not exist before.
std::wstring UniqueName(const wchar_t* stem) {
  return std::wstring(stem) + std::to_wstring(::GetCurrentProcessId()) + L"-" +
         std::to_wstring(::GetTickCount());
}

TEST(SpecialFolderTest, AppDataSubfolderIsCreatedWithItsParents) {
  const std::wstring appData = GetSpecialFolder(sfAppData, L"");
  ASSERT_FALSE(appData.empty());
  ASSERT_EQ(appData.back(), L'\\');
  const std::wstring top = UniqueName(L"QuellonPlat-");
  ASSERT_FALSE(TempFolder::Exists(appData + top));

  // Both levels are created, and the result keeps the trailing backslash.
  const std::wstring folder = GetSpecialFolder(sfAppData, top + L"\\Brightlode");
  EXPECT_EQ(folder, appData + top + L"\\Brightlode\\");
  EXPECT_TRUE(IsDirectory(folder));
  // A second call on the existing folder gives the same path.
  EXPECT_EQ(GetSpecialFolder(sfAppData, top + L"\\Brightlode"), folder) << "an existing one stands";
  TempFolder::RemoveTree(appData + top);
}

TEST(SpecialFolderTest, BadSubfolderGivesEmptyAndCreatesNothing) {
  const std::wstring appData = GetSpecialFolder(sfAppData, L"");
  ASSERT_FALSE(appData.empty());
  const std::wstring top = UniqueName(L"QuellonPlat-");
  // Each name holds a character not allowed in file names, or a forward slash.
  for (const wchar_t* bad : {L"Bright?lode", L"a*b", L"a<b", L"a>b", L"a|b", L"a\"b", L"a/b"}) {
    EXPECT_EQ(GetSpecialFolder(sfAppData, top + bad), L"") << bad;
  }
  WIN32_FIND_DATAW data{};
  // The wildcard after the unique stem matches anything starting with it, so a partly created
  // folder would be found.
  win32::UniqueFindHandle find(::FindFirstFileW((appData + top + L"*").c_str(), &data));
  EXPECT_FALSE(find) << "left behind: " << WideToUtf8(data.cFileName);
}

// The system calls give no trailing backslash, so one is added before the upper-case comparison.
TEST(SpecialFolderTest, WindowsAndSystemFolders) {
  wchar_t buffer[MAX_PATH] = {};
  ::GetWindowsDirectoryW(buffer, MAX_PATH);
  EXPECT_EQ(UpperCase(GetSpecialFolder(sfWindows, L"")), UpperCase(WithTrailingBackslash(buffer)));
  ::GetSystemDirectoryW(buffer, MAX_PATH);
  EXPECT_EQ(UpperCase(GetSpecialFolder(sfSystem, L"")), UpperCase(WithTrailingBackslash(buffer)));
}

// A kind may be empty where the system lacks that folder, but a non-empty one must end in exactly
// one backslash and be a valid absolute path.
TEST(SpecialFolderTest, EveryKindIsEmptyOrAnAbsoluteFolderWithBackslash) {
  for (int k = 0; k < kSpecialFolderKinds; ++k) {
    const std::wstring path = GetSpecialFolder(static_cast<TSpecialFolder>(k), L"");
    if (path.empty()) continue;
    EXPECT_EQ(path.back(), L'\\') << k << " " << WideToUtf8(path);
    EXPECT_NE(path.substr(path.size() - 2), L"\\\\") << k << " " << WideToUtf8(path);
    EXPECT_TRUE(IsValidAbsolutePath(path)) << k << " " << WideToUtf8(path);
  }
  // The test requires these three kinds to be present.
  EXPECT_FALSE(GetSpecialFolder(sfPersonal, L"").empty());
  EXPECT_FALSE(GetSpecialFolder(sfDesktopDirectory, L"").empty());
  EXPECT_FALSE(GetSpecialFolder(sfCommonMusic, L"").empty()) << "its own or the per-user one";
}

TEST(SpecialFolderTest, KindsBeyondQuickLaunchGiveEmpty) {
  // Values past the last kind give empty, whether or not a subfolder is asked for.
  EXPECT_EQ(GetSpecialFolder(static_cast<TSpecialFolder>(42), L""), L"");
  EXPECT_EQ(GetSpecialFolder(static_cast<TSpecialFolder>(255), L"Sub"), L"");
}

// The helper equals the CSIDL_PROGRAM_FILES path plus a backslash, and the matching special folder
// kind gives the same.
TEST(SpecialFolderTest, ProgramFilesFolder) {
  wchar_t buffer[MAX_PATH + 1] = {};
  ASSERT_TRUE(SUCCEEDED(::SHGetFolderPathW(nullptr, CSIDL_PROGRAM_FILES, nullptr, 0, buffer)));
  const std::wstring dir = GetProgramFilesDir();
  EXPECT_EQ(dir, WithTrailingBackslash(buffer));
  EXPECT_TRUE(IsDirectory(dir));
  EXPECT_EQ(GetSpecialFolder(sfProgramFiles, L""), dir);
}

// Sets the Quick Launch value of the current user for a test and puts the
// key back as it was afterwards.
class QuickLaunchTest : public ::testing::Test {
 protected:
  // SetUp records whether this parent key existed, so TearDown deletes it only if the test made
  // it.
  static constexpr const wchar_t* kGrpConv =
      L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\GrpConv";
  static constexpr const wchar_t* kMapGroups =
      L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\GrpConv\\MapGroups";
  static constexpr const wchar_t* kValue = L"Quick Launch";

  // The first query asks only for the size; the second reads into a buffer of that size and may
  // report fewer bytes, so the buffer is trimmed again. hadValue_ is set only when both reads
  // succeed.
  void SetUp() override {
    win32::UniqueRegKey probe;
    grpConvExisted_ =
        ::RegOpenKeyExW(HKEY_CURRENT_USER, kGrpConv, 0, KEY_READ, probe.put()) == ERROR_SUCCESS;
    DWORD disposition = 0;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kMapGroups, 0, nullptr, 0,
                                KEY_READ | KEY_WRITE, nullptr, key_.put(), &disposition),
              ERROR_SUCCESS);
    // REG_CREATED_NEW_KEY tells that this test made MapGroups, so TearDown removes it.
    mapGroupsCreated_ = disposition == REG_CREATED_NEW_KEY;
    DWORD bytes = 0;
    if (::RegQueryValueExW(key_.get(), kValue, nullptr, &oldType_, nullptr, &bytes) ==
        ERROR_SUCCESS) {
      old_.resize(bytes);
      hadValue_ = ::RegQueryValueExW(key_.get(), kValue, nullptr, &oldType_,
                                     old_.empty() ? nullptr : &old_[0], &bytes) == ERROR_SUCCESS;
      old_.resize(bytes);
    }
  }

  // The old value is written back with its type, or the test's value is removed; the handle is
  // closed before the keys are deleted, child before parent, since RegDeleteKeyW removes only a
  // key without subkeys.
  void TearDown() override {
    if (hadValue_) {
      ::RegSetValueExW(key_.get(), kValue, 0, oldType_, old_.empty() ? nullptr : &old_[0],
                       static_cast<DWORD>(old_.size()));
    } else {
      ::RegDeleteValueW(key_.get(), kValue);
    }
    key_.reset();
    if (mapGroupsCreated_) ::RegDeleteKeyW(HKEY_CURRENT_USER, kMapGroups);
    if (!grpConvExisted_) ::RegDeleteKeyW(HKEY_CURRENT_USER, kGrpConv);
  }

  // The size is in bytes and counts the terminating null: a 10-character path is 22 bytes.
  void SetQuickLaunch(const std::wstring& value) {
    ASSERT_EQ(::RegSetValueExW(key_.get(), kValue, 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(value.c_str()),
                               static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }

  win32::UniqueRegKey key_;
  TempFolder temp_{L"quellon-plat"};

 private:
  // State saved by SetUp and used only by TearDown.
  bool grpConvExisted_ = false;
  bool mapGroupsCreated_ = false;
  bool hadValue_ = false;
  DWORD oldType_ = 0;
  // Raw bytes of the old value, kept whatever its type.
  std::basic_string<BYTE> old_;
};

// Asking for Sub creates it under the path the value names, with one backslash between parts.
TEST_F(QuickLaunchTest, FolderComesFromTheRegistry) {
  const std::wstring folder = temp_.Path() + L"Quick Launch";
  SetQuickLaunch(folder);
  EXPECT_EQ(GetSpecialFolder(sfQuickLaunch, L""), folder + L"\\");
  EXPECT_EQ(GetSpecialFolder(sfQuickLaunch, L"Sub"), folder + L"\\Sub\\");
  EXPECT_TRUE(IsDirectory(folder + L"\\Sub"));
}

// Relative, wildcard, parent-relative and empty strings are all refused, as are a DWORD value and
// a missing value.
TEST_F(QuickLaunchTest, ValueMustBeAValidAbsolutePath) {
  for (const wchar_t* bad : {L"Quick Launch", L"C:\\Quick*Launch", L"..\\Quick Launch", L""}) {
    SetQuickLaunch(bad);
    EXPECT_EQ(GetSpecialFolder(sfQuickLaunch, L""), L"") << WideToUtf8(bad);
  }
  const DWORD number = 1;
  ASSERT_EQ(::RegSetValueExW(key_.get(), kValue, 0, REG_DWORD,
                             reinterpret_cast<const BYTE*>(&number), sizeof(number)),
            ERROR_SUCCESS);
  EXPECT_EQ(GetSpecialFolder(sfQuickLaunch, L""), L"") << "not a string";
  ::RegDeleteValueW(key_.get(), kValue);
  EXPECT_EQ(GetSpecialFolder(sfQuickLaunch, L""), L"") << "missing";
}

// An empty link name falls back to the target's base name, and an empty subfolder puts the link
// straight into the Quick Launch folder, which is created although it did not exist.
TEST_F(QuickLaunchTest, ShortcutPlaceUsesIt) {
  SetQuickLaunch(temp_.Path() + L"QL");
  const std::wstring target = temp_.Put(L"ZUB.exe", "MZ");
  std::wstring linkPath = L"stale";
  CreateShortcut(target, L"", L"", linkPath, L"", false, slQuickLaunch, L"", L"");
  EXPECT_EQ(UpperCase(linkPath), UpperCase(temp_.Path() + L"QL\\ZUB.lnk"));
  EXPECT_TRUE(TempFolder::Exists(temp_.Path() + L"QL\\ZUB.lnk"));
}

}  // namespace
}  // namespace quellon
