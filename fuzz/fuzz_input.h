// What the fuzz targets share: the fuzzer's bytes read as the program's
// inputs (UTF-16 texts as the system hands them over, registry values of
// any type and length), and the report of a broken rule.
//
// Layouts, so that seeds can be written by hand: a number is little-endian;
// a short text is a count byte and that many UTF-16LE units; the rest text
// is every remaining byte pair; a value record is a name, a type byte
// (types 0 to 11 as they are, anything else as itself plus 0x100), a
// length byte and that many data bytes; a name is a byte below 0x80
// picking one of the target's known names, or 0x80 + n followed by n
// UTF-16LE units (zeros dropped).
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "os/registry.h"
#include "util/exception.h"
#include "util/text.h"

namespace quellon::fuzz {

// A rule of the code under test does not hold: the fuzzer keeps the input.
[[noreturn]] inline void Broken(const char* rule, const std::wstring& detail = L"") {
  std::fprintf(stderr, "broken rule: %s [%s]\n", rule, WideToUtf8(detail).c_str());
  std::abort();
}

inline void Require(bool holds, const char* rule, const std::wstring& detail = L"") {
  if (!holds) Broken(rule, detail);
}

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Empty() const { return pos_ >= size_; }

  // 0 once the input is used up.
  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

  uint16_t U16() { return static_cast<uint16_t>(Byte() | Byte() << 8); }

  uint32_t U32() { return U16() | static_cast<uint32_t>(U16()) << 16; }

  uint64_t U64() { return U32() | static_cast<uint64_t>(U32()) << 32; }

  double Double() {
    const uint64_t bits = U64();
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }

  std::vector<uint8_t> Bytes(size_t n) {
    n = n < size_ - pos_ ? n : size_ - pos_;
    std::vector<uint8_t> out(data_ + pos_, data_ + pos_ + n);
    pos_ += n;
    return out;
  }

  std::wstring Units(size_t n) {
    std::wstring out;
    for (size_t i = 0; i < n && pos_ + 1 < size_; ++i) out += static_cast<wchar_t>(U16());
    return out;
  }

  std::wstring ShortText() { return Units(Byte()); }

  std::wstring RestText() { return Units(size_); }

  // Names never hold a zero: the system takes them as zero-ended texts.
  std::wstring Name(const std::vector<std::wstring>& known) {
    const uint8_t b = Byte();
    if (b < 0x80 && !known.empty()) return known[b % known.size()];
    std::wstring name = Units(b & 0x7F);
    name.erase(std::remove(name.begin(), name.end(), L'\0'), name.end());
    return name;
  }

  os::RawValue Value() {
    os::RawValue raw;
    const uint8_t type = Byte();
    raw.type = type <= os::kRegQword ? type : type + 0x100u;
    raw.data = Bytes(Byte());
    return raw;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Writes value records into the key until the input is used up.
inline void WriteValues(FuzzInput& in, os::RegKey& key, const std::vector<std::wstring>& names) {
  while (!in.Empty()) {
    const std::wstring name = in.Name(names);
    const os::RawValue raw = in.Value();
    if (!key.WriteRaw(name, raw.type, raw.data)) Broken("the fake registry takes every value", name);
  }
}

// Runs a step that may throw only the program's own exceptions.
template <typename F>
void OnlyOwnExceptions(F&& step) {
  try {
    step();
  } catch (const Exception&) {
  }
}

}  // namespace quellon::fuzz
