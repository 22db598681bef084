// A desktop of windows and processes that the test sets up: top-level
// windows in the system's order with their captions, classes, states and
// processes, and the processes with their program files. What the program
// does to them (WM_CLOSE posted, processes ended) is recorded; an ended
// process takes its windows with it and leaves the list. A window marked
// closesOnRequest goes on WM_CLOSE, as a program's main window does, and its
// process ends with its last such window.
#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "os/window_system.h"
#include "util/text.h"

namespace quellon::test {

class FakeWindowSystem final : public os::WindowSystem {
 public:
  struct Window {
    os::WindowHandle handle = 0;
    std::wstring title;
    std::wstring className;
    bool visible = true;
    bool minimized = false;
    os::WindowHandle owner = 0;
    uint32_t exStyle = 0;
    os::ProcessId process = 100;
    bool closesOnRequest = false;
  };
  static constexpr uint32_t kToolWindow = 0x80;  // WS_EX_TOOLWINDOW
  static constexpr os::WindowHandle kDesktop = 0x10010;

  // Adds a top-level window (last in the system's order); its handle.
  os::WindowHandle Add(Window w) {
    if (!w.handle) w.handle = nextHandle_ += 0x10;
    windows_.push_back(w);
    return w.handle;
  }
  os::WindowHandle Add(const std::wstring& title, const std::wstring& className, os::ProcessId process = 100) {
    Window w;
    w.title = title;
    w.className = className;
    w.process = process;
    return Add(w);
  }
  Window& Get(os::WindowHandle h) {
    return *std::find_if(windows_.begin(), windows_.end(), [&](const Window& w) { return w.handle == h; });
  }
  // The window is destroyed.
  void Destroy(os::WindowHandle h) {
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [&](const Window& w) { return w.handle == h; }),
                   windows_.end());
  }
  void AddProcess(os::ProcessId id, const std::wstring& path) { processes_.push_back({id, path}); }

  // What the program did.
  std::vector<os::WindowHandle> closePosted;
  std::vector<os::ProcessId> terminated;      // ended
  std::vector<os::ProcessId> terminateAsked;  // every TerminateProcess call, ended or not
  // Failure injection.
  bool processListFails = false;
  std::vector<os::ProcessId> unopenable;  // listed with an empty path, cannot be ended
  os::ProcessId self = 4242;
  int enumerations = 0;      // calls of TopLevelWindows
  int processListCalls = 0;  // calls of Processes

  std::vector<os::WindowHandle> TopLevelWindows() override {
    ++enumerations;
    std::vector<os::WindowHandle> out;
    for (const auto& w : windows_) out.push_back(w.handle);
    return out;
  }
  bool IsWindow(os::WindowHandle h) override { return Find(h) != nullptr; }
  std::wstring WindowTitle(os::WindowHandle h) override { return Find(h) ? Find(h)->title : L""; }
  std::wstring WindowClass(os::WindowHandle h) override {
    return Find(h) ? Find(h)->className.substr(0, 63) : L"";
  }
  bool IsVisible(os::WindowHandle h) override { return Find(h) && Find(h)->visible; }
  bool IsMinimized(os::WindowHandle h) override { return Find(h) && Find(h)->minimized; }
  os::WindowHandle Owner(os::WindowHandle h) override { return Find(h) ? Find(h)->owner : 0; }
  uint32_t ExStyle(os::WindowHandle h) override { return Find(h) ? Find(h)->exStyle : 0; }
  os::WindowHandle DesktopWindow() override { return kDesktop; }
  os::WindowHandle FindTopLevel(const std::wstring& className, const std::wstring& caption) override {
    for (const auto& w : windows_) {
      if (UpperCase(w.className) != UpperCase(className)) continue;
      if (!caption.empty() && UpperCase(w.title) != UpperCase(caption)) continue;
      return w.handle;
    }
    return 0;
  }
  os::ProcessId WindowProcess(os::WindowHandle h) override { return Find(h) ? Find(h)->process : 0; }
  os::ProcessId CurrentProcess() override { return self; }
  Result<std::vector<os::ProcessEntry>> Processes() override {
    ++processListCalls;
    if (processListFails) return Error{ErrorKind::Failed, 0, L"EnumProcesses failed: Invalid function."};
    std::vector<os::ProcessEntry> out;
    for (const auto& p : processes_) {
      if (Unopenable(p.id)) out.push_back({p.id, L""});
      else out.push_back(p);
    }
    return out;
  }
  Status PostClose(os::WindowHandle h) override {
    if (!Find(h)) return Error{ErrorKind::Failed, 1400, L"PostMessageW failed: Invalid window handle."};
    closePosted.push_back(h);
    if (Find(h)->closesOnRequest) {
      const os::ProcessId process = Find(h)->process;
      Destroy(h);
      const bool more = std::any_of(windows_.begin(), windows_.end(), [&](const Window& w) {
        return w.process == process && w.closesOnRequest;
      });
      if (!more) EndProcess(process);
    }
    return {};
  }
  Status TerminateProcess(os::ProcessId id) override {
    terminateAsked.push_back(id);
    if (Unopenable(id)) return Error{ErrorKind::AccessDenied, 5, L"OpenProcess failed: Access is denied."};
    if (!Exists(id)) return Error{ErrorKind::Failed, 87, L"OpenProcess failed: The parameter is incorrect."};
    terminated.push_back(id);
    EndProcess(id);
    return {};
  }

 private:
  const Window* Find(os::WindowHandle h) const {
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](const Window& w) { return w.handle == h; });
    return it == windows_.end() ? nullptr : &*it;
  }
  bool Exists(os::ProcessId id) const {
    return id != 0 && (std::any_of(processes_.begin(), processes_.end(),
                                   [&](const os::ProcessEntry& p) { return p.id == id; }) ||
                       std::any_of(windows_.begin(), windows_.end(), [&](const Window& w) { return w.process == id; }));
  }
  void EndProcess(os::ProcessId id) {
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [&](const Window& w) { return w.process == id; }),
                   windows_.end());
    processes_.erase(std::remove_if(processes_.begin(), processes_.end(),
                                    [&](const os::ProcessEntry& p) { return p.id == id; }),
                     processes_.end());
  }
  bool Unopenable(os::ProcessId id) const {
    return std::find(unopenable.begin(), unopenable.end(), id) != unopenable.end();
  }

  std::vector<Window> windows_;
  std::vector<os::ProcessEntry> processes_;
  os::WindowHandle nextHandle_ = 0x20000;
};

}  // namespace quellon::test
