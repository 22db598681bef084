/*
 * Tests the settings object against a fake registry: reading each value from the user's settings
 * key and autostart from the Run key, keeping or defaulting values when the stored data is out of
 * range, mistyped or missing, writing values back with their types, the Run command line per
 * instance, and the one-line log text. The fixture builds each TZUBSettings from a SettingsEnv
 * that supplies the instance number, the executable path, a hibernation query and a recording log.
 * The fake registry can be reset between cases or made to fail opening or writing a key, and that
 * drives every error path below. Separate tests cover the command ordinals and identifiers and the
 * decimal count parser.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "fakes/fake_registry.h"
#include "fakes/recording_log.h"
#include "settings/command.h"
#include "settings/settings.h"
#include "util/text.h"

namespace quellon {
namespace {

using os::RegAccess;
using os::RootKey;
using test::FakeRegistry;

constexpr auto kShutdown = TZUBCommand::scmdShutdownComputer;
constexpr auto kHibernation = TZUBCommand::scmdHibernation;
constexpr auto kCloseProgram = TZUBCommand::scmdCloseProgram;
// The number an action is stored as.
constexpr uint32_t Stored(TZUBCommand c) { return static_cast<uint32_t>(c); }

// The single line SaveToLog writes for a fresh object of instance 1, with flags as Y or N and the
// action by its identifier; CloseApp, Screenshot, Time4, ProgressOnTaskbar and LastWarning are not
// part of this line.
const wchar_t kDefaultsLine[] =
    L"Settings (1): AutoStartup=N, AppWndState=0, MinimizeToTray=N, Alarm=0, ExactAppName=N, "
    L"MainEvent=scmdShutdownComputer, Force=Y, ShowClassNames=N, WatchInternalWindows=N, "
    L"SilenceDetectionCounter=10.";

class SettingsTest : public ::testing::Test {
 protected:
  // The hibernation query reads the fixture's flag through this, so a test must set the flag
  // before Make; the query is asked only once, during construction.
  SettingsTest() {
    env.instanceNumber = 1;
    env.exePath = L"C:\\Quellon\\ZUB.exe";
    env.hibernationQuery = [this] { return hibernation; };
    env.log = &log;
  }

  // Each call builds a new object from the current registry and env, so tests that change env or
  // the flag call Make again to see the effect.
  std::unique_ptr<TZUBSettings> Make() { return std::make_unique<TZUBSettings>(reg, env); }

  // Opens with full access and creation allowed, so calling this makes the key if it is absent;
  // tests that need a missing key, such as the first-start test, never call it before loading.
  std::unique_ptr<os::RegKey> Key(const std::wstring& path) {
    return std::move(reg.OpenKey(RootKey::CurrentUser, path, RegAccess::Full, true).value());
  }
  std::unique_ptr<os::RegKey> SettingsKey() { return Key(kSettingsKeyPath); }
  std::unique_ptr<os::RegKey> RunKey() { return Key(kRunKeyPath); }

  // A failing ASSERT here only leaves the helper, not the calling test, as gtest fatal assertions
  // do in subroutines.
  void StoreDword(const std::wstring& name, uint32_t v) {
    ASSERT_TRUE(SettingsKey()->WriteDword(name, v).ok());
  }
  void StoreString(const std::wstring& name, const std::wstring& v) {
    ASSERT_TRUE(SettingsKey()->WriteString(name, v).ok());
  }

  FakeRegistry reg;
  test::RecordingLog log;
  SettingsEnv env;
  // True by default, so IsHibernationPossible holds unless a test clears this before Make.
  bool hibernation = true;
};

// Ordinals 0 to 7 map, in this order, to the eight commands; 8 and -1 are rejected, and an
// out-of-range command gives no identifier text.
TEST(ZUBCommandTest, OrdinalsAndIdentifiers) {
  const wchar_t* names[] = {L"scmdShutdownComputer", L"scmdHibernation",   L"scmdCloseProgram",
                            L"scmdModemDisconnect",  L"scmdBlockWindowsUser", L"scmdTurnOffMonitor",
                            L"scmdSuspend",          L"scmdRestartComputer"};
  for (int i = 0; i < kZUBCommandCount; ++i) {
    TZUBCommand c{};
    ASSERT_TRUE(ZUBCommandFromOrdinal(i, c));
    EXPECT_EQ(static_cast<int>(c), i);
    EXPECT_STREQ(ZUBCommandIdent(c), names[i]);
  }
  TZUBCommand c = kShutdown;
  EXPECT_FALSE(ZUBCommandFromOrdinal(8, c));
  EXPECT_FALSE(ZUBCommandFromOrdinal(-1, c));
  EXPECT_STREQ(ZUBCommandIdent(static_cast<TZUBCommand>(8)), L"");
}

// With no settings key the load reports false, logs nothing and keeps every default; an Alarm of 0
// means SoundWarning is off.
TEST_F(SettingsTest, FirstStartKeepsTheDefaultsAndLogsThem) {
  auto s = Make();
  EXPECT_FALSE(s->LoadFromRegistry());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(s->AppWindowState(), 0);
  EXPECT_EQ(s->Alarm(), 0);
  EXPECT_FALSE(s->SoundWarning());
  EXPECT_FALSE(s->AutoStartup());
  EXPECT_EQ(s->CloseApp(), L"");
  EXPECT_FALSE(s->ExactProgramName());
  EXPECT_TRUE(s->Force());
  EXPECT_EQ(s->MainAction(), kShutdown);
  EXPECT_FALSE(s->MinimizeToTray());
  EXPECT_EQ(s->Screenshot(), L"");
  EXPECT_FALSE(s->ShowWindowsClasses());
  EXPECT_FALSE(s->WatchInternalWindows());
  EXPECT_EQ(s->SecToShutdown(), 10);
  EXPECT_TRUE(s->IsHibernationPossible());
  EXPECT_EQ(s->SilenceDetectionCounter(), 10u);
  EXPECT_TRUE(s->ProgressOnTaskbar());
  EXPECT_TRUE(s->LastWarning());
  EXPECT_FALSE(reg.KeyExists(RootKey::CurrentUser, kSettingsKeyPath)) << "loading creates nothing";
  s->SaveToLog();
  EXPECT_EQ(log.lines, std::vector<std::wstring>{kDefaultsLine});
}

// Loading does not ask the query again, and an object built without a query treats hibernation as
// impossible.
TEST_F(SettingsTest, HibernationIsAskedOnceAtConstruction) {
  int asked = 0;
  env.hibernationQuery = [&] { return ++asked, false; };
  auto s = Make();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(s->IsHibernationPossible());
  EXPECT_FALSE(s->LoadFromRegistry());
  EXPECT_EQ(asked, 1);
  env.hibernationQuery = nullptr;
  EXPECT_FALSE(Make()->IsHibernationPossible()) << "no query: not possible";
}

// CloseApp, Screenshot and the counter are stored as text, the rest as DWORDs; the Run value named
// QUELLON1 in capitals still counts as autostart for instance 1, as does Quellon1 further down.
TEST_F(SettingsTest, LoadReadsEveryValue) {
  StoreDword(L"AppWndState", 2);
  StoreDword(L"Alarm", 15);
  StoreString(L"CloseApp", L"WC>>Notepad");
  StoreDword(L"ExactProgramName", 1);
  StoreDword(L"Force", 0);
  StoreDword(L"MainAction", Stored(kCloseProgram));
  StoreDword(L"MinimizeToTray", 1);
  StoreString(L"Screenshot", L"C:\\shot.jpg");
  StoreDword(L"ShowClassNames", 1);
  StoreDword(L"WatchInternalWindows", 1);
  StoreDword(L"Time4", 128);
  StoreString(L"SilenceDetectionCounter", L"25");
  StoreDword(L"ProgressOnTaskbar", 0);
  StoreDword(L"LastWarning", 0);
  ASSERT_TRUE(RunKey()->WriteString(L"QUELLON1", L"x").ok());

  auto s = Make();
  ASSERT_TRUE(s->LoadFromRegistry());
  EXPECT_EQ(s->AppWindowState(), 2);
  EXPECT_EQ(s->Alarm(), 15);
  EXPECT_TRUE(s->SoundWarning());
  EXPECT_EQ(s->CloseApp(), L"WC>>Notepad");
  EXPECT_TRUE(s->ExactProgramName());
  EXPECT_FALSE(s->Force());
  EXPECT_EQ(s->MainAction(), kCloseProgram);
  EXPECT_TRUE(s->MinimizeToTray());
  EXPECT_EQ(s->Screenshot(), L"C:\\shot.jpg");
  EXPECT_TRUE(s->ShowWindowsClasses());
  EXPECT_TRUE(s->WatchInternalWindows());
  EXPECT_EQ(s->SecToShutdown(), 128);
  EXPECT_EQ(s->SilenceDetectionCounter(), 25u);
  EXPECT_FALSE(s->ProgressOnTaskbar());
  EXPECT_FALSE(s->LastWarning());
  EXPECT_TRUE(s->AutoStartup());
  EXPECT_TRUE(log.lines.empty());
}

// Out of range, mistyped or missing: the value before the load stays.
TEST_F(SettingsTest, LoadKeepsTheCurrentValueForUnusableData) {
  // Each case stores one DWORD and reads it through its own getter: Alarm is kept only for 2 to
  // 60, AppWndState for 0 to 2, Time4 for 0 to 128, MainAction below kZUBCommandCount, and the
  // flags only for 0 or 1; anything else leaves the default.
  struct Case {
    const wchar_t* name;
    uint32_t stored;
    int expected;
    std::function<int(const TZUBSettings&)> get;
  } cases[] = {
      {L"Alarm", 0, 0, [](auto& s) { return s.Alarm(); }},
      {L"Alarm", 1, 0, [](auto& s) { return s.Alarm(); }},
      {L"Alarm", 61, 0, [](auto& s) { return s.Alarm(); }},
      {L"Alarm", 2, 2, [](auto& s) { return s.Alarm(); }},
      {L"Alarm", 60, 60, [](auto& s) { return s.Alarm(); }},
      {L"AppWndState", 3, 0, [](auto& s) { return s.AppWindowState(); }},
      {L"AppWndState", 0xFFFFFFFF, 0, [](auto& s) { return s.AppWindowState(); }},
      {L"Time4", 129, 10, [](auto& s) { return s.SecToShutdown(); }},
      {L"Time4", 0, 0, [](auto& s) { return s.SecToShutdown(); }},
      {L"MainAction", kZUBCommandCount, 0, [](auto& s) { return int(s.StoredMainAction()); }},
      {L"MainAction", Stored(TZUBCommand::scmdRestartComputer), Stored(TZUBCommand::scmdRestartComputer),
       [](auto& s) { return int(s.StoredMainAction()); }},
      {L"Force", 2, 1, [](auto& s) { return int(s.Force()); }},
      {L"Force", 0, 0, [](auto& s) { return int(s.Force()); }},
      {L"ProgressOnTaskbar", 5, 1, [](auto& s) { return int(s.ProgressOnTaskbar()); }},
      {L"MinimizeToTray", 2, 0, [](auto& s) { return int(s.MinimizeToTray()); }},
      {L"LastWarning", 2, 1, [](auto& s) { return int(s.LastWarning()); }},
      {L"LastWarning", 0xFFFFFFFF, 1, [](auto& s) { return int(s.LastWarning()); }},
      {L"LastWarning", 0, 0, [](auto& s) { return int(s.LastWarning()); }},
      // A DWORD counter is not text: ignored, and no error.
      {L"SilenceDetectionCounter", 99, 10, [](auto& s) { return int(s.SilenceDetectionCounter()); }},
  };
  // The registry is reset per case, so only the one value exists; the load still returns true
  // because the key is there.
  for (const auto& c : cases) {
    reg.Reset();
    StoreDword(c.name, c.stored);
    auto s = Make();
    EXPECT_TRUE(s->LoadFromRegistry());
    EXPECT_EQ(c.get(*s), c.expected) << WideToUtf8(c.name) << " = " << c.stored;
  }
  // Texts where numbers belong, and a number where text belongs.
  reg.Reset();
  // Every value here has the wrong type, and none of them is reported in the log.
  StoreString(L"Force", L"0");
  StoreString(L"Alarm", L"30");
  StoreDword(L"CloseApp", 1);
  StoreDword(L"Screenshot", 1);
  StoreString(L"LastWarning", L"0");
  auto s = Make();
  // The two setters show the two rules: a mistyped CloseApp keeps the value set before the load,
  // while a mistyped LastWarning is set back to its default.
  s->SetCloseApp(L"before");
  s->SetLastWarning(false);
  EXPECT_TRUE(s->LoadFromRegistry());
  EXPECT_TRUE(s->LastWarning()) << "a mistyped LastWarning reads as its default";
  EXPECT_TRUE(s->Force());
  EXPECT_EQ(s->Alarm(), 0);
  EXPECT_EQ(s->CloseApp(), L"before");
  EXPECT_EQ(s->Screenshot(), L"");
  EXPECT_TRUE(log.lines.empty());
}

// Without system support the effective action reads as suspend, while StoredMainAction, the log
// line and the saved value all keep hibernation.
TEST_F(SettingsTest, HibernationWithoutSystemSupportReadsAsSuspend) {
  StoreDword(L"MainAction", Stored(kHibernation));
  hibernation = false;
  auto s = Make();
  ASSERT_TRUE(s->LoadFromRegistry());
  EXPECT_EQ(s->MainAction(), TZUBCommand::scmdSuspend);
  EXPECT_EQ(s->StoredMainAction(), kHibernation);
  s->SaveToLog();
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find(L"MainEvent=scmdHibernation,"), std::wstring::npos) << WideToUtf8(log.lines[0]);
  // Saving keeps what the user chose.
  ASSERT_TRUE(s->SaveToRegistry(1));
  EXPECT_EQ(SettingsKey()->ReadDword(L"MainAction").value(), Stored(kHibernation));

  hibernation = true;
  auto h = Make();
  ASSERT_TRUE(h->LoadFromRegistry());
  EXPECT_EQ(h->MainAction(), kHibernation);
  // Clearing the flag after loading switches the effective action at once, without a new load.
  h->SetIsHibernationPossible(false);  // after a failed hibernation
  EXPECT_EQ(h->MainAction(), TZUBCommand::scmdSuspend);
}

// With the close action chosen, an empty, missing, "?" or "WC>>" CloseApp turns the effective
// action into shutdown; any other text, including "wc>", keeps the close action.
TEST_F(SettingsTest, CloseActionWithoutApplicationBecomesShutdown) {
  struct Case {
    const wchar_t* closeApp;  // nullptr: missing
    TZUBCommand expected;
  } cases[] = {
      {L"", kShutdown},        {L"?", kShutdown},          {L"WC>>", kShutdown},
      {nullptr, kShutdown},    {L"WC>>Notepad", kCloseProgram},
      {L"Untitled - Notepad", kCloseProgram}, {L"wc>", kCloseProgram},
  };
  for (const auto& c : cases) {
    reg.Reset();
    StoreDword(L"MainAction", Stored(kCloseProgram));
    if (c.closeApp) StoreString(L"CloseApp", c.closeApp);
    auto s = Make();
    EXPECT_TRUE(s->LoadFromRegistry());
    EXPECT_EQ(s->MainAction(), c.expected) << (c.closeApp ? WideToUtf8(c.closeApp) : "missing");
  }
}

// A counter text that is no number ends the load with false: values read before it stay read,
// later ones and the Run key are not read, yet the close-without-application check still runs.
TEST_F(SettingsTest, CounterTextThatIsNoNumberStopsTheLoad) {
  StoreDword(L"MainAction", Stored(kCloseProgram));  // with no CloseApp
  StoreString(L"SilenceDetectionCounter", L"x9");
  StoreDword(L"ProgressOnTaskbar", 0);
  StoreDword(L"Alarm", 20);
  ASSERT_TRUE(RunKey()->WriteString(L"Quellon1", L"x").ok());
  auto s = Make();
  s->SetAutoStartup(false);
  EXPECT_FALSE(s->LoadFromRegistry());
  EXPECT_EQ(s->Alarm(), 20) << "read before the counter";
  EXPECT_TRUE(s->ProgressOnTaskbar()) << "after the counter: not read";
  EXPECT_FALSE(s->AutoStartup()) << "the Run key is not read";
  EXPECT_EQ(s->SilenceDetectionCounter(), 10u);
  EXPECT_EQ(s->MainAction(), kShutdown) << "the close check still runs";
  EXPECT_EQ(log.lines,
            std::vector<std::wstring>{L"Error LoadFromRegistry - 'x9' is not a valid integer value"});

  // A stored text of any length is quoted shortened.
  log.lines.clear();
  // A 70,000-character text is quoted in the log as its first 47 characters followed by three
  // dots.
  StoreString(L"SilenceDetectionCounter", std::wstring(70000, L'x'));
  EXPECT_FALSE(Make()->LoadFromRegistry());
  EXPECT_EQ(log.lines, std::vector<std::wstring>{L"Error LoadFromRegistry - '" + std::wstring(47, L'x') +
                                                 L"...' is not a valid integer value"});

  // Without a logger the load still fails the same way, only nothing is written.
  env.log = nullptr;
  EXPECT_FALSE(Make()->LoadFromRegistry()) << "no logger: nothing to tell";
}

// Leading spaces and a plus sign are accepted, but a trailing space, a sign alone, a minus or
// anything past 4294967295 is not.
TEST(ParseCountTest, DecimalCounts) {
  struct Case {
    const wchar_t* text;
    bool ok;
    uint32_t value;
  } cases[] = {
      {L"0", true, 0},           {L"25", true, 25},        {L" +7", true, 7},
      {L"4294967295", true, 0xFFFFFFFFu},                  {L"4294967296", false, 0},
      {L"-1", false, 0},         {L"", false, 0},          {L"x9", false, 0},
      {L"9x", false, 0},         {L"1 ", false, 0},        {L"+", false, 0},
  };
  for (const auto& c : cases) {
    // The sentinel shows whether a failed parse wrote to the output; it must stay 12345.
    uint32_t v = 12345;
    EXPECT_EQ(ParseCount(c.text, v), c.ok) << WideToUtf8(c.text);
    EXPECT_EQ(v, c.ok ? c.value : 12345u) << "unchanged on failure";
  }
}

// When the settings key cannot be opened, nothing is read and the close check does not run, unlike
// a failed counter, and nothing is logged.
TEST_F(SettingsTest, UnopenableSettingsKeyChangesNothing) {
  StoreDword(L"Alarm", 20);
  reg.FailOn(RootKey::CurrentUser, kSettingsKeyPath, FakeRegistry::Op::Open);
  auto s = Make();
  s->SetMainAction(kCloseProgram);  // with no CloseApp
  s->SetAutoStartup(true);
  EXPECT_FALSE(s->LoadFromRegistry());
  EXPECT_EQ(s->Alarm(), 0);
  EXPECT_EQ(s->MainAction(), kCloseProgram) << "the close check does not run";
  EXPECT_TRUE(s->AutoStartup());
  EXPECT_TRUE(log.lines.empty());
}

// A Run key that cannot be opened only clears autostart; the load still succeeds and the other
// values are read.
TEST_F(SettingsTest, UnopenableRunKeyOnLoadMeansNoAutostart) {
  StoreDword(L"Alarm", 20);
  reg.FailOn(RootKey::CurrentUser, kRunKeyPath, FakeRegistry::Op::Open);
  auto s = Make();
  s->SetAutoStartup(true);
  EXPECT_TRUE(s->LoadFromRegistry());
  EXPECT_FALSE(s->AutoStartup());
  EXPECT_EQ(s->Alarm(), 20);
}

// Every setter is given a non-default value so that each write can be told apart from the default.
TEST_F(SettingsTest, SaveWritesEveryValueWithItsType) {
  auto s = Make();
  s->SetAppWindowState(1);
  s->SetAlarm(5);
  s->SetCloseApp(L"WC>>Notepad");
  s->SetExactProgramName(true);
  s->SetForce(false);
  s->SetMainAction(TZUBCommand::scmdRestartComputer);
  s->SetMinimizeToTray(true);
  s->SetScreenshot(L"D:\\a b\\shot.bmp");
  s->SetShowWindowsClasses(true);
  s->SetWatchInternalWindows(true);
  s->SetSecToShutdown(77);
  // The counter is written as decimal text, so a value above the signed 32-bit range keeps all its
  // digits.
  s->SetSilenceDetectionCounter(4000000000u);
  s->SetLastWarning(false);
  ASSERT_TRUE(s->SaveToRegistry(1));

  auto key = SettingsKey();
  struct Case {
    const wchar_t* name;
    uint32_t dword;
  } dwords[] = {{L"AppWndState", 1},    {L"Alarm", 5},          {L"ExactProgramName", 1},
                {L"Force", 0},          {L"MainAction", Stored(TZUBCommand::scmdRestartComputer)},     {L"MinimizeToTray", 1},
                {L"ShowClassNames", 1}, {L"WatchInternalWindows", 1}, {L"Time4", 77},
                {L"ProgressOnTaskbar", 1}, {L"LastWarning", 0}};
  for (const auto& c : dwords) {
    auto v = key->ReadDword(c.name);
    ASSERT_TRUE(v.ok()) << WideToUtf8(c.name) << ": " << WideToUtf8(v.error().message);
    EXPECT_EQ(v.value(), c.dword) << WideToUtf8(c.name);
  }
  EXPECT_EQ(key->ReadString(L"CloseApp").value(), L"WC>>Notepad");
  EXPECT_EQ(key->ReadString(L"Screenshot").value(), L"D:\\a b\\shot.bmp");
  EXPECT_EQ(key->ReadString(L"SilenceDetectionCounter").value(), L"4000000000");
  // Eleven DWORDs plus three texts make the 14 values; autostart lives only in the Run key.
  EXPECT_EQ(key->ValueNames().value().size(), 14u) << "nothing else";
  EXPECT_TRUE(log.lines.empty());

  // And back.
  auto loaded = Make();
  ASSERT_TRUE(loaded->LoadFromRegistry());
  // Comparing the log lines covers the items they show; the items the line leaves out are checked
  // one by one after it.
  EXPECT_EQ(loaded->LogLine(), s->LogLine());
  EXPECT_EQ(loaded->SecToShutdown(), 77);
  EXPECT_EQ(loaded->Screenshot(), L"D:\\a b\\shot.bmp");
  EXPECT_EQ(loaded->CloseApp(), L"WC>>Notepad");
  EXPECT_FALSE(loaded->LastWarning());
}

// The value kept for an out-of-range Time4, the default 10, replaces the stored 129 when saving.
TEST_F(SettingsTest, SaveWritesBackTheValueKeptForAnOutOfRangeOne) {
  StoreDword(L"Time4", 129);
  auto s = Make();
  ASSERT_TRUE(s->LoadFromRegistry());
  ASSERT_TRUE(s->SaveToRegistry(1));
  EXPECT_EQ(SettingsKey()->ReadDword(L"Time4").value(), 10u);
}

// For instance 2 the save removes CloseProgram-Name and the instance's own "AutoStartup i2", but
// leaves instance 1's value.
TEST_F(SettingsTest, SaveDeletesTheValuesOfEarlierVersions) {
  env.instanceNumber = 2;
  auto s = Make();
  ASSERT_TRUE(s->SaveToRegistry(1)) << "also when they are not there";
  StoreString(L"CloseProgram-Name", L"old");
  StoreDword(L"AutoStartup i2", 1);
  StoreDword(L"AutoStartup i1", 1);
  ASSERT_TRUE(s->SaveToRegistry(1));
  auto key = SettingsKey();
  EXPECT_FALSE(key->ValueExists(L"CloseProgram-Name"));
  EXPECT_FALSE(key->ValueExists(L"AutoStartup i2"));
  EXPECT_TRUE(key->ValueExists(L"AutoStartup i1")) << "another instance's";
}

// The Run value is named "Quellon" plus the instance number; the path is quoted when it contains a
// space, instances other than 0 and 1 add "instance" with two digits, and the mode comes last, for
// example "instance02 3".
TEST_F(SettingsTest, AutostartCommandLine) {
  struct Case {
    int instance;
    const wchar_t* exe;
    int mode;
    const wchar_t* name;
    const wchar_t* line;
  } cases[] = {
      {1, L"C:\\Quellon\\ZUB.exe", 3, L"Quellon1", L"C:\\Quellon\\ZUB.exe 3"},
      {1, L"C:\\Program Files\\Quellon\\ZUB.exe", 4, L"Quellon1",
       L"\"C:\\Program Files\\Quellon\\ZUB.exe\" 4"},
      {2, L"C:\\Quellon\\ZUB.exe", 3, L"Quellon2", L"C:\\Quellon\\ZUB.exe instance02 3"},
      {12, L"C:\\My Tools\\ZUB.exe", 5, L"Quellon12", L"\"C:\\My Tools\\ZUB.exe\" instance12 5"},
      {0, L"C:\\Quellon\\ZUB.exe", 1, L"Quellon0", L"C:\\Quellon\\ZUB.exe 1"},
  };
  for (const auto& c : cases) {
    reg.Reset();
    env.instanceNumber = c.instance;
    env.exePath = c.exe;
    auto s = Make();
    s->SetAutoStartup(true);
    ASSERT_TRUE(s->SaveToRegistry(c.mode));
    auto run = RunKey();
    // Exactly one Run value remains after each save, because the registry is reset for every case.
    EXPECT_EQ(run->ValueNames().value(), std::vector<std::wstring>{c.name});
    auto line = run->ReadString(c.name);
    ASSERT_TRUE(line.ok());
    EXPECT_EQ(line.value(), c.line);
    auto loaded = Make();
    ASSERT_TRUE(loaded->LoadFromRegistry());
    EXPECT_TRUE(loaded->AutoStartup());
  }
}

// Switching autostart off removes both the "Quellon2" and "Quellon 2" names of this instance and
// leaves the other instances' values.
TEST_F(SettingsTest, AutostartOffDeletesBothFormsOfThisInstanceOnly) {
  env.instanceNumber = 2;
  auto run = RunKey();
  for (const wchar_t* n : {L"Quellon1", L"Quellon 1", L"Quellon2", L"Quellon 2", L"Quellon3"})
    ASSERT_TRUE(run->WriteString(n, L"x").ok());
  auto s = Make();
  s->SetAutoStartup(false);
  ASSERT_TRUE(s->SaveToRegistry(3));
  std::vector<std::wstring> left = run->ValueNames().value();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::wstring>{L"Quellon 1", L"Quellon1", L"Quellon3"}));
  ASSERT_TRUE(s->SaveToRegistry(3)) << "nothing left to delete is no error";
}

// A settings key that cannot be opened for writing makes the save fail before the Run key is
// created, with no log line.
TEST_F(SettingsTest, UnopenableSettingsKeyOnSaveFailsSilently) {
  reg.FailOn(RootKey::CurrentUser, kSettingsKeyPath, FakeRegistry::Op::OpenFull);
  auto s = Make();
  s->SetAutoStartup(true);
  EXPECT_FALSE(s->SaveToRegistry(1));
  EXPECT_TRUE(log.lines.empty());
  EXPECT_FALSE(reg.KeyExists(RootKey::CurrentUser, kRunKeyPath)) << "the Run key is not touched";
}

// A Run key that cannot be opened still lets the settings be written and the save succeed, but
// clears autostart and logs the key's path.
TEST_F(SettingsTest, UnopenableRunKeyOnSaveIsLoggedAndClearsAutostart) {
  reg.FailOn(RootKey::CurrentUser, kRunKeyPath, FakeRegistry::Op::OpenFull);
  auto s = Make();
  s->SetAutoStartup(true);
  EXPECT_TRUE(s->SaveToRegistry(1));
  EXPECT_FALSE(s->AutoStartup());
  EXPECT_EQ(log.lines, std::vector<std::wstring>{
                           L"Error - Can't write to registy: "
                           L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run"});
  EXPECT_TRUE(SettingsKey()->ValueExists(L"ProgressOnTaskbar")) << "the settings were written";
}

// A refused write stops the save at once: one log line with the system message, and the Run key is
// never created.
TEST_F(SettingsTest, WriteFailureEndsTheSaveWithALogLine) {
  SettingsKey();  // exists, but refuses writes
  reg.FailOn(RootKey::CurrentUser, kSettingsKeyPath, FakeRegistry::Op::Write);
  auto s = Make();
  s->SetAutoStartup(true);
  EXPECT_FALSE(s->SaveToRegistry(1));
  EXPECT_EQ(log.lines, std::vector<std::wstring>{L"Error SaveToRegistry - RegSetValueExW failed: "
                                                 L"Access is denied."});
  EXPECT_FALSE(reg.KeyExists(RootKey::CurrentUser, kRunKeyPath));

  // A Run value that cannot be written or deleted is an error too.
  for (bool autostart : {true, false}) {
    reg.Reset();
    log.lines.clear();
    ASSERT_TRUE(RunKey()->WriteString(L"Quellon1", L"x").ok());
    reg.FailOn(RootKey::CurrentUser, kRunKeyPath, FakeRegistry::Op::Write);
    auto r = Make();
    r->SetAutoStartup(autostart);
    EXPECT_FALSE(r->SaveToRegistry(1));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind(L"Error SaveToRegistry - ", 0), 0u);
  }

  // Without a logger a failing save still returns false.
  env.log = nullptr;
  reg.FailOn(RootKey::CurrentUser, kSettingsKeyPath, FakeRegistry::Op::Write);
  EXPECT_FALSE(Make()->SaveToRegistry(1));
}

// Instance 3 shows that the number in brackets is the instance, and each flag and number appears
// in the fixed order of the defaults line.
TEST_F(SettingsTest, LogLineShowsEveryItem) {
  env.instanceNumber = 3;
  auto s = Make();
  s->SetAutoStartup(true);
  s->SetAppWindowState(2);
  s->SetMinimizeToTray(true);
  s->SetAlarm(9);
  s->SetExactProgramName(true);
  s->SetMainAction(TZUBCommand::scmdTurnOffMonitor);
  s->SetForce(false);
  s->SetShowWindowsClasses(true);
  s->SetWatchInternalWindows(true);
  s->SetSilenceDetectionCounter(42);
  EXPECT_EQ(s->LogLine(),
            L"Settings (3): AutoStartup=Y, AppWndState=2, MinimizeToTray=Y, Alarm=9, "
            L"ExactAppName=Y, MainEvent=scmdTurnOffMonitor, Force=N, ShowClassNames=Y, "
            L"WatchInternalWindows=Y, SilenceDetectionCounter=42.");
  env.log = nullptr;
  Make()->SaveToLog();  // no logger: nothing happens
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace quellon
