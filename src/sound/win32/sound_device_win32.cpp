#include <windows.h>
#include <mmsystem.h>

#include "sound/sound_device.h"

namespace quellon::sound {
namespace {

// The error of a failed waveOut call: its MMRESULT as the code and the
// system's text for it.
Error WaveOutError(const wchar_t* call, MMRESULT code) {
  wchar_t text[MAXERRORLENGTH] = L"";
  if (::waveOutGetErrorTextW(code, text, MAXERRORLENGTH) != MMSYSERR_NOERROR || !text[0])
    wsprintfW(text, L"Error %u.", static_cast<unsigned>(code));
  ErrorKind kind = ErrorKind::Failed;
  if (code == MMSYSERR_BADDEVICEID || code == MMSYSERR_NODRIVER) kind = ErrorKind::NotFound;
  if (code == MMSYSERR_NOTSUPPORTED) kind = ErrorKind::Unsupported;
  return Error{kind, code, std::wstring(call) + L" failed: " + text};
}

// waveOut's calls take a device number where they take a handle.
HWAVEOUT DeviceHandle(int32_t device) {
  return reinterpret_cast<HWAVEOUT>(static_cast<UINT_PTR>(static_cast<UINT>(device)));
}

class SystemSoundDevice final : public SoundDevice {
 public:
  Status Play(const uint8_t* image, size_t, PlayMode mode) override {
    DWORD flags = SND_MEMORY;
    if (mode == PlayMode::Async) flags |= SND_ASYNC;
    if (mode == PlayMode::Loop) flags |= SND_ASYNC | SND_LOOP;
    if (::PlaySoundW(reinterpret_cast<LPCWSTR>(image), nullptr, flags)) return {};
    return Error{ErrorKind::Failed, 0, L"PlaySoundW failed: The sound could not be played."};
  }
  void Stop() override { ::PlaySoundW(nullptr, nullptr, 0); }

  Result<DeviceCaps> Capabilities(int32_t device) override {
    WAVEOUTCAPSW caps{};
    const MMRESULT r = ::waveOutGetDevCapsW(static_cast<UINT_PTR>(static_cast<UINT>(device)), &caps, sizeof caps);
    if (r != MMSYSERR_NOERROR) return WaveOutError(L"waveOutGetDevCapsW", r);
    return DeviceCaps{(caps.dwSupport & WAVECAPS_VOLUME) != 0, (caps.dwSupport & WAVECAPS_LRVOLUME) != 0};
  }
  Result<uint32_t> Volume(int32_t device) override {
    DWORD level = 0;
    const MMRESULT r = ::waveOutGetVolume(DeviceHandle(device), &level);
    if (r != MMSYSERR_NOERROR) return WaveOutError(L"waveOutGetVolume", r);
    return static_cast<uint32_t>(level);
  }
  Status SetVolume(int32_t device, uint32_t level) override {
    const MMRESULT r = ::waveOutSetVolume(DeviceHandle(device), level);
    if (r != MMSYSERR_NOERROR) return WaveOutError(L"waveOutSetVolume", r);
    return {};
  }
};

}  // namespace

std::unique_ptr<SoundDevice> CreateSystemSoundDevice() { return std::make_unique<SystemSoundDevice>(); }

}  // namespace quellon::sound
