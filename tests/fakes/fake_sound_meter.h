// A sound output whose peak meter the test drives: the next peaks in order
// (the last one repeats), samples that fail, or no meter at all.
#pragma once
#include <deque>
#include <memory>

#include "apps/sound_meter.h"

namespace quellon::test {

class FakeSoundOutput final : public apps::SoundMeterSource {
 public:
  enum class Availability { Meter, NoAudioInterfaces, NoDevice };
  Availability availability = Availability::Meter;
  std::deque<float> peaks{0.0f};  // the front is the next sample; the last one stays
  bool samplesFail = false;
  int samples = 0;
  int opened = 0;

  Result<std::unique_ptr<apps::SoundMeter>> OpenDefault() override {
    switch (availability) {
      case Availability::NoAudioInterfaces:
        return Error{ErrorKind::Unsupported, 0x80040154,
                     L"CoCreateInstance(MMDeviceEnumerator) failed: Class not registered"};
      case Availability::NoDevice:
        return Error{ErrorKind::NotFound, 1168, L"GetDefaultAudioEndpoint failed: Element not found."};
      case Availability::Meter:
        break;
    }
    ++opened;
    return std::unique_ptr<apps::SoundMeter>(new Meter(*this));
  }

 private:
  class Meter final : public apps::SoundMeter {
   public:
    explicit Meter(FakeSoundOutput& out) : out_(out) {}
    Result<float> PeakValue() override {
      ++out_.samples;
      if (out_.samplesFail) return Error{ErrorKind::Failed, 0x88890004, L"GetPeakValue failed: device invalidated"};
      float p = out_.peaks.front();
      if (out_.peaks.size() > 1) out_.peaks.pop_front();
      return p;
    }

   private:
    FakeSoundOutput& out_;
  };
};

}  // namespace quellon::test
