// Contract of the hook library port, run against the fake on the host and
// against fake and SH.dll under Wine. The harness gives the library, a
// window that would receive its messages, and whether the library's
// messages are silenced; its boxes and terminate requests go to a fake
// shell in both runs, so that a failing case never leaves a modal box up.
#pragma once
#include "apps/hook_library.h"
#include "contract/harness_contract.h"
#include "fakes/fake_app_shell.h"

namespace quellon::test {

class HookLibraryHarness {
 public:
  virtual ~HookLibraryHarness() = default;
  virtual apps::HookLibrary& Library() = 0;
  // A window of the harness for the library's messages.
  virtual os::WindowHandle Window() = 0;
  // The library delivers nothing now (PauseSH): the fake's mark; the real
  // block's window field read back as 0.
  virtual bool Silenced() = 0;

  FakeAppShell shell;
};

using HookLibraryContract = HarnessContract<HookLibraryHarness>;

}  // namespace quellon::test
