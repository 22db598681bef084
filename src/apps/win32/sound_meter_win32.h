// The default audio output's peak meter through Core Audio (Vista and
// later): the SoundMeterSource port's adapter.
#pragma once
#include <memory>

#include "apps/sound_meter.h"

namespace quellon::apps {

// The system's sound output. COM must be initialised on the calling thread;
// without it (or on a system without Core Audio) OpenDefault gives an
// Unsupported error.
std::unique_ptr<SoundMeterSource> CreateSoundMeterSource();

}  // namespace quellon::apps
