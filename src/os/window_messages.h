// The system's window message numbers that portable code and the hook
// library speak of (portable code has no <windows.h>), each written once.
// The Win32 side checks them against the system's headers
// (os/win32/window_system_win32.cpp).
#pragma once

namespace quellon::os {

constexpr unsigned kWmQueryEndSession = 0x0011;  // WM_QUERYENDSESSION: may the logon end?
constexpr unsigned kWmEndSession = 0x0016;       // WM_ENDSESSION: wParam TRUE ends it, FALSE cancelled
constexpr unsigned kWmKeyFirst = 0x0100;         // WM_KEYDOWN, the first keyboard message
constexpr unsigned kWmKeyLast = 0x0109;          // WM_UNICHAR, the last keyboard message
constexpr unsigned kWmMouseMove = 0x0200;        // WM_MOUSEMOVE, the first mouse message
constexpr unsigned kWmMouseLast = 0x020E;        // WM_MOUSEHWHEEL, the last button or wheel message
constexpr unsigned kWmMouseLeave = 0x02A3;       // WM_MOUSELEAVE: not input
constexpr unsigned kWmUser = 0x0400;             // WM_USER: the first private message

}  // namespace quellon::os
