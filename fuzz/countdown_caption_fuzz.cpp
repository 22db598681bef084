// The countdown label's caption as the count may find it (a duration, the
// waiting text, anything another copy handed over), followed by ticks at
// any spacing: the count starts from what the caption says, every caption
// it writes reads back as the seconds it shows, the seconds only fall
// between restarts and the action comes once.
#include "core/countdown.h"
#include "core/time_text.h"
#include "fuzz_input.h"

using namespace quellon;
using quellon::fuzz::Require;

namespace {

constexpr int64_t kShownSecondsCap = 10800;
constexpr int kMaxTicks = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  const int64_t fullSeconds = in.U32() % (8784 * 3600);
  const int ticks = in.Byte() % kMaxTicks;
  std::vector<std::pair<uint8_t, uint8_t>> steps;
  for (int i = 0; i < ticks; ++i) steps.emplace_back(in.Byte(), in.Byte());
  const std::wstring caption = in.RestText();

  int64_t nowMs = 5000000;
  Countdown count;
  count.StartFromCaption(nowMs, caption);
  try {
    const int64_t seconds = DurationSeconds(ParseDuration(TrimBlanks(caption)));
    Require(count.Running() && count.RemainingSeconds(nowMs) == seconds, "the count starts from the caption",
            caption);
  } catch (const ConvertError&) {
    Require(!count.Running(), "a caption that is no duration leaves the count to restart", caption);
  }

  std::wstring shown = caption;
  int64_t lastSecs = -1;
  for (const auto& [flags, step] : steps) {
    nowMs += step * 10;
    TickInput tick;
    tick.nowMs = nowMs;
    tick.caption = shown;
    tick.waiting = flags & 1;
    tick.fullSeconds = fullSeconds;
    tick.soundWarning = flags & 2;
    tick.alarm = flags >> 4;
    tick.trayVisible = flags & 4;
    tick.hasTaskbarProgress = flags & 8;
    const bool restarts = !count.Running();
    const TickOutcome out = count.Tick(tick);
    shown = out.caption;
    if (tick.waiting) {
      Require(out.caption == kWaitingCaption && !out.act && !count.Running(), "a waiting tick only waits");
      lastSecs = -1;
      continue;
    }
    Require(out.secs >= 0 && out.secs <= kShownSecondsCap, "the seconds shown are capped", out.caption);
    if (out.secs < kShownSecondsCap)
      Require(DurationSeconds(ParseDuration(out.caption)) == out.secs, "the caption shows the seconds", out.caption);
    Require(restarts || lastSecs < 0 || out.secs <= lastSecs, "the seconds only fall", out.caption);
    Require(out.balloonSeconds == 0 || out.balloonSeconds == 15 || out.balloonSeconds == 5, "balloons at 15 and 5");
    Require(!out.setProgress || out.progressCompleted <= out.progressTotal, "the progress stays within its total");
    Require(!out.beep || (tick.soundWarning && out.secs <= tick.alarm), "beeps in the warning seconds only");
    lastSecs = out.secs;
    if (out.act) {
      Require(out.secs == 0 && !count.Running(), "the action comes at zero and ends the count", out.caption);
      break;
    }
  }
  return 0;
}
