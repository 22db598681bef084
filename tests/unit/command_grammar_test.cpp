/*
 * Tests ParseCommandLine on the parameters GetParams splits from a command line, together with a
 * saved program text. Each parse yields a state, the steps to apply and any reports; the helpers
 * reduce steps and reports to short texts for comparison. The state is 0 with no parameters, 1
 * after time parameters alone, 101 for triggers 1 to 3, and 104 or 105 for triggers 4 and 5. The
 * tests cover accepted forms, each kind of report with its log line, and command lines of any
 * length or content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/command_grammar.h"
#include "core/command_line.h"
#include "util/text.h"

namespace quellon {
namespace {

// The steps as short texts: "t0=2" (hours 2), "T1" (trigger 1), "A:text".
std::vector<std::wstring> Steps(const CommandParse& p) {
  std::vector<std::wstring> out;
  for (const auto& s : p.steps) {
    // The part is 0 for /h, 1 for /m and 2 for /s, as the cases below show.
    if (s.kind == CommandStep::TimePart) out.push_back(L"t" + std::to_wstring(s.part) + L"=" + std::to_wstring(s.value));
    if (s.kind == CommandStep::Trigger) out.push_back(L"T" + std::to_wstring(s.value));
    if (s.kind == CommandStep::AppText) out.push_back(L"A:" + s.text);
  }
  return out;
}

// Reports keep their order, so several reports from one line can be compared in sequence.
std::vector<std::wstring> LogLines(const CommandParse& p) {
  std::vector<std::wstring> out;
  for (const auto& r : p.reports) out.push_back(r.logLine);
  return out;
}

TEST(CommandGrammarTest, AcceptedFormsAndTheirState) {
  struct Case {
    const wchar_t* line;
    int state;
    std::vector<std::wstring> steps;
  };
  // "instance" with two digits is read and leaves no step, "4" takes its text straight after the
  // digit with any quotes removed, and a bare "4" leaves the saved text in use without adding a
  // text step.
  const Case cases[] = {
      {L"zub.exe", 0, {}},
      {L"zub.exe 1 /h2 /m30 /s0", 101, {L"T1", L"t0=2", L"t1=30", L"t2=0"}},
      {L"zub.exe /m30", 1, {L"t1=30"}},  // a time alone starts nothing
      {L"zub.exe /m30 1", 101, {L"t1=30", L"T1"}},
      {L"zub.exe 2 /m30", 101, {L"T2", L"t1=30"}},
      {L"zub.exe -h1 -s5 1", 101, {L"t0=1", L"t2=5", L"T1"}},
      {L"zub.exe /m-5", 1, {}},  // negative: accepted, changes nothing
      {L"zub.exe 3", 101, {L"T3"}},
      {L"zub.exe 4notepad", 104, {L"T4", L"A:notepad"}},
      {L"zub.exe 4", 104, {L"T4"}},  // the saved text
      {L"zub.exe 4\"c:\\program files\\app.exe\"", 104, {L"T4", L"A:c:\\program files\\app.exe"}},
      {L"zub.exe 4wc>>notepad", 104, {L"T4", L"A:wc>>notepad"}},
      {L"zub.exe 5", 105, {L"T5"}},  // the silence watch, as its autostart entry gives it
      {L"zub.exe instance02 3", 101, {L"T3"}},
      {L"zub.exe instance2", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.line));
    // The saved text is not empty, so a bare "4" parses without a report.
    const CommandParse p = ParseCommandLine(GetParams(c.line), L"saved app");
    EXPECT_TRUE(p.reports.empty()) << WideToUtf8(p.reports.empty() ? L"" : p.reports[0].logLine);
    EXPECT_EQ(p.state, c.state);
    EXPECT_EQ(Steps(p), c.steps);
    // Without reports, a watch starts exactly when a trigger has set the state above 100.
    EXPECT_EQ(p.StartsWatch(), c.state > 100);
  }
}

TEST(CommandGrammarTest, ReportsWithTheirLogLines) {
  const std::wstring kExclusive = L"Invalid syntax: Mutually exclusive parameters used.";
  const std::wstring kUnsupported = L"Invalid syntax: Unsupported (unknown) parameter used.";
  const std::wstring kNoName = L"Invalid syntax: No program name.";
  struct Case {
    const wchar_t* line;
    const wchar_t* savedApp;
    std::vector<std::wstring> logLines;
    std::wstring message;  // of the last report
  };
  // An exclusion logs the parameter and the state already held, for example "2 expect=1" after a
  // time. An unsupported value logs the value followed by ";", while a parameter with no value
  // logs the parameter itself. After an exclusion the parse goes on, so "1 2 3" reports twice.
  const Case cases[] = {
      {L"zub.exe /m30 2", L"", {L"Error command line - 2 expect=1"}, kExclusive},
      {L"zub.exe 1 2", L"", {L"Error command line - 2 expect=101"}, kExclusive},
      {L"zub.exe 4 /m5", L"notepad", {L"Error command line - m expect=104"}, kExclusive},
      {L"zub.exe 5 /s5", L"", {L"Error command line - s expect=105"}, kExclusive},
      {L"zub.exe /s1 4x", L"", {L"Error command line - 4 expect=1"}, kExclusive},
      {L"zub.exe 1 2 3", L"", {L"Error command line - 2 expect=101", L"Error command line - 3 expect=101"}, kExclusive},
      {L"zub.exe /h25", L"", {L"Error command line - Uknown param 25;"}, kUnsupported},
      {L"zub.exe /h24", L"", {L"Error command line - Uknown param 24;"}, kUnsupported},
      {L"zub.exe /m60", L"", {L"Error command line - Uknown param 60;"}, kUnsupported},
      {L"zub.exe /mx", L"", {L"Error command line - Uknown param x;"}, kUnsupported},
      {L"zub.exe /h", L"", {L"Error command line - Uknown param /h"}, kUnsupported},
      {L"zub.exe setup 1", L"", {L"Error command line - Uknown param setup"}, kUnsupported},
      {L"zub.exe instance123", L"", {L"Error command line - Uknown param instance123"}, kUnsupported},
      {L"zub.exe instancex", L"", {L"Error command line - Uknown param instancex"}, kUnsupported},
      {L"zub.exe 6", L"", {L"Error command line - Uknown param 6"}, kUnsupported},
      {L"zub.exe 4?", L"notepad", {L"Error command line - Uknown program name."}, kNoName},
      {L"zub.exe 4", L"", {L"Error command line - Uknown program name."}, kNoName},
      {L"zub.exe 4", L"?", {L"Error command line - Uknown program name."}, kNoName},
      // The grammar stops at an unsupported parameter: what follows is not read.
      {L"zub.exe /m99 1 2", L"", {L"Error command line - Uknown param 99;"}, kUnsupported},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.line));
    const CommandParse p = ParseCommandLine(GetParams(c.line), c.savedApp);
    EXPECT_EQ(LogLines(p), c.logLines);
    // Guards back() below: each case must produce at least one report.
    ASSERT_FALSE(p.reports.empty());
    EXPECT_EQ(p.reports.back().message, c.message);
    // Any report keeps the watch from starting, even where a trigger has raised the state.
    EXPECT_FALSE(p.StartsWatch());
  }
}

TEST(CommandGrammarTest, AnExclusionStillAppliesTheValues) {
  const CommandParse p = ParseCommandLine(GetParams(L"zub.exe /m30 2"), L"");
  EXPECT_EQ(Steps(p), (std::vector<std::wstring>{L"t1=30", L"T2"}));
  // State 101 here although "/m30 2" gives a report, so StartsWatch also depends on there being no
  // reports.
  EXPECT_EQ(p.state, 101);
}

TEST(CommandGrammarTest, AnyLengthAndContentGetsAnAnswer) {
  // A long command line of many parameters, a lone quote at the end, and
  // characters outside the basic plane.
  std::wstring line = L"zub.exe";
  // Twenty thousand repeated /s1 parameters are accepted without a report.
  for (int i = 0; i < 20000; ++i) line += L" /s1";
  EXPECT_TRUE(ParseCommandLine(GetParams(line), L"").reports.empty());
  // A trailing lone quote does not stop the trigger from being read.
  EXPECT_EQ(ParseCommandLine(GetParams(L"zub.exe 1 \""), L"").state, 101);
  // A surrogate pair is reported whole, as one unknown parameter.
  EXPECT_EQ(LogLines(ParseCommandLine(GetParams(L"zub.exe \xD83D\xDE00"), L"")),
            (std::vector<std::wstring>{L"Error command line - Uknown param \xD83D\xDE00"}));
}

}  // namespace
}  // namespace quellon
