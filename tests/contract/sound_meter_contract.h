// Contract of the sound meter port, run against the fake on the host and
// against fake and Core Audio under Wine. The harness says whether its
// system offers a peak meter on the default output; Wine 8 does not
// (activating the meter answers E_NOINTERFACE, or there is no device at
// all), so there the real run covers the failures and the fake's runs the
// samples.
#pragma once
#include <memory>

#include "apps/sound_meter.h"
#include "contract/harness_contract.h"

namespace quellon::test {

class SoundMeterHarness {
 public:
  virtual ~SoundMeterHarness() = default;
  // The default output as the harness's system has it.
  virtual apps::SoundMeterSource& Output() = 0;
  virtual bool HasMeter() const = 0;
  // OpenDefault where the system has no audio interfaces at all (the fake
  // told so; the real one on a thread without COM, as on XP).
  virtual Result<std::unique_ptr<apps::SoundMeter>> OpenWithoutAudioInterfaces() = 0;
};

using SoundMeterContract = HarnessContract<SoundMeterHarness>;

}  // namespace quellon::test
