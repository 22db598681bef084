/*
 * Checks the shell file helpers on real files in a per-test temporary folder: pairwise copying,
 * deletion with and without the recycle bin, move and rename, and a false result for failing or
 * empty requests. Each source in the first list goes to the destination at the same index in the
 * second list.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/platform_win32.h"
#include "support/temp_folder.h"
#include "support/win32/wine_trash.h"

namespace quellon {
namespace {

using test::TempFolder;

class ShellFilesTest : public ::testing::Test {
 protected:
  TempFolder temp_{L"quellon-plat"};
};

// Destination names differ from the source names, so only position pairs each source with its
// destination.
TEST_F(ShellFilesTest, CopiesEachSourceToItsOwnDestinationThenDeletes) {
  const std::wstring a = temp_.Put(L"a.txt", "first");
  const std::wstring b = temp_.Put(L"b.txt", "second");
  ASSERT_TRUE(::CreateDirectoryW((temp_.Path() + L"out").c_str(), nullptr));
  const std::wstring toA = temp_.Path() + L"out\\SH1.dll";
  const std::wstring toB = temp_.Path() + L"out\\other name.bin";

  ASSERT_TRUE(ShellCopyFiles({a, b}, {toA, toB}));
  EXPECT_EQ(TempFolder::Contents(toA), "first");
  EXPECT_EQ(TempFolder::Contents(toB), "second");
  EXPECT_EQ(TempFolder::Contents(a), "first") << "a copy keeps its source";

  // False asks for deletion without the recycle bin, as the recycle test passes true.
  ASSERT_TRUE(ShellDeleteFiles({toA, toB}, false));
  EXPECT_FALSE(TempFolder::Exists(toA));
  EXPECT_FALSE(TempFolder::Exists(toB));
}

TEST_F(ShellFilesTest, DeleteToTheRecycleBin) {
  // Process id and tick count make the name unique, so the recycled copy can be found and removed
  // by name afterwards.
  const std::wstring name = L"recycled-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                            std::to_wstring(::GetTickCount()) + L".txt";
  const std::wstring file = temp_.Put(name, "x");
  EXPECT_TRUE(ShellDeleteFiles({file}, true));
  test::RemoveFromWineTrash(name);
  EXPECT_FALSE(TempFolder::Exists(file));
}

TEST_F(ShellFilesTest, MoveAndRename) {
  // Both operations use the same names; Put recreates the source and the target is deleted at the
  // end of each round, so the second round starts clear.
  for (unsigned operation : {unsigned(kShellMove), unsigned(kShellRename)}) {
    const std::wstring from = temp_.Put(L"from.txt", "moved");
    const std::wstring to = temp_.Path() + L"to.txt";
    ASSERT_TRUE(ShellFileOperation({from}, {to}, kShellCopyFlags, operation)) << operation;
    EXPECT_FALSE(TempFolder::Exists(from)) << operation;
    EXPECT_EQ(TempFolder::Contents(to), "moved") << operation;
    ::DeleteFileW(to.c_str());
  }
}

// An empty source list fails for every operation, even with a destination given, and a failed copy
// leaves no destination behind.
TEST_F(ShellFilesTest, FailuresGiveFalse) {
  EXPECT_FALSE(ShellCopyFiles({temp_.Path() + L"missing.txt"}, {temp_.Path() + L"copy.txt"}));
  EXPECT_FALSE(TempFolder::Exists(temp_.Path() + L"copy.txt"));
  EXPECT_FALSE(ShellFileOperation({}, {}, kShellCopyFlags, kShellCopy));
  EXPECT_FALSE(ShellFileOperation({}, {temp_.Path() + L"x"}, kShellCopyFlags, kShellMove));
  EXPECT_FALSE(ShellDeleteFiles({}, false));
  EXPECT_FALSE(ShellCopyFiles({}, {}));
}

}  // namespace
}  // namespace quellon
