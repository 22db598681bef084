/*
 * Tests reading user values from a fake registry with ReadUserValues, which takes the registry, a
 * special-program table and an OS flag. It returns UserValues and fills each entry's naglowki with
 * captions read back from the registry. One test pins which stored "Time" values survive. A
 * fixture writes a settings key and opens or creates SpecPrograms subkeys, on which the caption
 * tests build.
 */
#include <gtest/gtest.h>

#include <algorithm>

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
  // Values 1, 3 and 5 are kept on the newer system. Value 5 falls back to 1 when vistaOrLater is
  // false, and 0, 6, 99 and the largest DWORD all read as 1.
  struct Case {
    uint32_t stored;
    bool vistaOrLater;
    int time;
  } cases[] = {
      {1, true, 1}, {3, true, 3}, {5, true, 5}, {5, false, 1},
      {0, true, 1}, {6, true, 1}, {99, true, 1}, {0xFFFFFFFFu, true, 1},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh registry, so one case's stored value cannot leak into the next.
    test::FakeRegistry registry;
    auto key = registry.OpenKey(RootKey::CurrentUser, kSettingsKeyPath, RegAccess::Full, true);
    ASSERT_TRUE(key.ok());
    ASSERT_TRUE(key.value()->WriteDword(L"Time", c.stored).ok());
    std::vector<TSpecPrg> table;
    EXPECT_EQ(ReadUserValues(registry, table, c.vistaOrLater).time, c.time) << c.stored;
  }
}


// The learned captions of a special program's class are read as far as
// they are sound: numbers with gaps, values of other types and a caption
// stored without its terminating zero; other classes' subkeys are not
// read, and a subkey without its mark goes.
class LearnedCaptionsTest : public testing::Test {
 protected:
  // The settings key is created with ordinary values in it, so caption reading runs beside other
  // settings rather than on an empty key.
  void SetUp() override {
    auto key = registry.OpenKey(RootKey::CurrentUser, kSettingsKeyPath, RegAccess::Full, true);
    ASSERT_TRUE(key.ok());
    ASSERT_TRUE(key.value()->WriteDword(L"Position - Left", 10).ok());
    ASSERT_TRUE(key.value()->WriteDword(L"Position - Top", 20).ok());
    ASSERT_TRUE(key.value()->WriteDword(L"MenuTip", 0).ok());
  }
  // This opens the SpecPrograms key, or a subkey of it named by sub, creating it if absent. On
  // failure it records a test failure and returns null.
  std::unique_ptr<os::RegKey> Learned(const std::wstring& sub = L"") {
    auto key = registry.OpenKey(RootKey::CurrentUser, std::wstring(kSettingsKeyPath) + L"\\SpecPrograms" + sub,
                                RegAccess::Full, true);
    EXPECT_TRUE(key.ok());
    return key ? std::move(key).value() : nullptr;
  }
  test::FakeRegistry registry;
  // Two special programs with different window classes are set up. Only the first class gets a
  // subkey, so the second's captions must stay empty.
  std::vector<TSpecPrg> table{{L"PixelView Station TV", L"PIXELTVCLASS", L"ACTIVEMOVIE WINDOW", L"", {}},
                              {L"Other TV", L"OTHERTVCLASS", L"ACTIVEMOVIE WINDOW", L"", {}}};
};

TEST_F(LearnedCaptionsTest, GapsAndValuesOfOtherTypesAreReadAsFarAsTheyAreSound) {
  // The default value "0" on SpecPrograms is the mark. The next test shows that without it the
  // whole key is deleted.
  ASSERT_TRUE(Learned()->WriteString(L"", L"0").ok());
  auto pixel = Learned(L"\\PIXELTVCLASS");
  ASSERT_TRUE(pixel->WriteString(L"0", L"Station TV - Channel 1").ok());
  ASSERT_TRUE(pixel->WriteString(L"3", L"Station TV - Channel 4").ok());  // 1 and 2 missing
  ASSERT_TRUE(pixel->WriteDword(L"4", 7).ok());
  ASSERT_TRUE(pixel->WriteBinary(L"5", {1, 2, 3}).ok());
  // The caption is written as UTF-16 little-endian bytes of type REG_SZ, with no terminating zero.
  const std::wstring unterminated = L"Channel 6";
  std::vector<uint8_t> bytes;
  for (wchar_t c : unterminated) {
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  ASSERT_TRUE(pixel->WriteRaw(L"6", os::kRegSz, bytes).ok());
  ASSERT_TRUE(Learned(L"\\NOTSPECIAL")->WriteString(L"0", L"Not read").ok());

  const UserValues v = ReadUserValues(registry, table, true);
  EXPECT_TRUE(v.complete);
  std::vector<std::wstring> read = table[0].naglowki;
  std::sort(read.begin(), read.end());
  // Captions are read back upper-cased, and the DWORD and binary values are skipped. The read
  // order is not pinned, so the result is sorted before comparing.
  EXPECT_EQ(read, (std::vector<std::wstring>{L"CHANNEL 6", L"STATION TV - CHANNEL 1", L"STATION TV - CHANNEL 4"}));
  EXPECT_TRUE(table[1].naglowki.empty());
}

TEST_F(LearnedCaptionsTest, ASubkeyWithoutItsMarkIsDeletedAndNothingRead) {
  // The key is tried once with an empty mark and once with no mark at all. Both runs delete
  // SpecPrograms and read no captions.
  for (const wchar_t* mark : {L"", L"missing"}) {
    SCOPED_TRACE(mark);
    auto top = Learned();
    if (std::wstring(mark).empty()) {
      ASSERT_TRUE(top->WriteString(L"", L"").ok());
    }
    top.reset();
    ASSERT_TRUE(Learned(L"\\PIXELTVCLASS")->WriteString(L"0", L"Station TV").ok());
    table[0].naglowki.clear();
    const UserValues v = ReadUserValues(registry, table, true);
    EXPECT_TRUE(v.complete);
    EXPECT_TRUE(table[0].naglowki.empty());
    EXPECT_FALSE(registry.KeyExists(RootKey::CurrentUser, std::wstring(kSettingsKeyPath) + L"\\SpecPrograms"));
  }
}

}  // namespace
}  // namespace quellon::app
