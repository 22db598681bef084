/*
 * Converts between time texts, durations and the date-time type. Time texts are the fixed
 * "HH:MM:SS.mmm" form, and durations are offsets from DurationZero in days. Everything is built on
 * EncodeDate, EncodeTime and DecodeDateTime, so their range checks, rounding and ConvertError
 * messages carry through.
 */
#include "core/time_text.h"

#include <cmath>
#include <cwchar>

#include "util/text.h"

namespace quellon {
namespace {

std::wstring InvalidTime(const std::wstring& text) {
  return L"''" + QuotedValue(text) + L"'' is not a valid time";
}

}  // namespace

TDateTime DurationZero() { return EncodeDate(kDurationYear, 1, 1); }

std::wstring TimeToString(TDateTime value, unsigned hour99) {
  DateTimeParts p = DecodeDateTime(value);
  wchar_t buf[40];
  // hour99 is cut to 16 bits and printed with at least two digits, so it may exceed 23. For
  // example, hour99 5 with a value at 12:34:56.789 gives "05:34:56.789".
  swprintf(buf, 40, L"%.2u:%.2d:%.2d.%.3d", hour99 & 0xFFFFu, p.minute, p.second, p.millisecond);
  return buf;
}

std::wstring TimeText(TDateTime value) {
  return TimeToString(value, static_cast<unsigned>(DecodeDateTime(value).hour));
}

TDateTime StringToTime(const std::wstring& text) {
  // The length and separator positions are checked before any field is converted.
  if (text.size() != 12 || text[2] != L':' || text[5] != L':' || text[8] != L'.')
    throw ConvertError(InvalidTime(text));
  int hours = StrToInt(text.substr(0, 2));
  if (hours > 23) throw ConvertError(L"Function not implemented.");
  int minutes = StrToInt(text.substr(3, 2));
  int seconds = StrToInt(text.substr(6, 2));
  int ms = StrToInt(text.substr(9, 3));
  return EncodeTime(hours, minutes, seconds, ms);
}

TDateTime ParseDuration(const std::wstring& text) {
  size_t p = text.find(L':');
  if (p == std::wstring::npos) throw ConvertError(InvalidTime(text));
  int hours = StrToInt(text.substr(0, p));
  // Minutes are the two characters after the colon, and seconds start three further on, past one
  // separator: "25:07:09" gives 25, 7 and 9. A text ending at the colon gives an empty field,
  // which StrToInt refuses.
  int minutes = StrToInt(p + 1 < text.size() ? text.substr(p + 1, 2) : std::wstring());
  int seconds = StrToInt(p + 4 < text.size() ? text.substr(p + 4, 2) : std::wstring());
  if (hours < 0 || hours > kMaxDurationHours) throw ConvertError(L"Invalid argument to date encode");
  // Whole days are added to the zero date and the rest is encoded as a time of day: 25 hours is
  // one day plus 01:00.
  int days = hours / 24;
  return DurationZero() + days + EncodeTime(hours % 24, minutes, seconds, 0);
}

std::optional<std::wstring> FormatDuration(TDateTime value) {
  DateTimeParts p = DecodeDateTime(value);
  // Before 2008, days stays 0 and only the time of day is shown.
  if (p.year > kDurationYear) return std::nullopt;
  int64_t days = 0;
  // 2008-01-02 03:04:05 is one day past the zero, giving 24 + 3 hours, "27:04:05".
  if (p.year == kDurationYear) days = DaysFromCivil(p.year, p.month, p.day) - DaysFromCivil(kDurationYear, 1, 1);
  wchar_t buf[40];
  swprintf(buf, 40, L"%lld:%.2d:%.2d", static_cast<long long>(days * 24 + p.hour), p.minute,
           p.second);
  return std::wstring(buf);
}

TDateTime TimeOfDayRemaining(const std::wstring& text, TDateTime now) {
  TDateTime target = ParseDuration(text);
  // The current time of day, cut to whole seconds, as a duration.
  DateTimeParts p = DecodeDateTime(now);
  int64_t nowSeconds = (p.hour * 60LL + p.minute) * 60 + p.second;
  int64_t span = DurationSeconds(target) - nowSeconds;
  // A time already passed today wraps to tomorrow: a target of 08:00 with now at 09:00 gives -3600
  // + 86400 seconds, 23 hours.
  if (span < 0) span += 86400;
  return static_cast<double>(span) / 86400.0;
}

int64_t DurationSeconds(TDateTime duration) {
  // Rounded to the nearest second, so the double's fractional error does not drop a second.
  return static_cast<int64_t>(std::llround((duration - DurationZero()) * 86400.0));
}

TDateTime DurationFromSeconds(int64_t seconds) {
  return DurationZero() + static_cast<double>(seconds) / 86400.0;
}

}  // namespace quellon
