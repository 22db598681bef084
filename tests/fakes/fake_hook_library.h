// The hook library as the watch sees it: InitSH succeeds or fails as told
// (a failure shows its box through the shell given, as the real one does),
// and the test delivers the library's messages to the window itself.
#pragma once
#include <string>
#include <vector>

#include "apps/hook_library.h"
#include "install/error_box.h"
#include "os/app_shell.h"

namespace quellon::test {

class FakeHookLibrary final : public apps::HookLibrary {
 public:
  struct Init {
    int hookType;
    int eventCode;
    os::WindowHandle window;
  };
  // A failing InitSH shows this box (not fatal) when a shell is given.
  std::wstring failureBox = L"<E00> File \"SH.dll\" not found.";
  bool initFails = false;
  bool reattachFails = false;
  os::AppShell* shell = nullptr;

  std::vector<Init> inits;
  int dones = 0, pauses = 0, resumes = 0, reattaches = 0, terminateRequests = 0;
  bool paused = false;

  bool InitSH(int hookType, int eventCode, os::WindowHandle window) override {
    if (window == 0) return false;
    if (loaded_) DoneSH();
    if (initFails) {
      if (shell) ShowErrorBox(*shell, failureBox, false);
      return false;
    }
    inits.push_back({hookType, eventCode, window});
    loaded_ = true;
    return true;
  }
  void DoneSH() override {
    ++dones;
    loaded_ = false;
    paused = false;
  }
  void PauseSH() override {
    if (!loaded_) return;
    ++pauses;
    paused = true;
  }
  void ResumeSH() override {
    if (!loaded_) return;
    ++resumes;
    paused = false;
  }
  void ReattachSH(uintptr_t wParam) override {
    if (!loaded_ || wParam != sh::kShReattachCode) return;
    ++reattaches;
    if (reattachFails) {
      ++terminateRequests;
      if (shell) shell->Terminate();
    }
  }
  bool Loaded() const override { return loaded_; }

 private:
  bool loaded_ = false;
};

}  // namespace quellon::test
