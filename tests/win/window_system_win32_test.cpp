// The window system contract on the system's windows and processes: real
// top-level windows of the test process, and another process (this
// executable started again) with a window of its own.
#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "contract/window_system_contract.h"
#include "os/win32/handles.h"
#include "support/win32/window_child.h"

namespace quellon::test {
namespace {

class Win32WindowSystemHarness final : public WindowSystemHarness {
 public:
  // UnregisterClassW fails while any window of the class still exists, so the windows must be
  // cleared first.
  ~Win32WindowSystemHarness() override {
    windows_.clear();  // the windows go before their classes
    for (const auto& name : classes_) UnregisterClassW(name.c_str(), GetModuleHandleW(nullptr));
  }

  os::WindowSystem& System() override { return os::SystemWindowSystem(); }

  os::WindowHandle MakeWindow(Kind kind, const std::wstring& className, const std::wstring& caption,
                              os::WindowHandle owner) override {
    // Repeated class names reuse the first registration; if registration fails, the caller gets
    // window handle 0.
    if (!Register(className)) return 0;
    const DWORD exStyle = kind == Kind::Tool ? WS_EX_TOOLWINDOW : 0;
    // Hidden omits WS_VISIBLE, so the window is created but never shown; Tool only adds the
    // tool-window extended style.
    const DWORD style = WS_OVERLAPPEDWINDOW | (kind == Kind::Hidden ? 0 : WS_VISIBLE);
    HWND w = CreateWindowExW(exStyle, className.c_str(), caption.c_str(), style, 10, 10, 200, 100,
                             reinterpret_cast<HWND>(owner), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!w) return 0;
    // A Minimized window is created visible and then minimized without taking activation from the
    // test's current foreground window.
    if (kind == Kind::Minimized) ShowWindow(w, SW_SHOWMINNOACTIVE);
    windows_.emplace_back(w);
    return reinterpret_cast<os::WindowHandle>(w);
  }

  // Only the matching entry is released and its empty slot stays in windows_; an unknown handle
  // changes nothing.
  void DestroyWindow(os::WindowHandle window) override {
    for (auto& w : windows_)
      if (reinterpret_cast<os::WindowHandle>(w.get()) == window) w.reset();
  }

  std::wstring OwnProgramPath() override { return WindowChild::ProgramPath(); }

  // A child that fails to start yields a default Child; otherwise children_ keeps the WindowChild
  // alive under its process id for ChildEnded.
  Child StartChild(const std::wstring& className, const std::wstring& caption) override {
    auto child = std::make_unique<WindowChild>();
    if (!child->Start(className, caption)) return {};
    Child out{child->Id(), reinterpret_cast<os::WindowHandle>(child->Window()), WindowChild::ProgramPath()};
    children_[out.id] = std::move(child);
    return out;
  }

  bool ChildEnded(const Child& child) override {
    auto it = children_.find(child.id);
    // An id never returned by StartChild gives false without waiting.
    return it != children_.end() && it->second->WaitForExit();
  }

  bool WindowGone(os::WindowHandle window) override {
    return WaitUntilWindowGone(reinterpret_cast<HWND>(window));
  }

  // Process ids are multiples of four; this one is far above any given.
  os::ProcessId UnusedProcessId() override { return 0x7FFFFFFC; }

 private:
  // Each message goes to default handling, so these windows have only stock behaviour.
  static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, m, wp, lp); }

  bool Register(const std::wstring& className) {
    for (const auto& name : classes_)
      if (name == className) return true;
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = className.c_str();
    if (!RegisterClassExW(&wc)) {
      // ADD_FAILURE marks the running test failed but lets it continue, carrying the GetLastError
      // code.
      ADD_FAILURE() << "RegisterClassExW failed: " << GetLastError();
      return false;
    }
    classes_.push_back(className);
    return true;
  }

  std::vector<std::wstring> classes_;
  std::vector<win32::UniqueWindow> windows_;
  std::map<os::ProcessId, std::unique_ptr<WindowChild>> children_;
};

}  // namespace

// Runs every WindowSystemContract test against this harness under the name Win32.
INSTANTIATE_TEST_SUITE_P(Win32, WindowSystemContract,
                         testing::Values(Run<WindowSystemHarness, Win32WindowSystemHarness>("Win32")),
                         WindowSystemContract::Name);

}  // namespace quellon::test
