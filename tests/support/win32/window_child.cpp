/*
 * Runs this test executable a second time as a helper process. A static initializer looks for the
 * child flag on the command line and, if it is there, registers the requested class, shows one
 * window, pumps messages and ends the process before any test runs. On the parent side, Start
 * builds that command line, starts the process and polls for the visible window, and the
 * destructor terminates a child that is still running.
 */
#include "support/win32/window_child.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <vector>

namespace quellon::test {
namespace {

constexpr wchar_t kChildFlag[] = L"--quellon-window-child=";
constexpr wchar_t kSeparator = L'|';
constexpr DWORD kPollMs = 20;

LRESULT CALLBACK ChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_CLOSE reaches DefWindowProcW, which destroys the window. WM_DESTROY then posts the quit
  // message, GetMessageW returns 0, and the process exits with code 0.
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

// The child's whole life, while the executable's static objects are made:
// its window and message loop, then the end of the process.
const bool kWindowChild = [] {
  const std::wstring line = GetCommandLineW();
  const size_t at = line.find(kChildFlag);
  if (at == std::wstring::npos) return false;
  // Everything after the flag, up to the end of the command line, is the request, so the flag has
  // to come last.
  const std::wstring request = line.substr(at + std::wcslen(kChildFlag));
  const size_t bar = request.find(kSeparator);
  const std::wstring className = request.substr(0, bar);
  // The first '|' splits the request, so a caption may contain '|' but a class name may not. For
  // example, "Edit|a|b" gives class "Edit" and caption "a|b", and a request with no '|' gives an
  // empty caption.
  const std::wstring caption = bar == std::wstring::npos ? L"" : request.substr(bar + 1);

  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ChildProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = className.c_str();
  // The distinct exit codes 2 and 3 tell the parent which step failed.
  if (!RegisterClassExW(&wc)) ExitProcess(2);
  HWND window = CreateWindowExW(0, className.c_str(), caption.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                                100, nullptr, nullptr, wc.hInstance, nullptr);
  if (!window) ExitProcess(3);
  MSG msg;
  // The > 0 test ends the loop both on WM_QUIT (0) and on an error (-1).
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The process ends here, so the static's value is never used in a child, and main never runs
  // there.
  ExitProcess(0);
}();

}  // namespace

std::wstring WindowChild::ProgramPath() {
  std::vector<wchar_t> path(MAX_PATH + 1);
  const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  return std::wstring(path.data(), n);
}

bool WindowChild::Start(const std::wstring& className, const std::wstring& caption) {
  const std::wstring exe = ProgramPath();
  // The program path is quoted so that a space in it does not split the command line.
  std::wstring line = L"\"" + exe + L"\" " + kChildFlag + className + kSeparator + caption;
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    ADD_FAILURE() << "CreateProcessW failed: " << GetLastError();
    return false;
  }
  process_.reset(pi.hProcess);
  // The thread handle is closed when Start returns; only the process handle is kept.
  win32::UniqueHandle thread(pi.hThread);
  id_ = pi.dwProcessId;
  // The loop waits up to 30 seconds in 20 ms steps. The wait on the process handle serves as the
  // pause, and it ends the search early if the child has already exited.
  for (DWORD waited = 0; waited < 30000; waited += kPollMs) {
    HWND found = FindWindowW(className.c_str(), caption.c_str());
    DWORD owner = 0;
    // Found while the child is still inside CreateWindowEx, the window is
    // not shown yet and no task-window search would take it: wait for that.
    if (found && GetWindowThreadProcessId(found, &owner) && owner == id_ && IsWindowVisible(found)) {
      window_ = found;
      return true;
    }
    if (WaitForSingleObject(process_.get(), kPollMs) == WAIT_OBJECT_0) break;
  }
  ADD_FAILURE() << "the child's window did not come";
  return false;
}

bool WindowChild::WaitForExit(DWORD timeoutMs) {
  return process_ && WaitForSingleObject(process_.get(), timeoutMs) == WAIT_OBJECT_0;
}

WindowChild::~WindowChild() {
  // Only a child that is still running is terminated, followed by a wait of up to 10 seconds for
  // it to be gone.
  if (process_ && WaitForSingleObject(process_.get(), 0) != WAIT_OBJECT_0) {
    TerminateProcess(process_.get(), 1);
    WaitForSingleObject(process_.get(), 10000);
  }
}

bool WaitUntilWindowGone(HWND window, DWORD timeoutMs) {
  for (DWORD waited = 0; waited < timeoutMs; waited += kPollMs) {
    if (!IsWindow(window)) return true;
    Sleep(kPollMs);
  }
  // The window is checked once more after the last pause, so a window that vanished during it
  // still counts as gone.
  return !IsWindow(window);
}

}  // namespace quellon::test
