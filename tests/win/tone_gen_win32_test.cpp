// The tone generator on the system's player and files. Without a wave output
// device (Wine without an audio server) the beeps' failure is what is
// tested; tests/sound/tone_recording.sh runs these with a PulseAudio null
// sink, records what they play and counts the beeps, and reads the exported
// images with sox.
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/file_bytes.h"
#include "sound/tone_gen.h"
#include "support/temp_folder.h"
#include "util/text.h"

namespace quellon::test {
namespace {

// The countdown's beeps: asynchronous plays of one image, a second apart in
// the program, closer here. The pauses only keep the beeps apart in a
// recording.
TEST(ToneGenWin32Test, ThreeWarningBeeps) {
  auto device = sound::CreateSystemSoundDevice();
  sound::TToneGen gen(*device);
  gen.SetAsync(true);
  for (int beep = 0; beep < 3; ++beep) {
    gen.Play();
    // Accepted with or without a device: the player reports nothing after
    // its call, and without a device the beep ends unheard.
    EXPECT_TRUE(gen.PlayStatus().ok()) << beep << " " << WideToUtf8(gen.PlayStatus().error().message);
    EXPECT_FALSE(gen.HasStopped());
    ::Sleep(400);
  }
  gen.Stop();
  EXPECT_TRUE(gen.HasStopped());
}

// The images the generator writes, read back through the system's files;
// they are also left where QUELLON_TONE_EXPORT_DIR says, for sox.
TEST(ToneGenWin32Test, ExportFileWritesTheImage) {
  struct {
    const wchar_t* name;
    bool eightBitStereoLoQ;
  } cases[] = {{L"beep16.wav", false}, {L"beep8s.wav", true}};
  TempFolder folder;
  wchar_t exportDir[MAX_PATH] = L"";
  const bool keep = ::GetEnvironmentVariableW(L"QUELLON_TONE_EXPORT_DIR", exportDir, MAX_PATH) > 0;
  for (const auto& c : cases) {
    auto device = sound::CreateSystemSoundDevice();
    sound::TToneGen gen(*device);
    if (c.eightBitStereoLoQ) {
      gen.SetResolution(sound::TTGResolution::tg8Bit);
      gen.SetStereo(true);
      gen.SetQuality(sound::TTGQuality::tgLoQ);
      gen.SetDuration(15);
    }
    gen.Prepare();
    const std::vector<uint8_t> image(gen.GetDataBuffer(), gen.GetDataBuffer() + gen.BufferSize());
    const std::wstring path = folder.File(c.name);
    const Status written = gen.ExportFile(path);
    ASSERT_TRUE(written.ok()) << WideToUtf8(written.error().message);
    const auto back = imaging::ReadWholeFile(path);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value(), image);
    if (keep) {
      ASSERT_TRUE(gen.ExportFile(std::wstring(exportDir) + L"\\" + c.name).ok());
    }
  }
  auto device = sound::CreateSystemSoundDevice();
  sound::TToneGen gen(*device);
  gen.Prepare();
  const Status refused = gen.ExportFile(folder.File(L"no-such-folder\\beep.wav"));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().kind, ErrorKind::NotFound);
}

}  // namespace
}  // namespace quellon::test
