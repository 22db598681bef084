// quellon_records.exe: writes the machine records that the installer writes
// for the special programs, with the installer's own writer over the system
// registry. A Wine prefix made for running or testing the program gets them
// this way, since the program is not installed there.
#include <windows.h>

#include <cstdio>

#include "install/special_programs.h"
#include "os/win32/registry_win32.h"
#include "util/text.h"

int wmain() {
  const quellon::Status status = quellon::WriteSpecPrograms(quellon::win32::SystemRegistry());
  if (!status) {
    std::fprintf(stderr, "quellon_records: %s\n", quellon::WideToUtf8(status.error().message).c_str());
    return 1;
  }
  return 0;
}
