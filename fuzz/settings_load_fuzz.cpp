// The user's settings as any earlier version, another program or a damaged
// registry may have left them: every value of any type and length. The
// load keeps each option in its range, fails only for a counter text that
// is no count, and what it saves loads again unchanged.
#include "fakes/fake_registry.h"
#include "fuzz_input.h"
#include "settings/settings.h"

using namespace quellon;
using quellon::fuzz::Require;

namespace {

// The stored names differ from the accessors that read them: Time4 is SecToShutdown and
// AppWndState is AppWindowState.
const std::vector<std::wstring> kNames = {
    L"AppWndState", L"Alarm",          L"CloseApp", L"ExactProgramName",     L"Force",
    L"MainAction",  L"MinimizeToTray", L"Screenshot", L"ShowClassNames", L"WatchInternalWindows",
    L"Time4",       L"SilenceDetectionCounter",       L"ProgressOnTaskbar"};

// Both loads get the same environment, so any difference between them comes from the registry
// alone.
SettingsEnv Env() {
  SettingsEnv env;
  env.exePath = L"C:\\Program Files\\Tarnwick\\ZUB\\ZUB.exe";
  env.hibernationQuery = [] { return false; };
  return env;
}

// Compares every option the load sets, including AutoStartup from the Run key; LogLine is not
// compared.
bool Same(const TZUBSettings& a, const TZUBSettings& b) {
  return a.AppWindowState() == b.AppWindowState() && a.Alarm() == b.Alarm() && a.AutoStartup() == b.AutoStartup() &&
         a.CloseApp() == b.CloseApp() && a.ExactProgramName() == b.ExactProgramName() && a.Force() == b.Force() &&
         a.StoredMainAction() == b.StoredMainAction() && a.MinimizeToTray() == b.MinimizeToTray() &&
         a.Screenshot() == b.Screenshot() && a.ShowWindowsClasses() == b.ShowWindowsClasses() &&
         a.WatchInternalWindows() == b.WatchInternalWindows() && a.SecToShutdown() == b.SecToShutdown() &&
         a.SilenceDetectionCounter() == b.SilenceDetectionCounter() && a.ProgressOnTaskbar() == b.ProgressOnTaskbar();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  // An odd first byte writes that byte as a DWORD named Quellon1 into the Run key, and an even one
  // leaves the key empty. For example, 0x03 writes 3 and 0x02 writes nothing.
  const uint8_t runValue = in.Byte();
  test::FakeRegistry registry;
  {
    auto key = registry.OpenKey(os::RootKey::CurrentUser, kSettingsKeyPath, os::RegAccess::Full, true);
    auto run = registry.OpenKey(os::RootKey::CurrentUser, kRunKeyPath, os::RegAccess::Full, true);
    Require(key && run, "the fake opens the keys");
    if (runValue & 1) Require(run.value()->WriteDword(L"Quellon1", runValue).ok(), "the Run value is written");
    fuzz::WriteValues(in, *key.value(), kNames);
  }

  // Only a REG_SZ counter that ParseCount rejects makes the load fail; a counter stored as any
  // other type does not.
  bool counterIsNoCount = false;
  {
    auto key = registry.OpenKey(os::RootKey::CurrentUser, kSettingsKeyPath, os::RegAccess::Read, false);
    auto counter = key.value()->ReadString(L"SilenceDetectionCounter");
    uint32_t ignored = 0;
    counterIsNoCount = counter && !ParseCount(counter.value(), ignored);
  }

  TZUBSettings loaded(registry, Env());
  const bool read = loaded.LoadFromRegistry();
  Require(read == !counterIsNoCount, "the load fails only for a counter text that is no count");
  Require(loaded.AppWindowState() >= 0 && loaded.AppWindowState() <= 2, "AppWndState in range");
  // An alarm of 1 or above 60 must not survive the load.
  Require(loaded.Alarm() == 0 || (loaded.Alarm() >= 2 && loaded.Alarm() <= 60), "Alarm in range");
  Require(loaded.SecToShutdown() >= 0 && loaded.SecToShutdown() <= 128, "Time4 in range");
  Require(static_cast<int>(loaded.StoredMainAction()) < kZUBCommandCount, "MainAction in range");
  const std::wstring& app = loaded.CloseApp();
  // Closing a program needs a program: an empty name, "?" or "WC>>" must not be kept with that
  // action.
  Require(loaded.StoredMainAction() != TZUBCommand::scmdCloseProgram ||
              !(app.empty() || app == L"?" || app == L"WC>>"),
          "closing a program names one", app);
  // AutoStartup is checked only after a successful load.
  Require(!read || loaded.AutoStartup() == ((runValue & 1) != 0), "AutoStartup is the Run value");
  (void)loaded.LogLine();

  // The saved settings must load again in a fresh instance with every option equal.
  Require(loaded.SaveToRegistry(1), "the settings save");
  TZUBSettings again(registry, Env());
  Require(again.LoadFromRegistry() && Same(loaded, again), "saved settings load unchanged");
  return 0;
}
