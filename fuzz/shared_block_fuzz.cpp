// The shared parameter block as another program may have left it: read,
// its date-time text parsed, and written again. Nothing may crash, hang or
// leak; a text read back must be what was written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/shared_params.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quellon::app;
  std::vector<uint8_t> block(kSharedParamsSize, 0);
  std::memcpy(block.data(), data, size < block.size() ? size : block.size());
  const TSharedParams p = ReadSharedParams(block.data());
  if (p.Text.size() > kSharedTextUnits) std::abort();
  if (auto when = ParseSharedDateTime(p.Text)) {
    if (ParseSharedDateTime(FormatSharedDateTime(*when)) != when) std::abort();
  }
  WriteSharedRequest(block.data(), p.TriggerTag, p.Text);
  const TSharedParams again = ReadSharedParams(block.data());
  if (again.Text != p.Text || again.TriggerTag != p.TriggerTag || again.Wnd != p.Wnd) std::abort();
  return 0;
}
