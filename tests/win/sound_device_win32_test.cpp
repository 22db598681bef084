// The wave output contract on the system's player (PlaySoundW from memory)
// and waveOut volume. Under Wine without an audio server there is no device:
// this run then tests the failure paths, and tests/sound/tone_recording.sh
// runs it again with a PulseAudio null sink, where the device exists.
#include <windows.h>
#include <mmsystem.h>

#include "contract/sound_device_contract.h"

namespace quellon::test {
namespace {

class Win32SoundDeviceHarness final : public SoundDeviceHarness {
 public:
  sound::SoundDevice& Device() override { return *device_; }
  bool HasDevice() override { return ::waveOutGetNumDevs() > 0; }
  bool VolumeByDeviceNumber() override {
    return !::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version");
  }

 private:
  std::unique_ptr<sound::SoundDevice> device_ = sound::CreateSystemSoundDevice();
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Win32, SoundDeviceContract,
                         testing::Values(Run<SoundDeviceHarness, Win32SoundDeviceHarness>("Win32")),
                         SoundDeviceContract::Name);

}  // namespace quellon::test
