// The close action on real programs: another process (this executable
// started again) with a window, closed gently by its caption, ended by force
// by its class, and closed by its program file, which is also the test
// process's own: the program never closes itself.
#include <windows.h>

#include <gtest/gtest.h>

#include "actions/close_program.h"
#include "os/win32/handles.h"
#include "support/win32/window_child.h"

namespace quellon::test {
namespace {

const wchar_t kChildClass[] = L"QuellonCloseTarget";

// A window of the test process itself, which must survive every case.
class OwnWindow {
 public:
  OwnWindow() {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kChildClass;  // the targets' class, so only the process tells them apart
    registered_ = RegisterClassExW(&wc) != 0;
    window_.reset(CreateWindowExW(0, kChildClass, L"Quellon close target (own)", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                  0, 200, 100, nullptr, nullptr, wc.hInstance, nullptr));
  }
  ~OwnWindow() {
    window_.reset();
    if (registered_) UnregisterClassW(kChildClass, GetModuleHandleW(nullptr));
  }
  // Handles what was posted to the window, then tells whether it is still there.
  bool Alive() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    return IsWindow(window_.get()) != FALSE;
  }

 private:
  bool registered_ = false;
  win32::UniqueWindow window_;
};

CloseProgramEnv Env() { return SystemCloseProgramEnv(apps::OwnWindows{}, L"Quellon"); }

TEST(CloseProgramWin32Test, GentleCloseByCaptionPostsWmClose) {
  OwnWindow own;
  WindowChild child;
  ASSERT_TRUE(child.Start(kChildClass, L"Quellon close target 1"));
  CloseProgram(Env(), L"quellon close target 1", true, false);
  EXPECT_TRUE(WaitUntilWindowGone(child.Window()));
  EXPECT_TRUE(child.WaitForExit());
  EXPECT_TRUE(own.Alive());
}

TEST(CloseProgramWin32Test, ForceByClassEndsTheProcessButNotTheOwn) {
  OwnWindow own;
  WindowChild first, second;
  ASSERT_TRUE(first.Start(kChildClass, L"Quellon close target A"));
  ASSERT_TRUE(second.Start(kChildClass, L"Quellon close target B"));
  CloseProgram(Env(), std::wstring(L"WC>>") + kChildClass, false, true);
  EXPECT_TRUE(first.WaitForExit());
  EXPECT_TRUE(second.WaitForExit());
  EXPECT_TRUE(own.Alive());  // this test still runs: its process was not ended either
}

// The test executable is the child's program file too: the child's window
// goes, the test process's own stays.
TEST(CloseProgramWin32Test, ByProgramFileClosesItsProcessesWindowsButNotTheOwn) {
  OwnWindow own;
  WindowChild child;
  ASSERT_TRUE(child.Start(kChildClass, L"Quellon close target 2"));
  CloseProgram(Env(), WindowChild::ProgramPath(), true, false);
  EXPECT_TRUE(WaitUntilWindowGone(child.Window()));
  EXPECT_TRUE(child.WaitForExit());
  EXPECT_TRUE(own.Alive());
}

}  // namespace
}  // namespace quellon::test
