// quellon_install.exe: installs the product files into the Wine prefix it
// runs in, with the program's own installation wizard driven through its
// buttons, into the folder the wizard proposes. The product files are the
// build's, or those of the folder QUELLON_PRODUCT_DIR names.
#include <windows.h>

#include <cstdio>

#include "support/win32/install_wizard.h"
#include "util/text.h"

int wmain() {
  using namespace quellon;
  test::ZubProcess setup(L"setup");
  const test::WizardRun run = test::DriveInstallWizard(setup);
  if (!run.error.empty()) {
    std::fprintf(stderr, "quellon_install: %s: %s\n", WideToUtf8(test::ProductFile(L"ZUB.exe")).c_str(),
                 WideToUtf8(run.error).c_str());
    return 1;
  }
  std::printf("quellon_install: installed into %s\n", WideToUtf8(run.folder).c_str());
  return 0;
}
