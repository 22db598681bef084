// What the hook library's Win32 tests share: the product's SH.dll copied
// into a folder of the test's own as the "program folder", a receiving
// window that records the library's messages as they are handled, a
// bounded message pump, and the shared block read from outside.
#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "os/win32/handles.h"
#include "sh_api.h"
#include "support/temp_folder.h"

namespace quellon::test {

// The product's SH.dll.
std::wstring ProductShLibrary();

// Makes the bytes of SH.dll say version 0.<minor> in their version
// resource (file and product version); false when the resource's numbers
// are not the 0.22 looked for.
bool SetShVersionMinor(std::string& library, char minor);

// A program folder with a copy of the product's SH.dll (or none), and a
// temporary folder for the numbered copies.
struct HookFolders {
  // Also removes the folders of earlier test processes that could not be
  // removed at their end (a desktop process still had their library).
  explicit HookFolders(bool withLibrary = true);
  std::wstring ProgramLibrary() const { return program.File(L"SH.dll"); }
  TempFolder program{L"quellon-prog"};
  TempFolder temp{L"quellon-temp"};
};

// What a receiving window saw of the library's messages.
struct ReceivedReport {
  WPARAM window;         // wParam of WM_USER+1
  bool existed;          // the window still existed while it was handled
  std::wstring cls;      // its class, read while handling
};

class ReceiverWindow {
 public:
  ReceiverWindow();
  ~ReceiverWindow();
  ReceiverWindow(const ReceiverWindow&) = delete;
  ReceiverWindow& operator=(const ReceiverWindow&) = delete;

  HWND Get() const { return window_.get(); }
  uintptr_t Handle() const { return reinterpret_cast<uintptr_t>(window_.get()); }
  bool Destroyed(HWND w) const;

  std::vector<ReceivedReport> destroyed;  // WM_USER+1
  std::vector<WPARAM> messages;           // WM_USER+2

 private:
  static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
  win32::UniqueWindow window_;
};

// Runs this thread's messages until done() holds or timeoutMs passed;
// done()'s last answer.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
// Runs this thread's messages for a while (for what must not arrive).
void PumpFor(DWORD ms);

// The block of a library path as the library itself would open it;
// nothing when no program has it.
std::optional<sh::SharedBlock> ReadShBlock(const std::wstring& libraryPath);

// A process of the test executable started with arguments; ended (and
// waited for) on destruction if it still runs.
class TestProcess {
 public:
  explicit TestProcess(const std::wstring& arguments);
  ~TestProcess();
  TestProcess(const TestProcess&) = delete;
  TestProcess& operator=(const TestProcess&) = delete;
  bool Started() const { return static_cast<bool>(process_); }
  DWORD Id() const { return id_; }
  bool WaitForExit(DWORD timeoutMs);

 private:
  win32::UniqueHandle process_;
  DWORD id_ = 0;
};

}  // namespace quellon::test
