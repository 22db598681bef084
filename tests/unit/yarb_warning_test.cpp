// The last warning, postponing and the quick periods on the headless
// backend: when the warning shows and what its buttons and keys do, the
// menus' items in each situation, and the refusal past the longest
// duration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/time_text.h"
#include "main_window_fixture.h"
#include "settings/command.h"
#include "ui/headless/headless_user.h"
#include "util/text.h"

namespace quellon::app {
namespace {

constexpr uint32_t kMonitorOff = static_cast<uint32_t>(TZUBCommand::scmdTurnOffMonitor);
constexpr uint32_t kRestart = static_cast<uint32_t>(TZUBCommand::scmdRestartComputer);

class LastWarningFormTest : public ::testing::Test, public test::MainWindowFixture {
 protected:
  void SetUp() override { Returning(); }
  // Begins a watch of the period with the window shown.
  void Begin(int seconds) {
    Create();
    form->Show();
    SetPeriod(seconds / 3600, seconds / 60 % 60, seconds % 60);
    ASSERT_TRUE(user.Click(*form->btnStart));
  }
  TLastWarningForm* Warning() const { return form->FLastWarning.get(); }
  bool Shown() const { return form->LastWarningShown(); }
  // Ticks until the warning shows (false when the count ends first).
  bool TickUntilShown(int limit = 100000) {
    for (int i = 0; i < limit && actions.calls.empty(); ++i) {
      if (Shown()) return true;
      Tick();
    }
    return Shown();
  }
  int64_t SecondsLeft() const {
    return DurationSeconds(ParseDuration(form->lblRemainingTime->Caption()));
  }
  // What the popup menu offers now: the visible items, "(off)" after the
  // disabled ones.
  std::vector<std::wstring> MenuOffers(ui::PopupMenu& menu) {
    std::vector<std::wstring> offered;
    backend.OnPopupMenu = [&](ui::PopupMenu& m, ui::Point) {
      for (size_t i = 0; i < m.Count(); ++i)
        if (m.ItemVisible(i)) offered.push_back(m.ItemCaption(i) + (m.ItemEnabled(i) ? L"" : L" (off)"));
      return -1;
    };
    menu.Popup({0, 0});
    backend.OnPopupMenu = nullptr;
    return offered;
  }
  // Chooses the item with the caption in the menu.
  void ChooseInMenu(ui::PopupMenu& menu, const std::wstring& caption) {
    backend.OnPopupMenu = [&](ui::PopupMenu& m, ui::Point) {
      for (size_t i = 0; i < m.Count(); ++i)
        if (m.ItemVisible(i) && m.ItemCaption(i) == caption) return static_cast<int>(i);
      ADD_FAILURE() << "no item " << WideToUtf8(caption);
      return -1;
    };
    menu.Popup({0, 0});
    backend.OnPopupMenu = nullptr;
  }
  bool Logged(const std::wstring& line) const {
    for (const auto& l : log.lines)
      if (l == line) return true;
    return false;
  }

  ui::HeadlessUser user{backend};
};

// A 70-second watch: nothing before the last minute; at 60 seconds left
// the warning names the action and counts the seconds, on top, at the
// work area's corner, without taking the focus.
TEST_F(LastWarningFormTest, ShowsInTheLastMinuteAndCountsTheSeconds) {
  Begin(70);
  for (int i = 0; i < 9; ++i) {
    Tick();
    EXPECT_FALSE(Shown()) << form->lblRemainingTime->Caption();
  }
  Tick();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(form->lblRemainingTime->Caption(), L"0:01:00");
  TLastWarningForm& w = *Warning();
  EXPECT_EQ(w.lblWarningAction->Caption(), L"Shut down:");
  EXPECT_EQ(w.lblSecondsLeft->Caption(), L"Seconds left: 60");
  EXPECT_TRUE(w.StaysOnTop());
  EXPECT_TRUE(w.ShowsWithoutFocus());
  EXPECT_EQ(w.Caption(), L"Last warning");
  const ui::Rect work = backend.WorkArea();
  EXPECT_EQ(w.Left() + w.Width(), work.Right());
  EXPECT_EQ(w.Top() + w.Height(), work.Bottom());
  EXPECT_EQ(w.btnPostpone->Caption(), L"Postpone 10 minutes");
  EXPECT_EQ(w.btnCancelWatch->Caption(), L"Cancel");
  EXPECT_EQ(w.btnDoItNow->Caption(), L"Do it now");
  Tick();
  EXPECT_EQ(w.lblSecondsLeft->Caption(), L"Seconds left: 59");
  EXPECT_TRUE(Logged(L"Last warning shown"));
}

// Nobody answers: at zero the action runs as ever and the warning goes.
TEST_F(LastWarningFormTest, UnansweredTheActionRunsAtZero) {
  PutUser(L"MainAction", kRestart);
  Begin(5);
  Tick();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Warning()->lblWarningAction->Caption(), L"Restart:");
  int ticks = 1;
  while (actions.calls.empty() && ticks < 10) {
    Tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(actions.calls, std::vector<std::wstring>{L"restart"});
  EXPECT_FALSE(Shown());
}

// Postpone (the button or Enter) moves zero ten minutes later, keeps the
// watch and logs it; the warning comes again in the new last minute, as
// often as the user postpones.
TEST_F(LastWarningFormTest, PostponeMovesZeroTenMinutesLaterAgainAndAgain) {
  Begin(70);
  ASSERT_TRUE(TickUntilShown());
  Tick();  // 59 seconds left
  ASSERT_TRUE(user.Click(*Warning()->btnPostpone));
  EXPECT_FALSE(Shown());
  EXPECT_EQ(form->lblRemainingTime->Caption(), L"0:10:59");
  EXPECT_TRUE(Logged(L"Postponed by 10 minutes, 0:10:59 left"));
  EXPECT_TRUE(form->CountdownRunning());
  EXPECT_EQ(form->tabctrlMain->ActivePage(), form->tabTime);

  ASSERT_TRUE(TickUntilShown());
  EXPECT_EQ(SecondsLeft(), 60);
  ASSERT_TRUE(user.PressKey(*Warning(), ui::keys::kReturn));  // Enter postpones
  EXPECT_EQ(SecondsLeft(), 660);
  ASSERT_TRUE(TickUntilShown());
  EXPECT_TRUE(actions.calls.empty());
  while (actions.calls.empty()) Tick();
  EXPECT_EQ(actions.calls, std::vector<std::wstring>{L"shutdown"});
}

// Escape and the close button close the warning of this deadline only:
// the count goes on to the action; a postponement brings it back later.
TEST_F(LastWarningFormTest, EscapeClosesTheWarningAndTheCountGoesOn) {
  Begin(30);
  ASSERT_TRUE(TickUntilShown());
  ASSERT_TRUE(user.PressKey(*Warning(), ui::keys::kEscape));
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(form->CountdownRunning());
  EXPECT_EQ(form->tabctrlMain->ActivePage(), form->tabTime) << "Escape is not the watch's Cancel";
  Tick();
  EXPECT_FALSE(Shown()) << "not again for this deadline";
  // From the menu: ten more minutes, and the warning comes in their last minute.
  ChooseInMenu(*form->PopupMenu, L"Postpone 10 minutes");
  EXPECT_GT(SecondsLeft(), 600);
  ASSERT_TRUE(TickUntilShown());
  ASSERT_TRUE(user.CloseButton(*Warning()));
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Warning()->WindowsDestroyed()) << "hidden, kept for the next one";
  while (actions.calls.empty()) {
    Tick();
    EXPECT_FALSE(Shown());
  }
  EXPECT_EQ(actions.calls, std::vector<std::wstring>{L"shutdown"});
}

// Cancel is the watch's Cancel: the options page, the user values saved.
TEST_F(LastWarningFormTest, CancelEndsTheWatchAsTheWindowsCancel) {
  Begin(40);
  ASSERT_TRUE(TickUntilShown());
  PutUser(L"Time1", L"<overwritten>");
  ASSERT_TRUE(user.Click(*Warning()->btnCancelWatch));
  EXPECT_FALSE(Shown());
  EXPECT_EQ(form->tabctrlMain->ActivePage(), form->tabOptions);
  EXPECT_FALSE(form->CountdownRunning());
  EXPECT_EQ(UserString(L"Time1"), L"00:00:40.000");
  for (int i = 0; i < 50; ++i) Tick();
  EXPECT_TRUE(actions.calls.empty());
}

// Do it now: the action at once, as at zero.
TEST_F(LastWarningFormTest, DoItNowRunsTheActionAtOnce) {
  PutUser(L"Screenshot", L"C:\\shot.jpg");
  Begin(50);
  ASSERT_TRUE(TickUntilShown());
  ASSERT_TRUE(user.Click(*Warning()->btnDoItNow));
  EXPECT_EQ(actions.calls, std::vector<std::wstring>{L"shutdown"});
  EXPECT_EQ(screenshots, std::vector<std::wstring>{L"C:\\shot.jpg"});
  EXPECT_EQ(shell.terminateRequests, 1);
  EXPECT_FALSE(form->CountdownRunning());
  EXPECT_FALSE(Shown());
}

// "LastWarning" 0, and the actions that switch nothing off: no warning.
TEST_F(LastWarningFormTest, NoWarningWhenSwitchedOffOrForOtherActions) {
  struct Case {
    const char* name;
    uint32_t lastWarning;
    uint32_t action;
  } cases[] = {{"LastWarning 0", 0, 0}, {"monitor off", 1, kMonitorOff}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    actions.calls.clear();
    PutUser(L"LastWarning", c.lastWarning);
    PutUser(L"MainAction", c.action);
    Begin(20);
    while (actions.calls.empty()) {
      Tick();
      EXPECT_FALSE(Shown());
    }
    EXPECT_EQ(form->FLastWarning, nullptr);
  }
}

// The idle watch: input sends the count back to waiting, and the warning
// with it.
TEST_F(LastWarningFormTest, AWaitingCountHidesTheWarning) {
  Create();
  form->Show();
  form->cbComputerIdle->Click();
  SetPeriod(0, 0, 30);
  ASSERT_TRUE(user.Click(*form->btnStart));
  ASSERT_TRUE(TickUntilShown());
  form->FActiveCount = 1;  // input reported
  Tick();
  EXPECT_EQ(form->lblRemainingTime->Caption(), L"Waiting...");
  EXPECT_FALSE(Shown());
  EXPECT_EQ(MenuOffers(*form->TrayMenu), (std::vector<std::wstring>{L"Hide window", L"Postpone 10 minutes (off)", L"Exit"}));
  Tick();
  EXPECT_TRUE(Shown()) << "the count runs again from the full time";
}

// What the popup menus offer: the quick periods on the options page,
// Postpone during a watch (greyed while nothing counts yet).
TEST_F(LastWarningFormTest, MenusOfferWhatTheSituationAllows) {
  Create();
  form->Show();
  EXPECT_EQ(MenuOffers(*form->PopupMenu),
            (std::vector<std::wstring>{L"Advanced", L"Help", L"Hide window (off)", L"15 minutes", L"30 minutes",
                                       L"1 hour", L"2 hours", L"Exit"}));
  SetPeriod(0, 5, 0);
  ASSERT_TRUE(user.Click(*form->btnStart));
  EXPECT_EQ(MenuOffers(*form->PopupMenu),
            (std::vector<std::wstring>{L"Advanced (off)", L"Help", L"Hide window", L"Postpone 10 minutes", L"Exit"}));
  EXPECT_EQ(MenuOffers(*form->TrayMenu), (std::vector<std::wstring>{L"Hide window", L"Postpone 10 minutes", L"Exit"}));
  ChooseInMenu(*form->TrayMenu, L"Postpone 10 minutes");
  EXPECT_EQ(form->lblRemainingTime->Caption(), L"0:15:00");
  ASSERT_TRUE(user.Click(*form->btnCancel));

  // Waiting for an application: nothing counts yet.
  windows.Add(L"Untitled - Notepad", L"Notepad", 200);
  form->cbMonitoredApp->Click();
  form->cbxMonitoredApp->SetText(L"Untitled - Notepad");
  ASSERT_TRUE(user.Click(*form->btnStart));
  ASSERT_EQ(form->tabctrlMain->ActivePage(), form->PrgPage);
  EXPECT_EQ(MenuOffers(*form->PopupMenu),
            (std::vector<std::wstring>{L"Advanced (off)", L"Help", L"Hide window", L"Postpone 10 minutes (off)",
                                       L"Exit"}));
}

// A quick period selects the period trigger and sets the time field as if
// typed; Begin then counts it and saves it as the period's time.
TEST_F(LastWarningFormTest, AQuickPeriodSelectsThePeriodTriggerAndSetsTheField) {
  Create();
  form->Show();
  form->cbTime->Click();
  ChooseInMenu(*form->PopupMenu, L"30 minutes");
  EXPECT_TRUE(form->cbPeriodOfTime->Checked());
  EXPECT_EQ(form->TimeFieldText(), L"00:30:00.000");
  EXPECT_TRUE(form->dtpStartTime->Enabled());
  ChooseInMenu(*form->PopupMenu, L"2 hours");
  EXPECT_EQ(form->TimeFieldText(), L"02:00:00.000");
  ASSERT_TRUE(user.Click(*form->btnStart));
  EXPECT_EQ(form->lblRemainingTime->Caption(), L"2:00:00");
  EXPECT_EQ(UserString(L"Time1"), L"02:00:00.000");
  EXPECT_EQ(UserDword(L"Time"), trgPeriodOfTime);
}

// Past the longest duration a count can show, Postpone is refused with a
// message and the count stays as it was.
TEST_F(LastWarningFormTest, APostponementPastTheLongestDurationIsRefused) {
  Begin(60 * 60 + 59);
  int postponed = 0;
  while (shell.boxes.empty() && postponed < 60000) {
    if (form->PostponeWatch()) ++postponed;
  }
  ASSERT_EQ(shell.boxes.size(), 1u);
  EXPECT_EQ(shell.boxes[0].text, L"The countdown cannot be postponed: more than 8783:59:59 would be left.");
  const std::wstring before = form->lblRemainingTime->Caption();
  EXPECT_GT(DurationSeconds(ParseDuration(before)), 8783 * 3600 + 59 * 60 + 59 - 600);
  EXPECT_EQ(log.lines.back(), L"Warning - Postpone refused: " + shell.boxes[0].text);
  Tick();
  EXPECT_TRUE(form->CountdownRunning());
  EXPECT_TRUE(shell.boxes.size() == 1u && actions.calls.empty());
  EXPECT_EQ(shell.terminateRequests, 0);
}

}  // namespace
}  // namespace quellon::app
