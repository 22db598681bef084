// The hook library's copies and InitSH's boxes, decided without the system.
#include <gtest/gtest.h>

#include "apps/hook_copies.h"

namespace quellon::apps {
namespace {

TEST(HookCopies, CopyNumbersNameTheProgramFoldersFileOrTheTemporaryCopies) {
  EXPECT_EQ(ShCopyPath(L"C:\\Prog\\", L"C:\\Temp\\", 0), L"C:\\Prog\\SH.dll");
  EXPECT_EQ(ShCopyPath(L"C:\\Prog\\", L"C:\\Temp\\", 1), L"C:\\Temp\\SH1.dll");
  EXPECT_EQ(ShCopyPath(L"C:\\Prog\\", L"C:\\Temp\\", 12), L"C:\\Temp\\SH12.dll");
  EXPECT_EQ(ShCopyFileName(0), L"SH.dll");
  EXPECT_EQ(ShCopyFileName(3), L"SH3.dll");
}

TEST(HookCopies, OnlyNumberedCopiesAreCleanedUp) {
  struct Case {
    const wchar_t* name;
    bool copy;
  } cases[] = {
      {L"SH1.dll", true},   {L"sh27.DLL", true}, {L"SH007.dll", true}, {L"SH.dll", false},
      {L"SHx.dll", false},  {L"SH1a.dll", false}, {L"SH1.dll.bak", false}, {L"XSH1.dll", false},
      {L"SH1.exe", false},  {L"SH-1.dll", false}, {L"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsShCopyFileName(c.name), c.copy) << std::wstring(c.name).c_str();
}

TEST(HookCopies, CleanupAtOneStartInFour) {
  int drawn = 0;
  for (int n = 0; n < 4; ++n) drawn += CleanupDrawn(n) ? 1 : 0;
  EXPECT_EQ(drawn, 1);
  EXPECT_TRUE(CleanupDrawn(1));
}

TEST(HookCopies, BoxTexts) {
  EXPECT_EQ(ShNotFoundBox(), L"<E00> File \"SH.dll\" not found.");
  EXPECT_EQ(ShLoadFailedBox(), L"<E01> Failed to load \"SH.dll\"");
  EXPECT_EQ(ShOldOrDamagedBox(), L"<E02> File \"SH.dll\" is old or damaged.");
  // Disk full, by the system's error or by a drive with less room than the
  // library: the drive letter and the library's size in whole KB.
  const std::wstring full = L"<E03> Not enough free space on disk D. Required free space: 9 KB.";
  EXPECT_EQ(ShCopyFailedBox(112, -1, L"D:\\Temp\\SH1.dll", 10239), full);
  EXPECT_EQ(ShCopyFailedBox(112, 1 << 30, L"D:\\Temp\\SH1.dll", 10239), full);
  EXPECT_EQ(ShCopyFailedBox(0, 4096, L"D:\\Temp\\SH1.dll", 10239), full);
  EXPECT_EQ(ShCopyFailedBox(1223, 0, L"D:\\Temp\\SH1.dll", 10239), full);
  // Any other reason names the file.
  EXPECT_EQ(ShCopyFailedBox(5, 1 << 30, L"D:\\Temp\\SH1.dll", 10239), L"<E04> Failed to create file \"D:\\Temp\\SH1.dll\".");
  EXPECT_EQ(ShCopyFailedBox(0, -1, L"D:\\Temp\\SH2.dll", 10239), L"<E04> Failed to create file \"D:\\Temp\\SH2.dll\".");
}

TEST(HookCopies, OnlyVersion022IsLoaded) {
  EXPECT_TRUE(IsRequiredShVersion(0.22));
  for (double v : {0.23, 0.21, 0.2, 2.2, 22.0, -1.0}) EXPECT_FALSE(IsRequiredShVersion(v)) << v;
}

}  // namespace
}  // namespace quellon::apps
