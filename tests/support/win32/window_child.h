// Another process with one top-level window, for the tests of what the
// program does to other programs: this test executable started again with a
// flag shows a visible window of the given class and caption, ends when the
// window is destroyed (it is on WM_CLOSE) and never runs a test. Whatever
// happens in a test, the child does not outlive its WindowChild object.
#pragma once
#include <windows.h>

#include <string>

#include "os/win32/handles.h"

namespace quellon::test {

class WindowChild {
 public:
  WindowChild() = default;
  ~WindowChild();
  WindowChild(const WindowChild&) = delete;
  WindowChild& operator=(const WindowChild&) = delete;

  // Starts the child and waits for its window; false (with a test failure
  // added) when it did not come.
  bool Start(const std::wstring& className, const std::wstring& caption);

  DWORD Id() const { return id_; }
  HWND Window() const { return window_; }
  // The child's program file: this executable.
  static std::wstring ProgramPath();

  // True when the process ended within the time-out.
  bool WaitForExit(DWORD timeoutMs = 20000);

 private:
  win32::UniqueHandle process_;
  DWORD id_ = 0;
  HWND window_ = nullptr;
};

// Polls until the window no longer exists; false after the time-out.
bool WaitUntilWindowGone(HWND window, DWORD timeoutMs = 20000);

}  // namespace quellon::test
