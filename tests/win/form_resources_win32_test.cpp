// What the real main window costs over time, with the system's timers,
// taskbar object, wave output, shared block and window list: a thousand
// watches begun and cancelled and a thousand switches between the options'
// panels leave the process with the handles, GDI objects and window objects
// it had, and the countdown's tick allocates nothing once it runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "app/yarb_form.h"
#include "fakes/fake_app_shell.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_registry.h"
#include "core/datetime.h"
#include "install/error_box.h"
#include "install/special_programs.h"
#include "os/shared_memory.h"
#include "os/taskbar.h"
#include "os/win32/handles.h"
#include "os/window_system.h"
#include "sound/sound_device.h"
#include "ui/win32/win32_backend.h"

// The test program's allocations are counted while a test asks for it.
namespace {
std::atomic<bool> g_countAllocations{false};
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (g_countAllocations.load()) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace quellon::test {
namespace {

constexpr int kCycles = 1000;
// A few objects the system makes on first use (caches, a class's brush)
// may appear between the counts; a leak of one per cycle is far above it.
constexpr long kSlack = 8;

struct Counts {
  long handles = -1;  // -1: the system does not count
  long gdi = -1;
  long user = -1;
  long windows = 0;
#ifdef QUELLON_COUNT_OWNERS
  long owners = 0;
#endif
};

// Where the system does not count a process's handles (Wine answers 0),
// they are counted one by one: every value a handle can take, asked
// whether it is one.
long ProbedHandleCount() {
  constexpr uintptr_t kHighestProbed = 0x10000;
  long n = 0;
  for (uintptr_t v = 4; v <= kHighestProbed; v += 4) {
    DWORD flags = 0;
    if (::GetHandleInformation(reinterpret_cast<HANDLE>(v), &flags)) ++n;
  }
  return n;
}

// Wine counts no GUI objects either; the windows of the process, message-
// only windows included, stand for its window objects then.
BOOL CALLBACK CountOwnWindow(HWND wnd, LPARAM data) {
  DWORD pid = 0;
  ::GetWindowThreadProcessId(wnd, &pid);
  if (pid != ::GetCurrentProcessId()) return TRUE;
  ++*reinterpret_cast<long*>(data);
  ::EnumChildWindows(wnd, CountOwnWindow, data);
  return TRUE;
}
long OwnWindowCount() {
  long n = 0;
  ::EnumWindows(CountOwnWindow, reinterpret_cast<LPARAM>(&n));
  for (HWND w = ::FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); w;
       w = ::FindWindowExW(HWND_MESSAGE, w, nullptr, nullptr))
    CountOwnWindow(w, reinterpret_cast<LPARAM>(&n));
  return n;
}

Counts Take() {
  Counts c;
  DWORD handles = 0;
  if (::GetProcessHandleCount(::GetCurrentProcess(), &handles) && handles > 0)
    c.handles = static_cast<long>(handles);
  else
    c.handles = ProbedHandleCount();
  c.windows = OwnWindowCount();
  if (DWORD gdi = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS)) c.gdi = static_cast<long>(gdi);
  if (DWORD user = ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS)) c.user = static_cast<long>(user);
#ifdef QUELLON_COUNT_OWNERS
  c.owners = win32::LiveOwners();
#endif
  return c;
}

void ExpectSame(const char* what, long before, long after) {
  if (before < 0 || after < 0) {
    std::printf("%s: not counted by this system\n", what);
    return;
  }
  EXPECT_LE(after, before + kSlack) << what << " before " << before << ", after " << after;
}

class RealMainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)WriteSpecPrograms(registry, BuiltInSpecialPrograms());
    app::MainWindowEnv env{registry, clock, shell};
    env.win7OrLater = true;
    env.createTaskbarProgress = [](app::TYARBForm& form) { return os::CreateTaskbarProgress(form.NativeHandle()); };
    env.windows = &os::SystemWindowSystem();
    env.sharedMemory = &os::SystemSharedMemory();
    env.instanceNumber = 77;
    env.soundDevice = speaker.get();
    form = std::make_unique<app::TYARBForm>(backend, std::move(env));
    ASSERT_TRUE(form->FormCreate());
    form->Show();
    backend.ProcessMessages();
  }
  void TearDown() override { ResetProgramClosingForTest(); }

  void BeginAndCancel() {
    form->btnStartClick(form->btnStart);
    backend.ProcessMessages();
    form->btnStartClick(form->btnCancel);
    backend.ProcessMessages();
  }
  void SwitchPanels() {
    form->cbMonitoredApp->Click();
    backend.ProcessMessages();
    form->cbPeriodOfTime->Click();
    backend.ProcessMessages();
  }

  win32::ScopedCoInit com;
  FakeRegistry registry;
  FakeClock clock;
  FakeAppShell shell;
  std::unique_ptr<sound::SoundDevice> speaker = sound::CreateSystemSoundDevice();
  ui::Win32Backend backend{::GetModuleHandleW(nullptr)};
  std::unique_ptr<app::TYARBForm> form;
};

using LeakWin32 = RealMainWindow;
using TickWin32 = RealMainWindow;

TEST_F(LeakWin32, BeginCancelAndPanelSwitchesGiveBackWhatTheyTake) {
  form->cbPeriodOfTime->Click();
  form->dtpStartTime->SetValue(EncodeTime(1, 0, 0, 0));
  // The first rounds make what is made once (the taskbar object's class,
  // the paint buffer, the shared block).
  for (int i = 0; i < 3; ++i) {
    BeginAndCancel();
    SwitchPanels();
  }
  ASSERT_TRUE(form->tabctrlMain->ActivePage() == form->tabOptions);
  const Counts before = Take();
  for (int i = 0; i < kCycles; ++i) BeginAndCancel();
  for (int i = 0; i < kCycles; ++i) SwitchPanels();
  const Counts after = Take();
  EXPECT_TRUE(form->tabctrlMain->ActivePage() == form->tabOptions);
  ExpectSame("handles", before.handles, after.handles);
  ExpectSame("GDI objects", before.gdi, after.gdi);
  ExpectSame("USER objects", before.user, after.user);
  ExpectSame("windows", before.windows, after.windows);
  std::printf("handles %ld, windows %ld before; %ld, %ld after\n", before.handles, before.windows, after.handles,
              after.windows);
#ifdef QUELLON_COUNT_OWNERS
  EXPECT_EQ(after.owners, before.owners) << "owners of handles, GDI objects and COM pointers alive";
#endif
}

TEST_F(TickWin32, AllocatesNothingAfterTheFirstSecond) {
  form->cbPeriodOfTime->Click();
  form->dtpStartTime->SetValue(EncodeTime(1, 0, 0, 0));
  form->btnStartClick(form->btnStart);
  ASSERT_TRUE(form->CountdownRunning());
  clock.Advance(1000);
  form->timerSec->Fire();
  g_allocations = 0;
  g_countAllocations = true;
  auto seen = std::make_unique<int>(1);  // the count works
  ASSERT_EQ(g_allocations.exchange(0), 1);
  for (int i = 0; i < 30; ++i) {
    clock.Advance(1000);
    form->timerSec->Fire();
  }
  g_countAllocations = false;
  EXPECT_EQ(form->lblRemainingTime->Caption(), L"0:59:29");
  EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace
}  // namespace quellon::test
