/*
 * TToneGen synthesizes a warning tone as a complete in-memory PCM WAV image and hands it to a
 * SoundDevice. Synthesize writes the RIFF header and zero-fills the data. RunPass then adds the
 * base waveform and each of the kAMLevels partials by percentage share. ApplyEnvelope can then
 * scale the result by attack, hold, decay, sustain and release phases. Setters only record values
 * and mark the image stale through three flags, which Play and PlayADSR check to decide on
 * resynthesis. Because the device may keep reading the image, it is always stopped before the
 * buffer is freed.
 */
#include "sound/tone_gen.h"

#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include "imaging/file_bytes.h"

namespace quellon::sound {
namespace {

// Generators alive in the process; the countdown asks before it restores
// the volume.
int g_toneGens = 0;

constexpr double kPi = 3.14159265358979323846;

// Arguments are min, max, value in that order; the result is narrowed to int16, so bounds must fit
// that range.
int16_t ClampValue(int min, int max, int value) {
  return static_cast<int16_t>(value < min ? min : value > max ? max : value);
}

// Truncation toward zero of a real that may lie outside any integer's
// range: such values (and NaN) give 0, which every caller treats as "no
// tone" rather than letting the conversion be undefined.
int64_t Trunc(double x) {
  // 9.0e18 lies below 2^63 (about 9.22e18), so any value passing the test converts to int64
  // without overflow.
  if (!(std::fabs(x) < 9.0e18)) return 0;
  return static_cast<int64_t>(x);
}

// The frequency as the synthesis takes it: a 16-bit signed number.
int16_t AsInt16(int64_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(v))); }

// Little-endian, the byte order of the RIFF fields.
void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
// Little-endian readers for header fields and 16-bit samples.
uint32_t GetU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
int16_t GetS16(const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8)); }
// Keeps the low 16 bits of v; the share limit in Synthesize keeps summed passes inside the sample
// range.
void PutS16(uint8_t* p, int64_t v) { PutU16(p, static_cast<uint16_t>(static_cast<uint64_t>(v))); }

// The synthesis's own random numbers (a linear congruential generator with
// state reset to 1 per synthesis), so a noise tone is the same every time
// and nothing else in the process is disturbed.
class Noise {
 public:
  // A number in 0..n-1.
  uint32_t Random(uint32_t n) {
    x_ = x_ * 134775813u + 1u;
    // Maps the state to 0..n-1 by taking the high half of state × n rather than a remainder; n of
    // 1 always gives 0.
    return static_cast<uint32_t>((static_cast<uint64_t>(x_) * n) >> 32);
  }

 private:
  uint32_t x_ = 1;
};

struct Pass {
  int g;            // share in percent
  int16_t freq;     // Hz
  TTGWave wave;
};

// Adds one waveform into the data, frame by frame.
void RunPass(const Pass& p, uint8_t* data, uint32_t dataSize, uint32_t frameBytes, bool wide, bool stereo,
             double rate, Noise& noise) {
  // pp is the peak-to-peak span and m the negative peak for share g, so a wave from m to m+pp is
  // centred on zero. At g 100 that is -32767..32767 with 16 bits and -127..127 with 8 bits.
  double pp = wide ? p.g * 65534.0 / 100 : p.g * 254.0 / 100;
  const double m = wide ? -(p.g * 32767.0) / 100 : -(p.g * 127.0) / 100;
  // Samples per cycle, usually fractional: 44100 Hz at 440 Hz gives 100.227, so len is 100 and
  // half is Trunc(100.727)/2 = 50.
  const double period = rate / p.freq;
  int64_t len = Trunc(period);
  const int64_t half = Trunc(period + 0.5) / 2;
  if (len <= 0) return;  // a frequency above the sample rate has no cycle to draw

  double w = 0, a = m, d = 0;
  switch (p.wave) {
    // The phase step per sample, so that j from 0 to len-1 spans one full cycle.
    case TTGWave::tgSine: w = 2 * kPi / static_cast<double>(len); break;
    // Halving makes the high level equal -m, so the square alternates symmetrically between m and
    // -m.
    case TTGWave::tgSquare: pp = pp / 2; break;
    // A half cycle of no samples (a frequency near the sample rate) keeps the
    // triangle at its minimum rather than dividing by zero.
    case TTGWave::tgTriangle: d = half > 0 ? pp / static_cast<double>(half) : 0; break;
    // The sawtooth climbs by pp over one cycle and drops back to m when the cycle ends.
    case TTGWave::tgSawtooth: d = pp / static_cast<double>(len); break;
    case TTGWave::tgNoise: break;
  }

  // j is the sample within the current cycle; c is the 1-based cycle number.
  int64_t j = 0, c = 1;
  // One value per frame: the first channel is written and, in stereo, copied to the second.
  for (uint32_t pos = 0; pos < dataSize; pos += frameBytes) {
    double v = 0;
    switch (p.wave) {
      // Peaks at ±pp/2, the same span as the other waves.
      case TTGWave::tgSine: v = static_cast<double>(Trunc(std::sin(static_cast<double>(j) * w) / 2 * pp)); break;
      case TTGWave::tgSquare: v = j < half ? m : pp; break;
      // Rises by d for the first half samples, then falls, never below m.
      case TTGWave::tgTriangle:
        v = static_cast<double>(Trunc(a));
        if (j < half) {
          a += d;
        } else {
          a -= d;
          if (a < m) a = m;
        }
        break;
      case TTGWave::tgSawtooth:
        v = static_cast<double>(Trunc(a));
        a += d;
        break;
      case TTGWave::tgNoise:
        // Uniform over the pp+1 whole values from m upwards, such as -32767..32767 at full share
        // with 16 bits.
        v = noise.Random(static_cast<uint32_t>(Trunc(pp + 1))) + m;
        break;
    }
    uint8_t* frame = data + pos;
    if (wide) {
      // Each pass adds to what earlier passes left in the frame; this is how partials mix with the
      // base tone.
      PutS16(frame, GetS16(frame) + Trunc(v));
      if (stereo) std::memcpy(frame + 2, frame, 2);
    } else {
      // 8-bit samples are unsigned with 128 as silence, so the old sample is made signed, the
      // value added and the offset restored.
      frame[0] = static_cast<uint8_t>(static_cast<uint64_t>(frame[0] - 128 + Trunc(128 + v)));
      if (stereo) frame[1] = frame[0];
    }
    // After len samples a new cycle starts, and every wave but the sine restarts at m. With period
    // 100.227, cycles two to four get 100 samples and the fifth gets Trunc(501.135 - 400) = 101.
    if (++j == len) {
      j = 0;
      if (p.wave != TTGWave::tgSine) a = m;
      ++c;
      // Each cycle ends where the real period says, so the fraction of a
      // sample per cycle does not add up to a drift.
      len = Trunc(static_cast<double>(c) * period - static_cast<double>(Trunc(static_cast<double>(c - 1) * period)));
    }
  }
}

}  // namespace

// True while at least one TToneGen exists, as counted by the constructor and destructor.
bool ToneGenInUse() { return g_toneGens > 0; }

// Without a writer, ExportFile uses imaging::WriteWholeFile. The current partial fields start from
// slot 0 after ResetAM, and every partial's octave starts at Octave.
TToneGen::TToneGen(SoundDevice& device, WholeFileWriter writeFile)
    : device_(device), writeFile_(writeFile ? std::move(writeFile) : WholeFileWriter(imaging::WriteWholeFile)) {
  ResetAM();
  fAMAmplitude = amAmp_[0];
  fAMWaveform = amWave_[0];
  fAMFrequency = amFreq_[0];
  amOctaves_.fill(Octave);
  ++g_toneGens;
}

TToneGen::~TToneGen() {
  // The player may still be reading the image.
  Stop();
  --g_toneGens;
}

// ---- properties ----

void TToneGen::SetEnvelopeValue(int16_t& field, int16_t value) {
  // Envelope values are clamped to 0..100 percent; only the enveloped image becomes stale.
  field = ClampValue(0, 100, value);
  hasADSRChanged_ = true;
}

void TToneGen::SetFrequency(int16_t value) { SetToneValue(fFrequency, ClampValue(20, 20000, value)); }
// At least 10. Synthesize reads the duration as milliseconds, so a tone lasts 10 to 255 ms.
void TToneGen::SetDuration(uint8_t value) { SetToneValue(fDuration, value < 10 ? uint8_t(10) : value); }
void TToneGen::SetWaveform(TTGWave value) { SetToneValue(fWaveform, value); }
void TToneGen::SetAttack(int16_t value) { SetEnvelopeValue(fAttack, value); }
void TToneGen::SetHold(int16_t value) { SetEnvelopeValue(fHold, value); }
void TToneGen::SetDecay(int16_t value) { SetEnvelopeValue(fDecay, value); }
void TToneGen::SetSustain(int16_t value) { SetEnvelopeValue(fSustain, value); }
void TToneGen::SetRelease(int16_t value) { SetEnvelopeValue(fRelease, value); }
void TToneGen::SetResolution(TTGResolution value) { SetToneValue(fResolution, value); }
void TToneGen::SetQuality(TTGQuality value) { SetToneValue(fQuality, value); }
void TToneGen::SetStereo(bool value) { SetToneValue(fStereo, value); }
// fAMLevel is set first so that the three setters load the selected slot into the current fields.
// They write the values back unchanged, except that a stored amplitude above 100 is clamped.
void TToneGen::SetAMLevel(TTGAMLevel value) {
  fAMLevel = value;
  const auto i = static_cast<size_t>(value);
  SetAMAmplitude(amAmp_[i]);
  SetAMWaveform(amWave_[i]);
  SetAMFrequency(amFreq_[i]);
  hasChanged_ = true;
}
// Each AM setter changes the current field and the selected level's slot together.
void TToneGen::SetAMAmplitude(int16_t value) {
  fAMAmplitude = ClampValue(0, 100, value);
  amAmp_[static_cast<size_t>(fAMLevel)] = fAMAmplitude;
  hasChanged_ = true;
}
void TToneGen::SetAMWaveform(TTGWave value) {
  fAMWaveform = value;
  amWave_[static_cast<size_t>(fAMLevel)] = value;
  hasChanged_ = true;
}
void TToneGen::SetAMFrequency(float value) {
  fAMFrequency = value;
  amFreq_[static_cast<size_t>(fAMLevel)] = value;
  hasChanged_ = true;
}
void TToneGen::SetAMUseMultiplier(bool value) { SetToneValue(fAMUseMultiplier, value); }

// Every partial becomes silent (share 0), with a sine and frequency factors 0.5, 1, 1.5 and so on
// by level.
void TToneGen::ResetAM() {
  for (int i = 0; i < kAMLevels; ++i) {
    amAmp_[i] = 0;
    amWave_[i] = TTGWave::tgSine;
    amFreq_[i] = static_cast<float>(i + 1) / 2;
  }
  hasChanged_ = true;
}

// Writes a level's slot directly, without clamping and without touching the selected level's
// current fields.
void TToneGen::SetAMParameter(TTGAMLevel level, float freq, int16_t amp, TTGWave wav) {
  const auto i = static_cast<size_t>(level);
  amFreq_[i] = freq;
  amAmp_[i] = amp;
  amWave_[i] = wav;
  hasChanged_ = true;
}

// ---- synthesis ----
//
// The image holds either the plain tone or the enveloped one:
//   HasChanged      a tone or partial parameter changed since the synthesis
//   HasADSRChanged  the image is not the enveloped tone of the current envelope
//   HasToneChanged  the image is not the plain tone

void TToneGen::Prepare() { Synthesize(false); }
void TToneGen::PrepareADSR() { Synthesize(true); }

void TToneGen::Synthesize(bool envelope) {
  Noise noise;
  const bool wide = fResolution == TTGResolution::tg16Bit;
  const uint32_t b = wide ? 2 : 1;
  const uint8_t zero = wide ? 0 : 128;
  // A sample rate of 96000 or 44100 Hz.
  const uint32_t r = fQuality == TTGQuality::tgHiQ ? 960 : 441;
  const uint32_t rate = 100 * r;
  const uint32_t channels = fStereo ? 2 : 1;
  // Bytes of sample data for fDuration ms. 100 ms at 44100 Hz, 16 bits and stereo gives 100 × 2 ×
  // 441 / 10 = 8820, doubled to 17640.
  uint32_t dataSize = (uint32_t(fDuration) * b * r) / 10;
  if (fStereo) dataSize *= 2;

  // A PCM WAV header. The RIFF size counts the 36 header bytes after it plus the data, and format
  // 1 is PCM. Then come channels, rate, bytes per second, bytes per frame, bits per sample and the
  // data size.
  uint8_t header[kWaveHeaderSize];
  std::memcpy(header, "RIFF", 4);
  PutU32(header + 4, dataSize + 36);
  std::memcpy(header + 8, "WAVEfmt ", 8);
  PutU32(header + 16, 16);
  PutU16(header + 20, 1);
  PutU16(header + 22, static_cast<uint16_t>(channels));
  PutU32(header + 24, rate);
  PutU32(header + 28, channels * rate * b);
  PutU16(header + 32, static_cast<uint16_t>(channels * b));
  PutU16(header + 34, static_cast<uint16_t>(8 * b));
  std::memcpy(header + 36, "data", 4);
  PutU32(header + 40, dataSize);

  // The player may be reading the old image: stop it before it goes.
  device_.Stop();
  // Swapping with an empty vector releases the old memory, which clear would keep.
  std::vector<uint8_t>().swap(Buffer);
  // When memory runs out the buffer stays empty and the flags unchanged, so nothing plays and the
  // next Play tries again.
  try {
    Buffer.assign(dataSize + kWaveHeaderSize + kWaveSlackSize, zero);
  } catch (const std::bad_alloc&) {
    return;
  }
  std::memcpy(Buffer.data(), header, kWaveHeaderSize);

  int sum = 0;
  for (int16_t amp : amAmp_) sum += amp;
  uint8_t* data = Buffer.data() + kWaveHeaderSize;
  const uint32_t frameBytes = b * channels;
  bool ran = false;
  // Passes with no share or no positive frequency are skipped; ran records whether anything was
  // drawn.
  auto run = [&](const Pass& p) {
    if (p.g <= 0 || p.freq <= 0) return;
    RunPass(p, data, dataSize, frameBytes, wide, fStereo, rate, noise);
    ran = true;
  };
  // The base gets what the partials leave of 100: shares 30 and 20 leave it 50. A total above 100
  // makes its share negative, so it is skipped.
  run({100 - sum, fFrequency, fWaveform});
  for (int k = 0; k < kAMLevels; ++k) {
    int g = amAmp_[k];
    // A total above 100 is scaled down, so 80 and 60 become 57 and 42, and all passes together
    // stay within the sample range.
    if (sum > 100) g = g * 100 / sum;
    const double f = amFreq_[k];
    int16_t freq;
    // With the multiplier the factor scales the base frequency, for example 440 Hz × 1.5 = 660 Hz,
    // clamped to 20..20000. Without it the factor is the frequency in Hz, truncated to 16 bits, so
    // the default 0.5 gives 0 and the partial is skipped.
    if (fAMUseMultiplier) {
      const double hz = fFrequency * f;
      freq = std::isnan(hz) ? 0 : hz >= 20000 ? 20000 : hz < 20 ? 20 : static_cast<int16_t>(Trunc(hz));
    } else {
      freq = AsInt16(Trunc(f));
    }
    run({g, freq, amWave_[k]});
  }

  // After a plain synthesis the image holds the plain tone. The envelope counts as applied only if
  // a pass drew something; silence is the same either way.
  hasADSRChanged_ = true;
  hasChanged_ = false;
  hasToneChanged_ = false;
  if (envelope && ran) {
    ApplyEnvelope(dataSize, frameBytes, wide);
    hasADSRChanged_ = false;
    hasToneChanged_ = true;
  }
}

// Phases are percent shares of the data: attack, hold and decay, then sustain takes what is left
// of 100, then release. A total above 100 is scaled, so 50, 20, 30 and 40 (140) become 35, 14, 21
// and 30, which leaves no sustain.
void TToneGen::ApplyEnvelope(uint32_t dataSize, uint32_t frameBytes, bool wide) {
  const int64_t frames = dataSize / frameBytes;
  int64_t a = fAttack, ho = fHold, d = fDecay, re = fRelease;
  const int64_t s = fSustain;
  const int64_t t = a + ho + d + re;
  if (t > 100) {
    a = a * 100 / t;
    ho = ho * 100 / t;
    d = d * 100 / t;
    re = 100 - a - ho - d;
  }
  const int64_t q = 100 - a - ho - d - re;
  const double sus = static_cast<double>(s) / 100;
  uint8_t* data = Buffer.data() + kWaveHeaderSize;
  const uint32_t channels = frameBytes / (wide ? 2 : 1);
  // The frames in a share: 10% of 4410 frames is 441.
  auto length = [&](int64_t share) { return share * int64_t(dataSize) / (int64_t(frameBytes) * 100); };

  int64_t pos = 0;
  // Frames pos..pos+f of one phase (never past the data), then the next
  // phase starts after them.
  auto phase = [&](int64_t f, auto shape) {
    // A phase covers frames 0..f, one more than its length. The first channel's sample is scaled
    // and written to every channel.
    for (int64_t k = 0; k <= f && pos + k < frames; ++k) {
      uint8_t* frame = data + (pos + k) * frameBytes;
      const int64_t sample = wide ? GetS16(frame) : int64_t(frame[0]) - 128;
      const int64_t out = shape(k, sample);
      for (uint32_t ch = 0; ch < channels; ++ch) {
        if (wide) {
          PutS16(frame + 2 * ch, out);
        } else {
          frame[ch] = static_cast<uint8_t>(static_cast<uint64_t>(out + 128));
        }
      }
    }
    pos += f + 1;
  };

  if (a > 0) {
    const int64_t f = length(a);
    // Attack ramps linearly from silence to full level.
    if (f > 0) phase(f, [&](int64_t k, int64_t x) { return Trunc(double(k * x) * (1.0 / double(f))); });
  }
  if (ho > 0) {
    const int64_t f = length(ho);
    if (f > 0) phase(f, [](int64_t, int64_t x) { return x; });
  }
  if (d > 0) {
    const int64_t f = length(d);
    if (f > 0)
      phase(f, [&](int64_t k, int64_t x) { return x - Trunc(double(k * x) * (double(100 - s) / double(f) / 100)); });
  }
  if (q > 0) {
    // Without a release, sustain runs to the end of the data.
    int64_t f = re != 0 ? length(q) : frames - pos;
    if (f < 0) f = 0;
    phase(f, [&](int64_t, int64_t x) { return Trunc(double(x) * sus); });
  }
  if (re > 0) {
    const int64_t f = frames - pos;
    // Release falls from the sustain level to silence over every frame left.
    if (f > 0) phase(f, [&](int64_t k, int64_t x) { return Trunc(double((f - k) * x) * (sus / double(f))); });
  }
}

// ---- playback ----

void TToneGen::Play() {
  // A plain image is rebuilt when parameters changed or the buffer holds the enveloped tone.
  if (hasChanged_ || hasToneChanged_) Prepare();
  PlayBuffer();
}

void TToneGen::PlayADSR() {
  if (hasChanged_ || hasADSRChanged_) PrepareADSR();
  PlayBuffer();
}

// Loop wins over Async when both are set. An empty buffer plays nothing and leaves an OK status. A
// synchronous play has ended by the time Play returns, hence hasStopped_.
void TToneGen::PlayBuffer() {
  Stop();
  playStatus_ = Status();
  if (!Buffer.empty()) {
    const PlayMode mode = fLoop ? PlayMode::Loop : fAsync ? PlayMode::Async : PlayMode::Synchronous;
    playStatus_ = device_.Play(Buffer.data(), Buffer.size(), mode);
  }
  hasStopped_ = !fAsync && !fLoop;
}

void TToneGen::Stop() {
  device_.Stop();
  hasStopped_ = true;
}

// ---- device volume ----

uint32_t TToneGen::GetVolume() {
  // Returns 0 when the device has no volume control or the read fails. A single level is copied
  // into both halves, so 0x8000 becomes 0x80008000.
  const Result<DeviceCaps> caps = device_.Capabilities(DeviceID);
  if (!caps || !caps.value().volume) return 0;
  const Result<uint32_t> level = device_.Volume(DeviceID);
  if (!level) return 0;
  if (caps.value().separateLevels) return level.value();
  // A single level lies in the low word; the high one carries nothing.
  return (level.value() & 0xFFFFu) * 0x10001u;
}

// Each byte becomes the high byte of its channel's 16-bit level: left 0xFF and right 0x80 give
// 0x8000FF00.
void TToneGen::SetVolume(uint8_t left, uint8_t right) {
  const Result<DeviceCaps> caps = device_.Capabilities(DeviceID);
  if (!caps || !caps.value().volume) return;
  // The volume is a courtesy to the user: a device that refuses it keeps
  // its own, and the countdown goes on.
  (void)device_.SetVolume(DeviceID, uint32_t(left) * 256u + uint32_t(right) * 16777216u);
}

// Keeps the other channel's high byte as GetVolume reports it.
void TToneGen::SetLeftVolume(uint8_t value) { SetVolume(value, static_cast<uint8_t>(GetVolume() >> 24)); }
void TToneGen::SetRightVolume(uint8_t value) { SetVolume(static_cast<uint8_t>(GetVolume() >> 8), value); }

// ---- files, notes, stored arrays ----

Status TToneGen::ExportFile(const std::wstring& fileName) {
  // The whole image is written, header included.
  if (Buffer.empty()) return Error{ErrorKind::BadData, 0, L"No tone has been synthesized."};
  return writeFile_(fileName, Buffer);
}

// The note is read relative to Octave. Only a valid note changes the frequency and Octave, and a
// rejected one returns 0.
int32_t TToneGen::SetNote(const std::string& noteString) {
  int32_t octave = Octave;
  const int32_t freq = ParseNote(noteString, octave);
  if (freq <= 0) return 0;
  SetFrequency(static_cast<int16_t>(freq));
  Octave = octave;
  hasChanged_ = true;
  return freq;
}

// Each partial keeps its own octave for relative notes. With the multiplier the note is stored as
// a ratio: 660 Hz over a 440 Hz base gives 1.5.
float TToneGen::SetAMNote(TTGAMLevel level, const std::string& noteString) {
  const auto i = static_cast<size_t>(level);
  int32_t octave = amOctaves_[i];
  const int32_t freq = ParseNote(noteString, octave);
  if (freq <= 0) return 0;
  float x = static_cast<float>(freq);
  if (fAMUseMultiplier) x = static_cast<float>(double(x) / fFrequency);
  amFreq_[i] = x;
  amOctaves_[i] = octave;
  hasChanged_ = true;
  return x;
}

// The last level index comes first as a little-endian uint32. Each level then takes 12 bytes: the
// share, the waveform and the float frequency's bytes in machine order.
std::vector<uint8_t> TToneGen::WriteAMData() const {
  std::vector<uint8_t> out(4 + kAMLevels * 12);
  PutU32(out.data(), kAMLevels - 1);
  for (int k = 0; k < kAMLevels; ++k) {
    uint8_t* p = out.data() + 4 + k * 12;
    PutU32(p, static_cast<uint32_t>(int32_t(amAmp_[k])));
    PutU32(p + 4, static_cast<uint32_t>(amWave_[k]));
    std::memcpy(p + 8, &amFreq_[k], 4);
  }
  return out;
}

// The count field holds the last index, so a count of 2 needs 3 entries and 40 bytes. A negative
// count reads nothing and succeeds. Every announced entry must be present, but only the first
// kAMLevels are used. The size is divided rather than the count multiplied, which avoids overflow.
Status TToneGen::ReadAMData(const uint8_t* data, size_t size) {
  const auto bad = [] { return Error{ErrorKind::BadData, 0, L"The partials' data ends early."}; };
  if (size < 4) return bad();
  const auto count = static_cast<int32_t>(GetU32(data));
  if (count < 0) return {};
  const uint64_t entries = uint64_t(count) + 1;
  if ((size - 4) / 12 < entries) return bad();
  for (uint64_t k = 0; k < entries && k < kAMLevels; ++k) {
    const uint8_t* p = data + 4 + k * 12;
    amAmp_[k] = static_cast<int16_t>(static_cast<uint16_t>(GetU32(p)));
    amWave_[k] = static_cast<TTGWave>(static_cast<uint8_t>(GetU32(p + 4)));
    std::memcpy(&amFreq_[k], p + 8, 4);
  }
  hasChanged_ = true;
  return {};
}

// Returns a frequency in 20..20000 Hz, else 0. A note is "N" with a number 0..121, or this
// sequence: an optional "O" with an octave digit, "<" or ">" shifts within 0..9, a letter A to G,
// and an optional "+", "#" or "-". octave is updated whenever the text parses, even if the
// frequency is then out of range.
int32_t ParseNote(const std::string& text, int32_t& octave) {
  size_t first = 0, last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= 32) ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32) --last;
  std::string s = text.substr(first, last - first);
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');

  int32_t oct = octave;
  int32_t n;
  size_t i = 0;
  if (!s.empty() && s[0] == 'N') {
    if (s.size() < 2) return 0;
    n = 0;
    for (i = 1; i < s.size(); ++i) {
      if (s[i] < '0' || s[i] > '9') return 0;
      n = n * 10 + (s[i] - '0');
      if (n > 121) return 0;
    }
  } else {
    // The octave prefix needs a letter after it, hence at least three characters.
    if (s.size() >= 3 && s[0] == 'O') {
      if (s[1] < '0' || s[1] > '9') return 0;
      oct = s[1] - '0';
      i = 2;
    }
    for (; i < s.size() && (s[i] == '<' || s[i] == '>'); ++i) {
      if (s[i] == '<' && oct > 0) --oct;
      if (s[i] == '>' && oct < 9) ++oct;
    }
    static const int kSemitones[] = {0, 2, 3, 5, 7, 8, 10};  // A to G
    if (i >= s.size() || s[i] < 'A' || s[i] > 'G') return 0;
    const char letter = s[i++];
    int32_t semitone = kSemitones[letter - 'A'];
    if (i < s.size() && (s[i] == '+' || s[i] == '#')) {
      if (letter == 'B' || letter == 'E') return 0;
      ++semitone;
      ++i;
    } else if (i < s.size() && s[i] == '-') {
      if (letter == 'C' || letter == 'F') return 0;
      // A flat A becomes the G sharp of the octave below.
      if (letter == 'A') {
        if (oct == 0) return 0;
        --oct;
        semitone = 11;
      } else {
        --semitone;
      }
      ++i;
    }
    if (i != s.size()) return 0;
    // Semitones count from A, so octave 4's A is note 48.
    n = semitone + 12 * oct;
  }
  octave = oct;
  // Note 48 gives 440 Hz and each step is a semitone, so note 51 gives 523 Hz after rounding.
  const int64_t freq = Trunc(440.0 * std::pow(2.0, (n - 48) / 12.0) + 0.5);
  return freq >= 20 && freq <= 20000 ? static_cast<int32_t>(freq) : 0;
}

}  // namespace quellon::sound
