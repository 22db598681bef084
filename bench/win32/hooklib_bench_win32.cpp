// SH.dll's cost, under Wine: bench_hooklib_bench_win32.exe prints
//  - the time per call of GetMsgProc, called directly with its block set up,
//    for messages it passes over, for a burst of one kind (throttled), and
//    for the worst case (every call reports: the block is opened and a
//    message posted);
//  - the time from asking a window of another process to close until the
//    library's WM_USER+1 about it arrives, with the shell and the CBT hook.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/hook_library.h"
#include "apps/win32/hook_library_win32.h"
#include "fakes/fake_app_shell.h"
#include "platform/path_rules.h"
#include "sh_api.h"
#include "support/win32/hook_test_support.h"

namespace {

using namespace quellon;

double Now() {
  LARGE_INTEGER f, c;
  ::QueryPerformanceFrequency(&f);
  ::QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

void DrainQueue() {
  MSG m;
  while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&m);
}

void BenchGetMsgProc() {
  test::HookFolders folders;
  test::ReceiverWindow receiver;
  const std::wstring path = folders.ProgramLibrary();
  win32::UniqueHandle mapping(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sh::kBlockSize,
                                                   ComparablePath(path).c_str()));
  win32::UniqueModule library(::LoadLibraryW(path.c_str()));
  if (!mapping || !library) {
    std::printf("SH.dll could not be set up\n");
    return;
  }
  {
    win32::UniqueMappedView view(::MapViewOfFile(mapping.get(), FILE_MAP_WRITE, 0, 0, 0));
    auto* block = static_cast<sh::SharedBlock*>(view.get());
    block->window = static_cast<int32_t>(receiver.Handle());
    block->eventCode = sh::kEventAllMessages;
  }
  auto proc = reinterpret_cast<HOOKPROC>(::GetProcAddress(library.get(), sh::kExportGetMsgProc));
  // Every hook procedure ends in CallNextHookEx, which costs what the
  // system makes it cost (under Wine a server request); measured alone
  // first, so the library's own share is the difference.
  {
    MSG msg{};
    msg.message = WM_PAINT;
    const int calls = 200000;
    const double start = Now();
    for (int i = 0; i < calls; ++i) ::CallNextHookEx(nullptr, HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(&msg));
    std::printf("CallNextHookEx alone: %.1f ns per call (%d calls)\n", (Now() - start) * 1e9 / calls, calls);
  }
  struct Run {
    const char* what;
    std::vector<UINT> cycle;
    int calls;
  } runs[] = {
      {"other messages (WM_PAINT, WM_TIMER, WM_USER+2)", {WM_PAINT, WM_TIMER, WM_USER + 2}, 200000},
      {"a burst of mouse moves (throttled)", {WM_MOUSEMOVE}, 200000},
      {"worst case: the kind changes on every call", {WM_KEYDOWN, WM_MOUSEMOVE}, 5000},
  };
  for (const auto& r : runs) {
    MSG msg{};
    msg.hwnd = receiver.Get();
    size_t reported = receiver.messages.size();
    const double start = Now();
    for (int i = 0; i < r.calls; ++i) {
      msg.message = r.cycle[static_cast<size_t>(i) % r.cycle.size()];
      proc(HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(&msg));
    }
    const double seconds = Now() - start;
    DrainQueue();
    std::printf("GetMsgProc, %s: %.1f ns per call (%d calls, %zu reported)\n", r.what, seconds * 1e9 / r.calls,
                r.calls, receiver.messages.size() - reported);
  }
}

// The helper: top-level windows "t0".."t<n-1>" of one class; ends when they
// are all gone, or after a minute.
constexpr wchar_t kHelperFlag[] = L"--bench-windows";
constexpr wchar_t kHelperClass[] = L"QuellonBenchTarget";
constexpr int kWindows = 20;
int g_open = 0;

LRESULT CALLBACK HelperProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROY && --g_open == 0) ::PostQuitMessage(0);
  return ::DefWindowProcW(wnd, msg, wp, lp);
}

int RunHelper() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = HelperProc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = kHelperClass;
  ::RegisterClassW(&wc);
  for (int i = 0; i < 2 * kWindows; ++i) {
    const std::wstring caption = L"t" + std::to_wstring(i);
    if (::CreateWindowExW(0, kHelperClass, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 50, nullptr,
                          nullptr, wc.hInstance, nullptr))
      ++g_open;
  }
  ::SetTimer(nullptr, 0, 60000, nullptr);
  MSG m;
  while (::GetMessageW(&m, nullptr, 0, 0) > 0) {
    if (m.message == WM_TIMER) break;
    ::DispatchMessageW(&m);
  }
  return 0;
}

void BenchDestructionReport() {
  test::HookFolders folders;
  test::ReceiverWindow receiver;
  test::FakeAppShell shell;
  apps::SystemHookLibrary lib(folders.program.Path(), folders.temp.Path(), shell);
  test::TestProcess helper(kHelperFlag);
  HWND last = nullptr;
  test::PumpUntil([&] { return (last = ::FindWindowW(kHelperClass, L"t39")) != nullptr; }, 10000);
  if (!last) {
    std::printf("the helper's windows did not appear\n");
    return;
  }
  struct Hook {
    const char* what;
    int type, code;
  } hooks[] = {{"shell hook", apps::kWhShell, sh::kEventShellWindowDestroyed},
               {"CBT hook", apps::kWhCbt, sh::kEventCbtDestroyWindow}};
  int next = 0;
  for (const auto& h : hooks) {
    if (!lib.InitSH(h.type, h.code, receiver.Handle())) {
      std::printf("InitSH failed\n");
      return;
    }
    std::vector<double> ms;
    for (int i = 0; i < kWindows; ++i, ++next) {
      HWND w = ::FindWindowW(kHelperClass, (L"t" + std::to_wstring(next)).c_str());
      if (!w) continue;
      const double start = Now();
      ::PostMessageW(w, WM_CLOSE, 0, 0);
      if (test::PumpUntil([&] { return receiver.Destroyed(w); }, 5000)) ms.push_back((Now() - start) * 1e3);
    }
    lib.DoneSH();
    if (ms.empty()) {
      std::printf("%s: no report arrived\n", h.what);
      continue;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("window of another process closed -> WM_USER+1, %s: median %.2f ms, min %.2f, max %.2f (%zu windows)\n",
                h.what, ms[ms.size() / 2], ms.front(), ms.back(), ms.size());
  }
  helper.WaitForExit(10000);
}

}  // namespace

int main() {
  if (std::wstring(::GetCommandLineW()).find(kHelperFlag) != std::wstring::npos) return RunHelper();
  BenchGetMsgProc();
  BenchDestructionReport();
  return 0;
}
