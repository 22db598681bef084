// The main window's application, idle and silence watches on the headless
// backend: the running-applications list and its colours, the hook
// library's reports, the polled target, the input and the sound meter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/field_colors.h"
#include "apps/hook_library.h"
#include "main_window_fixture.h"
#include "ui/headless/headless_user.h"
#include "util/text.h"

namespace quellon::app {
namespace {

using Avail = test::FakeSoundOutput::Availability;

class AppWatchTest : public ::testing::Test, public test::MainWindowFixture {
 protected:
  void SetUp() override {
    Returning();
    windows.Add(L"Notepad - notes.txt", L"Notepad", 200);
    windows.Add(L"Calculator", L"CalcFrame", 300);
  }
  // The hook library reports a window being destroyed, and the posted
  // follow-up runs.
  void Destroyed(os::WindowHandle w) {
    form->Post(sh::kShMsgWindowDestroyed, w);
    backend.ProcessMessages();
    windows.Destroy(w);
  }
  void Input(unsigned message) {
    form->Post(sh::kShMsgGetMessage, message);
    backend.ProcessMessages();
  }
  void WatchApp(const std::wstring& text) {
    form->cbMonitoredApp->Click();
    form->cbxMonitoredApp->SetText(text);
    form->btnStartClick(form->btnStart);
  }
  bool Waiting() const { return form->tabctrlMain->ActivePage() == form->PrgPage; }
};

TEST_F(AppWatchTest, SelectingTheTriggerListsTheRunningApplicationsSorted) {
  Create();
  windows.Add(L"notepad - NOTES.TXT", L"Notepad", 201);  // the same caption, case aside
  form->cbMonitoredApp->Click();
  EXPECT_EQ(form->cbxMonitoredApp->Items(),
            (std::vector<std::wstring>{L"Calculator", L"Notepad - notes.txt"}));
  EXPECT_GT(form->cbxMonitoredApp->DropDownWidth(), 8);
  // Refresh (F5) keeps what the user typed and sees a new window.
  form->cbxMonitoredApp->SetText(L"typed");
  windows.Add(L"Browser", L"BrowserFrame", 400);
  form->btnMonitoredAppRefresh->Click();
  EXPECT_EQ(form->cbxMonitoredApp->Items().size(), 3u);
  EXPECT_EQ(form->cbxMonitoredApp->Text(), L"typed");
  form->Show();
  ui::HeadlessUser user(backend);
  windows.Add(L"Editor", L"EditorFrame", 450);
  EXPECT_TRUE(user.PressKey(*form, ui::keys::kF5));
  EXPECT_EQ(form->cbxMonitoredApp->Items().size(), 4u);
  // With another trigger Refresh does nothing.
  form->cbPeriodOfTime->Click();
  windows.Add(L"Later", L"LaterFrame", 500);
  form->actMonitoredAppRefresh->Execute();
  EXPECT_FALSE(user.PressKey(*form, ui::keys::kF5));
  EXPECT_EQ(form->cbxMonitoredApp->Items().size(), 4u);
}

TEST_F(AppWatchTest, ClassItemsFollowTheirFirstCaptionUnsorted) {
  Create();
  form->ClassNamesVisibleChanged(true);
  EXPECT_EQ(form->cbxMonitoredApp->Items(),
            (std::vector<std::wstring>{L"Notepad - notes.txt", L"WC>>Notepad", L"Calculator", L"WC>>CalcFrame"}));
  EXPECT_FALSE(form->cbxMonitoredApp->Sorted());
}

TEST_F(AppWatchTest, TheApplicationTextIsColouredAndGatesBegin) {
  Create();
  struct Case {
    const wchar_t* text;
    ui::Color color;
    bool begin;
  };
  const Case cases[] = {
      {L"Notepad", 0xFF000005u, true},  // the window colour
      {L"?", 0xE0E0FFu, false},         // light red
      {L"   ", 0xE0E0FFu, false},
      {L"", 0xE0FFE0u, false},          // light green
  };
  form->cbMonitoredApp->Click();
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.text));
    form->cbxMonitoredApp->SetText(L"x");
    form->cbxMonitoredApp->SetText(c.text);
    EXPECT_EQ(form->cbxMonitoredApp->GetColor(), c.color);
    EXPECT_EQ(form->btnStart->Enabled(), c.begin);
  }
  // While its list is open the box keeps its colour; Begin still follows.
  form->Show();
  ui::HeadlessUser user(backend);
  form->cbxMonitoredApp->SetText(L"Notepad");
  ASSERT_TRUE(user.DropDown(*form->cbxMonitoredApp, true));
  form->cbxMonitoredApp->SetText(L"?");
  EXPECT_EQ(form->cbxMonitoredApp->GetColor(), 0xFF000005u);
  EXPECT_FALSE(form->btnStart->Enabled());
  ASSERT_TRUE(user.DropDown(*form->cbxMonitoredApp, false));
  form->cbxMonitoredApp->SetText(L"   ");
  EXPECT_EQ(form->cbxMonitoredApp->GetColor(), 0xE0E0FFu);
  // Another trigger: Begin whatever the text, the box greyed.
  form->cbPeriodOfTime->Click();
  EXPECT_TRUE(form->btnStart->Enabled());
  EXPECT_EQ(form->cbxMonitoredApp->GetColor(), 0xFF00000Fu);
  EXPECT_THROW(SetBackgroundColor(*form->btnStart, true, true), Exception);
}

TEST_F(AppWatchTest, ACaptionTargetFiresWhenItsWindowCloses) {
  Create();
  WatchApp(L"Notepad - notes.txt");
  ASSERT_TRUE(Waiting());
  ASSERT_EQ(hooks.inits.size(), 1u);
  EXPECT_EQ(hooks.inits[0].hookType, apps::kWhShell);
  EXPECT_EQ(hooks.inits[0].eventCode, sh::kEventShellWindowDestroyed);
  EXPECT_EQ(hooks.inits[0].window, form->NativeHandle());
  EXPECT_EQ(form->lblMonitoredAppNameDesc->Caption(), L"Waiting for closing a program named:");
  EXPECT_EQ(form->lblMonitoredAppName->Caption(), L"Notepad - notes.txt");

  // Another window closes: it is shown, the watch goes on.
  Destroyed(windows.TopLevelWindows()[1]);
  EXPECT_TRUE(Waiting());
  EXPECT_EQ(form->edtLastClosedApp->Text(), L"CALCULATOR");
  EXPECT_TRUE(form->edtLastClosedApp->Visible());
  // A minimised target does not count.
  const os::WindowHandle notepad = windows.TopLevelWindows()[0];
  windows.Get(notepad).minimized = true;
  form->Post(sh::kShMsgWindowDestroyed, notepad);
  backend.ProcessMessages();
  EXPECT_TRUE(Waiting());
  windows.Get(notepad).minimized = false;
  // The target closes: the final countdown of the settings' seconds.
  Destroyed(notepad);
  EXPECT_EQ(form->tabctrlMain->ActivePage(), form->tabTime);
  EXPECT_TRUE(form->CountdownRunning());
  EXPECT_EQ(Remaining(), L"0:00:10");
  EXPECT_FALSE(hooks.Loaded());
}

TEST_F(AppWatchTest, TheCloseRuleIsExactOrContained) {
  struct Case {
    bool exact;
    const wchar_t* closing;
    bool fires;
  };
  const Case cases[] = {
      {false, L"notepad - notes.txt", true},
      {false, L"Untitled - NOTEPAD - notes.txt (2)", true},
      {true, L"NOTEPAD - NOTES.TXT", true},
      {true, L"Untitled - Notepad - notes.txt (2)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.closing));
    PutUser(L"ExactProgramName", c.exact ? 1 : 0);
    Create();
    WatchApp(L"Notepad - notes.txt");
    Destroyed(windows.Add(c.closing, L"Other", 900));
    EXPECT_EQ(Waiting(), !c.fires);
    form->btnStartClick(nullptr);
  }
}

// A program that closes destroys several top-level windows at once (its
// main window, then its hidden ones): every report comes before the first
// follow-up runs, and each is judged by its own window.
TEST_F(AppWatchTest, ABurstOfClosedWindowsJudgesEachByItsOwnName) {
  struct Case {
    const wchar_t* target;
    bool targetFirst;
  };
  for (const Case& c : {Case{L"Notepad - notes.txt", true}, Case{L"Notepad - notes.txt", false},
                        Case{L"WC>>Notepad", true}, Case{L"WC>>Notepad", false}}) {
    SCOPED_TRACE(WideToUtf8(c.target) + (c.targetFirst ? " first" : " last"));
    Create();
    WatchApp(c.target);
    ASSERT_TRUE(Waiting());
    const os::WindowHandle target = windows.TopLevelWindows()[0];
    ASSERT_EQ(windows.WindowTitle(target), L"Notepad - notes.txt");
    const os::WindowHandle hidden = windows.Add(L"", L"HiddenHelper", 901);
    const os::WindowHandle ime = windows.Add(L"Default IME", L"IME", 902);
    const std::vector<os::WindowHandle> burst =
        c.targetFirst ? std::vector<os::WindowHandle>{target, hidden, ime}
                      : std::vector<os::WindowHandle>{hidden, ime, target};
    for (os::WindowHandle w : burst) form->Post(sh::kShMsgWindowDestroyed, w);
    backend.ProcessMessages();
    EXPECT_FALSE(Waiting()) << "the target's close was judged by another window's name";
    form->btnStartClick(nullptr);
  }
}

TEST_F(AppWatchTest, AClassTargetShowsTheCaptionWithTheClassOfWhatClosed) {
  Create();
  WatchApp(L"WC>>CalcFrame");
  ASSERT_TRUE(Waiting());
  EXPECT_EQ(form->lblMonitoredAppNameDesc->Caption(), L"Waiting for closing a window of the class named:");
  Destroyed(windows.TopLevelWindows()[0]);
  EXPECT_EQ(form->edtLastClosedApp->Text(), L"Notepad - notes.txt (NOTEPAD)");
  Destroyed(windows.TopLevelWindows()[0]);
  EXPECT_FALSE(Waiting());
}

TEST_F(AppWatchTest, InternalWindowsAreWatchedWithTheCbtHookAndNotShown) {
  PutUser(L"WatchInternalWindows", 1);
  Create();
  WatchApp(L"Notepad - notes.txt");
  ASSERT_EQ(hooks.inits.size(), 1u);
  EXPECT_EQ(hooks.inits[0].hookType, apps::kWhCbt);
  EXPECT_EQ(hooks.inits[0].eventCode, sh::kEventCbtDestroyWindow);
  Destroyed(windows.TopLevelWindows()[1]);
  EXPECT_FALSE(form->edtLastClosedApp->Visible());
}

TEST_F(AppWatchTest, IgnoredReports) {
  Create();
  WatchApp(L"Notepad - notes.txt");
  // The follow-up with parameters, the program's own window, another trigger.
  form->FClosedWnds.push_back({L"Notepad - notes.txt", L"Notepad - notes.txt"});
  form->Post(apps::kWmCloseWnd, 1, 0);
  backend.ProcessMessages();
  EXPECT_TRUE(Waiting());
  form->FClosedWnds.clear();
  // A follow-up that no report asked for (another program's message).
  form->Post(apps::kWmCloseWnd, 0, 0);
  backend.ProcessMessages();
  EXPECT_TRUE(Waiting());
  for (os::WindowHandle own : {form->NativeHandle(), kAppWindow}) {
    test::FakeWindowSystem::Window w;
    w.handle = own;
    w.title = L"Notepad - notes.txt";
    w.className = L"ZUB";
    windows.Add(w);
    Destroyed(own);
    EXPECT_TRUE(Waiting());
  }
}

TEST_F(AppWatchTest, APolledMainWindowFiresOnlyAfterItWasSeen) {
  Create();
  WatchApp(L"?WC>>MediaFrame");
  ASSERT_TRUE(Waiting());
  EXPECT_TRUE(hooks.inits.empty());  // polled, no hook
  EXPECT_EQ(form->lblMonitoredAppName->Caption(), L"MediaFrame");
  for (int i = 0; i < 5; ++i) Tick(700);
  EXPECT_TRUE(Waiting());  // never seen: nothing fires
  const os::WindowHandle player = windows.Add(L"Song", L"MediaFrame", 600);
  Tick(700);
  EXPECT_TRUE(Waiting());
  windows.Destroy(player);
  Tick(700);
  EXPECT_EQ(form->tabctrlMain->ActivePage(), form->tabTime);
}

TEST_F(AppWatchTest, ASpecialProgramIsWatchedByItsTrueWindowAndContainedCaption) {
  PutUser(L"ExactProgramName", 1);
  Create();
  windows.Add(L"PixelView TV - Channel 5", L"PIXELTVCLASS", 700);
  form->cbMonitoredApp->Click();  // the fill learns the caption
  WatchApp(L"PixelView TV - Channel 5");
  EXPECT_EQ(form->lblMonitoredAppName->Caption(), L"PixelView Station TV");
  EXPECT_EQ(form->FHookPrg, L"ACTIVEMOVIE WINDOW");
  EXPECT_FALSE(form->FSettings->ExactProgramName());
  Destroyed(windows.Add(L"ActiveMovie Window 2", L"Video", 700));
  EXPECT_FALSE(Waiting());
}

TEST_F(AppWatchTest, IdleInputRestartsTheCountAndAQuietSecondLetsItRun) {
  Create();
  form->cbComputerIdle->Click();
  SetPeriod(0, 0, 3);
  form->btnStartClick(form->btnStart);
  ASSERT_EQ(hooks.inits.size(), 1u);
  EXPECT_EQ(hooks.inits[0].hookType, apps::kWhGetMessage);
  EXPECT_EQ(hooks.inits[0].eventCode, sh::kEventAllMessages);
  struct Step {
    unsigned message;  // 0: none this second
    ui::Point cursor;
    const wchar_t* caption;
  };
  const Step steps[] = {
      {0x0200, {300, 200}, L"Waiting..."},  // the first move always counts
      {0x0200, {300, 200}, L"0:00:02"},     // a move that ends where it was does not
      {0x0101, {300, 200}, L"Waiting..."},  // a key released
      {os::kWmMouseLeave, {300, 200}, L"0:00:02"},  // not input
      {0x020A, {300, 200}, L"Waiting..."},  // the wheel
      {0x0200, {301, 200}, L"Waiting..."},
      {0, {301, 200}, L"0:00:02"},
      {0, {301, 200}, L"0:00:01"},
  };
  for (const Step& s : steps) {
    cursor = s.cursor;
    if (s.message) Input(s.message);
    Tick();
    EXPECT_EQ(Remaining(), s.caption) << std::hex << s.message;
  }
  Tick();
  EXPECT_EQ(actions.calls.size(), 1u);
  EXPECT_FALSE(hooks.Loaded());
}

TEST_F(AppWatchTest, SilenceIsCountedInSamplesAndSoundStartsAgain) {
  PutUser(L"Time5", L"00:00:02.000");
  Create();
  form->cbNoSound->SetEnabled(true);
  form->cbNoSound->Click();
  sound.peaks = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.001f, 0.0f};
  form->btnStartClick(form->btnStart);
  ASSERT_TRUE(form->CountdownRunning());
  // Samples every 125 ms: six silent ones, then a faint sound starts the
  // run again.
  for (int i = 0; i < 6; ++i) Tick(125);
  EXPECT_EQ(form->FActiveCount, 6u);
  Tick(125);
  EXPECT_EQ(form->FActiveCount, 0u);
  Tick(125);  // the first second: not ten in a row yet
  EXPECT_EQ(Remaining(), L"Waiting...");
  // Ten silent samples in a row let the count run from the full time.
  for (int i = 0; i < 9; ++i) Tick(125);
  EXPECT_EQ(form->FActiveCount, 10u);
  while (Remaining() == L"Waiting...") Tick(125);
  EXPECT_EQ(Remaining(), L"0:00:01");
  // Sound again: back to waiting.
  sound.peaks = {0.5f};
  for (int i = 0; i < 8; ++i) Tick(125);
  EXPECT_EQ(Remaining(), L"Waiting...");
  EXPECT_TRUE(actions.calls.empty());
}

TEST_F(AppWatchTest, FailingSamplesCountAsSoundAndAreLogged) {
  PutUser(L"Time5", L"00:00:02.000");
  Create();
  form->cbNoSound->SetEnabled(true);
  form->cbNoSound->Click();
  sound.samplesFail = true;
  form->btnStartClick(form->btnStart);
  log.lines.clear();
  for (int i = 0; i < 24; ++i) Tick(125);
  EXPECT_EQ(form->FActiveCount, 0u);
  EXPECT_EQ(Remaining(), L"Waiting...");
  EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), L"Error - Sillent detection failed."), sound.samples);
  EXPECT_EQ(sound.samples, 24);
}

TEST_F(AppWatchTest, WithoutAHookLibraryTheUserIsToldAsWhenItsFileIsMissing) {
  form.reset();
  app::MainWindowEnv env = Env();
  env.hooks = nullptr;
  form = std::make_unique<TYARBForm>(backend, std::move(env));
  form->FormCreate();
  for (ui::RadioButton* trigger : {form->cbComputerIdle, form->cbMonitoredApp}) {
    shell.boxes.clear();
    trigger->Click();
    form->cbxMonitoredApp->SetText(L"Notepad - notes.txt");
    form->btnStartClick(form->btnStart);
    EXPECT_EQ(form->tabctrlMain->ActivePage(), form->tabOptions);
    ASSERT_EQ(shell.boxes.size(), 1u);
    EXPECT_EQ(shell.boxes[0].text, L"<E00> File \"SH.dll\" not found.");
  }
}

TEST_F(AppWatchTest, CancelStopsTheDetectors) {
  Create();
  WatchApp(L"Notepad - notes.txt");
  ASSERT_TRUE(hooks.Loaded());
  form->btnStartClick(form->btnCancel);
  EXPECT_FALSE(hooks.Loaded());
  EXPECT_EQ(form->tabctrlMain->ActivePage(), form->tabOptions);
}

}  // namespace
}  // namespace quellon::app
