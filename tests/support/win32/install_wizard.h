// ZUB.exe's installation wizard driven as a user drives it: Next on the
// welcome page, the folder typed or the proposed one kept, Next, and OK on
// the end page. The end-to-end tests install this way, and so does
// quellon_install.exe, which makes every Wine prefix the program runs in.
#pragma once
#include <windows.h>

#include <string>

#include "support/win32/zub_process.h"

namespace quellon::test {

struct WizardRun {
  std::wstring error;   // "" when the wizard went through to its end
  std::wstring folder;  // the folder field's text when Next was pressed
};

// Drives the wizard of a started "ZUB.exe setup" to its end and waits for
// the program to end. An empty folder keeps the one the wizard proposes.
WizardRun DriveInstallWizard(ZubProcess& setup, const std::wstring& folder = L"");

// A visible, enabled button of the window with the caption, once there
// (nullptr after the time-out).
HWND WaitForButton(HWND window, const std::wstring& caption, DWORD timeoutMs = 10000);
// The first visible descendant of the class.
HWND VisibleChildOfClass(HWND parent, const std::wstring& cls);
// The text of a message box of the process ("" when none shows).
std::wstring MessageBoxText(const ZubProcess& process, const std::wstring& caption, DWORD timeoutMs);

}  // namespace quellon::test
