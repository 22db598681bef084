/*
 * Walks the start parameters once, in order, turning each into steps for the window and keeping a
 * state that decides which combinations clash. A time part or trigger that clashes with the state
 * so far gets a report but is still applied. A bad number, an unknown parameter or an application
 * trigger without text ends the walk at once, with what was gathered up to then. A "4…"
 * parameter's text replaces the saved application text for the rest of the walk.
 */
#include "core/command_grammar.h"

#include "core/datetime.h"

namespace quellon {
namespace {

constexpr int kMaxMinuteOrSecond = 59;
constexpr int kMaxHour = 23;  // the time field holds a time of day
constexpr int kAppTag = 4;
constexpr size_t kInstanceDigitAt = 8;  // "instance" and then its number

const wchar_t kInvalidSyntax[] = L"Invalid syntax: ";

bool IsTimePart(const std::wstring& p) {
  // Something must follow the letter, so "/h" alone is not a time part and ends as an unsupported
  // parameter.
  return p.size() > 2 && (p[0] == L'-' || p[0] == L'/') && (p[1] == L'h' || p[1] == L'm' || p[1] == L's');
}

int PartOf(wchar_t c) { return c == L'h' ? 0 : c == L'm' ? 1 : 2; }

bool UsableAppText(const std::wstring& text) { return !text.empty() && text != L"?"; }

bool IsTrigger(const std::wstring& p, const std::wstring& appText) {
  if (p == L"1" || p == L"2" || p == L"3" || p == L"5") return true;
  if (p == L"4") return UsableAppText(appText);
  // For example "4notepad" is a trigger carrying its text, and "4?" never is.
  return p.size() > 1 && p[0] == L'4' && p != L"4?";
}

CommandReport Exclusive(wchar_t c, int state) {
  return {L"Error command line - " + std::wstring(1, c) + L" expect=" + std::to_wstring(state),
          std::wstring(kInvalidSyntax) + L"Mutually exclusive parameters used."};
}

CommandReport Unsupported(const std::wstring& text) {
  return {L"Error command line - Uknown param " + text,
          std::wstring(kInvalidSyntax) + L"Unsupported (unknown) parameter used."};
}

}  // namespace

CommandParse ParseCommandLine(const std::vector<std::wstring>& params, const std::wstring& savedAppText) {
  CommandParse r;
  std::wstring appText = savedAppText;
  for (const std::wstring& p : params) {
    if (IsTimePart(p)) {
      // Example: "/m5" after "3" keeps state 101 and is accepted; after "4x" (state 104) it is
      // reported but still becomes a step.
      if (r.state > kCmdNothing && r.state != kCmdTimeOnly && r.state != kCmdTimedTrigger)
        r.reports.push_back(Exclusive(p[1], r.state));
      else if (r.state != kCmdTimedTrigger)
        r.state = kCmdTimeOnly;
      const std::wstring v = p.substr(2);
      int n = 0;
      // Above 59 fails for any part, and above 23 only for hours: "/h30" is reported as "30;" and
      // ends the walk.
      if (!TryStrToInt(v, n) || n > kMaxMinuteOrSecond || (n > kMaxHour && p[1] == L'h')) {
        r.reports.push_back(Unsupported(v + L";"));
        return r;
      }
      // Negative values change nothing.
      if (n >= 0) r.steps.push_back({CommandStep::TimePart, n, PartOf(p[1]), L""});
    } else if (IsTrigger(p, appText)) {
      const int d = p[0] - L'0';
      // Any trigger after an earlier one is reported (state 101 or above 100). So is an
      // application or silence trigger after a time part.
      if ((r.state == kCmdTimeOnly && d >= kAppTag) || (r.state > kCmdNothing && r.state != d) ||
          r.state > kCmdAutoStartAbove)
        r.reports.push_back(Exclusive(p[0], r.state));
      r.steps.push_back({CommandStep::Trigger, d, 0, L""});
      int tag = d;
      if (p.size() > 1) {
        appText = p.substr(1);
        r.steps.push_back({CommandStep::AppText, 0, 0, appText});
        tag = kAppTag;
      }
      // "2" leaves state 101, "4x" leaves 104 and "5" leaves 105. A bare "4" with a usable saved
      // text also leaves 104, but adds no AppText step.
      r.state = tag < kAppTag ? kCmdTimedTrigger : kCmdAutoStartAbove + tag;
    } else if (p == L"4" || p == L"4?") {
      r.reports.push_back({L"Error command line - Uknown program name.",
                           std::wstring(kInvalidSyntax) + L"No program name."});
      return r;
    } else if (p.compare(0, kInstanceDigitAt, L"instance") == 0 &&
               (p.size() == kInstanceDigitAt + 1 || p.size() == kInstanceDigitAt + 2) &&
               p[kInstanceDigitAt] >= L'0' && p[kInstanceDigitAt] <= L'9') {
      // The instance number was taken at start.
    } else {
      // Each unknown parameter stops the walk, so nothing after it is applied.
      r.reports.push_back(Unsupported(p));
      return r;
    }
  }
  return r;
}

}  // namespace quellon
