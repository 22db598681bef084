// The installer's and uninstaller's calls on Windows, for the entry.
#pragma once
#include <cstdint>
#include <string>

#include "app/yarb_form.h"
#include "install/version_info.h"

namespace quellon::app {

// The calls over the system: rights, files, folders, shortcuts, the folder
// browser, the deletions at the next start, wininit.ini.
InstallerEnv SystemInstallerEnv(const std::wstring& exePath, const OsVersion& version);

// Starts the program elevated through the shell's "runas" verb; true when
// the system accepted (false also when the user declined the prompt).
bool RunAsAdmin(uintptr_t ownerWindow, const std::wstring& path, const std::wstring& parameters);

}  // namespace quellon::app
