// Runs inside the prefix that the shutdown test gives up to ExitWindowsEx.
//   shutdown_helper witness <marker>  marks that it runs, then waits two
//                                      minutes: a process that only a real
//                                      shutdown ends early
//   shutdown_helper begin <picture>    stores a three-second period with the
//                                      shutdown action, starts ZUB.exe, sets
//                                      the desktop screenshot's file in the
//                                      advanced options (F12), accepts them,
//                                      clicks Begin and leaves it counting
#include <windows.h>

#include <cstdio>
#include <string>

#include "app/triggers.h"
#include "os/win32/registry_win32.h"
#include "settings/command.h"
#include "support/win32/zub_process.h"
#include "util/text.h"

namespace quellon::test {
namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "shutdown_helper: %s\n", why.c_str());
  return 1;
}

int Witness(const wchar_t* marker) {
  HANDLE h = ::CreateFileW(marker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return Fail("cannot create the marker");
  ::CloseHandle(h);
  ::Sleep(120000);
  return 0;
}

bool StoreWatch() {
  win32::Win32Registry reg;
  auto key = reg.OpenKey(os::RootKey::CurrentUser, L"SOFTWARE\\Tarnwick\\YARB", os::RegAccess::Full, true);
  if (!key) return false;
  os::RegKey& k = *key.value();
  return k.WriteDword(L"Position - Left", 40) && k.WriteDword(L"Position - Top", 30) &&
         k.WriteDword(L"MenuTip", 3) && k.WriteDword(L"Logger", 1) && k.WriteDword(L"MainAction", static_cast<uint32_t>(TZUBCommand::scmdShutdownComputer)) &&
         k.WriteDword(L"Time", app::trgPeriodOfTime) && k.WriteString(L"Time1", L"00:00:03.000");
}

// F12, the screenshot box ticked and the file typed, Accept.
int SetScreenshotInTheDialog(ZubProcess& zub, HWND window, const std::wstring& picture) {
  ::PostMessageW(window, WM_KEYDOWN, VK_F12, 1);
  ::PostMessageW(window, WM_KEYUP, VK_F12, static_cast<LPARAM>(0xC0000001u));
  HWND dialog = zub.WaitForWindow(L"Advanced options");
  if (!dialog) return Fail("F12 opened no advanced options");
  HWND tick = FindChild(dialog, L"create des&ktop screenshot:", L"Button");
  if (!tick) return Fail("no screenshot box in the advanced options");
  ::PostMessageW(tick, BM_CLICK, 0, 0);
  // The file's edit box: the one whose text is the proposed path.
  HWND box = nullptr;
  for (HWND child : ChildWindows(dialog))
    if (WindowClass(child) == L"Edit" && WindowText(child).find(L'\\') != std::wstring::npos) box = child;
  if (!box || !WaitUntil([box] { return ::IsWindowEnabled(box) != FALSE; }, 5000))
    return Fail("no enabled screenshot path box");
  ::SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(picture.c_str()));
  HWND accept = FindChild(dialog, L"&Accept", L"Button");
  if (!accept || !WaitUntil([accept] { return ::IsWindowEnabled(accept) != FALSE; }, 5000))
    return Fail("Accept stays disabled for " + WideToUtf8(picture));
  ::PostMessageW(accept, BM_CLICK, 0, 0);
  if (!WaitUntil([dialog] { return ::IsWindowVisible(dialog) == FALSE; }, 5000))
    return Fail("the advanced options stay open after Accept");
  return 0;
}

int Begin(const std::wstring& picture) {
  if (!StoreWatch()) return Fail("cannot store the watch");
  ZubProcess zub;
  if (!zub.Started()) return Fail(WideToUtf8(zub.Error()));
  HWND window = zub.WaitForWindow(L"ZUB");
  if (!window) return Fail("no window \"ZUB\"");
  if (int failed = SetScreenshotInTheDialog(zub, window, picture)) return failed;
  HWND begin = FindChild(window, L"Begin", L"Button");
  if (!begin) return Fail("no Begin button");
  ::PostMessageW(begin, BM_CLICK, 0, 0);
  // Cancel shows (and gets its window) once the countdown runs.
  for (int i = 0; i < 100 && !FindShownChild(window, L"Cancel", L"Button"); ++i) ::Sleep(50);
  if (!FindShownChild(window, L"Cancel", L"Button")) return Fail("the countdown did not start");
  zub.Release();
  std::printf("counting\n");
  return 0;
}

}  // namespace
}  // namespace quellon::test

int wmain(int argc, wchar_t** argv) {
  const std::wstring verb = argc > 1 ? argv[1] : L"";
  if (verb == L"witness" && argc > 2) return quellon::test::Witness(argv[2]);
  if (verb == L"begin" && argc > 2) return quellon::test::Begin(argv[2]);
  return quellon::test::Fail("usage: shutdown_helper witness <marker> | begin <picture>");
}
