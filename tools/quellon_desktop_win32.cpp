// quellon_desktop.exe: holds Wine's desktop open for a whole test run.
// Wine closes a desktop about a second after the last process that uses it
// has ended, and starts it again (its explorer.exe) for the next process
// that opens a window. Started from inside a test, that explorer.exe
// inherits CTest's output pipe, and CTest waits for the pipe to close: each
// test process then costs over a second more. This process, started before
// CTest and detached from its pipes, uses the desktop through a
// message-only window (no window any test can enumerate or activate) until
// the run's wineserver ends it.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  HWND hold = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (!hold) return 1;
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) ::DispatchMessageW(&msg);
  ::DestroyWindow(hold);
  return 0;
}
