#include <gtest/gtest.h>

#include "app/user_values.h"
#include "fakes/fake_registry.h"
#include "settings/settings.h"

namespace quellon::app {
namespace {

using os::RegAccess;
using os::RootKey;

// The stored "Time" is the Tag of a trigger radio button; anything else,
// whatever wrote it, reads as the period.
TEST(UserValuesTest, TheLastTriggerIsATriggerTag) {
  struct Case {
    uint32_t stored;
    bool vistaOrLater;
    int time;
  } cases[] = {
      {1, true, 1}, {3, true, 3}, {5, true, 5}, {5, false, 1},
      {0, true, 1}, {6, true, 1}, {99, true, 1}, {0xFFFFFFFFu, true, 1},
  };
  for (const Case& c : cases) {
    test::FakeRegistry registry;
    auto key = registry.OpenKey(RootKey::CurrentUser, kSettingsKeyPath, RegAccess::Full, true);
    ASSERT_TRUE(key.ok());
    ASSERT_TRUE(key.value()->WriteDword(L"Time", c.stored).ok());
    std::vector<TSpecPrg> table;
    EXPECT_EQ(ReadUserValues(registry, table, c.vistaOrLater).time, c.time) << c.stored;
  }
}

}  // namespace
}  // namespace quellon::app
