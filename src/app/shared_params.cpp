/*
 * Encodes and decodes the shared block byte by byte in little-endian order at fixed offsets: the
 * window at 0 (4 bytes), busy at 4 (2), the tag at 6 (1 byte) and the text at 8 as 2-byte units. 8
 * + 200 * 2 = 408, the block size. The date-time helpers turn the time field's value into a
 * fixed-position text and back.
 */
#include "app/shared_params.h"

#include <cstdio>
#include <cstring>

namespace quellon::app {
namespace {

constexpr size_t kWndAt = 0;
constexpr size_t kBusyAt = 4;
constexpr size_t kTagAt = 6;
constexpr size_t kTextAt = 8;

// Lowest byte first: 0x0102 written with 2 bytes gives 02, 01. Bits above the given width are
// dropped.
void PutLe(uint8_t* at, uint32_t v, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
// The inverse of PutLe: byte i is shifted left by 8 * i before it is OR-ed in.
uint32_t GetLe(const uint8_t* at, size_t bytes) {
  uint32_t v = 0;
  for (size_t i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(at[i]) << (8 * i);
  return v;
}

// The number of the digits at [from, from + count), or -1.
int Digits(const std::wstring& text, size_t from, size_t count) {
  // Only digits count; a text too short for the range also gives -1. Separator positions are never
  // looked at.
  if (text.size() < from + count) return -1;
  int v = 0;
  for (size_t i = from; i < from + count; ++i) {
    if (text[i] < L'0' || text[i] > L'9') return -1;
    v = v * 10 + (text[i] - L'0');
  }
  return v;
}

}  // namespace

std::wstring SharedParamsName(int instanceNumber) {
  return L"Local\\ZUB [Tarnwick] mm" + std::to_wstring(instanceNumber);
}

TSharedParams ReadSharedParams(const uint8_t* block) {
  TSharedParams p;
  p.Wnd = GetLe(block + kWndAt, 4);
  p.Busy = static_cast<uint16_t>(GetLe(block + kBusyAt, 2));
  p.TriggerTag = block[kTagAt];
  for (size_t i = 0; i < kSharedTextUnits; ++i) {
    const wchar_t unit = static_cast<wchar_t>(GetLe(block + kTextAt + 2 * i, 2));
    if (unit == 0) break;
    p.Text += unit;
  }
  return p;
}

// n is capped at 200 units. A zero unit follows only a shorter text, so a 200-unit text fills the
// area, and reading stops at the 200-unit limit. Wnd and Busy are left as they are.
void WriteSharedRequest(uint8_t* block, int triggerTag, const std::wstring& text) {
  block[kTagAt] = static_cast<uint8_t>(triggerTag);
  const size_t n = text.size() < kSharedTextUnits ? text.size() : kSharedTextUnits;
  for (size_t i = 0; i < n; ++i) PutLe(block + kTextAt + 2 * i, static_cast<uint16_t>(text[i]), 2);
  if (n < kSharedTextUnits) PutLe(block + kTextAt + 2 * n, 0, 2);
}

void WriteSharedOwner(uint8_t* block, uint32_t window) {
  PutLe(block + kWndAt, window, 4);
  PutLe(block + kBusyAt, 0, 2);
}

std::wstring FormatSharedDateTime(TDateTime value) {
  const DateTimeParts p = DecodeDateTime(value);
  wchar_t buf[32];
  std::swprintf(buf, sizeof buf / sizeof buf[0], L"%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                p.minute, p.second);
  return buf;
}

// The fields are read at positions 0, 5, 8, 11, 14 and 17; each separator position may hold any
// character.
std::optional<TDateTime> ParseSharedDateTime(const std::wstring& text) {
  const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
  if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) return std::nullopt;
  if (!IsValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  const TDateTime date = EncodeDate(year, month, day);
  const TDateTime time = EncodeTime(hour, minute, second, 0);
  // Days before 1899-12-30 count backwards with the time of day added.
  return date < 0 ? date - time : date + time;
}

}  // namespace quellon::app
