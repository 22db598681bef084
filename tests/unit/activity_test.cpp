#include <gtest/gtest.h>

#include <cstdint>

#include "apps/activity.h"
#include "sh_api.h"

namespace quellon::apps {
namespace {

TEST(ActivityTest, InputMessagesByTheirNumbers) {
  struct Case {
    unsigned message;
    InputKind kind;
  };
  const Case cases[] = {
      {0x00FF, InputKind::None},         // WM_INPUT: below the keyboard range
      {0x0100, InputKind::KeyOrButton},  // WM_KEYDOWN
      {0x0101, InputKind::KeyOrButton},  // WM_KEYUP alone counts
      {0x0109, InputKind::KeyOrButton},  // WM_UNICHAR
      {0x010A, InputKind::None},
      {0x01FF, InputKind::None},
      {0x0200, InputKind::MouseMove},
      {0x0201, InputKind::KeyOrButton},  // WM_LBUTTONDOWN
      {0x020A, InputKind::KeyOrButton},  // WM_MOUSEWHEEL
      {0x020E, InputKind::KeyOrButton},  // WM_MOUSEHWHEEL
      {0x020F, InputKind::None},
      {os::kWmMouseLeave, InputKind::None},
      {sh::kShMsgGetMessage, InputKind::None},  // the library's own report
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyInput(c.message), c.kind) << std::hex << c.message;
}

TEST(ActivityTest, SilentSamplesInARow) {
  EXPECT_EQ(NextSilentCount(0, true, 0.0f), 1u);
  EXPECT_EQ(NextSilentCount(9, true, 0.0f), 10u);
  EXPECT_EQ(NextSilentCount(9, true, -0.0f), 10u);
  EXPECT_EQ(NextSilentCount(9, true, 0.001f), 0u);  // the faintest sound
  EXPECT_EQ(NextSilentCount(9, false, 0.0f), 0u);   // a failed sample counts as sound
  EXPECT_EQ(NextSilentCount(UINT32_MAX, true, 0.0f), UINT32_MAX);  // never wraps back to sound
}

}  // namespace
}  // namespace quellon::apps
