/*
 * Tests the special-program records in the registry. The rows are written under kSpecProgramsKey
 * as window class to display name, with each caption or class to watch in its TrueWindows subkey,
 * and then loaded back into upper-cased TSpecPrg entries. The tests also cover the codes that
 * damaged records raise and the fatal box that MissingInstallInfo shows. Every test runs on a fake
 * registry, and TearDown clears the closing state that MissingInstallInfo leaves behind, so it
 * cannot leak into the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "fakes/fake_app_shell.h"
#include "fakes/fake_registry.h"
#include "fakes/recording_log.h"
#include "install/error_box.h"
#include "install/special_programs.h"
#include "util/text.h"

namespace quellon {
namespace {

using os::RegAccess;
using os::RootKey;

class SpecialProgramsTest : public ::testing::Test {
 protected:
  // Without this reset, a later call to MissingInstallInfo would find the program already closing
  // and halt instead of showing its box.
  void TearDown() override { ResetProgramClosingForTest(); }

  // The last argument lets the key be created when it is missing. A failed ASSERT here only
  // returns from this helper, so the test itself carries on.
  void Write(const std::wstring& path, const std::wstring& name, const std::wstring& value) {
    auto key = registry.OpenKey(RootKey::LocalMachine, path, RegAccess::Full, true);
    ASSERT_TRUE(key.ok());
    ASSERT_TRUE(key.value()->WriteString(name, value).ok());
  }
  // A successful load gives 0. Otherwise the code carried by the MissingInstallInfoError is
  // returned, so each kind of damage can be compared as a number.
  int LoadCode() {
    try {
      LoadSpecialPrograms(registry);
      return 0;
    } catch (const MissingInstallInfoError& e) {
      return e.code;
    }
  }

  test::FakeRegistry registry;
  const std::wstring tw = std::wstring(kSpecProgramsKey) + L"\\TrueWindows";
};

// The values of a key as stored: name -> REG_SZ text ("<type n>" otherwise).
std::map<std::wstring, std::wstring> StoredStrings(os::Registry& registry, const std::wstring& path) {
  std::map<std::wstring, std::wstring> out;
  auto key = registry.OpenKey(RootKey::LocalMachine, path, RegAccess::Read, false);
  // A failure is returned as one marker entry, so a map comparison prints the registry's message
  // rather than an empty map.
  if (!key) return {{L"<no key>", key.error().message}};
  auto names = key.value()->ValueNames();
  if (!names) return {{L"<no names>", names.error().message}};
  for (const auto& name : names.value()) {
    auto raw = key.value()->ReadRaw(name);
    if (!raw) continue;
    auto value = os::RegValue::FromRaw(raw.value());
    // A value that is not REG_SZ shows as its type number, so a wrongly typed value fails the
    // comparison visibly.
    out[name] = raw.value().type == os::kRegSz ? value.text : L"<type " + std::to_wstring(raw.value().type) + L">";
  }
  return out;
}

TEST_F(SpecialProgramsTest, TheInstallersMachineRecordsAreTheBuiltInRowsAndLoadBack) {
  ASSERT_TRUE(WriteSpecPrograms(registry).ok());

  using Values = std::map<std::wstring, std::wstring>;
  EXPECT_EQ(StoredStrings(registry, kSpecProgramsKey), (Values{
                                                           {L"IVCAP", L"PixelView Station TV"},
                                                           {L"PIXELFMCLASS", L"PixelView Station FM"},
                                                           {L"PIXELTVCLASS", L"PixelView Station TV"},
                                                           {L"PV878FMCLASS", L"PixelView FM Radio"},
                                                           {L"PV878TVCLASS", L"PixelView TV Application"},
                                                       }));
  // Only the captions: the classes to watch are empty and not written.
  EXPECT_EQ(StoredStrings(registry, tw), (Values{
                                             {L"IVCAP", L"ActiveMovie Window"},
                                             {L"PIXELFMCLASS", L"ActiveMovie Window"},
                                             {L"PIXELTVCLASS", L"ActiveMovie Window"},
                                             {L"PV878FMCLASS", L"ActiveMovie Window"},
                                             {L"PV878TVCLASS", L"ActiveMovie Window"},
                                         }));

  // Rows are matched on szukana_klasa equal to the stored class. This works because the built-in
  // classes are already upper case, while the display name is kept as written and the caption to
  // watch is upper-cased.
  std::vector<TSpecPrg> table = LoadSpecialPrograms(registry);
  ASSERT_EQ(table.size(), BuiltInSpecialPrograms().size());
  for (const SpecProgramRecord& row : BuiltInSpecialPrograms()) {
    SCOPED_TRACE(WideToUtf8(row.windowClass));
    auto it = std::find_if(table.begin(), table.end(),
                           [&](const TSpecPrg& p) { return p.szukana_klasa == row.windowClass; });
    ASSERT_NE(it, table.end());
    EXPECT_EQ(it->widoczna_nazwa, row.displayName);  // kept as stored
    EXPECT_EQ(it->mon_prg, UpperCase(row.captionToWatch));
    EXPECT_EQ(it->mon_class, L"");
    EXPECT_TRUE(it->naglowki.empty());
  }
}

TEST_F(SpecialProgramsTest, ARowsClassToWatchIsWrittenBesideItsCaption) {
  const std::vector<SpecProgramRecord> rows = {
      {L"Player", L"My Player", L"", L"innerClass"},
      {L"Both", L"Both Kinds", L"Video", L"frameClass"},
  };
  ASSERT_TRUE(WriteSpecPrograms(registry, rows).ok());
  using Values = std::map<std::wstring, std::wstring>;
  // A row's class to watch goes in a value named after the window class plus "(class)". An empty
  // caption writes no value, so Player has only its class value.
  EXPECT_EQ(StoredStrings(registry, tw), (Values{
                                             {L"Both", L"Video"},
                                             {L"Both(class)", L"frameClass"},
                                             {L"Player(class)", L"innerClass"},
                                         }));
  std::vector<TSpecPrg> table = LoadSpecialPrograms(registry);
  ASSERT_EQ(table.size(), 2u);
  for (const auto& row : table) {
    // The load upper-cases every text, so "Player" is found as "PLAYER".
    if (row.szukana_klasa == L"PLAYER") {
      EXPECT_EQ(row.mon_prg, L"");
      EXPECT_EQ(row.mon_class, L"INNERCLASS");
    } else {
      EXPECT_EQ(row.szukana_klasa, L"BOTH");
      EXPECT_EQ(row.mon_prg, L"VIDEO");
      EXPECT_EQ(row.mon_class, L"FRAMECLASS");
    }
  }
}

TEST_F(SpecialProgramsTest, ClassesAndWatchTextsAreUpperCased) {
  Write(kSpecProgramsKey, L"MyClass", L"My Player");
  Write(tw, L"MyClass(class)", L"innerClass");
  std::vector<TSpecPrg> table = LoadSpecialPrograms(registry);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].szukana_klasa, L"MYCLASS");
  EXPECT_EQ(table[0].mon_class, L"INNERCLASS");
  EXPECT_EQ(table[0].mon_prg, L"");
}

// Code 2 comes from a class whose display name is empty. The key tree is deleted before the next
// step so that record cannot raise 2 again. Code 3 needs a TrueWindows key that exists yet holds
// no value for CLS.
TEST_F(SpecialProgramsTest, DamagedRecordsGiveTheirCodes) {
  EXPECT_EQ(LoadCode(), 1);  // no key at all

  Write(kSpecProgramsKey, L"EMPTYCLASS", L"");
  EXPECT_EQ(LoadCode(), 2);

  ASSERT_TRUE(registry.DeleteKeyTree(RootKey::LocalMachine, kSpecProgramsKey).ok());
  Write(kSpecProgramsKey, L"CLS", L"Shown");
  Write(tw, L"OTHER", L"x");
  EXPECT_EQ(LoadCode(), 3);  // neither a caption nor a class for CLS
}

// Unlike code 3, here there is no TrueWindows key at all, and the upper-cased display name becomes
// the caption to watch.
TEST_F(SpecialProgramsTest, WithoutTrueWindowsTheDisplayNameIsWatched) {
  Write(kSpecProgramsKey, L"CLS", L"Shown Name");
  std::vector<TSpecPrg> table = LoadSpecialPrograms(registry);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].mon_prg, L"SHOWN NAME");
}

// The first call shows the box once, asks for termination once, logs one line and throws
// SilentAbort. A second call, made while already closing and with no log, halts instead.
TEST_F(SpecialProgramsTest, MissingInstallInfoShowsTheFatalBoxAndLogs) {
  test::FakeAppShell shell;
  test::RecordingLog log;
  EXPECT_THROW(MissingInstallInfo(3, shell, &log), SilentAbort);
  ASSERT_EQ(shell.boxes.size(), 1u);
  EXPECT_EQ(shell.boxes[0].text,
            L"Quellon is not installed or previous installation has been damaged.\r\n"
            L"You need to reinstall the program!");
  EXPECT_EQ(shell.terminateRequests, 1);
  EXPECT_EQ(log.lines, std::vector<std::wstring>{L"Error 3 - Missed installation info"});
  EXPECT_THROW(MissingInstallInfo(1, shell, nullptr), test::HaltCalled);  // already closing
}

}  // namespace
}  // namespace quellon
