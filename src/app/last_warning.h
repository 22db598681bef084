// The last warning before a switching-off action and what goes with it:
// when the warning shows, what it says, the postponement it offers, the
// quick periods of the options page and which of these the popup menus
// offer in each situation of the window. Pure decisions; the main window
// and the warning window apply them.
#pragma once
#include <cstdint>
#include <string>

#include "settings/command.h"

namespace quellon::app {

// The warning shows in the last minute of the count, or from the warning
// beeps' first second when they begin earlier.
constexpr int64_t kLastWarningSeconds = 60;
// Postponing moves zero by ten minutes.
constexpr int64_t kPostponeSeconds = 10 * 60;
// The command on the warning's button and in the menus.
constexpr const wchar_t kPostponeCaption[] = L"Postpone 10 minutes";

// The seconds left from which the warning shows for the action and the
// settings' warning seconds ("Alarm"); 0: the action has no last warning.
int64_t LastWarningLead(TZUBCommand action, int32_t alarm);

// One tick of a running count as the warning sees it.
struct LastWarningTick {
  bool enabled = true;       // the settings' "LastWarning"
  TZUBCommand action = TZUBCommand::scmdShutdownComputer;
  int32_t alarm = 0;
  bool waiting = false;      // the count waits ("Waiting...") instead of counting
  int64_t secsLeft = 0;      // whole seconds left
  bool dismissed = false;    // the user closed the warning of this deadline
};
// True when the warning is to be shown at this tick; otherwise it is hidden.
bool LastWarningDue(const LastWarningTick& tick);

// The warning's texts: what will happen, and the seconds left.
std::wstring LastWarningActionText(TZUBCommand action, const std::wstring& closeApp);
std::wstring LastWarningSecondsText(int64_t secsLeft);
// The log line of a postponement, with the count's caption after it.
std::wstring PostponedLogLine(const std::wstring& caption);

// The periods the options page's menu offers, each set as the time field's
// text of the period trigger.
struct QuickPeriod {
  const wchar_t* caption;
  int minutes;
};
constexpr int kQuickPeriodCount = 4;
extern const QuickPeriod kQuickPeriods[kQuickPeriodCount];
// "00:15:00.000" for 15 minutes.
std::wstring QuickPeriodTimeText(int minutes);

// Where the window is, for the popup menus.
enum class MenuSituation {
  Options,            // the options page: no watch
  WatchCounting,      // a watch whose count has a deadline
  WatchNotCounting,   // a watch waiting for its event, or its count waiting
  Elsewhere,          // the installer's pages
};
struct MenuItemsState {
  bool postponeVisible = false;
  bool postponeEnabled = false;
  bool quickPeriodsVisible = false;
};
MenuItemsState MenuStateFor(MenuSituation situation);

}  // namespace quellon::app
