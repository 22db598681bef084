// The peak meter of the default audio output (the console role's render
// endpoint): what the silence trigger samples.
#pragma once
#include <memory>

#include "util/result.h"

namespace quellon::apps {

class SoundMeter {
 public:
  virtual ~SoundMeter() = default;
  // The peak of what is being played, from 0.0 up.
  virtual Result<float> PeakValue() = 0;
};

class SoundMeterSource {
 public:
  virtual ~SoundMeterSource() = default;
  // The meter of the default output device. An Unsupported error when the
  // system has no audio interfaces (the device enumerator cannot be
  // created); another error when there is no default device or no meter.
  virtual Result<std::unique_ptr<SoundMeter>> OpenDefault() = 0;
};

}  // namespace quellon::apps
