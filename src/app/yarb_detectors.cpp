// The detectors of the watch: the application-close monitoring through the
// hook library or by polling, the idle detection through the library's
// input reports, and the silence detection through the sound meter.
#include "app/yarb_form.h"
#include "apps/activity.h"
#include "apps/hook_copies.h"
#include "install/error_box.h"
#include "util/text.h"

namespace quellon::app {
namespace {

constexpr int kPollAppMs = 700;     // looking for a polled target window
constexpr int kSoundSampleMs = 125;  // sampling the sound meter

}  // namespace

// --------------------------------------------------------- application

bool TYARBForm::ArmAppCloseDetection() {
  // A main-window target is polled, not hooked. The timer first waits to see the window and only
  // fires once it has gone, so a target that was never running does not end the watch at once.
  if (FMonType == TWhoIsClosed::wicMainWindow) {
    FAppWasRunning = false;
    StartWaitTimer(kPollAppMs, [this] { timerCheckIfAppIsRunning(); });
    return true;
  }
  // Reports left over from an earlier watch would otherwise be judged against the new target.
  FClosedWnds.clear();
  // The settings' WatchInternalWindows picks the CBT hook with its destroy event; otherwise the
  // shell hook with its window-destroyed event is used.
  const bool armed = FSettings->WatchInternalWindows()
                         ? InstallHook(apps::kWhCbt, sh::kEventCbtDestroyWindow)
                         : InstallHook(apps::kWhShell, sh::kEventShellWindowDestroyed);
  if (!armed) Log(L"Error - InitSH(AppClosed) failed.");
  return armed;
}

// The hook library's hook for this window; without a library the user is
// told so as when its file is missing.
bool TYARBForm::InstallHook(int hookType, int eventCode) {
  if (!env_.hooks) {
    ShowErrorBox(env_.shell, apps::ShNotFoundBox(), false);
    return false;
  }
  return env_.hooks->InitSH(hookType, eventCode, NativeHandle());
}

// One timer serves every polling detector, and setting it replaces its handler. So only the most
// recently armed poll runs.
void TYARBForm::StartWaitTimer(int intervalMs, std::function<void()> handler) {
  timerWaitForEvent->OnTimer = std::move(handler);
  timerWaitForEvent->SetInterval(intervalMs);
  timerWaitForEvent->SetEnabled(true);
}

void TYARBForm::timerCheckIfAppIsRunning() {
  if (!env_.windows) return;
  // The kAnyCaption marker is not passed on as a caption; an empty string goes in its place.
  const std::wstring caption = FHookPrg == kAnyCaption ? std::wstring() : FHookPrg;
  const bool found = env_.windows->FindTopLevel(FHookClass, caption) != 0;
  // For example, ticks reporting "absent, present, absent" set FAppWasRunning on the second tick
  // and call EventFired on the third.
  if (FAppWasRunning && !found)
    EventFired();
  else if (!FAppWasRunning && found)
    FAppWasRunning = true;
}

void TYARBForm::WMSH(os::WindowHandle window) {
  // Reports are ignored while another trigger is chosen and for minimized windows.
  if (!cbMonitoredApp->Checked() || !env_.windows || env_.windows->IsMinimized(window)) return;
  const std::wstring caption = env_.windows->WindowTitle(window);
  const std::wstring className = env_.windows->WindowClass(window);
  if (apps::IsExcludedWindow(window, className, caption, OwnWindows())) return;
  // A class target keeps the class for comparison and shows the caption at once. Every other
  // target compares the caption itself.
  if (FMonType != TWhoIsClosed::wicWindowClass) {
    FClosedWnds.push_back({caption, caption});
  } else {
    edtLastClosedApp->SetText(caption);
    FClosedWnds.push_back({className, caption});
  }
  // The comparison waits for this posted message, one per report, so each queued window is judged
  // in the order it was reported.
  Post(apps::kWmCloseWnd);
}

void TYARBForm::WMCloseWnd(uintptr_t wparam, intptr_t lparam) {
  // Only the program's own post, with both parameters zero, is handled. An empty queue means an
  // earlier match has already cleared it.
  if (wparam != 0 || lparam != 0 || FClosedWnds.empty()) return;
  const ClosedWindow closed = std::move(FClosedWnds.front());
  FClosedWnds.pop_front();
  // The name is compared in upper case, with the exact-name setting as it is now.
  const std::wstring closedName = UpperCase(closed.name);
  if (apps::ClosedWindowMatches(closedName, FHookPrg, FSettings->ExactProgramName())) {
    // The reports still queued come from the same closing and are dropped, so EventFired runs
    // once.
    FClosedWnds.clear();
    EventFired();
    return;
  }
  if (FMonType != TWhoIsClosed::wicWindowClass)
    edtLastClosedApp->SetText(closedName);
  else if (!closed.caption.empty())
    edtLastClosedApp->SetText(closed.caption + L" (" + closedName + L")");
  else
    edtLastClosedApp->SetText(L"");
  // The field is shown only for the shell hook and only when it holds text.
  edtLastClosedApp->SetVisible(!FSettings->WatchInternalWindows() && !edtLastClosedApp->Text().empty());
}

void TYARBForm::WMSHDetach(uintptr_t wparam) {
  if (env_.hooks && env_.hooks->Loaded()) env_.hooks->ReattachSH(wparam);
}

// ---------------------------------------------------------------- idle

bool TYARBForm::ArmIdleDetection() {
  if (!InstallHook(apps::kWhGetMessage, sh::kEventAllMessages)) {
    Log(L"Error - InitSH(Idle) failed.");
    return false;
  }
  // Starting from {-1, -1} makes the first mouse report at any other position count as activity.
  FActiveCount = 0;
  FLastMousePos = {-1, -1};
  return true;
}

void TYARBForm::WMSHGetMsg(unsigned message) {
  switch (apps::ClassifyInput(message)) {
    case apps::InputKind::KeyOrButton:
      FActiveCount = 1;
      break;
    case apps::InputKind::MouseMove: {
      const ui::Point at = env_.cursorPos ? env_.cursorPos() : ui::Point{};
      // A mouse message without a changed cursor position is not counted as input.
      if (at.x == FLastMousePos.x && at.y == FLastMousePos.y) break;
      FActiveCount = 1;
      FLastMousePos = at;
      break;
    }
    case apps::InputKind::None:
      break;
  }
}

// ------------------------------------------------------------- silence

bool TYARBForm::ArmSilenceDetection() {
  FActiveCount = 0;
  // Without a sound source, an Unsupported error is built so that it takes the same failure path.
  auto meter = env_.sound ? env_.sound->OpenDefault()
                          : Result<std::unique_ptr<apps::SoundMeter>>(
                                Error{ErrorKind::Unsupported, 0, L"no audio interfaces"});
  if (!meter) {
    // Every failure is shown, not only logged: otherwise Begin would seem
    // to do nothing.
    const Error& e = meter.error();
    const bool unsupported = e.kind == ErrorKind::Unsupported;
    // Unsupported errors show their own message; other errors show the system's text for the
    // error.
    const std::wstring detail = unsupported ? e.message : e.SystemText();
    env_.shell.ShowMessageBox(unsupported ? std::wstring(L"Unsupported operating system.")
                                          : L"Init sillent detection failed: " + detail,
                              L"Error", os::BoxButtons::Ok, os::BoxIcon::Error);
    Log(L"Error - Init sillent detection failed: " + detail);
    return false;
  }
  FMeterInfo = std::move(meter).value();
  StartWaitTimer(kSoundSampleMs, [this] { timerCheckIfNoSounds(); });
  return true;
}

void TYARBForm::timerCheckIfNoSounds() {
  // A missing meter or a failed read counts as a failed sample: NextSilentCount gets false and a
  // peak of zero.
  Result<float> peak = FMeterInfo ? FMeterInfo->PeakValue() : Result<float>(Error{});
  if (!peak) Log(L"Error - Sillent detection failed.");
  FActiveCount = apps::NextSilentCount(FActiveCount, peak.ok(), peak ? peak.value() : 0.0f);
}

// ---------------------------------------------------------------- stop

void TYARBForm::StopDetectors() {
  // Undoes every detector without knowing which was armed: the shared timer, the meter, and the
  // library's hooks when a library exists.
  timerWaitForEvent->SetEnabled(false);
  FMeterInfo.reset();
  if (env_.hooks) env_.hooks->DoneSH();
}

}  // namespace quellon::app
