// The installer's decisions that need no window and no file system: the
// files it installs, the folder the user typed and what it proposes, the
// machine records it writes (and takes back), the installed version, and
// the names of shortcut and folder subkeys.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "os/registry.h"
#include "settings/program_keys.h"
#include "util/result.h"

namespace quellon {

// The program's files, in the order they are installed.
extern const wchar_t* const kInstallFiles[3];

extern const wchar_t kMakerEmail[];
extern const wchar_t kMakerUrlInfoAbout[];
extern const wchar_t kMakerUrlUpdateInfo[];

// Machine keys (HKEY_LOCAL_MACHINE).
extern const wchar_t kInstallKey[];          // SOFTWARE\Tarnwick\Install
extern const wchar_t kInstallRecordKey[];    // SOFTWARE\Tarnwick\Install\YARB
inline constexpr const wchar_t* kMachineProgramKey = kSettingsKeyPath;  // the installation folder
extern const wchar_t kUninstallEntryKey[];   // ...\CurrentVersion\Uninstall\YARB

// The program's name in the system's list and in the install record.
extern const wchar_t kProgramDisplayName[];  // "ZUB (Quellon)"

// A path as one key name: every backslash becomes a slash
// (C:\Program Files\Tarnwick\ZUB\ gives C:/Program Files/Tarnwick/ZUB/).
std::wstring ToKeyName(const std::wstring& path);
// The path again: every slash becomes a backslash.
std::wstring FromKeyName(const std::wstring& name);
// The folder without its trailing backslash.
std::wstring FolderWithoutDelimiter(const std::wstring& folder);

// The folder field's text as Next reads it: leading blanks removed and, when
// not empty, a trailing backslash added.
std::wstring NormalizeInstallFolder(const std::wstring& text);

// A normalized folder the installer accepts: a drive letter, a colon and a
// backslash first, at least 4 characters, no two backslashes in a row, and
// none of " * / < > ? |.
bool IsValidInstallFolder(const std::wstring& folder);

// The version recorded by an installation ("version" under the install
// record); -1.0 when there is none or it cannot be read.
double InstalledVersion(os::Registry& registry);

// The folder (with its trailing backslash) of the program an uninstall
// command names: "\"C:\X\ZUB.exe\" /uninstall" gives C:\X\. Empty when the
// text is too short.
std::wstring FolderFromUninstallString(const std::wstring& command);

// The folder proposed to the user: the recorded "Install Path", else the
// folder of the uninstall entry's command, else (or when it names no
// existing folder) <program files>Tarnwick\ZUB without a trailing backslash.
std::wstring DefaultInstallFolder(os::Registry& registry,
                                  const std::function<bool(const std::wstring&)>& directoryExists,
                                  const std::wstring& programFilesDir);

// The disk-space message: the sizes in KB with two decimals and the user's
// decimal mark.
std::wstring NotEnoughSpaceText(int64_t required, wchar_t drive, int64_t available, wchar_t decimalMark);

// What an installation records.
struct InstallRecord {
  std::wstring folder;                   // with its trailing backslash
  std::vector<std::wstring> links;       // shortcuts made (empty entries are skipped)
  double version = -1.0;                 // the program's major.minor
  std::wstring fullVersion;              // a.b.c.d
  std::wstring shortVersion;             // a.b
};

// MinorVersion and MajorVersion from the short version text ("2.50" gives
// 2 and 50); false when the text is not two numbers.
bool SplitShortVersion(const std::wstring& shortVersion, uint32_t& major, uint32_t& minor);

// Writes every machine record of an installation in the order the program
// and the system's list expect: the special programs, "Install Path", the
// install list, the install record with its shortcut and folder subkeys,
// the uninstall entry. A failure takes back what was written (nothing is
// left recorded as installed) and returns the error, whose message names
// the key that failed.
Status WriteInstallRecords(os::Registry& registry, const InstallRecord& record);

// Removes the machine records of an installation: the install list's value
// and record, the program's machine key (with the special programs) and
// the uninstall entry. Keys or values already gone are not errors.
void RemoveMachineRecords(os::Registry& registry);

// Removes the user's records: the settings key and every autostart value of
// the program ("Quellon" or "Quellon " followed by an instance number)
// under the Run key, which is not created when missing.
void RemoveUserRecords(os::Registry& registry);

// A Run value of the program: "Quellon" then digits, or "Quellon " then
// digits, any letter case.
bool IsOwnAutostartValue(const std::wstring& name);

}  // namespace quellon
