// The hidden top-level application window: owner of the error boxes and
// target of the monitor-off command; never listed, matched or closed as an
// application.
#pragma once
#include <windows.h>

namespace quellon::win32 {

// Created on first use on the calling (GUI) thread; nullptr if it cannot be.
HWND ApplicationWindow();

// The window class of the application window, so window lists can skip it.
extern const wchar_t kApplicationWindowClass[];
// The application's title, the application window's caption: a window of
// another program with this caption is never closed as an application.
extern const wchar_t kApplicationTitle[];

}  // namespace quellon::win32
