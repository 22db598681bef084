// What an installation records in the machine registry, checked value by
// value in whichever registry holds it (the fake, or the system's under
// Wine after a driven installation).
#pragma once
#include <string>
#include <vector>

#include "os/registry.h"

namespace quellon::test {

struct ExpectedInstall {
  std::wstring folder;              // with its trailing backslash
  std::vector<std::wstring> links;  // the shortcut files made
  double version = 2.5;
  std::wstring fullVersion = L"2.50.2.40";
  uint32_t major = 2, minor = 50;
};

// Every value of the install list, the install record with its folder and
// shortcut subkeys, "Install Path" and the uninstall entry (a gtest failure
// per wrong value).
void ExpectInstallRecords(os::Registry& registry, const ExpectedInstall& expected);

// None of the records an installation writes (the special programs aside).
void ExpectNoInstallRecords(os::Registry& registry);

}  // namespace quellon::test
