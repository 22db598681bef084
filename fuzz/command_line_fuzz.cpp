// The command line as any program or user may give it: cut into parameters
// and read by the grammar. Nothing may crash, hang or leak, and the
// grammar's answer must hold together.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/command_grammar.h"
#include "core/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Two bytes a UTF-16 unit, as the system hands the command line over;
  // the first unit picks the saved application text.
  std::wstring line;
  for (size_t i = 2; i + 1 < size; i += 2) line += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
  const wchar_t* saved[] = {L"", L"?", L"notepad"};
  const std::wstring app = size > 0 ? saved[data[0] % 3] : L"";

  const std::vector<std::wstring> params = quellon::GetParams(line);
  if (static_cast<int>(params.size()) != quellon::GetParamCount(line)) std::abort();
  for (size_t i = 0; i < params.size() && i < 8; ++i) {
    if (params[i] != quellon::GetParam(line, static_cast<int>(i + 1)) || params[i].empty()) std::abort();
  }
  (void)quellon::GetInstanceNumber(line);
  const quellon::CommandParse parse = quellon::ParseCommandLine(params, app);
  if (parse.StartsWatch() && (parse.state <= quellon::kCmdAutoStartAbove || !parse.reports.empty())) std::abort();
  for (const auto& step : parse.steps) {
    if (step.kind == quellon::CommandStep::TimePart && (step.value < 0 || step.value > 59)) std::abort();
    if (step.kind == quellon::CommandStep::Trigger && (step.value < 1 || step.value > 5)) std::abort();
  }
  return 0;
}
