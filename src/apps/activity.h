// What the idle and silence watches count: the input messages the hook
// library reports that mean someone uses the computer, and the run of
// silent samples of the sound meter.
#pragma once
#include <cstdint>

#include "os/window_messages.h"

namespace quellon::apps {

enum class InputKind {
  None,         // not input: ignored
  KeyOrButton,  // keyboard (WM_KEYDOWN to WM_UNICHAR), mouse buttons and wheels: always activity
  MouseMove,    // WM_MOUSEMOVE: activity only when the cursor has really moved
};

constexpr InputKind ClassifyInput(unsigned message) {
  if (message >= os::kWmKeyFirst && message <= os::kWmKeyLast) return InputKind::KeyOrButton;
  if (message == os::kWmMouseMove) return InputKind::MouseMove;
  if (message > os::kWmMouseMove && message <= os::kWmMouseLast) return InputKind::KeyOrButton;
  return InputKind::None;
}

// The silent samples in a row after one more sample: a peak above zero is
// sound and starts the run again, as a sample that failed does (it counts
// as sound); a peak of zero adds one, held at the counter's top.
constexpr uint32_t NextSilentCount(uint32_t count, bool sampled, float peak) {
  if (!sampled || peak > 0.0f) return 0;
  return count == UINT32_MAX ? count : count + 1;
}

}  // namespace quellon::apps
