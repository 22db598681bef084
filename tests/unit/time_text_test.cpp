#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/time_text.h"
#include "util/text.h"

namespace quellon {
namespace {

// Adds the day number of the date to the time-of-day part, so one value carries both the calendar
// fields and the clock fields.
TDateTime At(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
  return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, ms);
}

std::wstring Fmt(TDateTime v) { return FormatDuration(v).value_or(L"<none>"); }

TEST(DateTimeTest, CalendarMatchesTheBaseDate) {
  // Day 0 is 30 December 1899; 1 January 2008 is day 39448 and 1 January 1970 is day 25569.
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDate(2008, 1, 1), 39448.0);
  EXPECT_EQ(EncodeDate(1970, 1, 1), 25569.0);
  // The last millisecond of 2008 must still decode as 31 December and must not roll into 2009.
  DateTimeParts p = DecodeDateTime(At(2008, 12, 31, 23, 59, 59, 999));
  EXPECT_EQ(p.year, 2008);
  EXPECT_EQ(p.month, 12);
  EXPECT_EQ(p.day, 31);
  EXPECT_EQ(p.millisecond, 999);
  // 2007 is not a leap year and 2008 is, so only the second 29 February encodes; invalid fields
  // throw ConvertError instead of wrapping.
  EXPECT_THROW(EncodeDate(2007, 2, 29), ConvertError);
  EXPECT_NO_THROW(EncodeDate(2008, 2, 29));
  // Hours run from 0 to 23; 24:00 is not accepted as the end of a day.
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), ConvertError);
}

// The named bounds agree with one another: the years of the range, its
// first and end values, and the valid dates at both edges.
TEST(DateTimeTest, TheRangesBoundsAgree) {
  // kFirstDateTime lies one day before 1 January of kFirstYear and kEndDateTime one day after 31
  // December of kLastYear, just outside the valid dates checked below.
  EXPECT_EQ(EncodeDate(kFirstYear, 1, 1) - 1, kFirstDateTime);
  EXPECT_EQ(static_cast<double>(DaysFromCivil(kLastYear, 12, 31) + 1), kEndDateTime);
  EXPECT_TRUE(IsValidDate(kFirstYear, 1, 1));
  EXPECT_TRUE(IsValidDate(kLastYear, 12, 31));
  EXPECT_FALSE(IsValidDate(kFirstYear - 1, 12, 31));
  EXPECT_FALSE(IsValidDate(kLastYear + 1, 1, 1));
  // The last second of kDurationYear formats as kMaxDurationHours:59:59, and the first second of
  // the next year has no duration text.
  EXPECT_EQ(Fmt(At(kDurationYear, 12, 31, 23, 59, 59)), std::to_wstring(kMaxDurationHours) + L":59:59");
  EXPECT_EQ(Fmt(At(kDurationYear + 1, 1, 1, 0, 0, 0)), L"<none>");
}

// TryStrToInt returns whether the text parsed and writes the value only then; the cases pin that a
// leading space is allowed but trailing text is not, and that 2147483648 overflows and fails.
TEST(DateTimeTest, StrToIntAcceptsWhatTheRuntimeAccepts) {
  struct Case {
    const wchar_t* text;
    bool ok;
    int value;
  } cases[] = {{L"12", true, 12}, {L"+7", true, 7}, {L"-5", true, -5}, {L" 3", true, 3},
               {L"", false, 0},   {L"3 ", false, 0}, {L"x9", false, 0}, {L"2147483648", false, 0},
               {L"-2147483648", true, -2147483647 - 1}};
  // The int minimum is spelled -2147483647 - 1 because the literal 2147483648 does not fit in an
  // int.
  for (const auto& c : cases) {
    int v = 0;
    // WideToUtf8 turns the wide case text into bytes gtest can print with the failure.
    EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << WideToUtf8(c.text);
    if (c.ok) {
      EXPECT_EQ(v, c.value) << WideToUtf8(c.text);
    }
  }
}

// The hour printed is the second argument, padded to two digits, and the minutes, seconds and
// milliseconds come from the value, so 13:00:00 with 7 gives 07:00:00.000.
TEST(TimeTextTest, TimeToStringUsesHour99AndTheValuesRest) {
  EXPECT_EQ(TimeToString(EncodeTime(1, 2, 3, 4), 1), L"01:02:03.004");
  EXPECT_EQ(TimeToString(EncodeTime(13, 0, 0, 0), 7), L"07:00:00.000");
}

// Only hh:mm:ss.zzz with two-digit fields passes. The messages show the order of the checks: the
// overall shape is tested first and quotes the whole text. Each field is then parsed as an integer
// and quotes only that field ('0x'). Encoding then rejects out-of-range values, and hours of 24 or
// more give a different message from minutes of 60.
TEST(TimeTextTest, StringToTimeAcceptsOnlyTheTwelveCharacterForm) {
  EXPECT_DOUBLE_EQ(StringToTime(L"01:30:15.250"), EncodeTime(1, 30, 15, 250));
  struct Case {
    const wchar_t* text;
    const wchar_t* message;
  } bad[] = {
      {L"1:00:00.000", L"''1:00:00.000'' is not a valid time"},
      {L"01:00:00", L"''01:00:00'' is not a valid time"},
      {L"01-00:00.000", L"''01-00:00.000'' is not a valid time"},
      {L"24:00:00.000", L"Function not implemented."},
      {L"99:00:00.000", L"Function not implemented."},
      {L"01:60:00.000", L"Invalid argument to time encode"},
      {L"0x:00:00.000", L"''0x'' is not a valid integer value"},
  };
  for (const auto& c : bad) {
    try {
      // Reaching the next line means no ConvertError was thrown, which is itself a failure.
      StringToTime(c.text);
      ADD_FAILURE() << "accepted " << WideToUtf8(c.text);
    } catch (const ConvertError& e) {
      // The whole message is compared, the doubled quotes included.
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// A stored time of any length gives a message that fits a box: the value is
// quoted shortened, the rest of the message as designed.
TEST(TimeTextTest, ConversionMessagesQuoteALongValueShortened) {
  // Every converter below must reject this text; only the quoted part of its message is under
  // test.
  const std::wstring huge(70000, L'9');
  // A 70000-character value is quoted as its first 47 characters followed by three dots, 50
  // characters in all.
  const std::wstring shown = std::wstring(47, L'9') + L"...";
  struct Case {
    const char* what;
    // Each conversion is wrapped in a lambda so one loop can run all of them and catch the error.
    std::function<void()> convert;
    std::wstring message;
  } cases[] = {
      {"stored time", [&] { StringToTime(huge); }, L"''" + shown + L"'' is not a valid time"},
      {"duration", [&] { ParseDuration(huge); }, L"''" + shown + L"'' is not a valid time"},
      {"time of day", [&] { TimeOfDayRemaining(huge, 0); }, L"''" + shown + L"'' is not a valid time"},
      {"integer", [&] { StrToInt(huge); }, L"''" + shown + L"'' is not a valid integer value"},
      {"hours of a duration", [&] { ParseDuration(huge + L":00:00"); },
       L"''" + shown + L"'' is not a valid integer value"},
  };
  // The last case passes the shape check, so its failure comes from parsing the hours field, and
  // only that field, not the whole text, is shortened.
  for (const auto& c : cases) {
    // SCOPED_TRACE labels any failure in this iteration with the case name.
    SCOPED_TRACE(c.what);
    try {
      c.convert();
      ADD_FAILURE() << "accepted";
    } catch (const ConvertError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// 744 hours is 31 days, so the duration lands on 1 February 2008. 8783:59:59 is the last second of
// the leap year 2008, since 366 × 24 = 8784 hours, and the next second has no text.
TEST(DurationTest, ParseAndFormatKnownValues) {
  EXPECT_EQ(ParseDuration(L"0:00:00.000"), DurationZero());
  EXPECT_EQ(ParseDuration(L"744:00:00"), At(2008, 2, 1, 0, 0, 0));
  // Hours are not padded, while minutes and seconds always have two digits.
  EXPECT_EQ(Fmt(At(2008, 2, 1, 0, 0, 0)), L"744:00:00");
  EXPECT_EQ(Fmt(At(2008, 12, 31, 23, 59, 59)), L"8783:59:59");
  EXPECT_EQ(Fmt(EncodeTime(7, 5, 3, 0)), L"7:05:03");  // a pure time of day
  // A duration longer than a day keeps counting in hours (27) and is not split into days.
  EXPECT_EQ(Fmt(ParseDuration(L"27:05:09")), L"27:05:09");
  EXPECT_FALSE(FormatDuration(At(2009, 1, 1, 0, 0, 0)).has_value());
}

TEST(DurationTest, ParseRejectsMalformedTexts) {
  // Rejected are missing seconds, no separators, empty text, minutes or seconds of 60, a sign,
  // hour 8784 (one past the range) and non-digits in any field.
  for (const wchar_t* text : {L"1:30", L"130", L"", L"1:60:00", L"1:00:60", L"-1:00:00",
                              L"8784:00:00", L"x:00:00", L"1:0a:00"})
    EXPECT_THROW(ParseDuration(text), ConvertError) << WideToUtf8(text);
}

TEST(DurationTest, RoundTripsOverTheWholeRange) {
  // Every 11th second of the range: 11 is prime to 60 and 3600, so every
  // minute and second value is met in every position of the hour.
  for (int64_t s = 0; s <= 8783LL * 3600 + 3599; s += 11) {
    // Splits the second count into clock fields; s reaches at most 8783 × 3600 + 3599 = 31622399,
    // which is 8783:59:59.
    int h = static_cast<int>(s / 3600), m = static_cast<int>(s / 60 % 60), sec = static_cast<int>(s % 60);
    wchar_t text[32];
    // Builds the expected text the way the formatter writes it: %.2d pads minutes and seconds to
    // two digits, and hours stay unpadded.
    swprintf(text, 32, L"%d:%.2d:%.2d", h, m, sec);
    TDateTime d = ParseDuration(text);
    ASSERT_EQ(Fmt(d), text);
    // DurationSeconds must return the whole count, so parsing, formatting and the second count all
    // agree.
    ASSERT_EQ(DurationSeconds(d), s);
  }
  // And every second of the first and last hours, where the day boundary is.
  for (int64_t s : {int64_t{0}, int64_t{8783} * 3600}) {
    for (int64_t k = 0; k < 3600; ++k) {
      // Starts from a second count instead of text and walks across both ends of the range one
      // second at a time.
      TDateTime d = DurationFromSeconds(s + k);
      ASSERT_EQ(DurationSeconds(ParseDuration(Fmt(d))), s + k);
    }
  }
}

TEST(DurationTest, TimeOfDayRemaining) {
  TDateTime today = EncodeDate(2026, 12, 10);
  // now is 12:00:00.400. The result is the time until the next occurrence of the given time of
  // day, so the same second gives zero (the 400 ms do not show) and an earlier time wraps to the
  // next day: 11:59:59 gives 23:59:59.
  TDateTime now = today + EncodeTime(12, 0, 0, 400);
  EXPECT_EQ(Fmt(TimeOfDayRemaining(L"12:00:00.000", now)), L"0:00:00");
  EXPECT_EQ(Fmt(TimeOfDayRemaining(L"11:59:59.000", now)), L"23:59:59");
  EXPECT_EQ(Fmt(TimeOfDayRemaining(L"13:30:05.000", now)), L"1:30:05");
  // From 23:30 to 00:30 crosses midnight and gives one hour, not a negative value.
  EXPECT_EQ(Fmt(TimeOfDayRemaining(L"00:30:00.000", today + EncodeTime(23, 30, 0, 0))),
            L"1:00:00");
}

}  // namespace
}  // namespace quellon
