// Contract of the wave output port, run against the fake on the host and
// against fake and the system's player and waveOut volume under Wine.
//
// Whether device 0 exists is the machine's fact: Wine has a wave output only
// while an audio server runs (tests/sound/tone_recording.sh starts one and
// runs this suite there too). Without one, the real run tests the failure
// paths (no device, nothing played) and the fake run with a device stands
// for the rest; with one, the real run sets and reads back real volumes and
// plays real images (and, Wine refusing the volume calls on a device
// number, tests that they fail cleanly).
#pragma once
#include "contract/harness_contract.h"
#include "sound/sound_device.h"

namespace quellon::test {

class SoundDeviceHarness {
 public:
  virtual ~SoundDeviceHarness() = default;
  virtual sound::SoundDevice& Device() = 0;
  // Device 0 exists.
  virtual bool HasDevice() = 0;
  // The volume calls take a device number, as Windows documents. Wine takes
  // only the handle of an opened device there and refuses numbers
  // (MMSYSERR_INVALHANDLE), so under Wine the volume's failure is tested.
  virtual bool VolumeByDeviceNumber() { return true; }
};

using SoundDeviceContract = HarnessContract<SoundDeviceHarness>;

}  // namespace quellon::test
