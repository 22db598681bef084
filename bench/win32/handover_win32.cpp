// The hand-over between copies under Wine:
//   bench_handover_win32.exe <ZUB.exe> [runs, default 9]
// starts an owner counting down an hour (instance 97, so no other copy
// interferes), then, run after run, a second copy with another period; it
// prints the milliseconds from that copy's CreateProcess to the owner's
// countdown label showing the new period, and their median. The owner is
// closed at the end. A figure, never a test.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "support/win32/zub_process.h"

namespace {

using quellon::test::FindChild;
using quellon::test::ZubProcess;

constexpr wchar_t kInstance[] = L"instance97";

double Ms(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER f;
  ::QueryPerformanceFrequency(&f);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(f.QuadPart);
}

// The owner shows the period of that many minutes, or a second less.
bool Shows(HWND owner, int minutes) {
  const std::wstring m = std::to_wstring(minutes);
  const std::wstring before = std::to_wstring(minutes - 1);
  return FindChild(owner, L"0:" + std::wstring(minutes < 10 ? L"0" : L"") + m + L":00") ||
         FindChild(owner, L"0:" + std::wstring(minutes - 1 < 10 ? L"0" : L"") + before + L":59");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_handover_win32 <ZUB.exe> [runs]\n");
    return 2;
  }
  // A full path with the system's separators: the copies start in its folder.
  wchar_t full[MAX_PATH] = {};
  if (!::GetFullPathNameW(argv[1], MAX_PATH, full, nullptr)) return 2;
  const std::wstring exe = full;
  const int runs = argc > 2 ? std::max(1, _wtoi(argv[2])) : 9;
  ZubProcess owner(exe, std::wstring(kInstance) + L" 1 /h1 /m0 /s0");
  if (!owner.Started()) {
    std::fprintf(stderr, "%ls\n", owner.Error().c_str());
    return 1;
  }
  HWND window = owner.WaitForWindow(L"ZUB");
  if (!window || !quellon::test::WaitUntil([&] { return FindChild(window, L"0:59:59") != nullptr; }, 10000)) {
    std::fprintf(stderr, "the owner did not start counting\n");
    return 1;
  }
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const int minutes = 10 + i % 40;  // never the period the owner shows now
    LARGE_INTEGER t0, t1;
    ::QueryPerformanceCounter(&t0);
    ZubProcess second(exe, std::wstring(kInstance) + L" 1 /h0 /m" + std::to_wstring(minutes) + L" /s0");
    bool shown = false;
    for (int j = 0; j < 20000 && !(shown = Shows(window, minutes)); ++j) ::Sleep(1);
    ::QueryPerformanceCounter(&t1);
    second.WaitForExit(10000);
    if (!shown) {
      std::fprintf(stderr, "run %d: the owner did not show the new period\n", i + 1);
      continue;
    }
    times.push_back(Ms(t0, t1));
    std::printf("%.1f\n", times.back());
  }
  ::PostMessageW(window, WM_CLOSE, 0, 0);
  owner.WaitForExit(10000);
  if (times.empty()) return 1;
  std::sort(times.begin(), times.end());
  std::printf("median %.1f ms over %zu runs (min %.1f, max %.1f)\n", times[times.size() / 2], times.size(),
              times.front(), times.back());
  return 0;
}
