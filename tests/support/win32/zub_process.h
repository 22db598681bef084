// ZUB.exe as the end-to-end tests drive it: started from the product
// folder, its windows found by caption, ended on request. Whatever happens
// in a test, the process does not outlive its ZubProcess object unless it
// is released.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "os/win32/handles.h"

namespace quellon::test {

class ZubProcess {
 public:
  // Starts ZUB.exe of the product folder with the parameters (the text
  // after the program's name on its command line).
  explicit ZubProcess(const std::wstring& parameters = L"");
  // Starts another copy of the program (an installed one) in its folder.
  ZubProcess(const std::wstring& exe, const std::wstring& parameters);
  ~ZubProcess();
  ZubProcess(const ZubProcess&) = delete;
  ZubProcess& operator=(const ZubProcess&) = delete;

  bool Started() const { return static_cast<bool>(process_); }
  // Why the start failed ("CreateProcessW <exe> failed: <system text>").
  const std::wstring& Error() const { return error_; }
  DWORD Id() const { return id_; }

  // Polls for a visible top-level window of this process with the
  // caption; nullptr after the time-out or once the process has ended.
  HWND WaitForWindow(const std::wstring& caption, DWORD timeoutMs = 10000) const;
  // True when the process ended within the time-out.
  bool WaitForExit(DWORD timeoutMs);
  bool Running() const;
  DWORD ExitCode() const;
  // Ends the process at once (and waits for it to be gone).
  void Kill();
  // Lets the process outlive this object.
  void Release() { process_.reset(); }

 private:
  win32::UniqueHandle process_;
  DWORD id_ = 0;
  std::wstring error_;
};

// The folder of the product files the tests drive: the build's, or the
// one the environment variable QUELLON_PRODUCT_DIR names (a Windows path,
// or a host path, taken as drive Z:), such as the 32-bit build's.
std::wstring ProductDir();
// The full path of a product file.
std::wstring ProductFile(const std::wstring& name);

// The product's ZUB.exe is a 32-bit program (the i686 build's).
bool ProductIs32Bit();
// The registry view of the product's machine keys: on a 64-bit system a
// 32-bit program's HKEY_LOCAL_MACHINE\SOFTWARE is a view of its own.
REGSAM ProductRegistryView();

// Polls the condition every 50 ms; true as soon as it holds, false when it
// still does not after the time-out.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 10000);

std::wstring WindowText(HWND hwnd);
std::wstring WindowClass(HWND hwnd);
SIZE ClientSize(HWND hwnd);
// Every descendant window, in the order EnumChildWindows gives.
std::vector<HWND> ChildWindows(HWND parent);
// Every top-level window of a process, in the order EnumWindows gives.
std::vector<HWND> TopLevelWindowsOf(DWORD process);
// The first descendant with exactly this text (and class, if given;
// classes compare without regard to case).
HWND FindChild(HWND parent, const std::wstring& text, const std::wstring& cls = L"");
// The same among the windows that show: a control the program shows later
// (Cancel once a watch runs) gets its window only then.
HWND FindShownChild(HWND parent, const std::wstring& text, const std::wstring& cls = L"");

// Saves the whole screen under the name (its extension picks JPEG or
// bitmap) in the product's screenshots folder (build/windows/screenshots),
// for a person to look at.
void SaveScreen(const std::wstring& name);

// What a console program of the system writes, read through a pipe; ""
// when it cannot be started. The program is ended after the time-out.
std::string ProgramOutput(std::wstring commandLine, DWORD timeoutMs);

}  // namespace quellon::test
