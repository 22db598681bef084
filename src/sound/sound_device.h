// The wave output the warning beeps go to: a player of RIFF/WAVE images held
// in memory and the output device's volume (the level word: bits 0 to 15 the
// left channel, 16 to 31 the right one, 0xFFFF loudest).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "util/result.h"

namespace quellon::sound {

enum class PlayMode : uint8_t {
  Synchronous,  // returns when the sound has ended
  Async,        // returns at once; the player goes on reading the image
  Loop,         // returns at once; repeats until stopped
};

struct DeviceCaps {
  bool volume = false;          // the device's volume can be read and set
  bool separateLevels = false;  // left and right have levels of their own
};

// The system's codes for a device's failures, as the wave output numbers
// them (MMSYSERR_*).
enum SoundDeviceCode : uint32_t {
  kMmBadDeviceId = 2,
  kMmNotSupported = 8,
};

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;

  // Plays a whole WAV image. In the Async and Loop modes the player keeps
  // reading the image after the call returns: it must stay unchanged and
  // alive until Stop. A new play ends the one before.
  virtual Status Play(const uint8_t* image, size_t size, PlayMode mode) = 0;
  // Ends whatever sound the process plays through this player.
  virtual void Stop() = 0;

  // The capabilities of an output device (0 the first one). A NotFound
  // error with kMmBadDeviceId for a device the system does not have.
  virtual Result<DeviceCaps> Capabilities(int32_t device) = 0;
  // The level word as the device reports it. A device with a single level
  // gives it in the low 16 bits.
  virtual Result<uint32_t> Volume(int32_t device) = 0;
  virtual Status SetVolume(int32_t device, uint32_t level) = 0;
};

// The system's wave output (PlaySound and the waveOut volume on Windows).
std::unique_ptr<SoundDevice> CreateSystemSoundDevice();

}  // namespace quellon::sound
