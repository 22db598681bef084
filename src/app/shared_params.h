// The parameter block that copies of one instance share: its name, its
// 408 bytes (the owner's window, the busy mark, the trigger and a text of
// 200 UTF-16 units), and the date-time text it carries for the timed
// triggers. A second start of an instance writes its trigger and text here
// and posts kWmZubParametersUpdate to the owner's window.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/datetime.h"
#include "os/window_messages.h"

namespace quellon::app {

inline constexpr size_t kSharedParamsSize = 408;
inline constexpr size_t kSharedTextUnits = 200;
inline constexpr unsigned kWmZubParametersUpdate = os::kWmUser + 20;

// "Local\ZUB [Tarnwick] mm" and the instance number.
std::wstring SharedParamsName(int instanceNumber);

struct TSharedParams {
  uint32_t Wnd = 0;        // the owner's main window (its low 32 bits)
  uint16_t Busy = 0;       // 0: the block may be used
  uint8_t TriggerTag = 0;  // 1 to 5
  std::wstring Text;       // up to the first zero unit, at most 200 units
};

// Reads the block; block holds kSharedParamsSize bytes.
TSharedParams ReadSharedParams(const uint8_t* block);
// Writes the trigger and the text (cut to 200 units, a zero unit after a
// shorter one); the window and busy fields stay.
void WriteSharedRequest(uint8_t* block, int triggerTag, const std::wstring& text);
// Makes the writer the owner: its window, Busy 0.
void WriteSharedOwner(uint8_t* block, uint32_t window);

// The time field's date-time as "yyyy-mm-dd hh:nn:ss".
std::wstring FormatSharedDateTime(TDateTime value);
// The date-time of such a text, read by its digit positions (the
// separators may be any character); none when a part is not a number or
// the date or time is not one.
std::optional<TDateTime> ParseSharedDateTime(const std::wstring& text);

}  // namespace quellon::app
