/*
 * Decides what an uninstall removes, using the install record and the existence tests and listings
 * the caller supplies, and edits wininit.ini text so the files are deleted at the next start.
 * FindInstallation turns the record's subkey names back into paths. CountFolderEntries gives the
 * count that DelayedDeletions and AddWininitDeletions compare with the size of kInstallFiles to
 * decide whether the folder itself goes. IniFileLines and IniFileBytes convert the file between
 * bytes and lines around AddWininitDeletions.
 */
#include "install/uninstaller.h"

#include <iterator>

#include "install/installer.h"
#include "platform/path_rules.h"
#include "util/text.h"

namespace quellon {

FoundInstallation FindInstallation(os::Registry& registry,
                                   const std::function<bool(const std::wstring&)>& isDirectory,
                                   const std::function<bool(const std::wstring&)>& fileExists) {
  FoundInstallation found;
  auto key = registry.OpenKey(os::RootKey::LocalMachine, kInstallRecordKey, os::RegAccess::Full, true);
  if (!key) return found;
  auto names = key.value()->SubKeyNames();
  if (!names) return found;
  for (const auto& name : names.value()) {
    // Subkey names hold paths with slashes; FromKeyName restores the backslashes before the
    // existence tests. A name that is neither a folder nor a file is ignored.
    const std::wstring path = FromKeyName(name);
    if (isDirectory(path))
      found.folder = path;
    else if (fileExists(path))
      found.shortcuts.push_back(path);
  }
  if (!found.folder.empty()) found.folder = WithTrailingBackslash(found.folder);
  return found;
}

int CountFolderEntries(const std::vector<std::wstring>& names) {
  int count = 0;
  for (const auto& name : names) {
    // Skips "." and ".." as well as any other name that starts with a point.
    if (name.empty() || name[0] == L'.') continue;
    // The extension is compared in lower case, so "A.GID" is skipped too.
    if (AsciiLower(FileExtension(name)) == L".gid") continue;
    ++count;
  }
  return count;
}

std::vector<std::wstring> DelayedDeletions(const std::wstring& folder, int folderEntries) {
  std::vector<std::wstring> paths;
  for (const wchar_t* name : kInstallFiles) {
    paths.push_back(folder + name);
    // For a help file "A.hlp" the list also gets "A.gid".
    if (AsciiLower(FileExtension(name)) == L".hlp") paths.push_back(folder + ChangeFileExtension(name, L".gid"));
  }
  // An entry count equal to the number of installed files means nothing else is in the folder, so
  // the folder itself is added last, after its contents.
  if (folderEntries == static_cast<int>(std::size(kInstallFiles))) paths.push_back(FolderWithoutDelimiter(folder));
  return paths;
}

std::vector<std::wstring> AddWininitDeletions(std::vector<std::wstring> lines, const std::wstring& folder,
                                              int folderEntries,
                                              const std::function<std::wstring(const std::wstring&)>& shortPath) {
  size_t at = 0;
  for (size_t i = 0; i < lines.size() && at == 0; ++i)
    if (AsciiLower(lines[i]) == L"[rename]") at = i + 1;
  if (at == 0) {
    lines.insert(lines.begin(), L"[rename]");
    at = 1;
  }
  if (folderEntries == static_cast<int>(std::size(kInstallFiles))) {
    // For example, {"[Rename]"} becomes {"[Rename]", "DIRNUL=<short folder>"}; only the folder is
    // named because deleting it removes the files with it.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), L"DIRNUL=" + shortPath(FolderWithoutDelimiter(folder)));
  } else {
    for (const wchar_t* name : kInstallFiles)
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), L"NUL=" + shortPath(folder + name));
  }
  return lines;
}

// Each byte becomes the character with the same code. For example, "a\r\nb" gives {"a", "b"}, and
// "a\n" gives only {"a"}, because no open line follows the last LF.
std::vector<std::wstring> IniFileLines(const std::vector<uint8_t>& bytes) {
  std::vector<std::wstring> lines;
  std::wstring line;
  bool open = false;
  for (uint8_t b : bytes) {
    if (b == '\n') {
      if (!line.empty() && line.back() == L'\r') line.pop_back();
      lines.push_back(line);
      line.clear();
      open = false;
    } else {
      line += static_cast<wchar_t>(b);
      open = true;
    }
  }
  if (open) lines.push_back(line);
  return lines;
}

std::vector<uint8_t> IniFileBytes(const std::vector<std::wstring>& lines) {
  std::vector<uint8_t> bytes;
  for (const auto& line : lines) {
    // Characters above 0xFF cannot be stored as a single byte and are written as '?'. Every line,
    // including the last, ends in CR LF.
    for (wchar_t c : line) bytes.push_back(c < 0x100 ? static_cast<uint8_t>(c) : static_cast<uint8_t>('?'));
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  return bytes;
}

}  // namespace quellon
