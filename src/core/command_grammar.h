// The parameters of a normal start: which trigger to select, the parts of
// the time field and the application text they give, the reports of wrong
// parameters, and whether the watch starts at once. The command line is
// lower case by now; the parameters come from the program's own tokenizer
// (GetParams).
//
// Accepted: "1", "2", "3" and "5" select a trigger; "4" followed by an
// application text selects the application trigger with that text ("4"
// alone: the saved text, unless it is empty or "?"); "/h", "/m", "/s" (or
// "-h", ...) followed by a number set hours (0..23), minutes or seconds
// (0..59) of the time field, before a trigger only when it is the period;
// "instance" followed by one or two characters, the first a digit. At most
// one trigger; no time part with the application or the silence trigger.
#pragma once
#include <string>
#include <vector>

namespace quellon {

// What the parameters do to the window, in their order.
struct CommandStep {
  enum Kind { TimePart, Trigger, AppText };
  Kind kind;
  int value = 0;      // TimePart: the number; Trigger: its Tag
  int part = 0;       // TimePart: 0 hours, 1 minutes, 2 seconds
  std::wstring text;  // AppText
};

// A wrong parameter: the log line, and the message of the box ("Error").
struct CommandReport {
  std::wstring logLine;
  std::wstring message;
};

// The grammar's state: 0 nothing yet, 1 a time part before any trigger,
// 101 the period, idle or time-of-day trigger, 100 + Tag for the
// application (104) and the silence (105) triggers.
enum CommandState : int {
  kCmdNothing = 0,
  kCmdTimeOnly = 1,
  kCmdTimedTrigger = 101,
  kCmdAutoStartAbove = 100,  // a state above this starts the watch at once
};

struct CommandParse {
  int state = kCmdNothing;
  std::vector<CommandStep> steps;
  std::vector<CommandReport> reports;  // each one keeps the window from showing
  // The watch starts at once: a trigger was given and nothing was wrong.
  bool StartsWatch() const { return state > kCmdAutoStartAbove && reports.empty(); }
};

// savedAppText: the application box's text as start-up filled it.
CommandParse ParseCommandLine(const std::vector<std::wstring>& params, const std::wstring& savedAppText);

}  // namespace quellon
