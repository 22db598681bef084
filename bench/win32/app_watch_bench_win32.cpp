// The application watch and the close action, for real under Wine:
//  - ZUB.exe watching a window of this process by its caption, through the
//    shell hook and through the CBT hook (internal windows watched): the
//    time from DestroyWindow of the target until the final countdown's
//    caption shows in the program's window (EventFired sets it), polled
//    every millisecond; the first run of each is a warm-up, then the median
//    of the rest. The figure includes the poll, so it is an upper bound.
//  - CloseProgram over 200 top-level windows of another process, by a
//    caption no window has and by a program file without windows (the
//    process list read once), beside a bare EnumWindows that reads each
//    window's caption, class and visibility.
// It writes the options ZUB.exe reads into HKEY_CURRENT_USER's program key
// and deletes the key at the end, as the end-to-end tests do: run it in the
// test prefix. A figure, never a test.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "actions/close_program.h"
#include "bench_clock.h"
#include "os/win32/registry_win32.h"
#include "settings/command.h"
#include "support/win32/hook_test_support.h"
#include "support/win32/zub_process.h"

namespace {

using namespace quellon;
using bench::Now;

constexpr wchar_t kUserKey[] = L"SOFTWARE\\Tarnwick\\YARB";
constexpr wchar_t kTargetClass[] = L"QuellonBenchWatched";
constexpr uint32_t kFinalSeconds = 30;
constexpr wchar_t kFinalCaption[] = L"0:00:30";  // kFinalSeconds as the countdown shows it
constexpr int kRuns = 11;

// A returning user whose watch acts harmlessly (the monitor goes off) 30
// seconds after the application closed.
bool PrepareUserKey(win32::Win32Registry& reg, bool internalWindows) {
  (void)reg.DeleteKeyTree(os::RootKey::CurrentUser, kUserKey);
  auto key = reg.OpenKey(os::RootKey::CurrentUser, kUserKey, os::RegAccess::Full, true);
  if (!key) return false;
  os::RegKey& k = *key.value();
  return k.WriteDword(L"Position - Left", 40) && k.WriteDword(L"Position - Top", 30) && k.WriteDword(L"MenuTip", 3) &&
         k.WriteDword(L"MainAction", static_cast<uint32_t>(TZUBCommand::scmdTurnOffMonitor)) &&
         k.WriteDword(L"Time4", kFinalSeconds) && k.WriteDword(L"WatchInternalWindows", internalWindows ? 1 : 0);
}

bool ShowsFinalCaption(HWND child) {
  wchar_t text[16] = {};
  return ::GetWindowTextW(child, text, 16) > 0 && std::wcscmp(text, kFinalCaption) == 0;
}

void BenchCloseToEventFired(win32::Win32Registry& reg) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = kTargetClass;
  ::RegisterClassW(&wc);
  for (bool internal : {false, true}) {
    const char* what = internal ? "CBT hook" : "shell hook";
    std::vector<double> ms;
    size_t label = SIZE_MAX;  // where the countdown's label is among the window's children
    for (int run = 0; run < kRuns; ++run) {
      if (!PrepareUserKey(reg, internal)) {
        std::printf("the user key could not be written\n");
        return;
      }
      const std::wstring caption = L"Quellon watched window " + std::to_wstring(run);
      HWND target = ::CreateWindowExW(0, kTargetClass, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60,
                                      200, 100, nullptr, nullptr, wc.hInstance, nullptr);
      test::ZubProcess zub(L"4\"" + caption + L"\"");
      HWND window = nullptr;
      test::PumpUntil([&] { return (window = zub.WaitForWindow(L"ZUB", 0)) != nullptr; }, 15000);
      const bool waiting = window && test::PumpUntil(
                                         [&] {
                                           return test::FindChild(window, L"Waiting for closing a program named:") !=
                                                  nullptr;
                                         },
                                         15000);
      if (!waiting) {
        std::printf("%s: ZUB.exe did not start watching\n", what);
        ::DestroyWindow(target);
        return;
      }
      const std::vector<HWND> children = test::ChildWindows(window);
      auto fired = [&] {
        if (label < children.size()) return ShowsFinalCaption(children[label]);
        for (size_t i = 0; i < children.size(); ++i) {
          if (ShowsFinalCaption(children[i])) {
            label = i;
            return true;
          }
        }
        return false;
      };
      if (fired()) {
        std::printf("%s: the final countdown's caption shows before the close\n", what);
        ::DestroyWindow(target);
        return;
      }
      test::PumpFor(300);
      const double start = Now();
      ::DestroyWindow(target);
      bool seen = false;
      while (!(seen = fired()) && Now() - start < 5) {
        bench::DrainQueue();
        ::Sleep(1);
      }
      const double spent = (Now() - start) * 1e3;
      if (!seen) std::printf("%s: no final countdown within 5 s\n", what);
      if (seen && run > 0) ms.push_back(spent);
      ::PostMessageW(window, WM_CLOSE, 0, 0);
      test::PumpUntil([&] { return zub.WaitForExit(0); }, 10000);
    }
    if (ms.empty()) continue;
    std::sort(ms.begin(), ms.end());
    std::printf("target window destroyed -> ZUB.exe's final countdown shown, %s: median %.1f ms, min %.1f, max %.1f "
                "(%zu runs)\n",
                what, ms[ms.size() / 2], ms.front(), ms.back(), ms.size());
  }
  (void)reg.DeleteKeyTree(os::RootKey::CurrentUser, kUserKey);
}

// --- CloseProgram over 200 windows of another process ---------------------

constexpr wchar_t kWindowsFlag[] = L"--bench-close-windows";
constexpr wchar_t kWindowsClass[] = L"QuellonBenchDesktop";
constexpr int kWindows = 200;

int RunWindows() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = kWindowsClass;
  ::RegisterClassW(&wc);
  for (int i = 0; i < kWindows; ++i) {
    const std::wstring caption = L"Document " + std::to_wstring(i) + L" - Some Application Name";
    ::CreateWindowExW(0, kWindowsClass, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, i % 40, i % 30, 120, 60,
                      nullptr, nullptr, wc.hInstance, nullptr);
  }
  bench::RunMessageLoop(120000);
  return 0;
}

struct Count {
  int windows = 0;
};

BOOL CALLBACK ReadWindow(HWND wnd, LPARAM data) {
  wchar_t text[256], cls[64];
  ::GetWindowTextW(wnd, text, 256);
  ::GetClassNameW(wnd, cls, 64);
  if (::IsWindowVisible(wnd)) ++reinterpret_cast<Count*>(data)->windows;
  return TRUE;
}

BOOL CALLBACK CountHelperWindow(HWND wnd, LPARAM data) {
  wchar_t cls[64] = {};
  ::GetClassNameW(wnd, cls, 64);
  if (std::wcscmp(cls, kWindowsClass) == 0) ++reinterpret_cast<Count*>(data)->windows;
  return TRUE;
}

void BenchCloseProgram() {
  test::TestProcess helper(kWindowsFlag);
  Count helperWindows;
  test::PumpUntil(
      [&] {
        helperWindows = {};
        ::EnumWindows(CountHelperWindow, reinterpret_cast<LPARAM>(&helperWindows));
        return helperWindows.windows == kWindows;
      },
      30000);
  if (helperWindows.windows != kWindows) {
    std::printf("the helper's windows did not appear\n");
    return;
  }
  wchar_t system[MAX_PATH] = {};
  ::GetSystemDirectoryW(system, MAX_PATH);
  const std::wstring notRunning = std::wstring(system) + L"\\notepad.exe";
  const CloseProgramEnv env = SystemCloseProgramEnv({}, L"ZUB");
  constexpr int kCalls = 20;
  Count desktop;
  ::EnumWindows(ReadWindow, reinterpret_cast<LPARAM>(&desktop));
  auto time = [&](auto call) {
    call();  // warm-up
    const double start = Now();
    for (int i = 0; i < kCalls; ++i) call();
    return (Now() - start) * 1e3 / kCalls;
  };
  const double bare = time([] {
    Count c;
    ::EnumWindows(ReadWindow, reinterpret_cast<LPARAM>(&c));
  });
  const double byCaption = time([&] { CloseProgram(env, L"no such caption", false, false); });
  const double byFile = time([&] { CloseProgram(env, notRunning, false, false); });
  helperWindows = {};
  ::EnumWindows(CountHelperWindow, reinterpret_cast<LPARAM>(&helperWindows));
  std::printf("desktop of %d visible top-level windows (%d of another process): bare EnumWindows reading each "
              "window %.2f ms\n",
              desktop.windows, kWindows, bare);
  std::printf("CloseProgram by a caption no window has: %.2f ms (%.2fx the bare walk)\n", byCaption, byCaption / bare);
  std::printf("CloseProgram by a program file without windows: %.2f ms (%.2fx the bare walk)\n", byFile,
              byFile / bare);
  if (helperWindows.windows != kWindows) std::printf("(windows were closed: %d left)\n", helperWindows.windows);
}

}  // namespace

int main() {
  if (std::wstring(::GetCommandLineW()).find(kWindowsFlag) != std::wstring::npos) return RunWindows();
  win32::Win32Registry reg{test::ProductRegistryView()};
  BenchCloseToEventFired(reg);
  BenchCloseProgram();
  return 0;
}
