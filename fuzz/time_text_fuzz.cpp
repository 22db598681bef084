// The time texts as the registry or the countdown label may hold them:
// a time text read into the field, a duration, the span to a time of day.
// Only conversion errors may come out, and every text that reads writes
// back to the same value.
#include <cmath>
#include <optional>

#include "core/time_text.h"
#include "fuzz_input.h"

using namespace quellon;
using quellon::fuzz::Require;

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// A day in 2006 as the clock's date; the time of day comes from the input.
constexpr TDateTime kSomeDay = 38718.0;

template <typename F>
auto Converted(F&& convert) -> std::optional<decltype(convert())> {
  try {
    return convert();
  } catch (const ConvertError&) {
    return std::nullopt;
  }
}

bool CanonicalTimeText(const std::wstring& text) {
  if (text.size() != 12) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool sep = i == 2 || i == 5 || i == 8;
    if (!sep && (text[i] < L'0' || text[i] > L'9')) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  const int64_t nowMs = in.U32() % static_cast<uint32_t>(kMsPerDay);
  const TDateTime now = kSomeDay + static_cast<double>(nowMs) / kMsPerDay;
  const std::wstring text = in.RestText();

  if (auto t = Converted([&] { return StringToTime(text); })) {
    Require(*t >= 0 && *t < 1, "a time text is a time of day", text);
    const std::wstring back = TimeText(*t);
    Require(StringToTime(back) == *t, "a time text reads back to its value", back);
    Require(!CanonicalTimeText(text) || back == text, "a canonical time text writes back unchanged", back);
  }

  if (auto d = Converted([&] { return ParseDuration(text); })) {
    const int64_t seconds = DurationSeconds(*d);
    Require(seconds >= 0 && seconds < 8784 * 3600, "a duration lies in 2008", text);
    const std::optional<std::wstring> shown = FormatDuration(*d);
    Require(shown.has_value(), "a duration has a text", text);
    Require(ParseDuration(*shown) == *d, "a duration's text reads back to it", *shown);

    const TDateTime span = TimeOfDayRemaining(text, now);
    const int64_t spanSeconds = std::llround(span * kSecondsPerDay);
    const int64_t nowSeconds = nowMs / 1000;
    Require(spanSeconds >= 0 && FormatDuration(span).has_value(), "the span is shown", text);
    if (seconds < kSecondsPerDay) {
      Require(spanSeconds < kSecondsPerDay, "a time of day comes within a day", text);
      Require((nowSeconds + spanSeconds) % kSecondsPerDay == seconds, "the span ends at the time of day",
              text);
    }
  } else {
    Require(!Converted([&] { return TimeOfDayRemaining(text, now); }), "the span reads its text as a duration",
            text);
  }
  return 0;
}
