/*
 * Implements the sound device on Windows through the multimedia library, fetching each function
 * from it by name at the moment of the call. Play hands the in-memory WAV image to PlaySoundW and
 * Stop ends it. Capabilities, Volume and SetVolume wrap the matching waveOut calls. A function
 * that cannot be found counts as MMSYSERR_NODRIVER, and every waveOut failure becomes an Error
 * through WaveOutError.
 */
#include <windows.h>
#include <mmsystem.h>

#include "os/win32/late_library.h"
#include "sound/sound_device.h"

namespace quellon::sound {
namespace {

using PlaySoundFn = BOOL(WINAPI*)(LPCWSTR, HMODULE, DWORD);
using GetErrorTextFn = MMRESULT(WINAPI*)(MMRESULT, LPWSTR, UINT);
using GetDevCapsFn = MMRESULT(WINAPI*)(UINT_PTR, LPWAVEOUTCAPSW, UINT);
using GetVolumeFn = MMRESULT(WINAPI*)(HWAVEOUT, LPDWORD);
using SetVolumeFn = MMRESULT(WINAPI*)(HWAVEOUT, DWORD);

// The error of a failed waveOut call: its MMRESULT as the code and the
// system's text for it.
Error WaveOutError(GetErrorTextFn getErrorText, const wchar_t* call, MMRESULT code) {
  wchar_t text[MAXERRORLENGTH] = L"";
  // A missing text function, a failed lookup or an empty text falls back to a numbered message;
  // code 2 gives "Error 2.".
  if (!getErrorText || getErrorText(code, text, MAXERRORLENGTH) != MMSYSERR_NOERROR || !text[0])
    wsprintfW(text, L"Error %u.", static_cast<unsigned>(code));
  ErrorKind kind = ErrorKind::Failed;
  // A missing function is reported as NODRIVER, so it reads as NotFound just like an absent
  // device.
  if (code == MMSYSERR_BADDEVICEID || code == MMSYSERR_NODRIVER) kind = ErrorKind::NotFound;
  if (code == MMSYSERR_NOTSUPPORTED) kind = ErrorKind::Unsupported;
  return Error{kind, code, std::wstring(call) + L" failed: " + text};
}

// waveOut's calls take a device number where they take a handle.
HWAVEOUT DeviceHandle(int32_t device) {
  // Going through UINT zero-extends the number, so -1 becomes 0xFFFFFFFF rather than an all-ones
  // pointer.
  return reinterpret_cast<HWAVEOUT>(static_cast<UINT_PTR>(static_cast<UINT>(device)));
}

// The multimedia library is loaded when the first beep or volume is asked
// for; without it there is no device.
class SystemSoundDevice final : public SoundDevice {
 public:
  Status Play(const uint8_t* image, size_t, PlayMode mode) override {
    DWORD flags = SND_MEMORY;
    if (mode == PlayMode::Async) flags |= SND_ASYNC;
    // A looping sound must also be asynchronous, or the call would never return.
    if (mode == PlayMode::Loop) flags |= SND_ASYNC | SND_LOOP;
    auto playSound = winmm_.Function<PlaySoundFn>("PlaySoundW");
    // With SND_MEMORY the name argument carries the image's address; the size goes unused.
    if (playSound && playSound(reinterpret_cast<LPCWSTR>(image), nullptr, flags)) return {};
    return Error{ErrorKind::Failed, 0, L"PlaySoundW failed: The sound could not be played."};
  }
  void Stop() override {
    // A null sound ends whatever PlaySoundW is playing for the process.
    if (auto playSound = winmm_.Function<PlaySoundFn>("PlaySoundW")) playSound(nullptr, nullptr, 0);
  }

  Result<DeviceCaps> Capabilities(int32_t device) override {
    WAVEOUTCAPSW caps{};
    auto getDevCaps = winmm_.Function<GetDevCapsFn>("waveOutGetDevCapsW");
    const MMRESULT r = getDevCaps ? getDevCaps(static_cast<UINT_PTR>(static_cast<UINT>(device)), &caps, sizeof caps)
                                  : MMSYSERR_NODRIVER;
    if (r != MMSYSERR_NOERROR) return Failure(L"waveOutGetDevCapsW", r);
    // Reports whether the device has any volume control and whether its left and right levels are
    // separate.
    return DeviceCaps{(caps.dwSupport & WAVECAPS_VOLUME) != 0, (caps.dwSupport & WAVECAPS_LRVOLUME) != 0};
  }
  Result<uint32_t> Volume(int32_t device) override {
    DWORD level = 0;
    auto getVolume = winmm_.Function<GetVolumeFn>("waveOutGetVolume");
    const MMRESULT r = getVolume ? getVolume(DeviceHandle(device), &level) : MMSYSERR_NODRIVER;
    if (r != MMSYSERR_NOERROR) return Failure(L"waveOutGetVolume", r);
    return static_cast<uint32_t>(level);
  }
  Status SetVolume(int32_t device, uint32_t level) override {
    auto setVolume = winmm_.Function<SetVolumeFn>("waveOutSetVolume");
    const MMRESULT r = setVolume ? setVolume(DeviceHandle(device), level) : MMSYSERR_NODRIVER;
    if (r != MMSYSERR_NOERROR) return Failure(L"waveOutSetVolume", r);
    return {};
  }

 private:
  Error Failure(const wchar_t* call, MMRESULT code) {
    return WaveOutError(winmm_.Function<GetErrorTextFn>("waveOutGetErrorTextW"), call, code);
  }

  win32::LateLibrary winmm_{L"winmm.dll"};
};

}  // namespace

std::unique_ptr<SoundDevice> CreateSystemSoundDevice() { return std::make_unique<SystemSoundDevice>(); }

}  // namespace quellon::sound
