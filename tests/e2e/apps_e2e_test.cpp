// The application, idle and silence watches as a user drives them, with
// windows of another process (this test, or a 32-bit program for the
// 32-bit product) and the program's real hook library.
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/triggers.h"
#include "os/win32/handles.h"
#include "settings/command.h"
#include "support/temp_folder.h"
#include "support/win32/hook_test_support.h"
#include "support/win32/user_key_fixture.h"
#include "support/win32/zub_process.h"
#include "util/text.h"

namespace quellon::test {
namespace {

// The monitor goes off: harmless under Wine.
constexpr uint32_t kMonitorOff = static_cast<uint32_t>(TZUBCommand::scmdTurnOffMonitor);
constexpr wchar_t kTargetClass[] = L"QuellonE2ETarget";
constexpr wchar_t kTargetCaption[] = L"Quellon target window";
constexpr wchar_t kInnerClass[] = L"QuellonE2EInner";
constexpr wchar_t kInnerCaption[] = L"Quellon inner window";
constexpr wchar_t kProgramNamed[] = L"Waiting for closing a program named:";
constexpr wchar_t kClassNamed[] = L"Waiting for closing a window of the class named:";

// A top-level window that the program can watch. The hook library reaches
// only processes of its own kind, so for the 64-bit program it is a window
// of this process, with an internal (child) window of a caption of its own,
// and for the 32-bit one the main window of the system's 32-bit Notepad
// (which ends when the window closes; it has no such internal window).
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
    class_ = kTargetClass;
    wc.lpszClassName = kInnerClass;
    ::RegisterClassW(&wc);
    inner_ = ::CreateWindowExW(0, kInnerClass, kInnerCaption, WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, hwnd_, nullptr,
                               wc.hInstance, nullptr);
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
  // The internal window; nullptr for Notepad.
  HWND Inner() const { return inner_; }
  const std::wstring& Caption() const { return caption_; }
  const std::wstring& Class() const { return class_; }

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
    if (hwnd_) {
      caption_ = WindowText(hwnd_);
      class_ = WindowClass(hwnd_);
    }
  }
  static HWND TopLevelWindowOf(DWORD pid) {
    for (HWND hwnd : TopLevelWindowsOf(pid))
      if (::IsWindowVisible(hwnd) && !::GetWindow(hwnd, GW_OWNER)) return hwnd;
    return nullptr;
  }

  HWND hwnd_ = nullptr;
  HWND inner_ = nullptr;
  std::wstring caption_;
  std::wstring class_;
  win32::UniqueHandle notepad_;
};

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
  Put(L"Logger", 1u);
  ::DeleteFileW(ZubLogFile().c_str());
  ZubProcess zub;
  HWND window = zub.WaitForWindow(L"ZUB");
  ASSERT_NE(window, nullptr);
  Click(FindChild(window, L"Begin", L"Button"));
  HWND box = zub.WaitForWindow(L"Error", 5000);
  if (!box) GTEST_SKIP() << "this Wine gives a sound meter: the silence watch runs";
  // The box gives the detail the log line gives.
  const std::wstring failed = L"Init sillent detection failed: ";
  std::wstring detail;
  for (HWND child : ChildWindows(box)) {
    const std::wstring text = WindowText(child);
    if (text.compare(0, failed.size(), failed) == 0) detail = text.substr(failed.size());
  }
  EXPECT_FALSE(detail.empty()) << "no \"" << WideToUtf8(failed) << "...\" in the box";
  ::PostMessageW(box, WM_COMMAND, IDOK, 0);
  HWND begin = FindChild(window, L"Begin", L"Button");
  EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(begin) != FALSE; }));
  EXPECT_FALSE(zub.WaitForExit(2000));
  ::PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(zub.WaitForExit(10000));
  const std::string log = ReadWholeFile(ZubLogFile());
  EXPECT_NE(log.find("Error - " + WideToUtf8(failed + detail)), std::string::npos) << log;
  ::DeleteFileW(ZubLogFile().c_str());
}

// Each kind of target, watched as the options say: a caption through the
// CBT hook, a class through the shell hook, an internal window's caption
// through the CBT hook (internal windows watched); a minimised window that
// closes does not count.
struct TargetCase {
  const char* name;
  enum { kCaption, kClass, kInner } what;
  bool internalWindows;
  bool minimised;
  const wchar_t* heading;
};
inline void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class AppTargetE2E : public AppsE2E, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(AppTargetE2E, TheWatchFiresForItsWindowOnly) {
  const TargetCase& c = GetParam();
  TargetWindow target;
  ASSERT_NE(target.Get(), nullptr);
  if (c.what == TargetCase::kInner && !target.Inner()) GTEST_SKIP() << "Notepad has no internal window of a caption";
  const std::wstring text = c.what == TargetCase::kClass   ? L"WC>>" + target.Class()
                            : c.what == TargetCase::kInner ? std::wstring(kInnerCaption)
                                                           : target.Caption();
  Put(L"Time", app::trgMonitoredApp);
  Put(L"cbxMonitoredApp", text);
  Put(L"Time4", 3);
  Put(L"WatchInternalWindows", c.internalWindows ? 1u : 0u);
  ZubProcess zub;
  HWND window = zub.WaitForWindow(L"ZUB");
  ASSERT_NE(window, nullptr);
  Click(FindChild(window, L"Begin", L"Button"));
  ASSERT_TRUE(PumpUntil([&] { return FindChild(window, c.heading) != nullptr; }, 10000));
  // The heading is set before the hook is installed; the watch page shows
  // once it is.
  HWND cancel = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (cancel = FindShownChild(window, L"Cancel", L"Button")) != nullptr; }, 10000));
  if (c.minimised) {
    ::ShowWindow(target.Get(), SW_MINIMIZE);
    ASSERT_TRUE(PumpUntil([&] { return ::IsIconic(target.Get()) != FALSE; }, 5000));
  }
  // Closed as a user closes a window: WM_CLOSE, handled in this program's
  // loop (for the internal window too, whose default handling destroys it).
  ::PostMessageW(c.what == TargetCase::kInner ? target.Inner() : target.Get(), WM_CLOSE, 0, 0);
  auto counting = [&] {
    return FindChild(window, L"0:00:03") != nullptr || FindChild(window, L"0:00:02") != nullptr || !zub.Running();
  };
  if (c.minimised) {
    EXPECT_FALSE(PumpUntil(counting, 3000)) << "a minimised window counted";
    EXPECT_NE(FindChild(window, c.heading), nullptr);
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(zub.WaitForExit(10000));
    return;
  }
  EXPECT_TRUE(PumpUntil(counting, 5000)) << "no final countdown after the close";
  EXPECT_TRUE(zub.WaitForExit(10000)) << "no action after the final countdown";
}

const TargetCase kTargetCases[] = {
    {"CaptionThroughTheCbtHook", TargetCase::kCaption, true, false, kProgramNamed},
    {"ClassThroughTheShellHook", TargetCase::kClass, false, false, kClassNamed},
    {"InternalWindowThroughTheCbtHook", TargetCase::kInner, true, false, kProgramNamed},
    {"AMinimisedWindowDoesNotCount", TargetCase::kCaption, false, true, kProgramNamed},
};
INSTANTIATE_TEST_SUITE_P(Targets, AppTargetE2E, ::testing::ValuesIn(kTargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A hook library that cannot be used: the user is told why in its box, the
// log says which watch failed, and the watch does not start. ZUB.exe runs
// from a folder of its own, without SH.dll or with one of version 0.23.
struct LibraryCase {
  const char* name;
  bool present;  // an SH.dll of version 0.23
  uint32_t trigger;
  const wchar_t* box;
  const char* logLine;
};
inline void PrintTo(const LibraryCase& c, std::ostream* os) { *os << c.name; }

class HookLibraryE2E : public AppsE2E, public ::testing::WithParamInterface<LibraryCase> {
 protected:
  void TearDown() override {
    ::DeleteFileW(ZubLogFile().c_str());
    AppsE2E::TearDown();
  }
};

TEST_P(HookLibraryE2E, TheUserIsToldWhyAndTheWatchDoesNotStart) {
  const LibraryCase& c = GetParam();
  TempFolder folder(L"quellon-zub");
  ASSERT_TRUE(::CopyFileW(ProductFile(L"ZUB.exe").c_str(), folder.File(L"ZUB.exe").c_str(), FALSE));
  if (c.present) {
    std::string library = TempFolder::Contents(ProductFile(L"SH.dll")).value_or("");
    ASSERT_TRUE(SetShVersionMinor(library, 23));
    folder.Put(L"SH.dll", library);
  }
  Put(L"Logger", 1u);
  ::DeleteFileW(ZubLogFile().c_str());
  Put(L"Time", c.trigger);
  Put(L"cbxMonitoredApp", L"Quellon window that is not there");
  Put(L"Time2", L"00:00:03.000");
  {
    ZubProcess zub(folder.File(L"ZUB.exe"), L"");
    HWND window = zub.WaitForWindow(L"ZUB");
    ASSERT_NE(window, nullptr);
    HWND begin = FindChild(window, L"Begin", L"Button");
    Click(begin);
    HWND box = zub.WaitForWindow(L"Error", 10000);
    ASSERT_NE(box, nullptr) << "no box";
    EXPECT_NE(FindChild(box, c.box), nullptr);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(begin) != FALSE; })) << "the watch started";
    EXPECT_FALSE(::IsWindowVisible(FindChild(window, L"Cancel", L"Button")));
    EXPECT_TRUE(zub.Running());
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(zub.WaitForExit(10000));
  }
  const std::string log = ReadWholeFile(ZubLogFile());
  EXPECT_NE(log.find(c.logLine), std::string::npos) << log;
}

const LibraryCase kLibraryCases[] = {
    {"NoLibraryForTheApplicationWatch", false, app::trgMonitoredApp, L"<E00> File \"SH.dll\" not found.",
     "Error - InitSH(AppClosed) failed."},
    {"AnotherVersionForTheApplicationWatch", true, app::trgMonitoredApp, L"<E02> File \"SH.dll\" is old or damaged.",
     "Error - InitSH(AppClosed) failed."},
    {"AnotherVersionForTheIdleWatch", true, app::trgComputerIdle, L"<E02> File \"SH.dll\" is old or damaged.",
     "Error - InitSH(Idle) failed."},
};
INSTANTIATE_TEST_SUITE_P(Libraries, HookLibraryE2E, ::testing::ValuesIn(kLibraryCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quellon::test
