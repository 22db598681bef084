/*
 * Tests WindowActions against a fake power API, a fake app shell, registry-backed settings and a
 * recording log. The fixture builds a WindowActionsEnv whose callbacks only push a short name into
 * `calls`, so each test can compare the exact sequence of side effects. The tests cover four
 * things: the force, exact-name and close-app settings are read when an action runs; the platform
 * flags pick the power calls; the hibernation flag is written back to the settings; and error
 * boxes get the right owner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window_actions.h"
#include "fakes/fake_app_shell.h"
#include "fakes/fake_power_api.h"
#include "fakes/fake_registry.h"
#include "fakes/recording_log.h"
#include "install/error_box.h"

namespace quellon::app {
namespace {

constexpr os::WindowHandle kMainWindow = 0x5A17;

class WindowActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // ResetProgramClosingForTest takes no object, so it resets state the fixture does not own;
    // running it in both SetUp and TearDown keeps one test's closing state out of the next.
    ResetProgramClosingForTest();
    // Every test starts with hibernation allowed, because SuspendSystem(true) otherwise shows the
    // "disabled" box instead of trying the power calls.
    settings.SetIsHibernationPossible(true);
  }
  void TearDown() override { ResetProgramClosingForTest(); }

  WindowActionsEnv Env() { return Env(api); }
  // The PowerApi overload lets a test pass its own fake per case while the shell, log and `calls`
  // stay shared. closeProgram records its flags in the text, so ("Notepad", false, true) becomes
  // "close Notepad force".
  WindowActionsEnv Env(PowerApi& power) {
    WindowActionsEnv env{power, shell};
    env.log = &log;
    // A fixed handle lets the tests check which window owns a box.
    env.mainWindow = [] { return kMainWindow; };
    env.showOptionsPage = [this] { calls.push_back(L"options page"); };
    env.modemDisconnect = [this] { calls.push_back(L"hang up"); };
    env.blockWindowsUser = [this] { calls.push_back(L"lock"); };
    env.turnOffMonitor = [this] { calls.push_back(L"monitor off"); };
    env.closeProgram = [this](const std::wstring& app, bool exact, bool force) {
      calls.push_back(L"close " + app + (exact ? L" exact" : L"") + (force ? L" force" : L""));
    };
    return env;
  }

  test::FakeRegistry registry;
  // Declared after `registry` because members are built in declaration order and the settings are
  // constructed from it.
  TZUBSettings settings{registry, SettingsEnv{}};
  test::FakePowerApi api;
  test::FakeAppShell shell;
  test::RecordingLog log;
  std::vector<std::wstring> calls;
};

// The force rule follows the settings as they are when the action runs, not
// as they were when the window was built.
TEST_F(WindowActionsTest, ForceComesFromTheSettingsAtTheAction) {
  struct Case {
    bool force, turnOff;
    uint32_t flags;
  } cases[] = {{true, true, 12}, {false, true, 8}, {true, false, 6}, {false, false, 2}};
  // Built once, before the loop, so each SetForce below changes settings the action has already
  // been given.
  WindowActions actions(settings, Env());
  for (const auto& c : cases) {
    settings.SetForce(c.force);
    // Cleared per case so the size check sees only this case's exit call. In the expected flags,
    // force adds 4 for the same turnOff (12 against 8, 6 against 2).
    api.exitCalls.clear();
    actions.CloseSystem(c.turnOff);
    ASSERT_EQ(api.exitCalls.size(), 1u);
    EXPECT_EQ(api.exitCalls[0].flags, c.flags) << c.force << c.turnOff;
  }
  EXPECT_TRUE(shell.boxes.empty());
}

TEST_F(WindowActionsTest, PlatformFamilyAndLogReachThePowerActions) {
  WindowActionsEnv env = Env();
  env.ntFamily = false;  // no privilege step, EWX_SHUTDOWN
  env.win2000OrLater = false;  // SetSystemPowerState only
  WindowActions actions(settings, std::move(env));
  settings.SetForce(false);
  // A failing exit leads to one log line, the "shutdown aborted" box and a return to the options
  // page, as the checks below expect.
  api.exitOk = false;
  actions.CloseSystem(true);
  EXPECT_EQ(api.privilegeCalls, 0);
  ASSERT_EQ(api.exitCalls.size(), 1u);
  EXPECT_EQ(api.exitCalls[0].flags, 1u);
  ASSERT_EQ(log.lines.size(), 1u);
  // rfind with position 0 returning 0 is a starts-with test on the log line.
  EXPECT_EQ(log.lines[0].rfind(L"Error - ExitWindowsEx failed: ", 0), 0u);
  ASSERT_EQ(shell.boxes.size(), 1u);
  EXPECT_EQ(shell.boxes[0].text, L"System shutdown aborted.");
  EXPECT_EQ(calls, std::vector<std::wstring>{L"options page"});

  // Without the Windows 2000 flag, suspending goes through the power-state call and never through
  // the suspend-state call.
  actions.SuspendSystem(false);
  EXPECT_TRUE(api.suspendCalls.empty());
  EXPECT_EQ(api.powerStateCalls.size(), 1u);
}

// Only a failed hibernation clears the flag, and the settings keep what the
// power actions wrote back.
TEST_F(WindowActionsTest, HibernationFlagWrittenBackAfterTheAction) {
  struct Case {
    const char* what;
    bool hibernate, privilegeOk, suspendOk, powerStateOk, possibleAfter;
  } cases[] = {
      {"hibernation done", true, true, true, true, true},
      {"hibernation by the fallback", true, true, false, true, true},
      {"hibernation refused (Error1)", true, true, false, false, false},
      {"no privilege for hibernation (Error0)", true, false, true, true, false},
      {"standby refused", false, true, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new fake per case keeps the earlier cases' call records and results out of this one.
    test::FakePowerApi fresh;
    fresh.privilegeOk = c.privilegeOk;
    fresh.setSuspendStateOk = c.suspendOk;
    fresh.setSystemPowerStateOk = c.powerStateOk;
    WindowActions actions(settings, Env(fresh));
    // Reset before each case because the settings are shared and an earlier case may have cleared
    // the flag.
    settings.SetIsHibernationPossible(true);
    actions.SuspendSystem(c.hibernate);
    EXPECT_EQ(settings.IsHibernationPossible(), c.possibleAfter);
  }
}

// The standby and hibernation failure box belongs to the main window, so the
// window is disabled while it is up; the program's error boxes stay with the
// application window.
TEST_F(WindowActionsTest, SuspendFailureBoxIsOwnedByTheMainWindow) {
  WindowActions actions(settings, Env());
  api.setSuspendStateOk = false;
  api.setSystemPowerStateOk = false;
  // Standby and hibernation failures give the same "Error1" box, owned by the main window.
  for (bool hibernate : {false, true}) {
    shell.boxes.clear();
    actions.SuspendSystem(hibernate);
    ASSERT_EQ(shell.boxes.size(), 1u) << hibernate;
    EXPECT_EQ(shell.boxes[0].caption, L"Error1");
    EXPECT_EQ(shell.boxes[0].text, L"The system could not be hibernated / switched to standby mode.");
    EXPECT_EQ(shell.boxes[0].owner, kMainWindow) << hibernate;
  }

  shell.boxes.clear();
  // The failed hibernation just above cleared the flag, so this call shows a different box, owned
  // by the application window.
  actions.SuspendSystem(true);  // hibernation is no longer possible
  ASSERT_EQ(shell.boxes.size(), 1u);
  EXPECT_EQ(shell.boxes[0].text, L"\"Hibernate\" option is disabled in your system!");
  EXPECT_EQ(shell.boxes[0].owner, os::kApplicationWindow);

  shell.boxes.clear();
  api.exitOk = false;
  actions.CloseSystem(true);
  ASSERT_EQ(shell.boxes.size(), 1u);
  EXPECT_EQ(shell.boxes[0].owner, os::kApplicationWindow);
}

TEST_F(WindowActionsTest, ActionsThatLeaveTheComputerRunningGoToTheirSystemCalls) {
  struct Case {
    // A pointer to a member function, so one loop can run each action on both objects.
    void (WindowActions::*action)();
    const wchar_t* call;  // nullptr: nothing
  } cases[] = {
      {&WindowActions::ModemDisconnect, L"hang up"},
      {&WindowActions::BlockWindowsUser, L"lock"},
      {&WindowActions::TurnOffMonitor, L"monitor off"},
      {&WindowActions::CloseProgram, L"close Notepad"},
  };
  settings.SetCloseApp(L"Notepad");
  settings.SetExactProgramName(false);
  settings.SetForce(false);
  WindowActions actions(settings, Env());
  // This env has no callbacks, so its actions must do nothing and record nothing.
  WindowActions without(settings, WindowActionsEnv{api, shell});
  for (const auto& c : cases) {
    calls.clear();
    (actions.*c.action)();
    (without.*c.action)();  // nothing to call: nothing happens
    EXPECT_EQ(calls, c.call ? std::vector<std::wstring>{c.call} : std::vector<std::wstring>{});
  }
  EXPECT_TRUE(api.exitCalls.empty());
  EXPECT_TRUE(api.suspendCalls.empty());
  EXPECT_TRUE(shell.boxes.empty());
}

// The close action takes what to close, the exact-name rule and the force
// rule from the settings as they are when it runs.
TEST_F(WindowActionsTest, CloseProgramTakesTheSettingsAtTheAction) {
  struct Case {
    const wchar_t* app;
    bool exact, force;
    const wchar_t* call;
  } cases[] = {
      {L"WC>>Notepad", true, false, L"close WC>>Notepad exact"},
      {L"Untitled", false, true, L"close Untitled force"},
      {L"C:\\Tools\\Player.exe", true, true, L"close C:\\Tools\\Player.exe exact force"},
  };
  // The expected text joins the app name with " exact" and " force" in that order, matching the
  // fixture's closeProgram callback.
  WindowActions actions(settings, Env());
  for (const auto& c : cases) {
    settings.SetCloseApp(c.app);
    settings.SetExactProgramName(c.exact);
    settings.SetForce(c.force);
    calls.clear();
    actions.CloseProgram();
    EXPECT_EQ(calls, std::vector<std::wstring>{c.call});
  }
  EXPECT_TRUE(api.exitCalls.empty());
}

}  // namespace
}  // namespace quellon::app
