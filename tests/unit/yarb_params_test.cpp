// Parameters at start and the hand-over between copies of one instance,
// on the headless backend: the first copy to press Begin owns the shared
// block, a later one hands its watch over and ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/shared_params.h"
#include "main_window_fixture.h"
#include "util/text.h"

namespace quellon::app {
namespace {

class ParamsTest : public ::testing::Test, public test::MainWindowFixture {
 protected:
  void SetUp() override { Returning(); }
  // Starts with the parameters.
  void StartWith(const std::wstring& params) {
    commandLine = L"\"c:\\quellon\\zub.exe\" " + params;
    Create();
  }
  // A second copy of the instance, started with the parameters (the
  // shell's Terminate requests count for both).
  std::unique_ptr<TYARBForm> Second(const std::wstring& params, bool* shownOut) {
    commandLine = L"zub.exe " + params;
    auto second = std::make_unique<TYARBForm>(backend, Env());
    *shownOut = second->FormCreate();
    return second;
  }
  bool Counting() const { return form->tabctrlMain->ActivePage() == form->tabTime && form->CountdownRunning(); }
};

TEST_F(ParamsTest, ATriggerWithItsTimeStartsTheWatchAtOnceWithoutSaving) {
  PutUser(L"Time1", L"00:30:00.000");
  StartWith(L"1 /h0 /m0 /s3");
  EXPECT_TRUE(shown);
  EXPECT_TRUE(Counting());
  EXPECT_EQ(Remaining(), L"0:00:03");
  EXPECT_EQ(UserString(L"Time1"), L"00:30:00.000");  // an automatic Begin saves nothing
  while (actions.calls.empty()) Tick();
  EXPECT_EQ(actions.calls.size(), 1u);
}

TEST_F(ParamsTest, ATimeAloneChangesTheFieldAndStartsNothing) {
  PutUser(L"Time1", L"01:00:00.000");
  StartWith(L"/m30");
  EXPECT_TRUE(shown);
  EXPECT_FALSE(form->CountdownRunning());
  EXPECT_EQ(form->TimeFieldText(), L"01:30:00.000");
}

TEST_F(ParamsTest, WrongParametersAreReportedAndTheWindowIsNotShown) {
  log.lines.clear();
  StartWith(L"/m30 2");
  EXPECT_FALSE(shown);
  ASSERT_EQ(shell.boxes.size(), 1u);
  EXPECT_EQ(shell.boxes[0].text, L"Invalid syntax: Mutually exclusive parameters used.");
  EXPECT_EQ(shell.boxes[0].caption, L"Error");
  EXPECT_FALSE(form->CountdownRunning());
  EXPECT_GE(shell.terminateRequests, 1);
  EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), L"Error command line - 2 expect=1"), log.lines.end());
}

TEST_F(ParamsTest, TheApplicationTriggerFromTheCommandLine) {
  windows.Add(L"notepad - notes.txt", L"Notepad", 200);
  StartWith(L"4\"notepad - notes.txt\"");
  EXPECT_TRUE(shown);
  EXPECT_TRUE(form->cbMonitoredApp->Checked());
  EXPECT_EQ(form->cbxMonitoredApp->Text(), L"notepad - notes.txt");
  EXPECT_EQ(form->tabctrlMain->ActivePage(), form->PrgPage);
  EXPECT_EQ(hooks.inits.size(), 1u);
}

TEST_F(ParamsTest, AClassTargetFromTheLowerCasedCommandLine) {
  StartWith(L"4wc>>notepad");
  EXPECT_EQ(form->FMonType, TWhoIsClosed::wicWindowClass);
  EXPECT_EQ(form->FHookPrg, L"NOTEPAD");
  EXPECT_EQ(form->lblMonitoredAppNameDesc->Caption(), L"Waiting for closing a window of the class named:");
}

TEST_F(ParamsTest, TheSilenceTriggerStartsFromItsAutostartEntry) {
  PutUser(L"Time5", L"00:00:05.000");
  StartWith(L"5");
  EXPECT_TRUE(shown);
  EXPECT_TRUE(form->cbNoSound->Checked());
  EXPECT_TRUE(Counting());
  EXPECT_EQ(sound.opened, 1);
}

TEST_F(ParamsTest, ASecondStartHandsItsWatchToTheOwner) {
  PutUser(L"Time1", L"01:00:00.000");
  Create();
  form->btnStartClick(form->btnStart);  // the owner watches for an hour
  ASSERT_TRUE(Counting());
  bool secondShown = true;
  auto second = Second(L"2 /h0 /m10 /s0", &secondShown);
  EXPECT_FALSE(secondShown);  // ends without a window
  EXPECT_EQ(posted, (std::vector<unsigned>{kWmZubParametersUpdate}));
  backend.ProcessMessages();
  EXPECT_TRUE(form->cbComputerIdle->Checked());
  EXPECT_TRUE(Counting());
  EXPECT_EQ(Remaining(), L"0:10:00");
  ASSERT_EQ(hooks.inits.size(), 1u);  // the idle detector is armed
  EXPECT_EQ(hooks.inits[0].hookType, apps::kWhGetMessage);
  second.reset();
}

TEST_F(ParamsTest, AnOwnerOnItsOptionsPageStartsTheHandedOverWatch) {
  Create();
  form->btnStartClick(form->btnStart);
  form->btnStartClick(form->btnCancel);
  bool secondShown = false;
  auto second = Second(L"", &secondShown);
  ASSERT_TRUE(secondShown);  // a plain second start shows its own window
  second->cbTime->Click();
  second->SetTimeFieldText(L"23:59:00.000");
  second->btnStartClick(second->btnStart);
  EXPECT_GE(shell.terminateRequests, 1);  // that copy ends
  backend.ProcessMessages();
  EXPECT_TRUE(form->cbTime->Checked());
  EXPECT_TRUE(Counting());
  second.reset();
}

TEST_F(ParamsTest, RefusedUpdatesLeaveTheRunningWatch) {
  Create();
  form->btnStartClick(form->btnStart);
  ASSERT_TRUE(Counting());
  const std::wstring before = Remaining();
  std::vector<uint8_t>* block = shared.Bytes(SharedParamsName(1));
  ASSERT_NE(block, nullptr);
  const std::vector<uint8_t> good = *block;
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> spoil;
    uintptr_t wparam;
  };
  const Case cases[] = {
      {"busy", [](std::vector<uint8_t>& b) { b[4] = 1; }, 0},
      {"tag 0", [](std::vector<uint8_t>& b) { b[6] = 0; }, 0},
      {"tag 9", [](std::vector<uint8_t>& b) { b[6] = 9; }, 0},
      {"foreign window", [](std::vector<uint8_t>& b) { b[0] ^= 0x55; }, 0},
      {"wparam", [](std::vector<uint8_t>&) {}, 1},
      {"malformed time", [](std::vector<uint8_t>& b) { WriteSharedRequest(b.data(), 1, L"01:00"); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    *block = good;
    c.spoil(*block);
    form->Post(kWmZubParametersUpdate, c.wparam);
    backend.ProcessMessages();
    EXPECT_TRUE(Counting());
    EXPECT_EQ(Remaining(), before);
  }
}

// A timed update whose text is no date-time is not followed: the idle
// watch stays an idle watch, which input still sends back to waiting.
TEST_F(ParamsTest, AnUpdateWithAMalformedTimeLeavesTheIdleWatchAnIdleWatch) {
  PutUser(L"Time2", L"00:10:00.000");
  Create();
  form->cbComputerIdle->Click();
  form->btnStartClick(form->btnStart);
  ASSERT_TRUE(Counting());
  std::vector<uint8_t>* block = shared.Bytes(SharedParamsName(1));
  ASSERT_NE(block, nullptr);
  for (const wchar_t* text : {L"01:00", L"", L"2026-12-12 25:00:00"}) {
    SCOPED_TRACE(WideToUtf8(text));
    WriteSharedRequest(block->data(), trgPeriodOfTime, text);
    form->Post(kWmZubParametersUpdate);
    backend.ProcessMessages();
    EXPECT_TRUE(form->cbComputerIdle->Checked());
    EXPECT_FALSE(form->cbPeriodOfTime->Checked());
    form->FActiveCount = 1;  // input reported
    Tick();
    EXPECT_EQ(Remaining(), L"Waiting...");
    Tick();
    EXPECT_EQ(Remaining(), L"0:09:59");  // quiet again: the idle period anew
  }
}

// The owner enters the new watch: its balloon from the tray tells what it
// waits for, and a minimised visible owner comes back to the front.
TEST_F(ParamsTest, TheNewWatchIsToldInABalloonAndTheOwnerComesToTheFront) {
  struct Case {
    const char* name;
    int tag;
    const wchar_t* text;
    bool tray;
    const wchar_t* balloon;  // nullptr: none shown
  };
  const Case cases[] = {
      {"period from the tray", trgPeriodOfTime, L"1899-12-30 00:10:00", true,
       L"Time remaining to shutdown: 0:10:00"},
      {"silence from the tray", trgNoSound, L"1899-12-30 00:02:00", true, L"waiting for the silence..."},
      {"application from the tray", trgMonitoredApp, L"notepad", true,
       L"Waiting for closing a program named: notepad"},
      {"minimised window", trgPeriodOfTime, L"1899-12-30 00:10:00", false, nullptr},
  };
  windows.Add(L"Notepad", L"Notepad", 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int broughtToFront = 0;
    form.reset();
    app::MainWindowEnv env = Env();
    env.bringToFront = [&](TYARBForm&) { ++broughtToFront; };
    form = std::make_unique<TYARBForm>(backend, std::move(env));
    ASSERT_TRUE(form->FormCreate());
    form->Show();
    form->btnStartClick(form->btnStart);  // the owner watches
    if (c.tray)
      form->actShowApp->Execute();  // to the tray
    else
      form->Minimize();
    const int balloonsBefore = form->TrayIcon->BalloonsShown();
    WriteSharedRequest(shared.Bytes(SharedParamsName(1))->data(), c.tag, c.text);
    form->Post(kWmZubParametersUpdate);
    backend.ProcessMessages();
    EXPECT_EQ(form->GetTriggerTag(), c.tag);
    if (c.balloon) {
      EXPECT_EQ(form->TrayIcon->BalloonsShown(), balloonsBefore + 1);
      EXPECT_EQ(form->TrayIcon->BalloonText(), c.balloon);
      EXPECT_EQ(form->TrayIcon->BalloonTitle(), form->TrayIcon->Hint());
      EXPECT_EQ(form->TrayIcon->BalloonKind(), ui::BalloonIcon::Info);
      EXPECT_EQ(form->TrayIcon->BalloonTimeout(), 10000);
      EXPECT_FALSE(form->Visible()) << "a watch in the tray stays there";
      EXPECT_EQ(broughtToFront, 0);
    } else {
      EXPECT_EQ(form->TrayIcon->BalloonsShown(), balloonsBefore);
      EXPECT_NE(form->GetWindowState(), ui::WindowState::Minimized);
      EXPECT_EQ(broughtToFront, 1);
    }
  }
}

// "On <Begin>: hide window, show tray icon": the owner's first watch hid
// it to the tray, and the handed-over one leaves it there (the show/hide
// action of entering a watch would show it again), with the balloon.
TEST_F(ParamsTest, AnOwnerHiddenInTheTrayByItsSettingStaysThere) {
  Create();
  form->FSettings->SetAppWindowState(2);
  form->Show();
  form->btnStartClick(form->btnStart);
  ASSERT_FALSE(form->Visible());
  ASSERT_TRUE(form->TrayIcon->Visible());
  WriteSharedRequest(shared.Bytes(SharedParamsName(1))->data(), trgPeriodOfTime, L"1899-12-30 00:10:00");
  form->Post(kWmZubParametersUpdate);
  backend.ProcessMessages();
  EXPECT_TRUE(Counting());
  EXPECT_EQ(Remaining(), L"0:10:00");
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(form->TrayIcon->Visible());
  EXPECT_EQ(form->actShowApp->Caption(), L"Show window");
  EXPECT_EQ(form->TrayIcon->BalloonText(), L"Time remaining to shutdown: 0:10:00");
  // Cancel from the tray's menu brings it back as usual.
  form->btnStartClick(form->btnCancel);
  EXPECT_TRUE(form->Visible());
  EXPECT_FALSE(form->TrayIcon->Visible());
}

// The autostart entry's watch with the same setting starts in the tray:
// the window is never shown.
TEST_F(ParamsTest, AnAutomaticBeginThatAsksForTheTrayStartsThere) {
  PutUser(L"AppWndState", 2);
  StartWith(L"1 /h0 /m5 /s0");
  EXPECT_TRUE(shown);
  EXPECT_TRUE(Counting());
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(form->TrayIcon->Visible());
}

// A block another copy marked busy is not written: that start ends with
// the log line, the owner hears nothing and watches on.
TEST_F(ParamsTest, ABusyBlockIsNotWrittenAndTheOwnerWatchesOn) {
  Create();
  form->btnStartClick(form->btnStart);
  ASSERT_TRUE(Counting());
  std::vector<uint8_t>* block = shared.Bytes(SharedParamsName(1));
  ASSERT_NE(block, nullptr);
  (*block)[4] = 1;  // Busy
  const std::vector<uint8_t> before = *block;
  log.lines.clear();
  bool secondShown = true;
  auto second = Second(L"2 /h0 /m10 /s0", &secondShown);
  EXPECT_FALSE(secondShown);
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(*block, before);
  EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), L"Error: shared memory filed"), log.lines.end());
  backend.ProcessMessages();
  EXPECT_TRUE(form->cbPeriodOfTime->Checked());
  EXPECT_TRUE(Counting());
  second.reset();
}

TEST_F(ParamsTest, ABlockThatCannotBeUsedEndsTheStartWithALogLine) {
  shared.fails = true;
  log.lines.clear();
  StartWith(L"1");
  EXPECT_FALSE(shown);
  EXPECT_FALSE(form->CountdownRunning());
  EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), L"Error: shared memory filed"), log.lines.end());
}

}  // namespace
}  // namespace quellon::app
