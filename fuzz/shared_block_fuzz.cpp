// The shared parameter block as another program may have left it: read,
// its date-time text parsed, and written again. Nothing may crash, hang or
// leak; a text read back must be what was written.
#include <vector>

#include "app/shared_params.h"
#include "fuzz_input.h"

using quellon::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quellon::app;
  quellon::fuzz::FuzzInput in(data, size);
  std::vector<uint8_t> block = in.Bytes(kSharedParamsSize);
  block.resize(kSharedParamsSize, 0);
  const TSharedParams p = ReadSharedParams(block.data());
  Require(p.Text.size() <= kSharedTextUnits, "the text fits the block", p.Text);
  if (auto when = ParseSharedDateTime(p.Text))
    Require(ParseSharedDateTime(FormatSharedDateTime(*when)) == when, "a date-time's text reads back to it", p.Text);
  WriteSharedRequest(block.data(), p.TriggerTag, p.Text);
  const TSharedParams again = ReadSharedParams(block.data());
  Require(again.Text == p.Text && again.TriggerTag == p.TriggerTag && again.Wnd == p.Wnd,
          "a request written reads back", p.Text);
  return 0;
}
