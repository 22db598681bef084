// What the Win32 benchmarks share: seconds on the performance counter,
// running the messages waiting for this thread, and a helper process's
// message loop.
#pragma once
#include <windows.h>

namespace quellon::bench {

inline double Now() {
  LARGE_INTEGER f, c;
  ::QueryPerformanceFrequency(&f);
  ::QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

inline void DrainQueue() {
  MSG m;
  while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&m);
    ::DispatchMessageW(&m);
  }
}

// Runs this thread's message loop until WM_QUIT or for at most ms.
inline void RunMessageLoop(UINT ms) {
  ::SetTimer(nullptr, 0, ms, nullptr);
  MSG m;
  while (::GetMessageW(&m, nullptr, 0, 0) > 0) {
    if (m.message == WM_TIMER) break;
    ::DispatchMessageW(&m);
  }
}

}  // namespace quellon::bench
