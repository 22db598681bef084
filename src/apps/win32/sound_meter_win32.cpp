#include "apps/win32/sound_meter_win32.h"

#include <windows.h>
#include <objbase.h>
#include <mmdeviceapi.h>

#include <utility>

#include "os/win32/handles.h"
#include "os/win32/win_error.h"

namespace quellon::apps {
namespace {

// The identities are written out here rather than taken from import
// libraries, so the program links no audio library and runs where there is
// none (XP).
constexpr GUID kClsidMMDeviceEnumerator = {
    0xBCDE0395, 0xE52F, 0x467C, {0x8E, 0x3D, 0xC4, 0x57, 0x92, 0x91, 0x69, 0x2E}};
constexpr GUID kIidMMDeviceEnumerator = {
    0xA95664D2, 0x9614, 0x4F35, {0xA7, 0x46, 0xDE, 0x8D, 0xB6, 0x36, 0x17, 0xE6}};
constexpr GUID kIidAudioMeterInformation = {
    0xC02216F6, 0x8C67, 0x4B5B, {0x9D, 0x00, 0xD0, 0x08, 0xE7, 0x3E, 0x00, 0x64}};
// In-process server and handler, and local server.
constexpr DWORD kActivateContext = 7;

// MinGW's endpointvolume.h only names this interface; its methods after
// IUnknown's, in their order.
struct PeakMeter : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetPeakValue(float* peak) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMeteringChannelCount(UINT* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetChannelsPeakValues(UINT32 count, float* peaks) = 0;
  virtual HRESULT STDMETHODCALLTYPE QueryHardwareSupport(DWORD* mask) = 0;
};

Error ComError(ErrorKind kind, const wchar_t* call, HRESULT hr) {
  return SystemError(kind, call, static_cast<uint32_t>(hr), win32::SystemText(static_cast<DWORD>(hr)));
}

class CoreAudioMeter final : public SoundMeter {
 public:
  explicit CoreAudioMeter(win32::ComPtr<PeakMeter> meter) : meter_(std::move(meter)) {}
  Result<float> PeakValue() override {
    float peak = 0.0f;
    const HRESULT hr = meter_->GetPeakValue(&peak);
    if (FAILED(hr)) return ComError(ErrorKind::Failed, L"IAudioMeterInformation.GetPeakValue", hr);
    return peak;
  }

 private:
  win32::ComPtr<PeakMeter> meter_;
};

class CoreAudioOutput final : public SoundMeterSource {
 public:
  Result<std::unique_ptr<SoundMeter>> OpenDefault() override {
    win32::ComPtr<IMMDeviceEnumerator> enumerator;
    HRESULT hr = ::CoCreateInstance(kClsidMMDeviceEnumerator, nullptr, CLSCTX_ALL, kIidMMDeviceEnumerator,
                                    enumerator.put_void());
    if (FAILED(hr)) return ComError(ErrorKind::Unsupported, L"CoCreateInstance(MMDeviceEnumerator)", hr);
    win32::ComPtr<IMMDevice> device;
    hr = enumerator->GetDefaultAudioEndpoint(eRender, eConsole, device.put());
    if (FAILED(hr)) return ComError(ErrorKind::NotFound, L"GetDefaultAudioEndpoint", hr);
    win32::ComPtr<PeakMeter> meter;
    hr = device->Activate(kIidAudioMeterInformation, kActivateContext, nullptr, meter.put_void());
    // A device without a meter is not an unsupported system: only the
    // missing enumerator is (that one the user is told about).
    if (FAILED(hr)) return ComError(ErrorKind::Failed, L"IMMDevice.Activate(IAudioMeterInformation)", hr);
    return std::unique_ptr<SoundMeter>(new CoreAudioMeter(std::move(meter)));
  }
};

}  // namespace

std::unique_ptr<SoundMeterSource> CreateSoundMeterSource() { return std::make_unique<CoreAudioOutput>(); }

}  // namespace quellon::apps
