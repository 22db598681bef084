// The command line as any program or user may give it: cut into parameters
// and read by the grammar. Nothing may crash, hang or leak, and the
// grammar's answer must hold together.
#include <string>

#include "core/command_grammar.h"
#include "core/command_line.h"
#include "fuzz_input.h"

using quellon::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte picks the saved application text; the second is unused;
  // the rest is the line as the system hands it over.
  quellon::fuzz::FuzzInput in(data, size);
  const wchar_t* saved[] = {L"", L"?", L"notepad"};
  const std::wstring app = size > 0 ? saved[in.Byte() % 3] : L"";
  in.Byte();
  const std::wstring line = in.RestText();

  const std::vector<std::wstring> params = quellon::GetParams(line);
  Require(static_cast<int>(params.size()) == quellon::GetParamCount(line), "the count is the parameters'", line);
  for (size_t i = 0; i < params.size() && i < 8; ++i)
    Require(params[i] == quellon::GetParam(line, static_cast<int>(i + 1)) && !params[i].empty(),
            "a parameter read alone is the one in the list", line);
  (void)quellon::GetInstanceNumber(line);
  const quellon::CommandParse parse = quellon::ParseCommandLine(params, app);
  Require(!parse.StartsWatch() || (parse.state > quellon::kCmdAutoStartAbove && parse.reports.empty()),
          "a watch starts only from a line without reports", line);
  for (const auto& step : parse.steps) {
    Require(step.kind != quellon::CommandStep::TimePart || (step.value >= 0 && step.value <= 59),
            "a time part is 0 to 59", line);
    Require(step.kind != quellon::CommandStep::Trigger || (step.value >= 1 && step.value <= 5),
            "a trigger is 1 to 5", line);
  }
  return 0;
}
