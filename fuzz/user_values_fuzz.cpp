// The installation's special-programs table and the main window's own
// values as a damaged registry may hold them, both read at every start:
// the table is whole or refused with its code, the user values are in
// their ranges or marked incomplete, and a table read writes and reads
// again unchanged.
#include <algorithm>

#include "app/triggers.h"
#include "app/user_values.h"
#include "fakes/fake_registry.h"
#include "fuzz_input.h"
#include "install/special_programs.h"
#include "settings/settings.h"

using namespace quellon;
using quellon::fuzz::Require;

namespace {

const std::vector<std::wstring> kNames = {
    L"NOTEPAD", L"Notepad", L"NOTEPAD(class)", L"IEFrame", L"IEFRAME(class)", L"", L"0", L"1",
    L"Time",    L"Position - Left", L"Position - Top", L"MenuTip", L"cbxMonitoredApp"};

const std::wstring kLearnedKey = kSpecProgramsKeyPath;

// Where a record goes: the machine's table, its TrueWindows, the user key,
// the learned captions' key, or one program's learned captions.
std::wstring KeyOf(fuzz::FuzzInput& in, os::RootKey& root) {
  const uint8_t k = in.Byte() % 5;
  root = k < 2 ? os::RootKey::LocalMachine : os::RootKey::CurrentUser;
  switch (k) {
    case 0: return kSpecProgramsKey;
    case 1: return std::wstring(kSpecProgramsKey) + L"\\TrueWindows";
    case 2: return kSettingsKeyPath;
    case 3: return kLearnedKey;
    default: return kLearnedKey + L"\\" + in.Name(kNames);
  }
}

bool Upper(const std::wstring& text) { return UpperCase(text) == text; }

std::vector<TSpecPrg> Sorted(std::vector<TSpecPrg> rows) {
  std::sort(rows.begin(), rows.end(),
            [](const TSpecPrg& a, const TSpecPrg& b) { return a.szukana_klasa < b.szukana_klasa; });
  return rows;
}

void CheckRewrite(const std::vector<TSpecPrg>& table) {
  // A class that ends in the TrueWindows class suffix makes the stored form
  // ambiguous; the installer never writes one.
  for (const TSpecPrg& r : table)
    if (EndsWith(r.szukana_klasa, L"(CLASS)")) return;
  std::vector<SpecProgramRecord> records;
  for (const TSpecPrg& r : table)
    records.push_back({r.szukana_klasa.c_str(), r.widoczna_nazwa.c_str(), r.mon_prg.c_str(), r.mon_class.c_str()});
  test::FakeRegistry fresh;
  Require(WriteSpecPrograms(fresh, records).ok(), "a table read can be written");
  const std::vector<TSpecPrg> again = Sorted(LoadSpecialPrograms(fresh));
  const std::vector<TSpecPrg> before = Sorted(table);
  Require(again.size() == before.size(), "a table written reads back whole");
  for (size_t i = 0; i < again.size(); ++i)
    Require(again[i].szukana_klasa == before[i].szukana_klasa && again[i].widoczna_nazwa == before[i].widoczna_nazwa &&
                again[i].mon_prg == before[i].mon_prg && again[i].mon_class == before[i].mon_class,
            "a table written reads back unchanged", before[i].szukana_klasa);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  const bool vistaOrLater = in.Byte() & 1;
  test::FakeRegistry registry;
  while (!in.Empty()) {
    os::RootKey root = os::RootKey::None;
    const std::wstring path = KeyOf(in, root);
    auto key = registry.OpenKey(root, path, os::RegAccess::Full, true);
    Require(key.ok(), "the fake makes the key", path);
    const std::wstring name = in.Name(kNames);
    const os::RawValue raw = in.Value();
    Require(key.value()->WriteRaw(name, raw.type, raw.data).ok(), "the fake takes the value", name);
  }

  std::vector<TSpecPrg> table;
  try {
    table = LoadSpecialPrograms(registry);
    for (const TSpecPrg& r : table) {
      Require(!r.szukana_klasa.empty() && !r.widoczna_nazwa.empty(), "a row has a class and a name");
      Require(!r.mon_prg.empty() || !r.mon_class.empty(), "a row has something to watch", r.szukana_klasa);
      Require(Upper(r.szukana_klasa) && Upper(r.mon_prg) && Upper(r.mon_class), "a row's names are upper case",
              r.szukana_klasa);
    }
    CheckRewrite(table);
  } catch (const MissingInstallInfoError& e) {
    Require(e.code >= 1 && e.code <= 3, "the installation error has its code");
  }

  const app::UserValues v = app::ReadUserValues(registry, table, vistaOrLater);
  Require(v.keyOpened, "the user key opens");
  Require(app::IsTriggerTag(v.time), "the last trigger is a trigger", std::to_wstring(v.time));
  Require(vistaOrLater || v.time != app::trgNoSound, "no silence trigger before Vista");
  for (const TSpecPrg& r : table)
    for (const std::wstring& caption : r.naglowki) Require(Upper(caption), "a learned caption is upper case", caption);
  if (v.complete) {
    auto marker = registry.OpenKey(os::RootKey::CurrentUser, kLearnedKey, os::RegAccess::Read, false);
    if (marker) {
      auto mark = marker.value()->ReadString(L"");
      Require(mark && !mark.value().empty(), "an unmarked learned captions' key is gone");
    }
  } else {
    Require(app::ResetUserKey(registry), "a damaged user key starts afresh");
    Require(!app::ReadUserValues(registry, table, vistaOrLater).complete, "a fresh user key has no position yet");
  }
  return 0;
}
