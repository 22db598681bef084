/*
 * Reads and resets the main window's values under the user's settings key. ReadUserValues opens
 * the key, creating it when needed, and takes the trigger at once. Position, menu tip and an
 * application text that is present or simply absent must all read before the rest is filled, the
 * key is closed and the learned captions are read, whose success becomes complete. SavedTimeText
 * turns a saved trigger time into text, and ResetUserKey rebuilds the key.
 */
#include "app/user_values.h"

#include <cstring>

#include "app/triggers.h"
#include "core/time_text.h"
#include "settings/settings.h"
#include "util/text.h"

namespace quellon::app {
namespace {

using os::RegAccess;
using os::RootKey;

// The learned captions: one subkey per special program's class, one value
// per caption. False when the subkey cannot be handled.
bool ReadLearnedCaptions(os::Registry& registry, std::vector<TSpecPrg>& specialPrograms) {
  const std::wstring learned = std::wstring(kSettingsKeyPath) + L"\\SpecPrograms";
  // A missing subkey is no error: there is nothing learned to read.
  if (!registry.KeyExists(RootKey::CurrentUser, learned)) return true;
  bool empty = false;
  {
    // Opened in its own scope so the handle is closed before the tree may be deleted.
    auto sp = registry.OpenKey(RootKey::CurrentUser, learned, RegAccess::Full, false);
    if (!sp) return false;
    auto mark = sp.value()->ReadString(L"");
    empty = !mark || mark.value().empty();
  }
  // A subkey whose unnamed value is missing or empty is deleted, and the result is whether that
  // delete succeeded.
  if (empty) return static_cast<bool>(registry.DeleteKeyTree(RootKey::CurrentUser, learned));
  // Rows without a subkey or a readable list of value names are skipped; every readable value's
  // text is added upper-cased.
  for (TSpecPrg& row : specialPrograms) {
    auto sub = registry.OpenKey(RootKey::CurrentUser, learned + L"\\" + row.szukana_klasa, RegAccess::Read,
                                false);
    if (!sub) continue;
    auto names = sub.value()->ValueNames();
    if (!names) continue;
    for (const auto& n : names.value())
      if (auto v = sub.value()->ReadString(n)) row.naglowki.push_back(UpperCase(v.value()));
  }
  return true;
}

}  // namespace

UserValues ReadUserValues(os::Registry& registry, std::vector<TSpecPrg>& specialPrograms, bool vistaOrLater) {
  UserValues v;
  auto key = registry.OpenKey(RootKey::CurrentUser, kSettingsKeyPath, RegAccess::Full, true);
  if (!key) return v;
  v.keyOpened = true;
  const os::RegKey& k = *key.value();
  if (auto t = k.ReadDword(L"Time"); t && IsTriggerTag(static_cast<int>(t.value()))) v.time = static_cast<int>(t.value());
  // The sound trigger needs vistaOrLater; otherwise the period trigger is used.
  if (v.time == trgNoSound && !vistaOrLater) v.time = trgPeriodOfTime;

  auto left = k.ReadDword(L"Position - Left");
  auto top = k.ReadDword(L"Position - Top");
  auto tip = k.ReadDword(L"MenuTip");
  auto app = k.ReadString(L"cbxMonitoredApp");
  // An absent application text is accepted; any other failure returns with complete false and only
  // the trigger filled.
  if (!left || !top || !tip || (!app && !app.Is(ErrorKind::NotFound))) return v;
  v.left = static_cast<int32_t>(left.value());
  v.top = static_cast<int32_t>(top.value());
  v.menuTip = static_cast<int32_t>(tip.value());
  if (app) v.monitoredApp = app.value();
  key = Error{};  // closed before the learned captions' subkey may be deleted
  v.complete = ReadLearnedCaptions(registry, specialPrograms);
  return v;
}

std::wstring SavedTimeText(const os::RawValue& raw, const std::wstring& defaultText) {
  if (raw.type == os::kRegSz) return os::RegValue::FromRaw(raw).text;
  if (raw.data.size() != sizeof(double)) return defaultText;
  double t = 0;
  std::memcpy(&t, raw.data.data(), sizeof t);
  // Both ends are excluded, and NaN fails the test too.
  if (!(t > kFirstDateTime && t < kEndDateTime)) return defaultText;
  return TimeText(t);
}

bool ResetUserKey(os::Registry& registry) {
  // Succeeds when the delete worked or the key is not there any more.
  bool ok = static_cast<bool>(registry.DeleteKeyTree(RootKey::CurrentUser, kSettingsKeyPath)) ||
            !registry.KeyExists(RootKey::CurrentUser, kSettingsKeyPath);
  if (!ok) return false;
  auto fresh = registry.OpenKey(RootKey::CurrentUser, kSettingsKeyPath, RegAccess::Full, true);
  return fresh && fresh.value()->WriteDword(L"MenuTip", 0);
}

}  // namespace quellon::app
