// The program's side of the hook library SH.dll: loading a copy of it,
// filling the copy's shared block and installing the system-wide hook whose
// procedure the library exports. The library, loaded by the system into the
// other programs, reports to the window named in the block: window
// destruction (WM_USER+1) with the WH_CBT and WH_SHELL hooks, retrieved
// input messages (WM_USER+2) with WH_GETMESSAGE, and a request to install
// the hook again (sh::kShMsgDetach with sh::kShReattachCode).
#pragma once
#include <cstdint>

#include "os/app_shell.h"
#include "os/window_messages.h"
#include "sh_api.h"

namespace quellon::apps {

// The hook types the program installs; the event codes and the library's
// messages are the interface's own (sh_api.h).
enum HookType : int {
  kWhGetMessage = 3,
  kWhCbt = 5,
  kWhShell = 10,
};
// Posted by the program to itself after a reported destruction, 0 and 0.
inline constexpr unsigned kWmCloseWnd = os::kWmUser + 10;

class HookLibrary {
 public:
  virtual ~HookLibrary() = default;

  // Loads the library (the program folder's SH.dll, or a numbered copy in
  // the temporary folder while another copy of the program uses it), fills
  // its block and installs the hook for the window. False when it cannot;
  // the user has then been shown the box of the reason (E00 to E04).
  virtual bool InitSH(int hookType, int eventCode, os::WindowHandle window) = 0;
  // Removes the hook, unloads the library and closes the block; harmless
  // when nothing is loaded.
  virtual void DoneSH() = 0;
  // Silences the library's messages, and brings them back.
  virtual void PauseSH() = 0;
  virtual void ResumeSH() = 0;
  // The library asked (WM_USER+3) to install the hook again; other values
  // of wParam are ignored. When the library cannot be loaded or the hook
  // installed again, asks the application to terminate.
  virtual void ReattachSH(uintptr_t wParam) = 0;
  // A library is loaded with its hook installed.
  virtual bool Loaded() const = 0;
};

}  // namespace quellon::apps
