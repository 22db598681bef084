/*
 * Pure decisions and texts for the last warning, the postponement log and the options page's quick
 * periods. LastWarningDue builds on LastWarningLead, which gives zero for actions that do not
 * switch off.
 */
#include "app/last_warning.h"

#include <cwchar>

#include "actions/system_actions.h"
#include "settings/command_caption.h"
#include "util/text.h"

namespace quellon::app {

const QuickPeriod kQuickPeriods[kQuickPeriodCount] = {
    {L"15 minutes", 15},
    {L"30 minutes", 30},
    {L"1 hour", 60},
    {L"2 hours", 120},
};

int64_t LastWarningLead(TZUBCommand action, int32_t alarm) {
  if (!SwitchesOff(action)) return 0;
  // The lead is the larger of the beep seconds and 60. For example, alarm 90 gives 90 and alarm 15
  // gives 60.
  return alarm > kLastWarningSeconds ? alarm : kLastWarningSeconds;
}

bool LastWarningDue(const LastWarningTick& tick) {
  // A count at zero or past it never shows the warning, so a lead of 0 can never match.
  if (!tick.enabled || tick.waiting || tick.dismissed || tick.secsLeft <= 0) return false;
  return tick.secsLeft <= LastWarningLead(tick.action, tick.alarm);
}

std::wstring LastWarningActionText(TZUBCommand action, const std::wstring& closeApp) {
  std::wstring text = GetCommandCaption(action);
  if (action == TZUBCommand::scmdCloseProgram) text += L" " + QuotedValue(closeApp);
  return text;
}

std::wstring LastWarningSecondsText(int64_t secsLeft) {
  return L"Seconds left: " + std::to_wstring(secsLeft);
}

std::wstring PostponedLogLine(const std::wstring& caption) {
  // This text assumes whole minutes: 600 / 60 gives "Postponed by 10 minutes, ".
  return L"Postponed by " + std::to_wstring(kPostponeSeconds / 60) + L" minutes, " + caption + L" left";
}

std::wstring QuickPeriodTimeText(int minutes) {
  wchar_t buf[16];
  // Hours and minutes are split, so 90 minutes gives "01:30:00.000".
  std::swprintf(buf, 16, L"%.2d:%.2d:00.000", minutes / 60, minutes % 60);
  return buf;
}

MenuItemsState MenuStateFor(MenuSituation situation) {
  switch (situation) {
    case MenuSituation::Options: return {false, false, true};
    case MenuSituation::WatchCounting: return {true, true, false};
    case MenuSituation::WatchNotCounting: return {true, false, false};
    case MenuSituation::Elsewhere: return {false, false, false};
  }
  // Reached only by a value outside the enum, which hides every item.
  return {};
}

}  // namespace quellon::app
