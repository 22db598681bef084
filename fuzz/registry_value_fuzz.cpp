// Stored values of any type and length, read through every typed reader:
// the registry key's own readers, the settings' readers that never fail,
// the saved trigger time and the log switch. Each reader gives the value
// only when it has the reader's type and range, and the caller's default
// otherwise.
#include <cstring>

#include "app/user_values.h"
#include "core/time_text.h"
#include "fakes/fake_registry.h"
#include "fuzz_input.h"
#include "log/logger.h"
#include "settings/config.h"
#include "settings/settings.h"

using namespace quellon;
using quellon::fuzz::Require;

namespace {

// Names that a record picks with a byte below 0x80, including an empty name; "Logger" is also read
// again by the log switch check at the end.
const std::vector<std::wstring> kNames = {L"Alarm", L"Time1", L"", L"Hotkey", L"Colour", L"Logger"};

// Each key reader must succeed exactly when the decoded value has that reader's kind. ReadString
// and ReadDword must otherwise fail with WrongType, while ReadBinary is only required to fail for
// any type other than REG_BINARY.
void CheckKeyReaders(os::RegKey& key, const std::wstring& name, const os::RegValue& v) {
  auto text = key.ReadString(name);
  Require(text ? v.kind == os::RegValue::Kind::String && text.value() == v.text
               : v.kind != os::RegValue::Kind::String && text.Is(ErrorKind::WrongType),
          "ReadString reads REG_SZ only", name);
  // A REG_SZ is decoded up to its first zero, so the decoded text can never hold one.
  Require(v.kind != os::RegValue::Kind::String || v.text.find(L'\0') == std::wstring::npos,
          "a text ends at its first zero", name);
  auto dword = key.ReadDword(name);
  Require(dword ? v.kind == os::RegValue::Kind::Dword && dword.value() == v.dword
                : v.kind != os::RegValue::Kind::Dword && dword.Is(ErrorKind::WrongType),
          "ReadDword reads four-byte REG_DWORD only", name);
  auto binary = key.ReadBinary(name);
  Require(binary ? v.type == os::kRegBinary && binary.value() == v.data : v.type != os::kRegBinary,
          "ReadBinary reads REG_BINARY only", name);
}

// Works out what each TConfig reader should give from the decoded value, falling back to the
// caller's default. For example, with min 5, max 10, def 7 and a stored DWORD of 12, ReadInt must
// give 7.
void CheckConfigReaders(const TConfig& cfg, const std::wstring& name, const os::RegValue& v, int32_t min,
                        int32_t max, int32_t def) {
  const bool isText = v.kind == os::RegValue::Kind::String;
  const bool isDword = v.kind == os::RegValue::Kind::Dword;
  Require(cfg.ReadStr(name, L"def") == (isText ? v.text : L"def"), "ReadStr", name);
  // The DWORD is read as signed, so 0xFFFFFFFF counts as -1 and lies inside a range such as -5 to
  // 5.
  const int32_t stored = static_cast<int32_t>(v.dword);
  const bool inRange = isDword && stored >= min && stored <= max;
  Require(cfg.ReadInt(name, min, max, def) == (inRange ? stored : def), "ReadInt gives the value in range", name);
  // With true as the default, the only false is a DWORD of 0; texts and other types give true.
  Require(cfg.ReadBool(name, true) == (isDword && stored == 0 ? false : true), "ReadBool", name);
  // A colour takes any DWORD without a range check.
  Require(cfg.ReadColor(name, def) == (isDword ? stored : def), "ReadColor", name);

  // The float reader uses the '.' mark the config was built with, so the expectation decodes with
  // the same mark and range.
  const double f = cfg.ReadFloat(name, -1e6, 1e6, 0.25);
  double decoded = 0;
  const bool decodes = isText && DecodeFloatText(v.text, L'.', decoded) && decoded >= -1e6 && decoded <= 1e6;
  Require(f == (decodes ? decoded : 0.25), "ReadFloat gives the text's number in range", name);

  // A text that reads as a shortcut wins. Otherwise a DWORD up to 0xFFFF is the code itself, and
  // anything else gives the 0x4141 default.
  const TShortCut sc = cfg.ReadShortCut(name, 0x4141);
  TShortCut fromText = 0;
  if (isText && TextToShortCut(v.text, fromText))
    Require(sc == fromText, "ReadShortCut reads the text form", name);
  else
    Require(sc == (isDword && v.dword <= 0xFFFF ? v.dword : 0x4141u), "ReadShortCut falls back to a code", name);
}

// A REG_SZ gives its decoded text. Any other type gives either the default or a time text; that
// time text needs an eight-byte value read as a double date-time with the same time of day.
void CheckSavedTime(const os::RawValue& raw) {
  const std::wstring text = app::SavedTimeText(raw, L"default");
  if (raw.type == os::kRegSz) {
    Require(text == os::RegValue::FromRaw(raw).text, "a saved time text is taken as it stands", text);
    return;
  }
  // The default comes back when no time was taken from the value, so there is nothing more to
  // compare.
  if (text == L"default") return;
  double t = 0;
  Require(raw.data.size() == sizeof t, "a saved date-time has eight bytes", text);
  std::memcpy(&t, raw.data.data(), sizeof t);
  TDateTime field = 0;
  try {
    field = StringToTime(text);
  } catch (const ConvertError&) {
    fuzz::Broken("a saved date-time gives a time text the field takes", text);
  }
  // Only the milliseconds into the day are compared, since the time text carries no date.
  Require(TimeOfDayMs(field) == TimeOfDayMs(t), "the time text keeps the date-time's time of day", text);
}

}  // namespace

// Three numbers give min, max and the default, and value records follow until the input is used
// up. When min exceeds max, no stored value is in range and every ReadInt must give the default.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  const int32_t min = static_cast<int32_t>(in.U32()), max = static_cast<int32_t>(in.U32());
  const int32_t def = static_cast<int32_t>(in.U32());
  test::FakeRegistry registry;
  auto key = registry.OpenKey(os::RootKey::CurrentUser, kSettingsKeyPath, os::RegAccess::Full, true);
  Require(key.ok(), "the fake opens the settings key");
  fuzz::WriteValues(in, *key.value(), kNames);

  // The '.' decimal mark here matches the mark used for the float expectations in
  // CheckConfigReaders.
  TConfig cfg(registry, L'.');
  Require(cfg.OpenKeyReadOnly(kSettingsKeyPath).ok(), "the settings key opens");
  for (const std::wstring& name : kNames) {
    // A name that no record wrote must be NotFound, and ReadInt then gives the default.
    auto raw = key.value()->ReadRaw(name);
    if (!raw) {
      Require(raw.Is(ErrorKind::NotFound) && cfg.ReadInt(name, min, max, def) == def, "a missing value", name);
      continue;
    }
    const os::RegValue v = os::RegValue::FromRaw(raw.value());
    Require(v.type == raw.value().type, "a value keeps its type", name);
    CheckKeyReaders(*key.value(), name, v);
    CheckConfigReaders(cfg, name, v, min, max, def);
    CheckSavedTime(raw.value());
    // A text written is the text read.
    if (v.kind == os::RegValue::Kind::String) {
      Require(key.value()->WriteString(name, v.text).ok(), "a text is written", name);
      auto again = key.value()->ReadString(name);
      Require(again && again.value() == v.text, "a text written reads back", name);
    }
  }
  // The log must be on exactly for a nonzero REG_DWORD named Logger in the settings key.
  auto logger = key.value()->ReadValue(L"Logger");
  Require(TMsgLogger::RegEnabled(registry, kLoggerAppKey) ==
              (logger && logger.value().kind == os::RegValue::Kind::Dword && logger.value().dword != 0),
          "the log is on for a REG_DWORD Logger other than 0");
  return 0;
}
