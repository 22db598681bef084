#include <windows.h>
#include <wininet.h>

#include "actions/other_actions.h"
#include "os/win32/app_window_win32.h"
#include "os/win32/handles.h"
#include "os/win32/late_library.h"

namespace quellon {

// None of these reports anything: a failure leaves the computer as it was.

void ModemDisconnect() {
  static win32::LateLibrary wininet(L"wininet.dll");
  using ConnectedStateFn = BOOL(WINAPI*)(LPDWORD, DWORD);
  using HangupFn = BOOL(WINAPI*)(DWORD);
  auto connectedState = wininet.Function<ConnectedStateFn>("InternetGetConnectedState");
  auto hangup = wininet.Function<HangupFn>("InternetAutodialHangup");
  DWORD flags = 0;
  if (connectedState && hangup && connectedState(&flags, 0)) hangup(0);
}

void BlockWindowsUser() {
  win32::UniqueModule user32(LoadLibraryW(L"user32.dll"));
  if (!user32) return;
  using LockFn = BOOL(WINAPI*)();
  if (auto lock = reinterpret_cast<LockFn>(GetProcAddress(user32.get(), "LockWorkStation"))) lock();
}

void TurnOffMonitor() {
  SendMessageW(win32::ApplicationWindow(), WM_SYSCOMMAND, SC_MONITORPOWER, 2);
}

}  // namespace quellon
