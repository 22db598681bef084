/*
 * Checks the Win32 path helpers against the system's own answers: whether a path is a directory,
 * is relative or is a valid absolute path, shell display names, short-to-long path expansion,
 * program file size, free disk bytes, the temp folder and module paths. Most tests build files in
 * the fixture's temporary folder and compare each helper's result with what the matching Win32
 * call returns for the same input. Paths are compared in upper case wherever the system may return
 * different letter case.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/platform_win32.h"
#include "support/temp_folder.h"
#include "util/text.h"

namespace quellon {
namespace {

using test::TempFolder;

// Full path of the running test executable, read with the module-file call for the null module;
// tests use it as the reference for module paths and file size.
std::wstring OwnExePath() {
  wchar_t buffer[MAX_PATH + 1] = {};
  ::GetModuleFileNameW(nullptr, buffer, MAX_PATH + 1);
  return buffer;
}

class PlatformPathsTest : public ::testing::Test {
 protected:
  // Each test gets its own temporary folder, so files made by one test never meet another's.
  TempFolder temp_{L"quellon-plat"};
};

// Path() ends in a backslash: the second case cuts it off, and both forms must count as a
// directory, while a file, a missing name and an empty string do not.
TEST_F(PlatformPathsTest, IsDirectory) {
  const std::wstring file = temp_.Put(L"file.txt", "x");
  const struct {
    std::wstring path;
    bool directory;
  } kCases[] = {
      {temp_.Path(), true},
      {temp_.Path().substr(0, temp_.Path().size() - 1), true},
      {L"C:\\", true},
      {file, false},
      {temp_.Path() + L"missing", false},
      {L"", false},
  };
  // WideToUtf8 gives gtest printable text, so a failure names the path.
  for (const auto& c : kCases) EXPECT_EQ(IsDirectory(c.path), c.directory) << WideToUtf8(c.path);
}

// An empty path counts as relative; a drive with colon, a UNC path and a rooted path without drive
// all count as not relative.
TEST_F(PlatformPathsTest, IsRelativePath) {
  const struct {
    const wchar_t* path;
    bool relative;
  } kCases[] = {
      {L"ZUB.exe", true},          {L"..\\ZUB.exe", true},   {L"sub\\ZUB.exe", true},
      {L"", true},                 {L"C:\\ZUB.exe", false},  {L"c:", false},
      {L"\\\\srv\\share\\x", false}, {L"\\Windows", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(IsRelativePath(c.path), c.relative) << WideToUtf8(c.path);
}

// A valid absolute path needs a drive, and a question mark, a forward slash or quotes make it
// invalid even with one.
TEST_F(PlatformPathsTest, IsValidAbsolutePath) {
  EXPECT_TRUE(IsValidAbsolutePath(L"C:\\Users\\ZUB.jpg"));
  EXPECT_TRUE(IsValidAbsolutePath(L"C:"));
  EXPECT_TRUE(IsValidAbsolutePath(temp_.Path()));
  EXPECT_FALSE(IsValidAbsolutePath(L"ZUB.jpg"));
  EXPECT_FALSE(IsValidAbsolutePath(L"sub\\ZUB.jpg"));
  EXPECT_FALSE(IsValidAbsolutePath(L"C:\\Users\\ZUB?.jpg"));
  EXPECT_FALSE(IsValidAbsolutePath(L"C:\\Users/ZUB.jpg"));
  EXPECT_FALSE(IsValidAbsolutePath(L"C:\\\"ZUB\".jpg"));
}

// A missing path comes back unchanged rather than empty.
TEST_F(PlatformPathsTest, ShellDisplayNameOfAFileAndOfAMissingPath) {
  const std::wstring file = temp_.Put(L"Display Name.txt", "x");
  const std::wstring name = GetShellDisplayName(file);
  // The shell may hide known extensions.
  EXPECT_TRUE(name == L"Display Name.txt" || name == L"Display Name") << WideToUtf8(name);
  const std::wstring missing = temp_.Path() + L"missing.txt";
  EXPECT_EQ(GetShellDisplayName(missing), missing);
}

// The volume may not make short names, in which case the short form equals the long one and the
// test stops instead of proving nothing.
TEST_F(PlatformPathsTest, LongPathOfAShortPath) {
  const std::wstring folder = temp_.Path() + L"Long Folder Name Of Quellon";
  ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
  const std::wstring file = temp_.Put(L"Long Folder Name Of Quellon\\A Long File Name.txt", "x");
  wchar_t buffer[MAX_PATH + 1] = {};
  ASSERT_GT(::GetShortPathNameW(file.c_str(), buffer, MAX_PATH + 1), 0u);
  const std::wstring shortPath = buffer;
  ASSERT_NE(UpperCase(shortPath), UpperCase(file)) << "the system gave no short form";
  ASSERT_GT(::GetLongPathNameW(file.c_str(), buffer, MAX_PATH + 1), 0u);
  const std::wstring longPath = buffer;

  const std::wstring result = GetLongPath(shortPath);
  // The expected value is the system's long form of the same file, so only letter case may differ.
  EXPECT_EQ(UpperCase(result), UpperCase(longPath)) << WideToUtf8(shortPath);
  // The extension must survive the expansion.
  EXPECT_EQ(FileExtension(result), FileExtension(shortPath));
  // A path that is already long comes back as it is.
  EXPECT_EQ(UpperCase(GetLongPath(file)), UpperCase(longPath));
}

// Missing and empty paths give an empty string, not the input.
TEST_F(PlatformPathsTest, LongPathOfAMissingFileIsEmpty) {
  EXPECT_EQ(GetLongPath(temp_.Path() + L"missing file.txt"), L"");
  EXPECT_EQ(GetLongPath(L""), L"");
}

// The helper takes a bare file name, so only the name part of the executable is passed; its result
// must equal the low 32 bits of the size from the attribute data, and a missing or empty name
// gives -1.
TEST_F(PlatformPathsTest, ProgramFileSize) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ASSERT_TRUE(::GetFileAttributesExW(OwnExePath().c_str(), GetFileExInfoStandard, &data));
  const std::wstring exeName = FileNamePart(OwnExePath());
  EXPECT_GT(GetProgramFileSize(exeName), 0);
  EXPECT_EQ(GetProgramFileSize(exeName), static_cast<std::int32_t>(data.nFileSizeLow));
  EXPECT_EQ(GetProgramFileSize(L"no-such-file-of-quellon.bin"), -1);
  EXPECT_EQ(GetProgramFileSize(L""), -1);
}

TEST_F(PlatformPathsTest, DiskFreeBytesAreTheSameForALetterAndAnyPathOnIt) {
  // Other processes write to the same disk; three readings in a row agree
  // unless one of them lands in the middle of a write, so allow a few tries.
  bool agreed = false;
  // At most 20 rounds; the first round where all four readings agree ends the loop.
  for (int attempt = 0; attempt < 20 && !agreed; ++attempt) {
    const std::int64_t letter = GetDiskFreeBytes(L"C");
    const std::int64_t withColon = GetDiskFreeBytes(L"C:");
    const std::int64_t path = GetDiskFreeBytes(L"C:\\windows");
    const std::int64_t lower = GetDiskFreeBytes(L"c");
    ASSERT_GT(letter, 0);
    // The drive may be named by letter, letter with colon, any path on it, or a lower-case letter,
    // and all must read the same.
    agreed = letter == withColon && letter == path && letter == lower;
  }
  EXPECT_TRUE(agreed);
}

// Searches from Y down to E for a letter whose bit is clear in the drive bitmask; bit 0 is A, so Y
// is bit 24.
TEST_F(PlatformPathsTest, DiskFreeBytesFailures) {
  const DWORD drives = ::GetLogicalDrives();
  wchar_t unused = 0;
  for (wchar_t letter = L'Y'; letter > L'D' && !unused; --letter)
    if (!(drives & (1u << (letter - L'A')))) unused = letter;
  ASSERT_NE(unused, 0) << "every drive letter is in use";
  // An unmapped letter, a path on it, a path without drive part and an empty string all give -1.
  EXPECT_EQ(GetDiskFreeBytes(std::wstring(1, unused)), -1);
  EXPECT_EQ(GetDiskFreeBytes(std::wstring(1, unused) + L":\\x"), -1);
  EXPECT_EQ(GetDiskFreeBytes(L"windows"), -1) << "no drive part";
  EXPECT_EQ(GetDiskFreeBytes(L""), -1);
}

// The helper must give exactly what GetTempPathW gives, ending in a backslash and naming an
// existing directory.
TEST_F(PlatformPathsTest, TempDir) {
  wchar_t buffer[MAX_PATH + 1] = {};
  ASSERT_GT(::GetTempPathW(MAX_PATH + 1, buffer), 0u);
  const std::wstring temp = GetTempDir();
  EXPECT_EQ(temp, buffer);
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(temp.back(), L'\\');
  EXPECT_TRUE(IsDirectory(temp));
}

// GetModulePath upper-cases the whole path, for the null module and for a loaded DLL alike; a
// handle that is no loaded module gives an empty string.
TEST_F(PlatformPathsTest, ModulePathIsUpperCase) {
  const std::wstring own = GetModulePath(nullptr);
  EXPECT_EQ(own, UpperCase(OwnExePath()));
  EXPECT_TRUE(EndsWith(own, L"\\WIN_TESTS.EXE")) << WideToUtf8(own);
  EXPECT_TRUE(EndsWith(GetModulePath(::GetModuleHandleW(L"kernel32.dll")), L"\\KERNEL32.DLL"));
  EXPECT_EQ(GetModulePath(reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x10))), L"");
}

// The base name is the executable's name without folder or extension, in upper case.
TEST_F(PlatformPathsTest, ExeBaseName) { EXPECT_EQ(GetExeBaseName(), L"WIN_TESTS"); }

}  // namespace
}  // namespace quellon
