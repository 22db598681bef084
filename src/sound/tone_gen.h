// TToneGen: the warning beep. It synthesizes a short tone (a fundamental
// and up to eight partials, each with its own waveform, frequency and share,
// optionally shaped by an attack-hold-decay-sustain-release envelope) into a
// complete RIFF/WAVE image in memory, plays it through the sound device,
// reads and sets the device's volume, turns note names into frequencies and
// writes the image to a file.
//
// The countdown owns one while it runs with warnings on: it sets Async,
// saves GetVolume and raises a muted device with SetVolume(128, 128), calls
// Play once per warning second (the first call synthesizes, the later ones
// replay the same image) and restores the saved volume at the end.
//
// Everything but playback and the device volume is computation on memory.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sound/sound_device.h"
#include "util/result.h"

namespace quellon::sound {

enum class TTGWave : uint8_t { tgSine, tgSquare, tgTriangle, tgSawtooth, tgNoise };
enum class TTGResolution : uint8_t { tg16Bit, tg8Bit };
enum class TTGQuality : uint8_t { tgHiQ, tgLoQ };  // 96000 or 44100 samples per second
enum class TTGAMLevel : uint8_t {
  tgAMLevel1, tgAMLevel2, tgAMLevel3, tgAMLevel4, tgAMLevel5, tgAMLevel6, tgAMLevel7, tgAMLevel8,
};

constexpr int kAMLevels = 8;
constexpr size_t kWaveHeaderSize = 44;
// Silence after the data, not counted by the RIFF sizes: a last 16-bit
// sample that starts on the data's final byte ends there.
constexpr size_t kWaveSlackSize = 32;

// Writes a whole file, replacing an existing one.
using WholeFileWriter = std::function<Status(const std::wstring& path, const std::vector<uint8_t>& bytes)>;

// The frequency of a note name ("A", "C#", "<A", "O5A", "A-", "N48"), in
// Hz: note index n = 12 x octave + semitones above A, n = 48 being 440 Hz;
// the octave steps up between G sharp and A. 0 for a text that is not a
// note, or a note outside 20..20000 Hz. On a valid note the octave it set
// is written back to `octave` (even when its frequency is out of range);
// otherwise `octave` is left as it was.
int32_t ParseNote(const std::string& text, int32_t& octave);

// True while at least one TToneGen exists.
bool ToneGenInUse();

class TToneGen {
 public:
  // The file writer is the system's whole-file write unless one is given.
  explicit TToneGen(SoundDevice& device, WholeFileWriter writeFile = {});
  ~TToneGen();
  TToneGen(const TToneGen&) = delete;
  TToneGen& operator=(const TToneGen&) = delete;

  // Synthesis into the image: the plain tone, or the tone with the envelope.
  void Prepare();
  void PrepareADSR();
  // Plays the plain (or enveloped) tone, synthesizing it first when the
  // image does not hold it for the current parameters.
  void Play();
  void PlayADSR();
  // Ends whatever sound the process plays through the player.
  void Stop();
  // What the player answered to the last Play or PlayADSR (success before
  // any): a beep is a courtesy, so playing reports nothing else.
  const Status& PlayStatus() const { return playStatus_; }

  // The device volume: left in bits 0 to 15, right in 16 to 31; 0 when it
  // cannot be read or the device has no volume control. A device with a
  // single level reports it in both halves.
  uint32_t GetVolume();
  // Sets each channel's level to its byte x 256 (SetVolume(128, 128) sets
  // 0x80008000); nothing on a device without volume control.
  void SetVolume(uint8_t left, uint8_t right);
  void SetLeftVolume(uint8_t value);
  void SetRightVolume(uint8_t value);

  // Every partial to share 0, sine, frequency (i + 1) / 2.
  void ResetAM();
  // Stores one partial's values as given, without range checks; the
  // editing views keep theirs.
  void SetAMParameter(TTGAMLevel level, float freq, int16_t amp, TTGWave wav);

  // The WAV image (header, data, slack); null before the first synthesis
  // or when it could not be allocated.
  const uint8_t* GetDataBuffer() const { return Buffer.empty() ? nullptr : Buffer.data(); }
  int32_t BufferSize() const { return static_cast<int32_t>(Buffer.size()); }
  // Writes the whole image (slack included) to a file. Fails with BadData
  // when there is no image.
  Status ExportFile(const std::wstring& fileName);

  // Sets Frequency from a note name read in Octave, and Octave to the note's
  // octave; the frequency, or 0 with nothing changed.
  int32_t SetNote(const std::string& noteString);
  // Sets a partial's frequency from a note name read in its own octave: the
  // note's Hz, or its multiple of Frequency when AMUseMultiplier is on. The
  // value stored, or 0 with nothing changed.
  float SetAMNote(TTGAMLevel level, const std::string& noteString);

  // The partial arrays as stored with the component ("AMArrayData"): a
  // count minus one (7), then per partial the amplitude, the waveform's
  // ordinal and the frequency's bytes, each 4 bytes little-endian.
  std::vector<uint8_t> WriteAMData() const;
  // Reads such a stream. A negative count reads nothing; entries past the
  // eighth are read and dropped. A stream shorter than its count says is
  // BadData and changes nothing.
  Status ReadAMData(const uint8_t* data, size_t size);

  // Properties.
  int16_t Frequency() const { return fFrequency; }
  void SetFrequency(int16_t value);  // clamped to 20..20000
  uint8_t Duration() const { return fDuration; }
  void SetDuration(uint8_t value);  // milliseconds, at least 10
  TTGWave Waveform() const { return fWaveform; }
  void SetWaveform(TTGWave value);
  // The envelope, each clamped to 0..100: the phases' lengths in percent of
  // the tone, Sustain the sustain level in percent.
  int16_t Attack() const { return fAttack; }
  void SetAttack(int16_t value);
  int16_t Hold() const { return fHold; }
  void SetHold(int16_t value);
  int16_t Decay() const { return fDecay; }
  void SetDecay(int16_t value);
  int16_t Sustain() const { return fSustain; }
  void SetSustain(int16_t value);
  int16_t Release() const { return fRelease; }
  void SetRelease(int16_t value);
  bool Async() const { return fAsync; }
  void SetAsync(bool value) { fAsync = value; }
  bool Loop() const { return fLoop; }
  void SetLoop(bool value) { fLoop = value; }
  TTGResolution Resolution() const { return fResolution; }
  void SetResolution(TTGResolution value);
  TTGQuality Quality() const { return fQuality; }
  void SetQuality(TTGQuality value);
  bool Stereo() const { return fStereo; }
  void SetStereo(bool value);
  // The editing view: the level chosen by AMLevel.
  TTGAMLevel AMLevel() const { return fAMLevel; }
  void SetAMLevel(TTGAMLevel value);
  int16_t AMAmplitude() const { return fAMAmplitude; }
  void SetAMAmplitude(int16_t value);  // clamped to 0..100
  TTGWave AMWaveform() const { return fAMWaveform; }
  void SetAMWaveform(TTGWave value);
  float AMFrequency() const { return fAMFrequency; }
  void SetAMFrequency(float value);
  bool AMUseMultiplier() const { return fAMUseMultiplier; }
  void SetAMUseMultiplier(bool value);

  int32_t DeviceID = 0;  // the wave output whose volume is read and set
  int32_t Octave = 4;    // the octave note names refer to when they set none

  // The partial arrays, indexed by TTGAMLevel.
  const std::array<int16_t, kAMLevels>& AMAmpArray() const { return amAmp_; }
  const std::array<TTGWave, kAMLevels>& AMWaveArray() const { return amWave_; }
  const std::array<float, kAMLevels>& AMFreqArray() const { return amFreq_; }
  const std::array<int32_t, kAMLevels>& AMOctaves() const { return amOctaves_; }

  // Which tone the image holds (see the .cpp's notes on the three flags).
  bool HasChanged() const { return hasChanged_; }
  bool HasADSRChanged() const { return hasADSRChanged_; }
  bool HasToneChanged() const { return hasToneChanged_; }
  bool HasStopped() const { return hasStopped_; }

 private:
  // A tone or partial parameter: the image no longer holds its tone.
  template <typename T>
  void SetToneValue(T& field, T value) {
    field = value;
    hasChanged_ = true;
  }
  // An envelope parameter, clamped to 0..100.
  void SetEnvelopeValue(int16_t& field, int16_t value);
  void Synthesize(bool envelope);
  void ApplyEnvelope(uint32_t dataSize, uint32_t frameBytes, bool wide);
  void PlayBuffer();

  SoundDevice& device_;
  WholeFileWriter writeFile_;
  Status playStatus_;

  bool hasChanged_ = true;
  bool hasADSRChanged_ = true;
  bool hasToneChanged_ = true;
  bool hasStopped_ = true;
  std::vector<uint8_t> Buffer;

  int16_t fFrequency = 440;
  uint8_t fDuration = 100;
  TTGWave fWaveform = TTGWave::tgSine;
  int16_t fAttack = 10, fHold = 5, fDecay = 20, fSustain = 50, fRelease = 30;
  bool fAsync = true;
  bool fLoop = false;
  TTGResolution fResolution = TTGResolution::tg16Bit;
  TTGQuality fQuality = TTGQuality::tgHiQ;
  bool fStereo = false;
  int16_t fAMAmplitude = 0;
  TTGWave fAMWaveform = TTGWave::tgSine;
  float fAMFrequency = 0.5f;
  bool fAMUseMultiplier = true;
  TTGAMLevel fAMLevel = TTGAMLevel::tgAMLevel1;
  std::array<int16_t, kAMLevels> amAmp_{};
  std::array<TTGWave, kAMLevels> amWave_{};
  std::array<float, kAMLevels> amFreq_{};
  std::array<int32_t, kAMLevels> amOctaves_{};
};

}  // namespace quellon::sound
