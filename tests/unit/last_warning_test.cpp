// The last warning's schedule for every action and warning-seconds value,
// its texts, the quick periods and the popup menus' items per situation.
#include <gtest/gtest.h>

#include <string>

#include "app/last_warning.h"
#include "util/text.h"

namespace quellon::app {
namespace {

using C = TZUBCommand;

// Each action with the settings' warning seconds ("Alarm": 0 off, 2..60
// from the registry; a longer one moves the warning's start with it).
TEST(LastWarningTest, ScheduleForEachActionAndAlarm) {
  struct Case {
    C action;
    int64_t leadAlarm0, leadAlarm15, leadAlarm60, leadAlarm90;
  } cases[] = {
      {C::scmdShutdownComputer, 60, 60, 60, 90},
      {C::scmdHibernation, 60, 60, 60, 90},
      {C::scmdCloseProgram, 60, 60, 60, 90},
      {C::scmdModemDisconnect, 0, 0, 0, 0},
      {C::scmdBlockWindowsUser, 0, 0, 0, 0},
      {C::scmdTurnOffMonitor, 0, 0, 0, 0},
      {C::scmdSuspend, 60, 60, 60, 90},
      {C::scmdRestartComputer, 60, 60, 60, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(ZUBCommandIdent(c.action)));
    const int32_t alarms[] = {0, 15, 60, 90};
    const int64_t leads[] = {c.leadAlarm0, c.leadAlarm15, c.leadAlarm60, c.leadAlarm90};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(alarms[i]);
      EXPECT_EQ(LastWarningLead(c.action, alarms[i]), leads[i]);
      // Due from the lead down to one second left; never at zero (the
      // action runs) nor before the lead.
      LastWarningTick t;
      t.action = c.action;
      t.alarm = alarms[i];
      for (int64_t secs : {leads[i] + 1, leads[i], int64_t{1}, int64_t{0}}) {
        t.secsLeft = secs;
        EXPECT_EQ(LastWarningDue(t), leads[i] > 0 && secs >= 1 && secs <= leads[i]) << secs;
      }
    }
  }
}

TEST(LastWarningTest, NotDueWhenSwitchedOffDismissedOrWaiting) {
  LastWarningTick base;
  base.action = C::scmdRestartComputer;
  base.secsLeft = 30;
  ASSERT_TRUE(LastWarningDue(base));
  struct Case {
    const char* name;
    void (*change)(LastWarningTick&);
  } cases[] = {
      {"LastWarning 0", [](LastWarningTick& t) { t.enabled = false; }},
      {"closed by the user", [](LastWarningTick& t) { t.dismissed = true; }},
      {"the count waits", [](LastWarningTick& t) { t.waiting = true; }},
  };
  for (const Case& c : cases) {
    LastWarningTick t = base;
    c.change(t);
    EXPECT_FALSE(LastWarningDue(t)) << c.name;
  }
}

TEST(LastWarningTest, TextsNameTheActionAndTheSeconds) {
  EXPECT_EQ(LastWarningActionText(C::scmdShutdownComputer, L"x"), L"Shut down:");
  EXPECT_EQ(LastWarningActionText(C::scmdRestartComputer, L""), L"Restart:");
  EXPECT_EQ(LastWarningActionText(C::scmdCloseProgram, L"Untitled - Notepad"),
            L"Close selected application: Untitled - Notepad");
  // A stored name cannot make the window wider than the screen.
  EXPECT_EQ(LastWarningActionText(C::scmdCloseProgram, std::wstring(200, L'W')).size(),
            std::wstring(L"Close selected application: ").size() + 50);
  EXPECT_EQ(LastWarningSecondsText(59), L"Seconds left: 59");
  EXPECT_EQ(PostponedLogLine(L"0:10:42"), L"Postponed by 10 minutes, 0:10:42 left");
}

TEST(LastWarningTest, QuickPeriodsAreTimeTexts) {
  const wchar_t* texts[] = {L"00:15:00.000", L"00:30:00.000", L"01:00:00.000", L"02:00:00.000"};
  const wchar_t* captions[] = {L"15 minutes", L"30 minutes", L"1 hour", L"2 hours"};
  for (int i = 0; i < kQuickPeriodCount; ++i) {
    EXPECT_EQ(QuickPeriodTimeText(kQuickPeriods[i].minutes), texts[i]);
    EXPECT_STREQ(kQuickPeriods[i].caption, captions[i]);
  }
}

TEST(LastWarningTest, MenuStateTable) {
  struct Case {
    MenuSituation situation;
    bool postponeVisible, postponeEnabled, quickPeriodsVisible;
  } cases[] = {
      {MenuSituation::Options, false, false, true},
      {MenuSituation::WatchCounting, true, true, false},
      {MenuSituation::WatchNotCounting, true, false, false},
      {MenuSituation::Elsewhere, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.situation));
    MenuItemsState s = MenuStateFor(c.situation);
    EXPECT_EQ(s.postponeVisible, c.postponeVisible);
    EXPECT_EQ(s.postponeEnabled, c.postponeEnabled);
    EXPECT_EQ(s.quickPeriodsVisible, c.quickPeriodsVisible);
  }
}

}  // namespace
}  // namespace quellon::app
