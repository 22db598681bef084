// A wave output that records what it was given to play and the volumes it
// was set to. It has `devices` devices (0 for a machine without sound) and
// answers as the system's player and waveOut calls do.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "sound/sound_device.h"

namespace quellon::test {

class FakeSoundDevice final : public sound::SoundDevice {
 public:
  struct Played {
    std::vector<uint8_t> image;
    sound::PlayMode mode;
  };

  int32_t devices = 1;
  bool volumeControl = true;
  bool separateLevels = true;
  uint32_t level = 0xFFFFFFFF;     // what the device reports, as it reports it
  std::vector<Played> played;      // every image given to play, in order
  std::vector<uint32_t> levelsSet;  // every level written, in order
  int stops = 0;
  bool playing = false;  // an Async or Loop play has started and was not stopped
  // The image of a play that went on after its call was changed or freed
  // before Stop: the player would have read it meanwhile. (A freed one is
  // read here, which AddressSanitizer reports.)
  bool alteredWhilePlaying = false;
  bool refuses = false;  // failure injection: every play fails as without a device

  Status Play(const uint8_t* image, size_t size, sound::PlayMode mode) override {
    EndPlay();  // a new play ends the one before
    // Without a device a synchronous play fails; the others are accepted and
    // end unheard, the player reporting nothing after its call.
    if (refuses || (devices <= 0 && mode == sound::PlayMode::Synchronous))
      return Error{ErrorKind::Failed, 0, L"PlaySoundW failed: The sound could not be played."};
    if (size < 44 || std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVEfmt ", 8) != 0)
      return Error{ErrorKind::BadData, 0, L"PlaySoundW failed: Not a wave image."};
    played.push_back({std::vector<uint8_t>(image, image + size), mode});
    playing = mode != sound::PlayMode::Synchronous && devices > 0;
    if (playing) live_ = image;
    return {};
  }
  void Stop() override {
    ++stops;
    EndPlay();
  }

  Result<sound::DeviceCaps> Capabilities(int32_t device) override {
    if (!Exists(device)) return BadDevice(L"waveOutGetDevCapsW");
    return sound::DeviceCaps{volumeControl, volumeControl && separateLevels};
  }
  Result<uint32_t> Volume(int32_t device) override {
    if (!Exists(device)) return BadDevice(L"waveOutGetVolume");
    if (!volumeControl) return NotSupported(L"waveOutGetVolume");
    return level;
  }
  Status SetVolume(int32_t device, uint32_t newLevel) override {
    if (!Exists(device)) return BadDevice(L"waveOutSetVolume");
    if (!volumeControl) return NotSupported(L"waveOutSetVolume");
    levelsSet.push_back(newLevel);
    level = separateLevels ? newLevel : (newLevel & 0xFFFF);
    return {};
  }

 private:
  const uint8_t* live_ = nullptr;  // the image of the play going on

  void EndPlay() {
    if (playing && std::memcmp(live_, played.back().image.data(), played.back().image.size()) != 0)
      alteredWhilePlaying = true;
    playing = false;
    live_ = nullptr;
  }
  bool Exists(int32_t device) const { return device >= 0 && device < devices; }
  static Error BadDevice(const std::wstring& call) {
    return Error{ErrorKind::NotFound, sound::kMmBadDeviceId,
                 call + L" failed: A device ID has been used that is out of range for your system."};
  }
  static Error NotSupported(const std::wstring& call) {
    return Error{ErrorKind::Unsupported, sound::kMmNotSupported,
                 call + L" failed: Function isn't supported."};
  }
};

}  // namespace quellon::test
