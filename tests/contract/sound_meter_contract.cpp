/*
 * Checks the sound meter port: opening a meter on the default output and reading its peak, and
 * which error kind comes back when there is none. Unsupported is kept for a system without audio
 * interfaces; a missing device or meter must give another kind with a message. The fake runs once
 * with a meter and once without a device.
 */
#include "contract/sound_meter_contract.h"

#include "fakes/fake_sound_meter.h"

namespace quellon::test {
namespace {

// The one failure the user is told about with a box.
TEST_P(SoundMeterContract, WithoutAudioInterfacesTheErrorIsUnsupported) {
  auto meter = H().OpenWithoutAudioInterfaces();
  ASSERT_FALSE(meter.ok());
  EXPECT_TRUE(meter.Is(ErrorKind::Unsupported));
  EXPECT_FALSE(meter.error().message.empty());
}

TEST_P(SoundMeterContract, TheDefaultOutputGivesAMeterOrSaysWhyNot) {
  // Two rounds, because each arming opens its own meter and the second opening must work like the
  // first.
  for (int round = 0; round < 2; ++round) {  // each arming opens its own
    SCOPED_TRACE(round);
    auto meter = H().Output().OpenDefault();
    if (!H().HasMeter()) {
      ASSERT_FALSE(meter.ok());
      // No device or no meter: logged, no box.
      EXPECT_FALSE(meter.Is(ErrorKind::Unsupported));
      EXPECT_FALSE(meter.error().message.empty());
      continue;
    }
    ASSERT_TRUE(meter.ok()) << meter.error().message.c_str();
    for (int sample = 0; sample < 3; ++sample) {
      auto peak = meter.value()->PeakValue();
      ASSERT_TRUE(peak.ok());
      // The contract checks only that a peak is not negative, not its upper bound.
      EXPECT_GE(peak.value(), 0.0f);
    }
  }
}

class FakeSoundMeterHarness : public SoundMeterHarness {
 public:
  explicit FakeSoundMeterHarness(FakeSoundOutput::Availability a) { output_.availability = a; }
  apps::SoundMeterSource& Output() override { return output_; }
  // Only the Meter availability counts as having a meter.
  bool HasMeter() const override { return output_.availability == FakeSoundOutput::Availability::Meter; }
  // Uses a separate fake told it has no audio interfaces, so output_ keeps its own availability
  // for the other cases.
  Result<std::unique_ptr<apps::SoundMeter>> OpenWithoutAudioInterfaces() override {
    FakeSoundOutput none;
    none.availability = FakeSoundOutput::Availability::NoAudioInterfaces;
    return none.OpenDefault();
  }

 private:
  FakeSoundOutput output_;
};

struct FakeWithMeter final : FakeSoundMeterHarness {
  FakeWithMeter() : FakeSoundMeterHarness(FakeSoundOutput::Availability::Meter) {}
};
struct FakeWithoutDevice final : FakeSoundMeterHarness {
  FakeWithoutDevice() : FakeSoundMeterHarness(FakeSoundOutput::Availability::NoDevice) {}
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Fake, SoundMeterContract,
                         testing::Values(Run<SoundMeterHarness, FakeWithMeter>("FakeWithMeter"),
                                         Run<SoundMeterHarness, FakeWithoutDevice>("FakeWithoutDevice")),
                         SoundMeterContract::Name);

}  // namespace quellon::test
