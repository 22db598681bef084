// The close-program action: closes the windows the setting names (a
// caption or part of one, "WC>>" and a class, a caption then "WC>>" and a
// class, or the full path of a program file), gently with WM_CLOSE or by
// ending their processes. Nothing is reported: a window that cannot be
// matched or a process that cannot be ended is passed over. The program
// never closes itself: besides a window with its title, its own windows and
// every window of its own process are skipped in both ways of matching, and
// its process is never ended. The process list is read once per call.
#pragma once
#include <functional>
#include <string>

#include "apps/app_list.h"
#include "os/window_system.h"

namespace quellon {

struct CloseProgramEnv {
  os::WindowSystem& windows;
  apps::OwnWindows own;
  // The application's title: a window with that caption is never closed.
  std::wstring ownTitle;
  // The text names an existing program file by a valid absolute path
  // (the file exists and IsValidAbsolutePath holds): then the windows are
  // matched by their process's program file.
  std::function<bool(const std::wstring& path)> isProgramFile;
};

// Closes what closeApp names; exactName: captions must be equal (case
// aside), otherwise contained; force: terminate the window's process
// instead of posting WM_CLOSE.
void CloseProgram(const CloseProgramEnv& env, const std::wstring& closeApp, bool exactName, bool force);

// The system's windows and processes, with the program's own windows and
// title; a program file is an existing file named by a valid absolute path.
// Windows build only (close_program_win32.cpp): the entry passes it.
CloseProgramEnv SystemCloseProgramEnv(const apps::OwnWindows& own, const std::wstring& ownTitle);

// The program file of the window's process (from one process list), empty
// when unknown.
std::wstring GetWindowProgramPath(os::WindowSystem& windows, os::WindowHandle window,
                                  const std::vector<os::ProcessEntry>& processes);

}  // namespace quellon
