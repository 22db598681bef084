// Contract of the window system port, run against the fake on the host and
// against fake and the system's windows and processes under Wine. The real
// run makes real top-level windows in the test process and starts another
// process with a window of its own. What a real run cannot host is the
// fake's promise alone: a process the test may not open (listed with an
// empty path, not ended) and a system without a process list; the close
// action's host tests use both.
#pragma once
#include <string>

#include "contract/harness_contract.h"
#include "os/window_system.h"

namespace quellon::test {

class WindowSystemHarness {
 public:
  enum class Kind { Visible, Minimized, Tool, Owned, Hidden };
  // A top-level window of another process, which goes on WM_CLOSE and
  // whose process ends with it.
  struct Child {
    os::ProcessId id = 0;
    os::WindowHandle window = 0;
    std::wstring programPath;
  };

  virtual ~WindowSystemHarness() = default;
  virtual os::WindowSystem& System() = 0;
  // A window of the test's own process, destroyed with the harness at the
  // latest; owner for Kind::Owned.
  virtual os::WindowHandle MakeWindow(Kind kind, const std::wstring& className, const std::wstring& caption,
                                      os::WindowHandle owner = 0) = 0;
  virtual void DestroyWindow(os::WindowHandle window) = 0;
  // The program file of the test's own process.
  virtual std::wstring OwnProgramPath() = 0;
  // Starts another process with one window; id 0 when it failed.
  virtual Child StartChild(const std::wstring& className, const std::wstring& caption) = 0;
  // The child has ended (the real run waits a while for it).
  virtual bool ChildEnded(const Child& child) = 0;
  // The window is gone (the real run waits a while for it).
  virtual bool WindowGone(os::WindowHandle window) = 0;
  // A process id no process has.
  virtual os::ProcessId UnusedProcessId() = 0;
};

using WindowSystemContract = HarnessContract<WindowSystemHarness>;

}  // namespace quellon::test
