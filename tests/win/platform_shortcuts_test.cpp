/*
 * Checks shortcut creation through CreateShortcutInFolder and CreateShortcut on a placeholder
 * target executable made under Program in a temporary folder, reading each link's fields back with
 * LoadLink. The helpers report the link path through an out parameter that is set empty on
 * failure; tests seed it with "stale" so a call that leaves it untouched would be caught. The
 * tests cover the choice of working folder, link file naming, keeping or replacing an existing
 * link, missing inputs, and placing a link in a named subfolder of the desktop or the Quick Launch
 * folder.
 */
#include <windows.h>
#include <objidl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include "os/win32/handles.h"
#include "platform/platform_win32.h"
#include "support/temp_folder.h"
#include "support/win32/shell_link.h"
#include "support/win32/wine_trash.h"
#include "util/text.h"

namespace quellon {
namespace {

using test::TempFolder;

using test::LinkFields;
using test::LoadLink;

class ShortcutTest : public ::testing::Test {
 protected:
  // The target only has to exist as a file; its two bytes are never run.
  void SetUp() override {
    ASSERT_TRUE(::CreateDirectoryW((temp_.Path() + L"Program").c_str(), nullptr));
    target_ = temp_.Put(L"Program\\ZUB.exe", "MZ");
  }
  // Target, arguments and description are fixed; only folder, link name, replace and working
  // folder vary, and the returned path is the out parameter after the call.
  std::wstring Create(const std::wstring& folder, const std::wstring& linkName,
                      bool replace = false, const std::wstring& workingFolder = L"") {
    std::wstring linkPath = L"stale";
    CreateShortcutInFolder(target_, L"instance2 /t", workingFolder, linkPath, replace, folder,
                           L"ZUB (Quellon)", linkName);
    return linkPath;
  }

  TempFolder temp_{L"quellon-plat"};
  std::wstring target_;
};

TEST_F(ShortcutTest, LinkLoadsBackWithItsFields) {
  const std::wstring work = temp_.Path() + L"Work";
  ASSERT_TRUE(::CreateDirectoryW(work.c_str(), nullptr));
  const std::wstring folder = temp_.Path() + L"Links\\Nested";  // created with its parent
  const std::wstring linkPath = Create(folder, L"Quellon", false, work);
  // .lnk is appended to a name without it, and the missing Links and Nested folders are created on
  // the way.
  EXPECT_EQ(linkPath, folder + L"\\Quellon.lnk");

  LinkFields link = LoadLink(linkPath);
  ASSERT_TRUE(link.loaded);
  // The target is compared in upper case because the link may store it with other letter case.
  EXPECT_EQ(UpperCase(link.target), UpperCase(target_));
  EXPECT_EQ(link.arguments, L"instance2 /t");
  EXPECT_EQ(link.workingFolder, work);
  EXPECT_EQ(link.description, L"ZUB (Quellon)");
}

TEST_F(ShortcutTest, WorkingFolderIsTheTargetsUnlessAnExistingOneIsGiven) {
  // Both an empty and a missing working folder fall back to the target's folder, stored with a
  // trailing backslash.
  for (const std::wstring& given : {std::wstring(), temp_.Path() + L"missing folder"}) {
    const std::wstring linkPath = Create(temp_.Path(), L"Quellon", true, given);
    ASSERT_FALSE(linkPath.empty()) << WideToUtf8(given);
    EXPECT_EQ(UpperCase(LoadLink(linkPath).workingFolder), UpperCase(temp_.Path() + L"Program\\"))
        << WideToUtf8(given);
    ::DeleteFileW(linkPath.c_str());
  }
}

// The part after the last dot is replaced by .lnk, so a name ending "2.50" gives "2.lnk"; an
// upper-case .LNK is kept as given, and an empty name takes the target's base name.
TEST_F(ShortcutTest, LinkNameRules) {
  const struct {
    const wchar_t *linkName, *file;
  } kCases[] = {
      {L"Quellon", L"Quellon.lnk"},
      {L"Quellon 2.50", L"Quellon 2.lnk"},
      {L"Upper.LNK", L"Upper.LNK"},
      {L"", L"ZUB.lnk"},
  };
  for (const auto& c : kCases) {
    const std::wstring linkPath = Create(temp_.Path(), c.linkName);
    EXPECT_EQ(linkPath, temp_.Path() + c.file) << WideToUtf8(c.linkName);
    EXPECT_TRUE(LoadLink(linkPath).loaded) << WideToUtf8(c.linkName);
  }
}

// Without replace an existing file of that name stays untouched and the result is empty.
TEST_F(ShortcutTest, ExistingLinkIsKeptWithoutReplace) {
  const std::wstring existing = temp_.Put(L"Quellon.lnk", "old link");
  EXPECT_EQ(Create(temp_.Path(), L"Quellon.lnk", false), L"");
  EXPECT_EQ(TempFolder::Contents(existing), "old link");
}

// With replace the old file goes to the recycle bin and a new link is written at the same path;
// the unique name lets the recycled copy be removed again.
TEST_F(ShortcutTest, ExistingLinkIsRecycledWithReplace) {
  const std::wstring name = L"Quellon-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                            std::to_wstring(::GetTickCount()) + L".lnk";
  const std::wstring existing = temp_.Put(name, "old link");
  const std::wstring linkPath = Create(temp_.Path(), name, true);
  test::RemoveFromWineTrash(name);
  EXPECT_EQ(linkPath, existing);
  EXPECT_NE(TempFolder::Contents(existing), "old link");
  EXPECT_EQ(LoadLink(existing).description, L"ZUB (Quellon)");
}

// A missing target, an empty target or a folder as target gives an empty path; the first two also
// check that the link folder is not created beforehand.
TEST_F(ShortcutTest, MissingTargetOrFolderCreatesNothing) {
  const std::wstring folder = temp_.Path() + L"Never";
  std::wstring linkPath = L"stale";
  CreateShortcutInFolder(temp_.Path() + L"missing.exe", L"", L"", linkPath, true, folder, L"",
                         L"Quellon");
  EXPECT_EQ(linkPath, L"");
  EXPECT_FALSE(TempFolder::Exists(folder));

  linkPath = L"stale";
  CreateShortcutInFolder(L"", L"", L"", linkPath, true, folder, L"", L"Quellon");
  EXPECT_EQ(linkPath, L"");
  EXPECT_FALSE(TempFolder::Exists(folder));

  linkPath = L"stale";
  CreateShortcutInFolder(temp_.Path() + L"Program", L"", L"", linkPath, true, folder, L"",
                         L"Quellon");
  EXPECT_EQ(linkPath, L"") << "a folder is no target";

  // An empty folder gives an empty path as well.
  EXPECT_EQ(Create(L"", L"Quellon"), L"") << "no folder";
}

// slDesktop places the link in the desktop directory inside the named subfolder, which is created
// for it and removed at the end.
TEST_F(ShortcutTest, ShortcutPlaceWithSubfolder) {
  const std::wstring desktop = GetSpecialFolder(sfDesktopDirectory, L"");
  ASSERT_FALSE(desktop.empty());
  const std::wstring sub = L"QuellonPlat-" + std::to_wstring(::GetCurrentProcessId());
  std::wstring linkPath;
  CreateShortcut(target_, L"", L"", linkPath, sub, false, slDesktop, L"ZUB (Quellon)",
                 L"Quellon.lnk");
  EXPECT_EQ(linkPath, desktop + sub + L"\\Quellon.lnk");
  EXPECT_EQ(LoadLink(linkPath).description, L"ZUB (Quellon)");
  TempFolder::RemoveTree(desktop + sub);
}

}  // namespace
}  // namespace quellon
