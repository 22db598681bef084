// The sound meter contract on Core Audio. Wine 8 gives no peak meter (with
// no sound device the default endpoint is missing; with one, activating the
// meter answers E_NOINTERFACE), so the real run is the failure paths: no
// meter for the default output, and no audio interfaces at all on a thread
// without COM.
#include <windows.h>

#include <cstdio>
#include <thread>

#include "apps/win32/sound_meter_win32.h"
#include "contract/sound_meter_contract.h"
#include "os/win32/handles.h"
#include "support/win32/under_wine.h"
#include "util/text.h"

namespace quellon::test {
namespace {

class Win32SoundMeterHarness final : public SoundMeterHarness {
 public:
  apps::SoundMeterSource& Output() override { return *output_; }
  bool HasMeter() const override { return !UnderWine(); }
  // The main thread's apartment is single-threaded, so a thread of its own
  // that never initialises COM has no apartment at all.
  Result<std::unique_ptr<apps::SoundMeter>> OpenWithoutAudioInterfaces() override {
    Result<std::unique_ptr<apps::SoundMeter>> result = Error{};
    std::thread([&] { result = output_->OpenDefault(); }).join();
    return result;
  }

 private:
  win32::ScopedCoInit com_;
  std::unique_ptr<apps::SoundMeterSource> output_ = apps::CreateSoundMeterSource();
};

// Which step failed decides what the user is told: without a default
// device (no sound system) the endpoint is missing; with one (a PulseAudio
// server) Wine has the device but no meter. Either is logged with the
// call's name and the system's text, never as an unsupported system.
TEST(SoundMeterWin32, UnderWineTheErrorNamesTheStepThatFailed) {
  if (!UnderWine()) GTEST_SKIP() << "a real system has a meter";
  win32::ScopedCoInit com;
  auto meter = apps::CreateSoundMeterSource()->OpenDefault();
  ASSERT_FALSE(meter.ok());
  const std::wstring& message = meter.error().message;
  std::printf("the default output: %s\n", WideToUtf8(message).c_str());
  const bool noDevice = message.rfind(L"GetDefaultAudioEndpoint failed: ", 0) == 0;
  const bool noMeter = message.rfind(L"IMMDevice.Activate(IAudioMeterInformation) failed: ", 0) == 0;
  EXPECT_TRUE(noDevice || noMeter) << WideToUtf8(message);
  EXPECT_EQ(meter.error().kind, noDevice ? ErrorKind::NotFound : ErrorKind::Failed);
  EXPECT_NE(meter.error().code, 0u);  // the HRESULT
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Win32, SoundMeterContract,
                         testing::Values(Run<SoundMeterHarness, Win32SoundMeterHarness>("Win32")),
                         SoundMeterContract::Name);

}  // namespace quellon::test
