#include "actions/close_program.h"

#include <set>

#include "apps/watch_target.h"
#include "util/text.h"

namespace quellon {
namespace {

// One call's closing: gently, or by ending each window's process once. The
// program's own process is never ended.
class Closer {
 public:
  Closer(const CloseProgramEnv& env, bool force) : env_(env), force_(force), self_(env.windows.CurrentProcess()) {}

  // Windows of the program itself: its own windows and any window of its
  // process.
  bool IsOwn(os::WindowHandle window) {
    if (window != 0 && (window == env_.own.mainWindow || window == env_.own.appWindow)) return true;
    return env_.windows.WindowProcess(window) == self_;
  }

  void Close(os::WindowHandle window) {
    if (!force_) {
      (void)env_.windows.PostClose(window);  // nothing waits for the window to go
      return;
    }
    const os::ProcessId process = env_.windows.WindowProcess(window);
    if (process == 0 || process == self_ || !ended_.insert(process).second) return;
    (void)env_.windows.TerminateProcess(process);  // a process that cannot be ended is passed over
  }

 private:
  const CloseProgramEnv& env_;
  const bool force_;
  const os::ProcessId self_;
  std::set<os::ProcessId> ended_;
};

bool IsExeName(const std::wstring& upperPath) { return EndsWith(upperPath, L".EXE"); }

}  // namespace

std::wstring GetWindowProgramPath(os::WindowSystem& windows, os::WindowHandle window,
                                  const std::vector<os::ProcessEntry>& processes) {
  const os::ProcessId id = windows.WindowProcess(window);
  std::wstring path;
  if (processes.empty() || id == 0) return path;
  for (const auto& entry : processes)
    if (entry.id == id) path = entry.path;
  return path;
}

void CloseProgram(const CloseProgramEnv& env, const std::wstring& closeApp, bool exactName, bool force) {
  const std::wstring text = UpperCase(closeApp);
  const size_t marker = apps::FindClassMarker(text);
  std::wstring targetCaption = text;
  std::wstring targetClass;
  if (marker != std::wstring::npos) {
    targetCaption = text.substr(0, marker);
    targetClass = text.substr(marker + std::wstring(kClassMarker).size());
  }

  Closer closer(env, force);
  const std::vector<os::WindowHandle> windows = env.windows.TopLevelWindows();

  if (IsExeName(targetCaption) && env.isProgramFile && env.isProgramFile(targetCaption)) {
    // By program file: every window of its processes, hidden and owned ones too.
    auto listed = env.windows.Processes();
    const std::vector<os::ProcessEntry> processes =
        listed ? std::move(listed).value() : std::vector<os::ProcessEntry>{};
    for (os::WindowHandle window : windows) {
      if (closer.IsOwn(window)) continue;
      const std::wstring path = UpperCase(GetWindowProgramPath(env.windows, window, processes));
      if (!path.empty() && path == targetCaption) closer.Close(window);
    }
    return;
  }

  const std::wstring ownTitle = UpperCase(env.ownTitle);
  for (os::WindowHandle window : windows) {
    if (!apps::IsTaskWindow(env.windows, window, true, env.own) || closer.IsOwn(window)) continue;
    const std::wstring caption = UpperCase(env.windows.WindowTitle(window));
    if (caption.empty() || caption == L" " || caption == ownTitle) continue;
    if (!targetClass.empty() && UpperCase(env.windows.WindowClass(window)) != targetClass) continue;
    const bool matches = targetCaption.empty() || caption == targetCaption ||
                         (!exactName && caption.find(targetCaption) != std::wstring::npos);
    if (matches) closer.Close(window);
  }
}

}  // namespace quellon
