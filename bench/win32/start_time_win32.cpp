// Start-up time under Wine: bench_start_time_win32.exe <program> <caption>
// [parameters] starts the program, polls (1 ms) for a visible top-level
// window of that process with that caption, prints the milliseconds from
// CreateProcess to then, and ends the program. A figure, never a test.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
  DWORD process;
  const wchar_t* caption;
  HWND found;
};

BOOL CALLBACK Visit(HWND wnd, LPARAM data) {
  auto* s = reinterpret_cast<Search*>(data);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(wnd, &pid);
  wchar_t text[64] = {};
  ::GetWindowTextW(wnd, text, 64);
  if (pid == s->process && ::IsWindowVisible(wnd) && std::wstring(text) == s->caption) {
    s->found = wnd;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_start_time_win32 <program> <caption> [parameters]\n");
    return 2;
  }
  std::wstring line = L"\"" + std::wstring(argv[1]) + L"\"";
  if (argc > 3) line += L" " + std::wstring(argv[3]);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  LARGE_INTEGER f, t0, t1;
  ::QueryPerformanceFrequency(&f);
  ::QueryPerformanceCounter(&t0);
  if (!::CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 1;
  Search s{pi.dwProcessId, argv[2], nullptr};
  for (int i = 0; i < 20000 && !s.found; ++i) {
    ::EnumWindows(Visit, reinterpret_cast<LPARAM>(&s));
    if (!s.found) ::Sleep(1);
  }
  ::QueryPerformanceCounter(&t1);
  const double ms = 1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(f.QuadPart);
  if (s.found) ::PostMessageW(s.found, WM_CLOSE, 0, 0);
  if (::WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) ::TerminateProcess(pi.hProcess, 1);
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  if (!s.found) return 1;
  std::printf("%.1f\n", ms);
  return 0;
}
