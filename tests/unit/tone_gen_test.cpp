// The warning beep's generator: the WAV image bit for bit, the envelope,
// note names, the stored partials, playback and volume through the fake
// wave output.
#include "sound/tone_gen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "fakes/fake_sound_device.h"
#include "imaging/file_bytes.h"
#include "support/temp_folder.h"

namespace quellon::test {
namespace {

using sound::TTGAMLevel;
using sound::TTGQuality;
using sound::TTGResolution;
using sound::TTGWave;
using sound::TToneGen;

// Reads little-endian 32- and 16-bit fields from the WAV image; the top byte is widened to
// uint32_t before the shift so that bit 31 can be set without signed overflow.
uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// A generator driving a FakeSoundDevice, with helpers that read its synthesized image;
// GetDataBuffer is null until the first synthesis.
class ToneGenTest : public testing::Test {
 protected:
  // Sample data follow the header; DataSize reads the data chunk's length field at byte 40, so the
  // slack after the data is left out.
  const uint8_t* Data() const { return gen.GetDataBuffer() + sound::kWaveHeaderSize; }
  uint32_t DataSize() const { return U32(gen.GetDataBuffer() + 40); }
  // The 16-bit sample at a sample index (channel 0 of mono data).
  int16_t Sample(size_t i) const { return static_cast<int16_t>(U16(Data() + 2 * i)); }
  // Reads every 16-bit sample in order; with stereo data each frame gives two entries.
  std::vector<int16_t> Samples16() const {
    std::vector<int16_t> out(DataSize() / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = Sample(i);
    return out;
  }
  // The whole buffer as bytes, header and slack included, for comparing images.
  std::vector<uint8_t> Image() const { return {gen.GetDataBuffer(), gen.GetDataBuffer() + gen.BufferSize()}; }

  FakeSoundDevice device;
  TToneGen gen{device};
};

// ---- the image ----

struct HeaderCase {
  // Each case sets properties on a fresh generator and lists the header fields and sizes Prepare
  // should produce.
  const char* name;
  std::function<void(TToneGen&)> set;
  int32_t bufferSize;
  uint32_t channels, rate, bytesPerSecond, blockAlign, bits, dataSize;
};

class ToneGenHeaderTest : public ToneGenTest, public testing::WithParamInterface<HeaderCase> {};

TEST_P(ToneGenHeaderTest, HeaderAndSizes) {
  const HeaderCase& c = GetParam();
  c.set(gen);
  gen.Prepare();
  ASSERT_NE(gen.GetDataBuffer(), nullptr);
  const uint8_t* h = gen.GetDataBuffer();
  EXPECT_EQ(gen.BufferSize(), c.bufferSize);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(h), 4), "RIFF");
  // The RIFF size is the data size plus the 36 header bytes after the RIFF size field.
  EXPECT_EQ(U32(h + 4), c.dataSize + 36);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(h + 8), 8), "WAVEfmt ");
  // A 16-byte fmt chunk with format tag 1, plain PCM.
  EXPECT_EQ(U32(h + 16), 16u);
  EXPECT_EQ(U16(h + 20), 1u);
  EXPECT_EQ(U16(h + 22), c.channels);
  EXPECT_EQ(U32(h + 24), c.rate);
  EXPECT_EQ(U32(h + 28), c.bytesPerSecond);
  EXPECT_EQ(U16(h + 32), c.blockAlign);
  EXPECT_EQ(U16(h + 34), c.bits);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(h + 36), 4), "data");
  EXPECT_EQ(U32(h + 40), c.dataSize);
  // The buffer holds header, data and slack; for the defaults that is 44 + 19200 + 32 = 19276
  // bytes.
  EXPECT_EQ(size_t(gen.BufferSize()), c.dataSize + sound::kWaveHeaderSize + sound::kWaveSlackSize);
}

// The defaults are 100 ms at 96000 samples per second, mono and 16-bit: 9600 samples of 2 bytes,
// or 19200 bytes. Stereo doubles that and 8-bit halves it. The low quality rate is 44100, so 15 ms
// gives 88200 × 15 / 1000 = 1323 bytes.
INSTANTIATE_TEST_SUITE_P(
    Images, ToneGenHeaderTest,
    testing::Values(
        HeaderCase{"Defaults", [](TToneGen&) {}, 19276, 1, 96000, 192000, 2, 16, 19200},
        HeaderCase{"Stereo", [](TToneGen& g) { g.SetStereo(true); }, 38476, 2, 96000, 384000, 4, 16, 38400},
        HeaderCase{"EightBit", [](TToneGen& g) { g.SetResolution(TTGResolution::tg8Bit); }, 9676, 1, 96000, 96000, 1,
                   8, 9600},
        // Not a multiple of the block align.
        HeaderCase{"LoQ15ms",
                   [](TToneGen& g) {
                     g.SetQuality(TTGQuality::tgLoQ);
                     g.SetDuration(15);
                   },
                   1399, 1, 44100, 88200, 2, 16, 1323},
        HeaderCase{"LoQ8BitStereo255ms",
                   [](TToneGen& g) {
                     g.SetQuality(TTGQuality::tgLoQ);
                     g.SetResolution(TTGResolution::tg8Bit);
                     g.SetStereo(true);
                     g.SetDuration(255);
                   },
                   22566, 2, 44100, 88200, 2, 8, 22490}),
    [](const testing::TestParamInfo<HeaderCase>& i) { return std::string(i.param.name); });

// The image is created lazily: before a synthesis there is no buffer and the size is 0.
TEST_F(ToneGenTest, NoImageBeforeTheFirstSynthesis) {
  EXPECT_EQ(gen.GetDataBuffer(), nullptr);
  EXPECT_EQ(gen.BufferSize(), 0);
}

TEST_F(ToneGenTest, TheDefaultSineStartsWithItsFigures) {
  gen.Prepare();
  // The default 440 Hz sine advances about 0.0288 radians per sample at 96000 samples per second;
  // these figures pin the exact rounding of its first steps.
  const int16_t first[] = {0, 944, 1887, 2829, 3769};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Sample(i), first[i]) << i;
  const auto s = Samples16();
  const auto [lo, hi] = std::minmax_element(s.begin(), s.end());
  // The peaks stay within ±32767, so -32768 is never used, and still come within 67 of full scale.
  EXPECT_LE(*hi, 32767);
  EXPECT_GE(*lo, -32767);
  EXPECT_GT(*hi, 32700);  // a full-scale tone
}

// The sawtooth starts each cycle at its minimum, and only there: cycles of
// 218 samples at 440 Hz and 96000 samples per second, the fraction of a
// sample per cycle carried over (the sixth cycle has 219).
TEST_F(ToneGenTest, CyclesEndWhereTheRealPeriodSays) {
  // 96000 / 440 gives 218.18 samples per cycle. Cycle k starts at the floor of k × 218.18, so
  // 1090.9 gives 1090 and 1309.1 gives 1309, which makes cycle six 219 samples long.
  gen.SetWaveform(TTGWave::tgSawtooth);
  gen.Prepare();
  const auto s = Samples16();
  std::vector<size_t> starts;
  // Only the first 1400 samples are searched, enough for seven cycle starts.
  for (size_t i = 0; i < 1400; ++i)
    if (s[i] == -32767) starts.push_back(i);
  EXPECT_EQ(starts, (std::vector<size_t>{0, 218, 436, 654, 872, 1090, 1309}));
}

// The square's half cycle is 109 samples; the maximum is the halved span.
TEST_F(ToneGenTest, TheSquareSwitchesAfterTheHalfCycle) {
  // Half of 218.18 samples truncates to 109, and the square starts at its low value, so runs of
  // 109 samples alternate from -32767.
  gen.SetWaveform(TTGWave::tgSquare);
  gen.Prepare();
  struct {
    size_t from, to;
    int16_t value;
  } runs[] = {{0, 108, -32767}, {109, 217, 32767}, {218, 326, -32767}, {327, 435, 32767}};
  // ASSERT_ stops at the first wrong sample instead of reporting hundreds of failures.
  for (const auto& r : runs)
    for (size_t i = r.from; i <= r.to; ++i) ASSERT_EQ(Sample(i), r.value) << i;
}

TEST_F(ToneGenTest, TheTriangleRisesForHalfACycleAndFalls) {
  gen.SetWaveform(TTGWave::tgTriangle);
  gen.Prepare();
  const auto s = Samples16();
  // The triangle starts at its minimum, climbs strictly through sample 109, falls strictly through
  // 217 and restarts at -32767 on sample 218; its peak may fall one short of 32767.
  EXPECT_EQ(s[0], -32767);
  EXPECT_GE(s[109], 32766);
  for (size_t i = 1; i <= 109; ++i) ASSERT_GT(s[i], s[i - 1]) << i;
  for (size_t i = 110; i < 218; ++i) ASSERT_LT(s[i], s[i - 1]) << i;
  EXPECT_EQ(s[218], -32767);
  EXPECT_EQ(*std::min_element(s.begin(), s.end()), -32767);
}

// A resolution and the byte that means silence at it: 0 for signed 16-bit samples, 128 for
// unsigned 8-bit ones.
struct SlackCase {
  TTGResolution resolution;
  uint8_t silence;
};

class ToneGenSlackTest : public ToneGenTest, public testing::WithParamInterface<SlackCase> {};

TEST_P(ToneGenSlackTest, TheSlackAfterTheDataIsSilenceAndIsExported) {
  gen.SetResolution(GetParam().resolution);
  gen.Prepare();
  const auto image = Image();
  // The last 32 bytes of the image are the slack after the data.
  const std::vector<uint8_t> slack(image.end() - 32, image.end());
  EXPECT_EQ(slack, std::vector<uint8_t>(32, GetParam().silence));

  std::vector<uint8_t> written;
  // The second constructor argument replaces the file writer: it receives the path and the bytes,
  // so the test captures what ExportFile writes without touching the disk.
  TToneGen exporting(device, [&](const std::wstring&, const std::vector<uint8_t>& bytes) {
    written = bytes;
    return Status();
  });
  exporting.SetResolution(GetParam().resolution);
  exporting.Prepare();
  ASSERT_TRUE(exporting.ExportFile(L"beep.wav"));
  // The export is the whole buffer, slack included, byte for byte.
  EXPECT_EQ(written, image);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, ToneGenSlackTest,
                         testing::Values(SlackCase{TTGResolution::tg16Bit, 0}, SlackCase{TTGResolution::tg8Bit, 128}));

TEST_F(ToneGenTest, EightBitSilenceIs128AndAFullSineStaysWithin1To255) {
  gen.SetResolution(TTGResolution::tg8Bit);
  gen.Prepare();
  const auto image = Image();
  // Over the data alone (skipping 44 header bytes and 32 slack bytes), an 8-bit full sine stays
  // within 128 ± 127 and comes within 2 of both ends.
  const auto [lo, hi] = std::minmax_element(image.begin() + 44, image.end() - 32);
  EXPECT_GE(*lo, 1);
  EXPECT_LE(*hi, 255);
  EXPECT_LE(*lo, 3);
  EXPECT_GE(*hi, 253);
  EXPECT_EQ(image[44], 128);  // the sine's first sample is the zero line

  // A tone whose only partial is skipped (a frequency under 1 Hz) is silence.
  gen.SetAMUseMultiplier(false);
  // In Hz mode the first partial's 0.5 is under 1 Hz and is skipped, yet its share of 100 still
  // leaves the fundamental 0 %, so nothing sounds.
  gen.SetAMParameter(TTGAMLevel::tgAMLevel1, 0.5f, 100, TTGWave::tgSine);
  gen.Prepare();
  const auto silent = Image();
  EXPECT_TRUE(std::all_of(silent.begin() + 44, silent.end(), [](uint8_t b) { return b == 128; }));
}

TEST_F(ToneGenTest, StereoCarriesTheSameSignalOnBothChannels) {
  gen.SetStereo(true);
  gen.Prepare();
  ASSERT_EQ(DataSize(), 38400u);
  // Each 4-byte stereo frame holds two equal 16-bit samples; frame 1 carries the mono tone's
  // second sample, 944.
  for (size_t f = 0; f < DataSize() / 4; ++f) {
    ASSERT_EQ(U16(Data() + 4 * f), U16(Data() + 4 * f + 2)) << f;
  }
  EXPECT_EQ(static_cast<int16_t>(U16(Data() + 4)), 944);
}

// ---- partials ----

// Partials whose shares sum to 100 leave the fundamental silent: a partial at
// twice the fundamental with the whole share is an 880 Hz tone.
TEST_F(ToneGenTest, PartialsSummingTo100SilenceTheFundamental) {
  // A plain 880 Hz tone serves as the reference image.
  TToneGen plain(device);
  plain.SetFrequency(880);
  plain.Prepare();
  // Partial 4 at multiplier 2.0 of 440 Hz is 880 Hz and takes the whole share; the images must
  // match byte for byte.
  gen.SetAMParameter(TTGAMLevel::tgAMLevel4, 2.0f, 100, TTGWave::tgSine);
  gen.Prepare();
  EXPECT_EQ(Image(), std::vector<uint8_t>(plain.GetDataBuffer(), plain.GetDataBuffer() + plain.BufferSize()));
}

// Shares of 100 and 50 sum to 150: they become 66 and 33, so two squares at
// the fundamental's frequency add up to -(66 + 33) x 32767 / 100 at most.
TEST_F(ToneGenTest, SharesSummingPast100AreScaledDown) {
  gen.SetAMParameter(TTGAMLevel::tgAMLevel1, 1.0f, 100, TTGWave::tgSquare);
  gen.SetAMParameter(TTGAMLevel::tgAMLevel2, 1.0f, 50, TTGWave::tgSquare);
  gen.Prepare();
  // 100 × 100 / 150 = 66.7 and 50 × 100 / 150 = 33.3 truncate to 66 and 33. 32767 × 66 / 100 =
  // 21626.2 and 32767 × 33 / 100 = 10813.1 truncate again, and the fundamental has no share left.
  EXPECT_EQ(Sample(0), -21626 - 10813);
  EXPECT_EQ(Sample(109), 21626 + 10813);  // the halved spans, truncated
}

// Without the multiplier a partial's frequency is whole Hz: the default
// 0.5 of the first partial is 0 and the partial is skipped, while as a
// multiplier it is 220 Hz and sounds.
TEST_F(ToneGenTest, WithoutTheMultiplierTheFirstPartialsHalfHertzIsSkipped) {
  // Builds the image of a fresh generator whose only set partial is partial 1, with a share of 40.
  auto image = [&](bool multiplier, float freq) {
    TToneGen g(device);
    g.SetAMUseMultiplier(multiplier);
    g.SetAMParameter(TTGAMLevel::tgAMLevel1, freq, 40, TTGWave::tgSine);
    g.Prepare();
    return std::vector<uint8_t>(g.GetDataBuffer(), g.GetDataBuffer() + g.BufferSize());
  };
  const auto fundamentalAlone = image(false, 0.0f);  // the 60 % fundamental, nothing else
  // 0.5 Hz truncates to 0 and is skipped like 0 Hz, while as a multiplier 0.5 × 440 gives 220 Hz
  // and changes the image.
  EXPECT_EQ(image(false, 0.5f), fundamentalAlone);
  EXPECT_NE(image(true, 0.5f), fundamentalAlone);
}

TEST_F(ToneGenTest, NoiseIsTheSameSequenceOnEverySynthesis) {
  gen.SetWaveform(TTGWave::tgNoise);
  gen.Prepare();
  // The noise sequence restarts at each synthesis, so two syntheses, in one generator or in two,
  // give the same bytes.
  EXPECT_EQ(Sample(0), -30711);
  EXPECT_EQ(Sample(1), 23661);
  EXPECT_EQ(Sample(2), -19491);
  const auto first = Image();
  // Moving the frequency away and back marks the tone changed, so the next Prepare synthesizes
  // again with the same settings.
  gen.SetFrequency(441);  // any change re-synthesizes
  gen.SetFrequency(440);
  gen.Prepare();
  EXPECT_EQ(Image(), first);
  TToneGen other(device);
  other.SetWaveform(TTGWave::tgNoise);
  other.Prepare();
  EXPECT_EQ(std::vector<uint8_t>(other.GetDataBuffer(), other.GetDataBuffer() + other.BufferSize()), first);
}

// A partial above what the sample rate can draw (possible only in Hz) has a
// half cycle of no samples: the triangle stays at its minimum instead of
// dividing by zero. A frequency beyond every range gives no tone.
TEST_F(ToneGenTest, PartialsTheSampleRateCannotDraw) {
  gen.SetAMUseMultiplier(false);
  gen.SetQuality(TTGQuality::tgLoQ);
  // At 44100 samples per second a 32767 Hz cycle is 1.35 samples long, so its half cycle truncates
  // to 0 samples and the triangle's rise never starts.
  gen.SetAMParameter(TTGAMLevel::tgAMLevel1, 32767.0f, 100, TTGWave::tgTriangle);
  gen.Prepare();
  const auto s = Samples16();
  EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](int16_t v) { return v == -32767; }));

  // 1e30 Hz lies past every range, so the partial gives no samples at all, and with its share of
  // 100 the fundamental is silent too.
  gen.SetAMParameter(TTGAMLevel::tgAMLevel1, 1e30f, 100, TTGWave::tgSawtooth);
  gen.Prepare();
  const auto silent = Samples16();
  EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](int16_t v) { return v == 0; }));
}

// ---- properties ----

TEST_F(ToneGenTest, ConstructionDefaults) {
  EXPECT_EQ(gen.Frequency(), 440);
  EXPECT_EQ(gen.Duration(), 100);
  EXPECT_EQ(gen.Waveform(), TTGWave::tgSine);
  EXPECT_EQ((std::vector<int16_t>{gen.Attack(), gen.Hold(), gen.Decay(), gen.Sustain(), gen.Release()}),
            (std::vector<int16_t>{10, 5, 20, 50, 30}));
  EXPECT_TRUE(gen.Async());
  EXPECT_FALSE(gen.Loop());
  EXPECT_EQ(gen.Resolution(), TTGResolution::tg16Bit);
  EXPECT_EQ(gen.Quality(), TTGQuality::tgHiQ);
  EXPECT_FALSE(gen.Stereo());
  EXPECT_EQ(gen.DeviceID, 0);
  EXPECT_EQ(gen.Octave, 4);
  EXPECT_EQ(gen.AMLevel(), TTGAMLevel::tgAMLevel1);
  EXPECT_EQ(gen.AMAmplitude(), 0);
  EXPECT_EQ(gen.AMWaveform(), TTGWave::tgSine);
  EXPECT_EQ(gen.AMFrequency(), 0.5f);
  EXPECT_TRUE(gen.AMUseMultiplier());
  // Partial i (counting from 0) defaults to share 0, a sine, octave 4 and frequency (i + 1) / 2,
  // which runs from 0.5 up to 4.
  for (int i = 0; i < sound::kAMLevels; ++i) {
    EXPECT_EQ(gen.AMAmpArray()[i], 0);
    EXPECT_EQ(gen.AMWaveArray()[i], TTGWave::tgSine);
    EXPECT_EQ(gen.AMFreqArray()[i], (i + 1) / 2.0f);
    EXPECT_EQ(gen.AMOctaves()[i], 4);
  }
  // A new generator has every change flag set and counts as stopped.
  EXPECT_TRUE(gen.HasChanged());
  EXPECT_TRUE(gen.HasADSRChanged());
  EXPECT_TRUE(gen.HasToneChanged());
  EXPECT_TRUE(gen.HasStopped());
}

// A setter, its getter and the value given and kept, so each clamp is one parameterized case.
struct ClampCase {
  const char* name;
  std::function<void(TToneGen&, int)> set;
  std::function<int(const TToneGen&)> get;
  int given, kept;
};

class ToneGenClampTest : public ToneGenTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(ToneGenClampTest, OutOfRangeValuesAreClamped) {
  GetParam().set(gen, GetParam().given);
  EXPECT_EQ(GetParam().get(gen), GetParam().kept);
}

// Expands a property name into its Set##prop setter and its getter and stringizes the name for the
// test label; T is the setter's parameter type, and int carries both values.
#define TONE_CLAMP_CASE(prop, T, given, kept)                                                                    \
  ClampCase{#prop, [](TToneGen& g, int v) { g.Set##prop(static_cast<T>(v)); },              \
            [](const TToneGen& g) { return static_cast<int>(g.prop()); }, given, kept}

// Duration has a floor of 10, Frequency runs from 20 to 20000, and the envelope values and the
// partial amplitude run from 0 to 100. The index is added to each name because one property
// appears more than once.
INSTANTIATE_TEST_SUITE_P(Setters, ToneGenClampTest,
                         testing::Values(TONE_CLAMP_CASE(Duration, uint8_t, 5, 10), TONE_CLAMP_CASE(Duration, uint8_t, 10, 10),
                                         TONE_CLAMP_CASE(Frequency, int16_t, 25000, 20000), TONE_CLAMP_CASE(Frequency, int16_t, 19, 20),
                                         TONE_CLAMP_CASE(Attack, int16_t, 150, 100), TONE_CLAMP_CASE(Hold, int16_t, -1, 0),
                                         TONE_CLAMP_CASE(Decay, int16_t, 101, 100), TONE_CLAMP_CASE(Sustain, int16_t, 100, 100),
                                         TONE_CLAMP_CASE(Release, int16_t, -30, 0), TONE_CLAMP_CASE(AMAmplitude, int16_t, 120, 100)),
                         [](const testing::TestParamInfo<ClampCase>& i) {
                           return std::string(i.param.name) + "_" + std::to_string(i.index);
                         });
#undef TONE_CLAMP_CASE

TEST_F(ToneGenTest, TheEditingViewShowsAndWritesTheChosenPartial) {
  // SetAMParameter writes the arrays directly; the AMAmplitude, AMWaveform and AMFrequency view
  // follows whichever partial SetAMLevel chose.
  gen.SetAMParameter(TTGAMLevel::tgAMLevel3, 7.5f, 30, TTGWave::tgTriangle);
  EXPECT_EQ(gen.AMAmplitude(), 0);  // the view keeps level 1 until AMLevel moves
  gen.SetAMLevel(TTGAMLevel::tgAMLevel3);
  EXPECT_EQ(gen.AMAmplitude(), 30);
  EXPECT_EQ(gen.AMWaveform(), TTGWave::tgTriangle);
  EXPECT_EQ(gen.AMFrequency(), 7.5f);
  // Writes through the view go to partial 3, at index 2. The amplitude is clamped to 100, the
  // frequency is stored as given even when negative, and partial 1 is left untouched.
  gen.SetAMAmplitude(250);
  gen.SetAMWaveform(TTGWave::tgNoise);
  gen.SetAMFrequency(-3.0f);
  EXPECT_EQ(gen.AMAmpArray()[2], 100);
  EXPECT_EQ(gen.AMWaveArray()[2], TTGWave::tgNoise);
  EXPECT_EQ(gen.AMFreqArray()[2], -3.0f);
  EXPECT_EQ(gen.AMAmpArray()[0], 0);
}

TEST_F(ToneGenTest, SetAMParameterStoresWithoutRangeChecks) {
  // Unlike the view setters, SetAMParameter keeps a share of 300 and any frequency; ResetAM
  // restores the defaults, so partial 8 returns to share 0 and frequency 8 / 2 = 4.
  gen.SetAMParameter(TTGAMLevel::tgAMLevel8, 99999.0f, 300, TTGWave::tgSawtooth);
  EXPECT_EQ(gen.AMAmpArray()[7], 300);
  EXPECT_EQ(gen.AMFreqArray()[7], 99999.0f);
  EXPECT_EQ(gen.AMWaveArray()[7], TTGWave::tgSawtooth);
  gen.ResetAM();
  EXPECT_EQ(gen.AMAmpArray()[7], 0);
  EXPECT_EQ(gen.AMFreqArray()[7], 4.0f);
}

// ---- the change flags ----

struct FlagStep {
  // One action and the three flags expected after it; the steps run in order on one generator, so
  // each depends on the ones before it.
  const char* name;
  std::function<void(TToneGen&)> act;
  bool changed, adsrChanged, toneChanged;
};

TEST_F(ToneGenTest, TheFlagsSayWhichToneTheImageHolds) {
  // Prepare clears HasChanged and HasToneChanged and sets HasADSRChanged. PrepareADSR clears
  // HasChanged and HasADSRChanged and sets HasToneChanged. A tone or partial property sets only
  // HasChanged, an envelope property sets only HasADSRChanged, and Loop and Async set none.
  const FlagStep steps[] = {
      {"plain synthesis", [](TToneGen& g) { g.Prepare(); }, false, true, false},
      {"envelope property", [](TToneGen& g) { g.SetDecay(30); }, false, true, false},
      {"enveloped synthesis", [](TToneGen& g) { g.PrepareADSR(); }, false, false, true},
      {"tone property", [](TToneGen& g) { g.SetWaveform(TTGWave::tgSquare); }, true, false, true},
      {"partial property", [](TToneGen& g) { g.SetAMAmplitude(10); }, true, false, true},
      {"enveloped synthesis", [](TToneGen& g) { g.PrepareADSR(); }, false, false, true},
      {"envelope property", [](TToneGen& g) { g.SetAttack(0); }, false, true, true},
      {"plain synthesis", [](TToneGen& g) { g.Prepare(); }, false, true, false},
      {"Async and Loop are plain fields", [](TToneGen& g) { g.SetLoop(true); g.SetAsync(false); }, false, true, false},
  };
  for (const auto& s : steps) {
    s.act(gen);
    EXPECT_EQ(gen.HasChanged(), s.changed) << s.name;
    EXPECT_EQ(gen.HasADSRChanged(), s.adsrChanged) << s.name;
    EXPECT_EQ(gen.HasToneChanged(), s.toneChanged) << s.name;
  }
}

// ---- the envelope ----

struct EnvelopePoint {
  // An index into the data and the fraction of the plain sample expected there.
  int frame;
  double factor;  // of the plain tone's sample
};

// Attack, hold, decay and release are shares of the duration and T is their sum, which scales them
// when it passes 100; sustain is the level held between decay and release.
struct EnvelopeCase {
  const char* name;
  int attack, hold, decay, sustain, release;
  std::vector<EnvelopePoint> points;
};

class ToneGenEnvelopeTest : public ToneGenTest, public testing::WithParamInterface<EnvelopeCase> {};

// On a full-scale square wave (every sample +-32767) the enveloped frame is
// the plain one times the envelope's level, truncated.
TEST_P(ToneGenEnvelopeTest, PhasesCoverTheirFrames) {
  const EnvelopeCase& c = GetParam();
  gen.SetWaveform(TTGWave::tgSquare);
  gen.Prepare();
  // Every plain square sample is ±32767, so the ratio of enveloped to plain sample reads the
  // envelope level directly.
  const auto plain = Samples16();
  gen.SetAttack(static_cast<int16_t>(c.attack));
  gen.SetHold(static_cast<int16_t>(c.hold));
  gen.SetDecay(static_cast<int16_t>(c.decay));
  gen.SetSustain(static_cast<int16_t>(c.sustain));
  gen.SetRelease(static_cast<int16_t>(c.release));
  gen.PrepareADSR();
  const auto shaped = Samples16();
  // 100 ms at 96000 samples per second gives 9600 mono samples.
  ASSERT_EQ(shaped.size(), 9600u);
  for (const auto& p : c.points) {
    const double expected = plain[p.frame] * p.factor;
    // A tolerance of 1 absorbs the truncation of the product.
    EXPECT_NEAR(shaped[p.frame], expected, 1.0) << "frame " << p.frame << " plain " << plain[p.frame];
  }
}

// In Defaults the attack rises from 0 to 1 over frames 0..960, so frame 480 is 0.5. The decay
// falls from 1 to the sustain level of 0.5 over frames 1442..3362, so its midpoint, 2402, is 0.75.
// The release falls from 0.5 over 2876 frames, reaching 0.25 at frame 8162 and 0.5 / 2876 on the
// last frame.
INSTANTIATE_TEST_SUITE_P(
    Envelopes, ToneGenEnvelopeTest,
    testing::Values(
        // T = 65, so the sustain phase takes the other 35 %: attack frames
        // 0..960, hold 961..1441, decay 1442..3362, sustain 3363..6723,
        // release 6724..9599.
        EnvelopeCase{"Defaults", 10, 5, 20, 50, 30,
                     {{0, 0.0}, {480, 0.5}, {960, 1.0}, {961, 1.0}, {1441, 1.0}, {1442, 1.0}, {2402, 0.75},
                      {3362, 0.5}, {3363, 0.5}, {6723, 0.5}, {6724, 0.5}, {8162, 0.25}, {9599, 0.5 / 2876}}},
        // T = 200: each phase scaled to 25 %, no sustain phase.
        EnvelopeCase{"Scaled", 50, 50, 50, 50, 50,
                     {{0, 0.0}, {1200, 0.5}, {2400, 1.0}, {2401, 1.0}, {4801, 1.0}, {4802, 1.0}, {7202, 0.5},
                      {7203, 0.5}, {9599, 0.5 / 2397}}},
        // No release: the sustain phase runs to the end.
        EnvelopeCase{"NoRelease", 0, 0, 0, 80, 0, {{0, 0.8}, {5000, 0.8}, {9599, 0.8}}}),
    [](const testing::TestParamInfo<EnvelopeCase>& i) { return std::string(i.param.name); });

TEST_F(ToneGenTest, TheEnvelopeAppliesToBothChannels) {
  gen.SetStereo(true);
  gen.PrepareADSR();
  for (size_t f = 0; f < DataSize() / 4; ++f) ASSERT_EQ(U16(Data() + 4 * f), U16(Data() + 4 * f + 2)) << f;
  // The attack starts at 0, so the first frame is silent.
  EXPECT_EQ(U16(Data()), 0u);
}

// ---- note names ----

struct NoteCase {
  // A note text, the frequency ParseNote returns for it (0 for no note) and the octave afterwards.
  const char* text;
  int32_t frequency;
  int32_t octaveAfter;  // starting from 4
};

class ParseNoteTest : public testing::TestWithParam<NoteCase> {};

// ParseNote reads and may change the octave through a reference, so each case starts again from
// octave 4.
TEST_P(ParseNoteTest, FrequencyAndOctave) {
  int32_t octave = 4;
  EXPECT_EQ(sound::ParseNote(GetParam().text, octave), GetParam().frequency);
  EXPECT_EQ(octave, GetParam().octaveAfter);
}

// A is 440 in octave 4 and C is 523; '#' raises and '-' lowers a note, while '<' and '>' step the
// octave and On sets it. Nk picks note number k, 48 being 440 Hz, up to 114. Case, spaces and tabs
// are ignored. Unknown letters, B#, C-, trailing digits, empty text and out-of-range numbers give
// 0. The octave can change even when no frequency results, as O9G shows, and repeated lowering
// stops at octave 0.
INSTANTIATE_TEST_SUITE_P(Names, ParseNoteTest,
                         testing::Values(NoteCase{"A", 440, 4}, NoteCase{"C", 523, 4}, NoteCase{"A-", 415, 3},
                                         NoteCase{"<A", 220, 3}, NoteCase{"O5A", 880, 5}, NoteCase{"N48", 440, 4},
                                         NoteCase{"N0", 28, 4}, NoteCase{"N114", 19912, 4}, NoteCase{"N115", 0, 4},
                                         NoteCase{"N122", 0, 4}, NoteCase{"B#", 0, 4}, NoteCase{"C-", 0, 4},
                                         NoteCase{"A4", 0, 4}, NoteCase{"H", 0, 4}, NoteCase{" \t a  ", 440, 4},
                                         NoteCase{"c#", 554, 4}, NoteCase{"G+", 831, 4}, NoteCase{">>A", 1760, 6},
                                         NoteCase{"<<<<<<A", 28, 0}, NoteCase{"O9G", 0, 9},
                                         NoteCase{"O0A-", 0, 4}, NoteCase{"OXA", 0, 4}, NoteCase{"", 0, 4},
                                         NoteCase{"N", 0, 4}, NoteCase{"N-1", 0, 4},
                                         NoteCase{"N99999999999", 0, 4}));

TEST_F(ToneGenTest, SetNoteSetsFrequencyAndOctaveOnlyForANote) {
  EXPECT_EQ(gen.SetNote("O5A"), 880);
  EXPECT_EQ(gen.Frequency(), 880);
  EXPECT_EQ(gen.Octave, 5);
  // The octave set by O5 stays in the generator, so plain C now reads in octave 5: 1047 instead of
  // 523.
  EXPECT_EQ(gen.SetNote("C"), 1047);  // now read in octave 5
  gen.Prepare();
  // Texts that give no note leave the frequency, the octave and the change flag as they were, even
  // O9G, which would move ParseNote's own octave to 9.
  EXPECT_EQ(gen.SetNote("H"), 0);
  EXPECT_EQ(gen.SetNote("O9G"), 0);
  EXPECT_EQ(gen.Frequency(), 1047);
  EXPECT_EQ(gen.Octave, 5);
  EXPECT_FALSE(gen.HasChanged());
}

TEST_F(ToneGenTest, SetAMNoteStoresAMultipleOrHertzInThePartialsOctave) {
  // '>A' raises partial 2's own octave from 4 to 5, and A in octave 5 is 880 Hz, so the multiple
  // stored is 880 / 440 = 2.
  EXPECT_EQ(gen.SetAMNote(TTGAMLevel::tgAMLevel2, ">A"), 2.0f);
  EXPECT_EQ(gen.AMFreqArray()[1], 2.0f);
  EXPECT_EQ(gen.AMOctaves()[1], 5);
  EXPECT_EQ(gen.AMOctaves()[0], 4);
  EXPECT_EQ(gen.AMFrequency(), 0.5f);  // the view is not updated
  gen.SetAMUseMultiplier(false);
  // In Hz mode the partial keeps octave 5, so plain A is stored as 880 Hz.
  EXPECT_EQ(gen.SetAMNote(TTGAMLevel::tgAMLevel2, "A"), 880.0f);
  gen.Prepare();
  // A failed note returns 0 and changes neither the stored frequency nor the change flag.
  EXPECT_EQ(gen.SetAMNote(TTGAMLevel::tgAMLevel2, "E#"), 0.0f);
  EXPECT_EQ(gen.AMFreqArray()[1], 880.0f);
  EXPECT_FALSE(gen.HasChanged());
}

// ---- the stored partials ----

TEST_F(ToneGenTest, TheDefaultPartialsStream) {
  const auto data = gen.WriteAMData();
  // The stream is a 32-bit count followed by eight 12-byte entries, each holding a share, a
  // waveform code and a float frequency; the count holds 7 for 8 entries, the last index rather
  // than the number of entries.
  ASSERT_EQ(data.size(), 4u + 8 * 12);
  EXPECT_EQ(U32(data.data()), 7u);
  for (int k = 0; k < 8; ++k) {
    const uint8_t* p = data.data() + 4 + 12 * k;
    EXPECT_EQ(U32(p), 0u);
    EXPECT_EQ(U32(p + 4), 0u);
    float f;
    std::memcpy(&f, p + 8, 4);
    EXPECT_EQ(f, (k + 1) / 2.0f);
  }
}

TEST_F(ToneGenTest, ThePartialsStreamReadsBack) {
  gen.SetAMParameter(TTGAMLevel::tgAMLevel2, 3.25f, -7, TTGWave::tgNoise);
  gen.SetAMParameter(TTGAMLevel::tgAMLevel8, 1e6f, 100, TTGWave::tgSquare);
  const auto data = gen.WriteAMData();
  TToneGen other(device);
  other.Prepare();
  // Loading partials into a generator that has already synthesized marks it changed.
  ASSERT_TRUE(other.ReadAMData(data.data(), data.size()));
  EXPECT_EQ(other.AMAmpArray(), gen.AMAmpArray());
  EXPECT_EQ(other.AMWaveArray(), gen.AMWaveArray());
  EXPECT_EQ(other.AMFreqArray(), gen.AMFreqArray());
  EXPECT_TRUE(other.HasChanged());
}

// Builds a stream with any count field and any number of entries; entry k has share amp + k,
// waveform code 1 and frequency 10 + k, so the position each value came from stays visible.
std::vector<uint8_t> Stream(int32_t count, int entries, int16_t amp) {
  std::vector<uint8_t> out(4 + 12 * entries);
  std::memcpy(out.data(), &count, 4);
  for (int k = 0; k < entries; ++k) {
    const int32_t a = amp + k, w = 1;
    const float f = 10.0f + k;
    std::memcpy(out.data() + 4 + 12 * k, &a, 4);
    std::memcpy(out.data() + 8 + 12 * k, &w, 4);
    std::memcpy(out.data() + 12 + 12 * k, &f, 4);
  }
  return out;
}

TEST_F(ToneGenTest, PartialsStreamsOfOtherCounts) {
  struct {
    const char* name;
    std::vector<uint8_t> data;
    bool ok;
    int16_t amp0, amp7;
  } cases[] = {
      {"negative count reads nothing", Stream(-1, 0, 0), true, 0, 0},
      {"one entry", Stream(0, 1, 20), true, 20, 0},
      {"surplus entries are read and dropped", Stream(9, 10, 30), true, 30, 37},
      {"shorter than its count", Stream(7, 5, 40), false, 0, 0},
      {"no count", std::vector<uint8_t>{1, 0}, false, 0, 0},
      {"huge count", Stream(0x7FFFFFFF, 2, 50), false, 0, 0},
  };
  // A count of n means n + 1 entries: -1 reads none, 0 reads one, and 9 reads ten but keeps only
  // the first eight, which puts share 30 + 7 at index 7. Too few bytes, no whole count or a count
  // no data could hold fail, and a failed read applies nothing, so every share stays 0.
  for (auto& c : cases) {
    TToneGen g(device);
    EXPECT_EQ(g.ReadAMData(c.data.data(), c.data.size()).ok(), c.ok) << c.name;
    EXPECT_EQ(g.AMAmpArray()[0], c.amp0) << c.name;
    EXPECT_EQ(g.AMAmpArray()[7], c.amp7) << c.name;
  }
}

// ---- playback ----

TEST_F(ToneGenTest, TheFirstPlaySynthesizesAndTheOthersReplayTheSameImage) {
  // The first Play synthesizes; the later plays find nothing changed and hand the same buffer to
  // the device.
  gen.Play();
  const uint8_t* image = gen.GetDataBuffer();
  ASSERT_NE(image, nullptr);
  gen.Play();
  gen.Play();
  EXPECT_EQ(gen.GetDataBuffer(), image);
  ASSERT_EQ(device.played.size(), 3u);
  for (const auto& p : device.played) {
    EXPECT_EQ(p.mode, sound::PlayMode::Async);
    EXPECT_EQ(p.image, device.played[0].image);
  }
  // The device received the whole current image, header and slack included.
  EXPECT_EQ(device.played[0].image, Image());
  // The fake device flags any change to the image during a play; none may happen here.
  EXPECT_FALSE(device.alteredWhilePlaying);
  EXPECT_TRUE(gen.PlayStatus().ok());
}

TEST_F(ToneGenTest, PlayModesAndTheStoppedMark) {
  // Loop wins over Async. Only a synchronous play returns with the generator already stopped, and
  // Stop ends every mode.
  struct {
    bool async, loop;
    sound::PlayMode mode;
    bool stopped;
  } cases[] = {{true, false, sound::PlayMode::Async, false},
               {false, false, sound::PlayMode::Synchronous, true},
               {false, true, sound::PlayMode::Loop, false},
               {true, true, sound::PlayMode::Loop, false}};
  for (const auto& c : cases) {
    gen.SetAsync(c.async);
    gen.SetLoop(c.loop);
    gen.Play();
    ASSERT_FALSE(device.played.empty());
    EXPECT_EQ(device.played.back().mode, c.mode) << c.async << c.loop;
    EXPECT_EQ(gen.HasStopped(), c.stopped) << c.async << c.loop;
    gen.Stop();
    EXPECT_TRUE(gen.HasStopped());
    EXPECT_FALSE(device.playing);
  }
}

// The player reads the image while an asynchronous play goes on: every
// synthesis and the destruction stop it before the image goes.
TEST_F(ToneGenTest, TheImageOutlivesEveryPlayThatReadsIt) {
  // Each synthesis below would rewrite the buffer that the asynchronous play before it is still
  // reading.
  gen.Play();
  gen.SetFrequency(880);
  gen.Play();
  gen.PlayADSR();
  gen.SetDuration(200);
  gen.Prepare();
  EXPECT_FALSE(device.alteredWhilePlaying);
  {
    // A looping generator destroyed while it plays must stop the device first.
    TToneGen temporary(device);
    temporary.SetLoop(true);
    temporary.Play();
    EXPECT_TRUE(device.playing);
  }
  EXPECT_FALSE(device.playing);
  EXPECT_FALSE(device.alteredWhilePlaying);
}

TEST_F(ToneGenTest, PlayADSRPlaysTheEnvelopedToneAndPlayThePlainOne) {
  // PlayADSR twice plays the same enveloped image; the Play after it synthesizes the plain tone
  // into the buffer again.
  gen.PlayADSR();
  gen.PlayADSR();
  gen.Play();
  ASSERT_EQ(device.played.size(), 3u);
  EXPECT_EQ(device.played[0].image, device.played[1].image);
  EXPECT_EQ(device.played[2].image, Image());
  const auto sample = [](const std::vector<uint8_t>& image, size_t i) {
    return static_cast<int16_t>(U16(image.data() + 44 + 2 * i));
  };
  EXPECT_EQ(sample(device.played[0].image, 1), 0);  // the attack starts from silence
  EXPECT_EQ(sample(device.played[2].image, 1), 944);
}

TEST_F(ToneGenTest, ASynchronousPlayWithoutADeviceKeepsTheFailure) {
  // With no output device a synchronous play reports its failure through PlayStatus, though the
  // image was still synthesized; an asynchronous play afterwards resets the status.
  device.devices = 0;
  gen.SetAsync(false);
  gen.Play();
  EXPECT_FALSE(gen.PlayStatus().ok());
  EXPECT_NE(gen.GetDataBuffer(), nullptr);
  gen.SetAsync(true);
  gen.Play();
  EXPECT_TRUE(gen.PlayStatus().ok());  // a failure before it is not kept
}

// ---- volume ----

TEST_F(ToneGenTest, TheVolumeAsTheCountdownUsesIt) {
  // The device level holds left in the low word and right in the high word. Without separate
  // levels only the low word counts and is reported for both sides. SetVolume(128, 128) puts each
  // byte in the high byte of its word, 0x8000 per side. Without volume control or a device the
  // read is 0 and nothing is written.
  struct {
    const char* name;
    int32_t devices;
    bool volumeControl, separateLevels;
    uint32_t level;
    uint32_t read;
    std::vector<uint32_t> written;  // by SetVolume(128, 128)
  } cases[] = {
      {"left and right", 1, true, true, 0x12345678, 0x12345678, {0x80008000}},
      {"a single level", 1, true, false, 0x1234, 0x12341234, {0x80008000}},
      {"a single level, the high word unused", 1, true, false, 0xABCD1234, 0x12341234, {0x80008000}},
      {"no volume control", 1, false, false, 0x1234, 0, {}},
      {"no device", 0, true, true, 0x1234, 0, {}},
  };
  for (const auto& c : cases) {
    FakeSoundDevice d;
    d.devices = c.devices;
    d.volumeControl = c.volumeControl;
    d.separateLevels = c.separateLevels;
    d.level = c.level;
    TToneGen g(d);
    EXPECT_EQ(g.GetVolume(), c.read) << c.name;
    g.SetVolume(128, 128);
    EXPECT_EQ(d.levelsSet, c.written) << c.name;
  }
}

TEST_F(ToneGenTest, OneChannelChangesAndTheOtherKeepsItsHighByte) {
  // Left 0x10 becomes 0x1000 in the low word, and the right word 0x4321 keeps its high byte but
  // loses its low one, giving 0x4300. Right 0x20 then becomes 0x2000, and the left word 0x1000 is
  // kept.
  device.level = 0x4321ABCD;
  gen.SetLeftVolume(0x10);
  EXPECT_EQ(device.level, 0x43001000u);
  gen.SetRightVolume(0x20);
  EXPECT_EQ(device.level, 0x20001000u);
}

TEST_F(ToneGenTest, TheVolumeOfAnotherDevice) {
  device.devices = 2;
  gen.DeviceID = 5;
  // With two devices ID 5 is out of range and reads 0; ID 1 is valid, and SetVolume(1, 2) writes
  // left 0x0100 and right 0x0200.
  EXPECT_EQ(gen.GetVolume(), 0u);
  gen.DeviceID = 1;
  gen.SetVolume(1, 2);
  EXPECT_EQ(device.levelsSet, std::vector<uint32_t>{0x02000100u});
}

// ---- files and the count of generators ----

TEST_F(ToneGenTest, ExportFileWritesTheWholeImageOrFails) {
  TempFolder folder;
  // Exporting before any synthesis fails and leaves no file behind.
  EXPECT_FALSE(gen.ExportFile(folder.File(L"none.wav")));  // nothing synthesized yet
  EXPECT_FALSE(TempFolder::Exists(folder.File(L"none.wav")));
  gen.Prepare();
  ASSERT_TRUE(gen.ExportFile(folder.File(L"beep.wav")));
  const auto back = imaging::ReadWholeFile(folder.File(L"beep.wav"));
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.value(), Image());
  // Writing over an existing file replaces it with exactly 19276 bytes, the size of the default
  // image.
  ASSERT_TRUE(gen.ExportFile(folder.File(L"beep.wav")));  // replaced
  EXPECT_EQ(imaging::ReadWholeFile(folder.File(L"beep.wav")).value().size(), 19276u);
  // A missing folder makes the export fail; the folder is not created.
  EXPECT_FALSE(gen.ExportFile(folder.File(L"no-such-folder/beep.wav")));
}

TEST(ToneGenInUseTest, CountsTheGeneratorsAlive) {
  EXPECT_FALSE(sound::ToneGenInUse());
  FakeSoundDevice device;
  {
    TToneGen a(device);
    EXPECT_TRUE(sound::ToneGenInUse());
    {
      TToneGen b(device);
    }
    // Destroying one generator while another lives keeps the mark set; it clears only when the
    // last generator is gone.
    EXPECT_TRUE(sound::ToneGenInUse());
  }
  EXPECT_FALSE(sound::ToneGenInUse());
}

}  // namespace
}  // namespace quellon::test
