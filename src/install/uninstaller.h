// The uninstaller's decisions that need no system: where the installation
// is (from the install record's subkeys), which files and folder go at the
// next start, and the wininit.ini lines of the systems without a pending
// list of their own.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "os/registry.h"

namespace quellon {

// The installation the record names: the folder (a later folder subkey
// wins) and the existing files among the other subkeys (the shortcuts).
struct FoundInstallation {
  std::wstring folder;  // with its trailing backslash; "" when none exists
  std::vector<std::wstring> shortcuts;
};
// Opens the install record (creating it when missing, as the removal needs
// it afterwards anyway) and sorts its subkeys by what exists.
FoundInstallation FindInstallation(os::Registry& registry,
                                   const std::function<bool(const std::wstring&)>& isDirectory,
                                   const std::function<bool(const std::wstring&)>& fileExists);

// The entries of a folder that count as the user's or the program's: names
// not starting with a point and without the help viewer's ".gid" extension.
int CountFolderEntries(const std::vector<std::wstring>& names);

// What is deleted at the next start on the NT family, in order: each
// installed file (with the ".gid" index of a ".hlp" one), then the folder
// itself when the three installed files are all it holds.
std::vector<std::wstring> DelayedDeletions(const std::wstring& folder, int folderEntries);

// wininit.ini with the deletions added after its "[rename]" section line
// (any letter case; added at the top when missing): the folder as
// "DIRNUL=" when the installed files are all it holds, otherwise each file
// as "NUL=" (each inserted at the same place, so in reverse order). Paths
// are given in their short form.
std::vector<std::wstring> AddWininitDeletions(std::vector<std::wstring> lines, const std::wstring& folder,
                                              int folderEntries,
                                              const std::function<std::wstring(const std::wstring&)>& shortPath);

// wininit.ini's bytes (the system's single-byte text) as lines, and back
// with CR LF after each line; characters the file cannot hold become '?'.
std::vector<std::wstring> IniFileLines(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> IniFileBytes(const std::vector<std::wstring>& lines);

}  // namespace quellon
