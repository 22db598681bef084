/*
 * Checks the wave output port: device capabilities, the volume read and set by device number,
 * playing a tone image in each mode, and Stop. The cases branch on HasDevice and
 * VolumeByDeviceNumber, so a harness without a device still passes by checking the failure paths.
 * The fake runs twice, once with a device and once with its device count set to 0.
 */
#include "contract/sound_device_contract.h"

#include <string>

#include "fakes/fake_sound_device.h"
#include "sound/tone_gen.h"
#include "util/text.h"

namespace quellon::test {
namespace {

using sound::PlayMode;

// A device number taken to be beyond any device the system has.
constexpr int32_t kNoSuchDevice = 1000;

// A short tone's image, as the generator makes it.
std::vector<uint8_t> ShortTone() {
  // The generator needs a device to be built with; the image is copied into the vector so it stays
  // valid after gen is gone.
  FakeSoundDevice unused;
  sound::TToneGen gen(unused);
  gen.SetDuration(30);
  gen.Prepare();
  return std::vector<uint8_t>(gen.GetDataBuffer(), gen.GetDataBuffer() + gen.BufferSize());
}

// A system error's message begins with "<call> failed: ", so a match at position 0 tells which
// system call failed.
bool StartsWith(const Error& e, const std::wstring& call) {
  return e.message.rfind(call + L" failed: ", 0) == 0;
}

TEST_P(SoundDeviceContract, ADeviceTheSystemLacksHasNoCapabilitiesAndNoVolume) {
  auto& d = H().Device();
  const auto caps = d.Capabilities(kNoSuchDevice);
  ASSERT_FALSE(caps.ok());
  EXPECT_EQ(caps.error().kind, ErrorKind::NotFound);
  EXPECT_EQ(caps.error().code, sound::kMmBadDeviceId);
  EXPECT_TRUE(StartsWith(caps.error(), L"waveOutGetDevCapsW")) << WideToUtf8(caps.error().message);

  const auto level = d.Volume(kNoSuchDevice);
  ASSERT_FALSE(level.ok());
  EXPECT_TRUE(StartsWith(level.error(), L"waveOutGetVolume")) << WideToUtf8(level.error().message);
  const Status set = d.SetVolume(kNoSuchDevice, 0x80008000u);
  ASSERT_FALSE(set.ok());
  EXPECT_TRUE(StartsWith(set.error(), L"waveOutSetVolume")) << WideToUtf8(set.error().message);
}

TEST_P(SoundDeviceContract, TheFirstDeviceIsThereOrReportedMissing) {
  const auto caps = H().Device().Capabilities(0);
  if (H().HasDevice()) {
    ASSERT_TRUE(caps.ok()) << WideToUtf8(caps.error().message);
  } else {
    ASSERT_FALSE(caps.ok());
    EXPECT_EQ(caps.error().kind, ErrorKind::NotFound);
  }
}

// The countdown's use: read the level, raise it, put the saved one back.
TEST_P(SoundDeviceContract, TheLevelSetIsTheLevelRead) {
  auto& d = H().Device();
  if (!H().HasDevice()) GTEST_SKIP() << "no wave output device: the missing device is the case above";
  const auto caps = d.Capabilities(0);
  ASSERT_TRUE(caps.ok());
  if (!caps.value().volume) GTEST_SKIP() << "the device has no volume control";
  // Where the volume calls refuse device numbers, both the read and the set must fail, the read
  // with waveOutGetVolume's message.
  if (!H().VolumeByDeviceNumber()) {
    const auto level = d.Volume(0);
    ASSERT_FALSE(level.ok());
    EXPECT_TRUE(StartsWith(level.error(), L"waveOutGetVolume"));
    EXPECT_FALSE(d.SetVolume(0, 0x80008000u).ok());
    return;
  }
  const auto saved = d.Volume(0);
  ASSERT_TRUE(saved.ok()) << WideToUtf8(saved.error().message);
  // Each level is set, read back and checked; afterwards the saved level is put back, leaving the
  // machine's volume as it was.
  for (uint32_t level : {0x80008000u, 0x40004000u, 0xFFFFFFFFu}) {
    ASSERT_TRUE(d.SetVolume(0, level).ok()) << std::hex << level;
    const auto read = d.Volume(0);
    ASSERT_TRUE(read.ok());
    // On a device without separate levels only the low word is kept: 0x80008000 reads back as
    // 0x8000, 0xFFFFFFFF as 0xFFFF.
    const uint32_t expected = caps.value().separateLevels ? level : (level & 0xFFFF);
    EXPECT_EQ(read.value(), expected) << std::hex << level;
  }
  EXPECT_TRUE(d.SetVolume(0, saved.value()).ok());
}

// An image held in memory plays in each mode, and Stop ends the ones that
// go on after the call. Without a device a synchronous play fails, while
// the asynchronous ones are accepted: the player reports nothing after its
// call, so the countdown's beeps then end unheard.
TEST_P(SoundDeviceContract, AnImageFromMemoryPlaysInEachMode) {
  auto& d = H().Device();
  const std::vector<uint8_t> tone = ShortTone();
  // A synchronous play must succeed exactly when the harness has a device.
  const Status sync = d.Play(tone.data(), tone.size(), PlayMode::Synchronous);
  EXPECT_EQ(sync.ok(), H().HasDevice()) << (sync.ok() ? "" : WideToUtf8(sync.error().message));
  for (PlayMode mode : {PlayMode::Async, PlayMode::Loop}) {
    const Status s = d.Play(tone.data(), tone.size(), mode);
    EXPECT_TRUE(s.ok()) << int(mode) << " " << WideToUtf8(s.error().message);
    // Stopping after each mode keeps a looping image from sounding on into the next mode and later
    // cases.
    d.Stop();
  }
}

TEST_P(SoundDeviceContract, StopWithNothingPlayingIsHarmless) {
  H().Device().Stop();
  H().Device().Stop();
}

class FakeSoundDeviceHarness final : public SoundDeviceHarness {
 public:
  sound::SoundDevice& Device() override { return device_; }
  bool HasDevice() override { return true; }

 private:
  FakeSoundDevice device_;
};

class FakeNoSoundDeviceHarness final : public SoundDeviceHarness {
 public:
  // With no devices the fake stands for a machine without wave output.
  FakeNoSoundDeviceHarness() { device_.devices = 0; }
  sound::SoundDevice& Device() override { return device_; }
  bool HasDevice() override { return false; }

 private:
  FakeSoundDevice device_;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Fake, SoundDeviceContract,
                         testing::Values(Run<SoundDeviceHarness, FakeSoundDeviceHarness>("Fake"),
                                         Run<SoundDeviceHarness, FakeNoSoundDeviceHarness>("FakeWithoutDevice")),
                         SoundDeviceContract::Name);

}  // namespace quellon::test
