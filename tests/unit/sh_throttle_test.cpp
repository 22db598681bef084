// SH.dll's rule for which input it reports from a process.
#include <gtest/gtest.h>

#include "sh_throttle.h"

namespace quellon::sh {
namespace {

TEST(ShThrottle, KindsOfTheInputTheProgramCounts) {
  struct Case {
    uint32_t message;
    InputKind kind;
  } cases[] = {
      {0x00FF, InputKind::None},        {0x0100, InputKind::Keyboard},    {0x0109, InputKind::Keyboard},
      {0x010A, InputKind::None},        {0x01FF, InputKind::None},        {0x0200, InputKind::MouseMove},
      {0x0201, InputKind::MouseButton}, {0x020E, InputKind::MouseButton}, {0x020F, InputKind::None},
      {os::kWmMouseLeave, InputKind::None}, {0x0401, InputKind::None},        {0x0402, InputKind::None},
  };
  for (const auto& c : cases) EXPECT_EQ(KindOfMessage(c.message), c.kind) << std::hex << c.message;
}

TEST(ShThrottle, ReportsTheFirstOfAKindThenOneEachInterval) {
  struct Step {
    InputKind kind;
    uint32_t tick;
    bool reported;
  } steps[] = {
      {InputKind::MouseMove, 1000, true},     // the first report
      {InputKind::MouseMove, 1001, false},    // the same kind at once
      {InputKind::MouseMove, 1249, false},    // still within the interval
      {InputKind::Keyboard, 1250, true},      // a key after moves: at once
      {InputKind::Keyboard, 1300, false},
      {InputKind::MouseMove, 1310, true},     // moves again: their interval has passed
      {InputKind::MouseButton, 1320, true},   // a click after moves
      {InputKind::MouseButton, 1569, false},
      {InputKind::MouseButton, 1570, true},   // the interval has passed
      {InputKind::None, 5000, false},         // nothing else is ever reported
      {InputKind::MouseButton, 1571, false},  // and it changed nothing
  };
  ReportThrottle throttle;
  for (const auto& s : steps) {
    EXPECT_EQ(throttle.Report(s.kind, s.tick), s.reported) << s.tick;
  }
}

// A user typing and clicking while moving the mouse gives input whose kind
// changes all the time: each kind is still reported at most once an
// interval, so a second of 10,000 such messages gives a handful of reports,
// not one per change.
TEST(ShThrottle, MixedInputIsReportedAtMostOnceAnIntervalPerKind) {
  const InputKind mix[] = {InputKind::MouseMove, InputKind::Keyboard, InputKind::MouseMove, InputKind::MouseButton,
                           InputKind::Keyboard,  InputKind::MouseMove, InputKind::None};
  ReportThrottle throttle;
  int reported = 0;
  for (uint32_t i = 0; i < 10000; ++i) reported += throttle.Report(mix[i % 7], 1000 + i / 10);  // 10 a millisecond
  // 1000 ms: each of the three kinds at 0, 250, 500 and 750 ms.
  EXPECT_EQ(reported, 12);

  struct Step {
    InputKind kind;
    uint32_t tick;
    bool reported;
  } steps[] = {
      {InputKind::Keyboard, 5000, true},
      {InputKind::MouseMove, 5001, true},   // another kind: at once
      {InputKind::Keyboard, 5002, false},   // a key was reported 2 ms ago
      {InputKind::MouseMove, 5003, false},
      {InputKind::Keyboard, 5250, true},    // the key's interval has passed
      {InputKind::MouseMove, 5250, false},  // the move's has not
      {InputKind::MouseMove, 5251, true},
  };
  for (const auto& s : steps) EXPECT_EQ(throttle.Report(s.kind, s.tick), s.reported) << s.tick;
}

TEST(ShThrottle, TheTicksWrapAroundHarmlessly) {
  ReportThrottle throttle;
  EXPECT_TRUE(throttle.Report(InputKind::Keyboard, 0xFFFFFFA0u));
  EXPECT_FALSE(throttle.Report(InputKind::Keyboard, 0x00000050u));  // 176 ms later
  EXPECT_TRUE(throttle.Report(InputKind::Keyboard, 0x000000A0u));   // 256 ms later
}

TEST(ShThrottle, AProcessStartingAtTickZeroReportsItsFirstInput) {
  ReportThrottle throttle;
  EXPECT_TRUE(throttle.Report(InputKind::Keyboard, 0));
}

}  // namespace
}  // namespace quellon::sh
