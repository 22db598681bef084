/*
 * Drives ZUB.exe's installation wizard through its window handles. Each step waits for a visible,
 * enabled button and posts BM_CLICK to it. A failing step is reported together with the text of
 * any "Error" box the process shows. Class names are compared without regard to case.
 */
#include "support/win32/install_wizard.h"

#include "util/text.h"

namespace quellon::test {

HWND WaitForButton(HWND window, const std::wstring& caption, DWORD timeoutMs) {
  HWND button = nullptr;
  // The button is looked up again on every poll and checked once more after the wait, whose own
  // result is unused, so a time-out gives nullptr.
  WaitUntil(
      [&] {
        button = FindChild(window, caption, L"Button");
        return button && ::IsWindowVisible(button) && ::IsWindowEnabled(button);
      },
      timeoutMs);
  return button && ::IsWindowVisible(button) && ::IsWindowEnabled(button) ? button : nullptr;
}

HWND VisibleChildOfClass(HWND parent, const std::wstring& cls) {
  for (HWND child : ChildWindows(parent))
    if (::IsWindowVisible(child) && UpperCase(WindowClass(child)) == UpperCase(cls)) return child;
  return nullptr;
}

std::wstring MessageBoxText(const ZubProcess& process, const std::wstring& caption, DWORD timeoutMs) {
  HWND box = process.WaitForWindow(caption, timeoutMs);
  if (!box) return L"";
  // The texts of all STATIC children are joined without a separator.
  std::wstring text;
  for (HWND child : ChildWindows(box))
    if (UpperCase(WindowClass(child)) == L"STATIC") text += WindowText(child);
  return text;
}

namespace {

// What went wrong at a step: the step, and the text of the error box the
// program shows, if any.
std::wstring Failure(const ZubProcess& setup, const std::wstring& step) {
  // A process that never started has only its own error to report.
  if (!setup.Started()) return setup.Error();
  std::wstring why = step;
  // Gives the error box half a second to appear.
  const std::wstring box = MessageBoxText(setup, L"Error", 500);
  if (!box.empty()) why += L"; the box says: " + box;
  return why;
}

// PostMessageW returns before the click is handled; the next wait catches its effect.
bool Press(HWND button) { return button && ::PostMessageW(button, BM_CLICK, 0, 0); }

}  // namespace

WizardRun DriveInstallWizard(ZubProcess& setup, const std::wstring& folder) {
  WizardRun run;
  HWND window = setup.WaitForWindow(L"ZUB", 20000);
  if (!window) {
    run.error = Failure(setup, L"no wizard window");
    return run;
  }
  if (!Press(WaitForButton(window, L"Next >>"))) {
    run.error = Failure(setup, L"no Next button on the welcome page");
    return run;
  }
  HWND edit = nullptr;
  if (!WaitUntil([&] { return (edit = VisibleChildOfClass(window, L"Edit")) != nullptr; })) {
    run.error = Failure(setup, L"no folder page");
    return run;
  }
  if (!folder.empty()) ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));
  // Read back from the box, so it holds the proposed folder when none was typed.
  run.folder = WindowText(edit);
  if (!Press(WaitForButton(window, L"Next >>"))) {
    run.error = Failure(setup, L"no Next button on the folder page");
    return run;
  }
  // The end page gets 30 seconds, longer than the other button waits.
  if (!Press(WaitForButton(window, L"OK", 30000))) {
    run.error = Failure(setup, L"no end page");
    return run;
  }
  if (!setup.WaitForExit(10000)) run.error = L"the wizard did not end after OK";
  return run;
}

}  // namespace quellon::test
