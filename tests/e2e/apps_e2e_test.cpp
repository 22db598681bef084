// The application, idle and silence watches as a user drives them, with
// windows of another process (this test, or a 32-bit program for the
// 32-bit product) and the program's real hook library.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/triggers.h"
#include "os/win32/handles.h"
#include "settings/command.h"
#include "support/win32/user_key_fixture.h"
#include "support/win32/zub_process.h"

namespace quellon::test {
namespace {

// The monitor goes off: harmless under Wine.
constexpr uint32_t kMonitorOff = static_cast<uint32_t>(TZUBCommand::scmdTurnOffMonitor);
constexpr wchar_t kTargetClass[] = L"QuellonE2ETarget";
constexpr wchar_t kTargetCaption[] = L"Quellon target window";

// A top-level window that the program can watch. The hook library reaches
// only processes of its own kind, so for the 64-bit program it is a window
// of this process, and for the 32-bit one the main window of the system's
// 32-bit Notepad (which ends when the window closes).
class TargetWindow {
 public:
  TargetWindow() {
    if (ProductIs32Bit()) {
      StartNotepad32();
      return;
    }
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kTargetClass;
    ::RegisterClassW(&wc);
    hwnd_ = ::CreateWindowExW(0, kTargetClass, kTargetCaption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 200,
                              120, nullptr, nullptr, wc.hInstance, nullptr);
    caption_ = kTargetCaption;
  }
  ~TargetWindow() {
    if (notepad_) {
      ::TerminateProcess(notepad_.get(), 1);
      ::WaitForSingleObject(notepad_.get(), 5000);
    } else if (hwnd_) {
      ::DestroyWindow(hwnd_);
    }
  }
  TargetWindow(const TargetWindow&) = delete;
  TargetWindow& operator=(const TargetWindow&) = delete;
  HWND Get() const { return hwnd_; }
  const std::wstring& Caption() const { return caption_; }

 private:
  void StartNotepad32() {
    wchar_t folder[MAX_PATH] = {};
    const UINT n = ::GetSystemWow64DirectoryW(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return;
    std::wstring commandLine = L"\"" + std::wstring(folder) + L"\\notepad.exe\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return;
    ::CloseHandle(pi.hThread);
    notepad_.reset(pi.hProcess);
    WaitUntil([&] {
      hwnd_ = TopLevelWindowOf(pi.dwProcessId);
      return hwnd_ != nullptr;
    });
    if (hwnd_) caption_ = WindowText(hwnd_);
  }
  static HWND TopLevelWindowOf(DWORD pid) {
    for (HWND hwnd : TopLevelWindowsOf(pid))
      if (::IsWindowVisible(hwnd) && !::GetWindow(hwnd, GW_OWNER)) return hwnd;
    return nullptr;
  }

  HWND hwnd_ = nullptr;
  std::wstring caption_;
  win32::UniqueHandle notepad_;
};

// Runs this thread's messages (the system calls the hook library's
// procedures in them) until the condition holds or the time is up.
template <typename Done>
bool PumpUntil(Done done, DWORD ms) {
  const DWORD start = ::GetTickCount();
  while (::GetTickCount() - start < ms) {
    MSG m;
    while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&m);
      ::DispatchMessageW(&m);
    }
    if (done()) return true;
    ::Sleep(20);
  }
  return done();
}

class AppsE2E : public UserKeyFixture {
 protected:
  void SetUp() override {
    UserKeyFixture::SetUp();
    Returning();
    Put(L"MainAction", kMonitorOff);
  }
};

TEST_F(AppsE2E, TheChosenApplicationClosingStartsTheFinalCountdown) {
  TargetWindow target;
  ASSERT_NE(target.Get(), nullptr);
  Put(L"Time", app::trgMonitoredApp);
  Put(L"cbxMonitoredApp", target.Caption());
  Put(L"Time4", 3);  // seconds between the close and the action
  ZubProcess zub;
  HWND window = zub.WaitForWindow(L"ZUB");
  ASSERT_NE(window, nullptr);
  Click(FindChild(window, L"Begin", L"Button"));
  ASSERT_TRUE(PumpUntil([&] { return FindChild(window, L"Waiting for closing a program named:") != nullptr; }, 10000));
  EXPECT_NE(FindChild(window, target.Caption()), nullptr);
  // Waiting: nothing happens while the window stays.
  EXPECT_FALSE(PumpUntil([&] { return !zub.Running(); }, 1500));
  // Closed as a user closes it: WM_CLOSE, handled in this program's loop.
  ::PostMessageW(target.Get(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(PumpUntil([&] { return FindChild(window, L"0:00:02") != nullptr || !zub.Running(); }, 5000))
      << "no final countdown after the close";
  EXPECT_TRUE(zub.WaitForExit(10000)) << "no action after the final countdown";
}

TEST_F(AppsE2E, InputInAnotherProgramKeepsTheIdleWatchWaiting) {
  TargetWindow other;
  ASSERT_NE(other.Get(), nullptr);
  Put(L"Time", app::trgComputerIdle);
  Put(L"Time2", L"00:00:03.000");
  ZubProcess zub;
  HWND window = zub.WaitForWindow(L"ZUB");
  ASSERT_NE(window, nullptr);
  Click(FindChild(window, L"Begin", L"Button"));
  ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(FindChild(window, L"Cancel", L"Button")) != FALSE; }));
  // Keys pressed in this program every 200 ms for four seconds: the watch
  // of three seconds never runs out and shows "Waiting..." again.
  bool sawWaiting = false;
  for (int i = 0; i < 20; ++i) {
    ::PostMessageW(other.Get(), WM_KEYDOWN, 'A', 0);
    ::PostMessageW(other.Get(), WM_KEYUP, 'A', 0);
    PumpUntil([] { return false; }, 200);
    if (FindChild(window, L"Waiting...")) sawWaiting = true;
  }
  EXPECT_TRUE(sawWaiting);
  EXPECT_TRUE(zub.Running()) << "acted although keys were pressed";
  // Quiet: the count runs and the action comes.
  EXPECT_TRUE(zub.WaitForExit(15000)) << "no action after the quiet seconds";
}

TEST_F(AppsE2E, ASilenceWatchWithoutASoundMeterSaysWhyAndDoesNotStart) {
  Put(L"Time", app::trgNoSound);
  Put(L"Time5", L"00:00:03.000");
  ZubProcess zub;
  HWND window = zub.WaitForWindow(L"ZUB");
  ASSERT_NE(window, nullptr);
  Click(FindChild(window, L"Begin", L"Button"));
  HWND box = zub.WaitForWindow(L"Error", 5000);
  if (!box) GTEST_SKIP() << "this Wine gives a sound meter: the silence watch runs";
  ::PostMessageW(box, WM_COMMAND, IDOK, 0);
  HWND begin = FindChild(window, L"Begin", L"Button");
  EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(begin) != FALSE; }));
  EXPECT_FALSE(zub.WaitForExit(2000));
  ::PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(zub.WaitForExit(10000));
}

}  // namespace
}  // namespace quellon::test
