// The warning beep's cost: the first synthesis of the default tone (100 ms,
// 440 Hz sine, 16-bit mono at 96000 samples per second) into a fresh
// generator, the same with the envelope, and a replay that reuses the image
// (what the countdown pays per beep after the first). The image's size is
// reported as a counter.
#include <benchmark/benchmark.h>

#include "sound/tone_gen.h"

namespace {

class SilentDevice final : public quellon::sound::SoundDevice {
 public:
  quellon::Status Play(const uint8_t*, size_t, quellon::sound::PlayMode) override { return {}; }
  void Stop() override {}
  quellon::Result<quellon::sound::DeviceCaps> Capabilities(int32_t) override {
    return quellon::sound::DeviceCaps{true, true};
  }
  quellon::Result<uint32_t> Volume(int32_t) override { return 0xFFFFFFFFu; }
  quellon::Status SetVolume(int32_t, uint32_t) override { return {}; }
};

void BM_FirstSynthesis(benchmark::State& state) {
  SilentDevice device;
  int32_t size = 0;
  for (auto _ : state) {
    quellon::sound::TToneGen gen(device);
    if (state.range(0)) {
      gen.PrepareADSR();
    } else {
      gen.Prepare();
    }
    size = gen.BufferSize();
    benchmark::DoNotOptimize(gen.GetDataBuffer());
  }
  state.counters["image_bytes"] = size;
  state.SetLabel(state.range(0) ? "with envelope" : "plain");
}
BENCHMARK(BM_FirstSynthesis)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReplayBeep(benchmark::State& state) {
  SilentDevice device;
  quellon::sound::TToneGen gen(device);
  gen.Play();
  for (auto _ : state) gen.Play();
  state.counters["image_bytes"] = gen.BufferSize();
}
BENCHMARK(BM_ReplayBeep);

}  // namespace

BENCHMARK_MAIN();
