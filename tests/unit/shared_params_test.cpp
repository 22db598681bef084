/*
 * Tests the fixed-size shared parameter block: the bytes that the owner and request writers put in
 * it, what reading gives back, the name built from a number, and the date-time text used with it.
 * Each test works on a plain byte vector of kSharedParamsSize, so the layout is checked byte by
 * byte and needs no shared memory.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/shared_params.h"
#include "app/triggers.h"
#include "core/datetime.h"

namespace quellon::app {
namespace {

// The block starts as 0xAA so any byte that neither writer touches shows up. The owner 0x00120034
// lands little-endian in bytes 0..3, bytes 4 and 5 read zero, byte 6 holds the tag 4, byte 7 keeps
// 0xAA, and "Ab" follows from byte 8 as two-byte units with a zero unit after it.
TEST(SharedParamsTest, LayoutOfTheBlock) {
  std::vector<uint8_t> block(kSharedParamsSize, 0xAA);
  WriteSharedOwner(block.data(), 0x00120034);
  WriteSharedRequest(block.data(), 4, L"Ab");
  EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 14),
            (std::vector<uint8_t>{0x34, 0x00, 0x12, 0x00, 0, 0, 4, 0xAA, 'A', 0, 'b', 0, 0, 0}));
  const TSharedParams p = ReadSharedParams(block.data());
  EXPECT_EQ(p.Wnd, 0x00120034u);
  EXPECT_EQ(p.Busy, 0);
  EXPECT_EQ(p.TriggerTag, trgMonitoredApp);
  EXPECT_EQ(p.Text, L"Ab");
  EXPECT_EQ(SharedParamsName(2), L"Local\\ZUB [Tarnwick] mm2");
}

// 300 units written come back as 200, and a block of 0x41 bytes with no zero unit is still read as
// exactly 200 units. A later "short" stops at its own zero unit, so the 'x' units left after it
// are not read.
TEST(SharedParamsTest, TextIsCutTo200UnitsAndAnUnterminatedOneIsReadSo) {
  std::vector<uint8_t> block(kSharedParamsSize, 0);
  WriteSharedRequest(block.data(), 4, std::wstring(300, L'x'));
  EXPECT_EQ(ReadSharedParams(block.data()).Text, std::wstring(200, L'x'));
  // A foreign writer's block with no zero unit at all.
  std::vector<uint8_t> foreign(kSharedParamsSize, 0x41);
  EXPECT_EQ(ReadSharedParams(foreign.data()).Text.size(), 200u);
  // A shorter text after a longer one ends at its zero unit.
  WriteSharedRequest(block.data(), 1, L"short");
  EXPECT_EQ(ReadSharedParams(block.data()).Text, L"short");
}

// A time alone falls on day zero, 1899-12-30. Parsing goes by fixed digit positions, so the time
// separators may be any character, but a missing time, a one-digit hour, an impossible date, hour
// 24, minute 60, letters or a sign are each refused.
TEST(SharedParamsTest, DateTimeTextByDigitPositions) {
  const TDateTime period = EncodeTime(1, 30, 0, 0);
  EXPECT_EQ(FormatSharedDateTime(period), L"1899-12-30 01:30:00");
  EXPECT_EQ(ParseSharedDateTime(L"1899-12-30 01:30:00"), period);
  EXPECT_EQ(ParseSharedDateTime(L"1899-12-30 01.30.00"), period);  // any time separator
  const TDateTime evening = EncodeDate(2026, 12, 12) + EncodeTime(21, 15, 5, 0);
  EXPECT_EQ(ParseSharedDateTime(FormatSharedDateTime(evening)), evening);
  for (const wchar_t* bad : {L"", L"1899-12-30", L"1899-12-30 1:30:00", L"2026-02-30 01:00:00",
                             L"2026-12-12 24:00:00", L"2026-12-12 10:60:00", L"abcd-12-30 01:30:00",
                             L"2026-12-12 01:30:-1"}) {
    EXPECT_FALSE(ParseSharedDateTime(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace quellon::app
