// The number texts the program reads from the registry and the command
// line: integers, counts and the float text with any decimal mark. A text
// reads exactly when it has the documented form and its value fits.
#include <cmath>
#include <string>

#include "core/datetime.h"
#include "fuzz_input.h"
#include "settings/config.h"
#include "settings/settings.h"

using namespace quellon;
using quellon::fuzz::Require;

namespace {

struct Form {
  bool ok = false;
  bool negative = false;
  std::wstring digits;  // without leading zeros; "0" for zero
};

// Blanks, then a sign from the allowed ones, then at least one digit and
// nothing else.
Form ReadForm(const std::wstring& text, const std::wstring& signs) {
  Form f;
  size_t i = text.find_first_not_of(L' ');
  if (i == std::wstring::npos) return f;
  if (signs.find(text[i]) != std::wstring::npos) f.negative = text[i++] == L'-';
  if (i == text.size()) return f;
  for (size_t j = i; j < text.size(); ++j)
    if (text[j] < L'0' || text[j] > L'9') return f;
  f.digits = text.substr(i);
  f.digits.erase(0, f.digits.find_first_not_of(L'0'));
  if (f.digits.empty()) f.digits = L"0";
  f.ok = true;
  return f;
}

// Whether the digits are at most the limit, both without leading zeros.
bool AtMost(const std::wstring& digits, const std::wstring& limit) {
  return digits.size() != limit.size() ? digits.size() < limit.size() : digits <= limit;
}

void CheckInteger(const std::wstring& text) {
  const Form f = ReadForm(text, L"+-");
  const bool fits = f.ok && AtMost(f.digits, f.negative ? L"2147483648" : L"2147483647");
  int value = 0;
  const bool read = TryStrToInt(text, value);
  Require(read == fits, "an integer reads exactly when it has the form and fits", text);
  if (read) {
    const std::wstring back = std::to_wstring(value);
    Require(back == (f.negative && f.digits != L"0" ? L"-" : L"") + f.digits, "the integer is the digits' value",
            text);
  }
  try {
    Require(StrToInt(text) == value && read, "StrToInt is TryStrToInt", text);
  } catch (const ConvertError& e) {
    Require(!read && e.Message().find(QuotedValue(text)) != std::wstring::npos,
            "a bad integer's message quotes it", text);
  }
}

void CheckCount(const std::wstring& text) {
  const Form f = ReadForm(text, L"+");
  uint32_t value = 7;
  const bool read = ParseCount(text, value);
  Require(read == (f.ok && AtMost(f.digits, L"4294967295")), "a count reads exactly when it has the form and fits",
          text);
  Require(read ? std::to_wstring(value) == f.digits : value == 7, "a count is the digits' value", text);
}

void CheckFloat(const std::wstring& text, wchar_t separator) {
  double value = 0;
  if (!DecodeFloatText(text, separator, value)) return;
  Require(std::isfinite(value), "a float text is a finite number", text);
  Require(!(value < 0) || text[0] == L'-', "only a minus makes a negative number", text);
  // A text with its own mark inside reads the same whatever the locale's.
  const bool ownMark = text.size() > 2 && text.find_first_not_of(L"0123456789", 1) < text.size() - 1;
  double again = 0;
  Require(!ownMark || (DecodeFloatText(text, separator == L'.' ? L',' : L'.', again) && again == value),
          "a text's own mark reads in every locale", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  static const wchar_t kSeparators[] = {L'.', L',', L'\x066B'};
  const wchar_t separator = kSeparators[in.Byte() % 3];
  const std::wstring text = in.RestText();
  CheckInteger(text);
  CheckCount(text);
  CheckFloat(text, separator);
  return 0;
}
