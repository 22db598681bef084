// SH.dll's cost, under Wine: bench_hooklib_bench_win32.exe prints
//  - the time per call of GetMsgProc, called directly with its block set up,
//    for messages it passes over, for a burst of one kind and for kinds
//    changing on every call (both throttled), and for a call that reports
//    (the block is opened and a message posted), timed one by one;
//  - the time per call of HookProc for the hook calls it passes over (every
//    CBT or shell event of a process other than the one watched for);
//  - the time from asking a window of another process to close until the
//    library's WM_USER+1 about it arrives, with the shell and the CBT hook;
//  - with the idle hook installed, while another process takes 10,000 input
//    messages a second from its queue (keys, mouse moves and clicks mixed,
//    as a user types and clicks while moving the mouse): the reports the
//    receiving window gets a second and the CPU of both processes, beside
//    the same flood without the hook.
// Started as `bench_hooklib_bench_win32.exe --bench-flood=<seconds>` it is
// only the flooding process, which prints what it handled and its CPU
// (scripts/bench.sh runs it beside ZUB.exe's idle watch).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <cstring>
#include <string>
#include <vector>

#include "apps/hook_library.h"
#include "bench_clock.h"
#include "apps/win32/hook_library_win32.h"
#include "fakes/fake_app_shell.h"
#include "platform/path_rules.h"
#include "sh_api.h"
#include "sh_throttle.h"
#include "support/win32/hook_test_support.h"
#include "util/text.h"

namespace {

using namespace quellon;
using bench::Now;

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
      {"the kind changes on every call (throttled per kind)", {WM_KEYDOWN, WM_MOUSEMOVE, WM_LBUTTONDOWN}, 200000},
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
    bench::DrainQueue();
    std::printf("GetMsgProc, %s: %.1f ns per call (%d calls, %zu reported)\n", r.what, seconds * 1e9 / r.calls,
                r.calls, receiver.messages.size() - reported);
  }
  // A call that reports: each kind once its interval has passed.
  {
    std::vector<double> us;
    for (int round = 0; round < 10; ++round) {
      ::Sleep(sh::kReportIntervalMs + 10);
      for (UINT m : {WM_KEYDOWN, WM_MOUSEMOVE, WM_LBUTTONDOWN}) {
        MSG msg{};
        msg.hwnd = receiver.Get();
        msg.message = m;
        const double start = Now();
        proc(HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(&msg));
        us.push_back((Now() - start) * 1e6);
      }
    }
    bench::DrainQueue();
    std::sort(us.begin(), us.end());
    std::printf("GetMsgProc, a call that reports: median %.1f us per call (%zu calls)\n", us[us.size() / 2],
                us.size());
  }
  // HookProc with the CBT hook's event code in the block, called with the
  // codes it passes over (activation, creation, focus): what every such
  // event costs each process while an application watch runs.
  {
    win32::UniqueMappedView view(::MapViewOfFile(mapping.get(), FILE_MAP_WRITE, 0, 0, 0));
    static_cast<sh::SharedBlock*>(view.get())->eventCode = sh::kEventCbtDestroyWindow;
  }
  auto hookProc = reinterpret_cast<HOOKPROC>(::GetProcAddress(library.get(), sh::kExportHookProc));
  const int codes[] = {HCBT_ACTIVATE, HCBT_CREATEWND, HCBT_SETFOCUS};
  const int calls = 20000;
  const double start = Now();
  for (int i = 0; i < calls; ++i) hookProc(codes[i % 3], 0, 0);
  std::printf("HookProc, CBT codes other than the one watched for: %.1f ns per call (%d calls)\n",
              (Now() - start) * 1e9 / calls, calls);
}

// --- The flood: 10,000 input messages a second --------------------------

constexpr wchar_t kFloodFlag[] = L"--bench-flood=";
constexpr int kFloodRate = 10000;
constexpr int kFloodSeconds = 10;

double ProcessCpuSeconds() {
  FILETIME created, exited, kernel, user;
  if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  auto seconds = [](const FILETIME& t) {
    return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

// Posts kFloodRate input messages a second to a window of its own and takes
// each from the queue (where the system calls the message hooks), for the
// seconds given; writes "<messages handled> <seconds> <CPU seconds>" to the
// file, or prints it.
int RunFlood(const std::wstring& args) {
  const size_t star = args.find(L'*');
  const int seconds = std::max(1, std::atoi(WideToUtf8(args.substr(0, star)).c_str()));
  WNDCLASSW wc{};
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = L"QuellonBenchFlood";
  ::RegisterClassW(&wc);
  HWND wnd = ::CreateWindowExW(0, wc.lpszClassName, L"flood", WS_OVERLAPPEDWINDOW, 0, 0, 100, 50, nullptr, nullptr,
                               wc.hInstance, nullptr);
  const UINT mix[] = {WM_MOUSEMOVE, WM_MOUSEMOVE, WM_KEYDOWN,   WM_MOUSEMOVE, WM_CHAR,
                      WM_KEYUP,     WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP};
  const double cpu0 = ProcessCpuSeconds();
  const double start = Now();
  long long posted = 0, handled = 0;
  for (double elapsed = 0; elapsed < seconds; elapsed = Now() - start) {
    const long long due = static_cast<long long>(elapsed * kFloodRate);
    for (; posted < due; ++posted) ::PostMessageW(wnd, mix[posted % 10], 0, 0);
    MSG m;
    while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      ++handled;
      ::DispatchMessageW(&m);
    }
    ::Sleep(1);
  }
  const double spent = Now() - start;
  const double cpu = ProcessCpuSeconds() - cpu0;
  ::DestroyWindow(wnd);
  char line[128];
  std::snprintf(line, sizeof line, "%lld %.3f %.3f", handled, spent, cpu);
  if (star == std::wstring::npos) {
    std::printf("flood: %lld messages handled in %.1f s (%.0f a second), CPU %.2f %% of a core\n", handled, spent,
                handled / spent, 100 * cpu / spent);
  } else {
    std::ofstream(WideToUtf8(args.substr(star + 1))) << line;
  }
  return 0;
}

void BenchIdleFlood() {
  struct FloodResult {
    double rate = 0, cpuPercent = 0, reportsPerSecond = 0, receiverCpuPercent = 0;
  };
  FloodResult results[2];
  for (int hooked = 0; hooked < 2; ++hooked) {
    test::HookFolders folders;
    test::ReceiverWindow receiver;
    test::FakeAppShell shell;
    apps::SystemHookLibrary lib(folders.program.Path(), folders.temp.Path(), shell);
    if (hooked && !lib.InitSH(apps::kWhGetMessage, sh::kEventAllMessages, receiver.Handle())) {
      std::printf("InitSH failed\n");
      return;
    }
    const std::wstring file = folders.program.File(L"flood.txt");
    const double cpu0 = ProcessCpuSeconds();
    const double start = Now();
    test::TestProcess flood(kFloodFlag + std::to_wstring(kFloodSeconds) + L"*" + file);
    test::PumpUntil([&] { return flood.WaitForExit(0); }, (kFloodSeconds + 30) * 1000);
    const double spent = Now() - start;
    const double cpu = ProcessCpuSeconds() - cpu0;
    long long handled = 0;
    double floodSeconds = 0, floodCpu = 0;
    std::ifstream in(WideToUtf8(file));
    if (!(in >> handled >> floodSeconds >> floodCpu) || floodSeconds <= 0) {
      std::printf("the flood gave no result\n");
      return;
    }
    FloodResult& r = results[hooked];
    r.rate = handled / floodSeconds;
    r.cpuPercent = 100 * floodCpu / floodSeconds;
    r.reportsPerSecond = receiver.messages.size() / floodSeconds;
    r.receiverCpuPercent = 100 * cpu / spent;
    lib.DoneSH();
    std::printf("flood of another process, %s: %.0f input messages a second taken, its CPU %.2f %% of a core; "
                "WM_USER+2 received: %.1f a second; receiving process CPU %.2f %% of a core\n",
                hooked ? "idle hook installed" : "no hook (baseline)", r.rate, r.cpuPercent, r.reportsPerSecond,
                r.receiverCpuPercent);
  }
  if (results[0].cpuPercent > 0)
    std::printf("flood's CPU with the hook against without: %.2fx\n", results[1].cpuPercent / results[0].cpuPercent);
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
  bench::RunMessageLoop(60000);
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
  const std::wstring line = ::GetCommandLineW();
  if (line.find(kHelperFlag) != std::wstring::npos) return RunHelper();
  if (const size_t at = line.find(kFloodFlag); at != std::wstring::npos)
    return RunFlood(line.substr(at + std::wcslen(kFloodFlag)));
  BenchGetMsgProc();
  BenchDestructionReport();
  BenchIdleFlood();
  return 0;
}
