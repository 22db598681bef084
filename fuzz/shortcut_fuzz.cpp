// Keyboard shortcut texts as the registry may hold them, and every code as
// a text: a text that reads writes back to the same code, and every code
// with a key name reads back from its text.
#include "fuzz_input.h"
#include "settings/shortcut.h"

using namespace quellon;
using quellon::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  const TShortCut code = in.U16();
  const std::wstring text = in.RestText();

  TShortCut read = 0x1234;
  if (TextToShortCut(text, read)) {
    const std::wstring back = ShortCutToText(read);
    Require(read == scNone ? text.empty() && back.empty() : !back.empty(), "a shortcut read has a text", text);
    TShortCut again = 0x1234;
    Require(TextToShortCut(back, again) && again == read, "a shortcut's text reads back to it", back);
  } else {
    Require(read == 0x1234, "a text that does not read leaves the shortcut", text);
  }

  const std::wstring shown = ShortCutToText(code);
  const TShortCut kept = code & (scShift | scCtrl | scAlt | 0xFF);
  TShortCut again = 0;
  Require(shown.empty() || (TextToShortCut(shown, again) && again == kept), "a code's text reads back to it",
          shown);
  return 0;
}
