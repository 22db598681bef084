/*
 * Writes and removes the registry records of an installation, and provides the helpers setup
 * needs: folder rules, the version split and the disk-space message. WriteInstallRecords writes
 * the special-program entries first, then each machine key through RecordWriter, which keeps the
 * first error and skips every later write. On any failure, RemoveMachineRecords deletes the
 * machine records. RemoveUserRecords clears the per-user settings and the program's own autostart
 * values. The installed version is stored and read back as the raw bytes of a double.
 */
#include "install/installer.h"

#include <cstring>

#include "install/special_programs.h"
#include "platform/path_rules.h"
#include "settings/settings.h"
#include "util/format.h"
#include "util/text.h"

namespace quellon {

const wchar_t* const kInstallFiles[3] = {L"ZUB.exe", L"ZUB.chm", L"SH.dll"};

const wchar_t kMakerEmail[] = L"quellon@tarnwick.example";
const wchar_t kMakerUrlInfoAbout[] = L"https://www.tarnwick.example/";
const wchar_t kMakerUrlUpdateInfo[] = L"https://www.tarnwick.example/quellon/";

const wchar_t kInstallKey[] = L"SOFTWARE\\Tarnwick\\Install";
const wchar_t kInstallRecordKey[] = L"SOFTWARE\\Tarnwick\\Install\\YARB";
const wchar_t kUninstallEntryKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\YARB";
const wchar_t kProgramDisplayName[] = L"ZUB (Quellon)";

namespace {

// Returns a changed copy; ToKeyName uses it because a backslash in a registry key name would nest
// keys.
std::wstring Replaced(std::wstring text, wchar_t from, wchar_t to) {
  for (auto& c : text)
    if (c == from) c = to;
  return text;
}

// The double's in-memory bytes, sizeof(double) of them; InstalledVersion copies them back the same
// way.
std::vector<uint8_t> DoubleBytes(double value) {
  std::vector<uint8_t> bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

// Empty text is not digits, so a name with nothing after its prefix fails.
bool IsDigits(const std::wstring& text) {
  if (text.empty()) return false;
  for (wchar_t c : text)
    if (c < L'0' || c > L'9') return false;
  return true;
}

// The key's error with the key's place in front, for the write-failure box.
Error AtKey(const std::wstring& key, const Error& e) {
  // The message becomes "HKLM\", the key path, a colon and a blank, then the original message.
  Error named = e;
  named.message = L"HKLM\\" + key + L": " + e.message;
  return named;
}

class RecordWriter {
 public:
  explicit RecordWriter(os::Registry& registry) : registry_(registry) {}

  // Opens (creating) a machine key; later writes go to it.
  bool Open(const std::wstring& path) {
    // Once an open or write has failed, every later Open returns false and every write does
    // nothing, so status_ keeps the first error.
    if (!status_) return false;
    path_ = path;
    auto key = registry_.OpenKey(os::RootKey::LocalMachine, path, os::RegAccess::Full, true);
    if (!key) {
      status_ = AtKey(path, key.error());
      // The key is cleared so that nothing can be written to the previously opened key.
      key_.reset();
      return false;
    }
    key_ = std::move(key).value();
    return true;
  }
  void String(const std::wstring& name, const std::wstring& text) {
    if (status_ && key_) Check(key_->WriteString(name, text));
  }
  void Dword(const std::wstring& name, uint32_t value) {
    if (status_ && key_) Check(key_->WriteDword(name, value));
  }
  void Double(const std::wstring& name, double value) {
    if (status_ && key_) Check(key_->WriteBinary(name, DoubleBytes(value)));
  }
  // Writes call this only while status_ is still good, so the first failure is the one reported.
  void Check(const Status& s) {
    if (!s) status_ = AtKey(path_, s.error());
  }
  const Status& status() const { return status_; }

 private:
  os::Registry& registry_;
  std::unique_ptr<os::RegKey> key_;
  std::wstring path_;
  Status status_;
};

}  // namespace

// FromKeyName reverses this; IsValidInstallFolder refuses "/", so a valid folder's name turns back
// into the same path.
std::wstring ToKeyName(const std::wstring& path) { return Replaced(path, L'\\', L'/'); }
std::wstring FromKeyName(const std::wstring& name) { return Replaced(name, L'/', L'\\'); }

std::wstring FolderWithoutDelimiter(const std::wstring& folder) {
  if (!folder.empty() && folder.back() == L'\\') return folder.substr(0, folder.size() - 1);
  return folder;
}

std::wstring NormalizeInstallFolder(const std::wstring& text) {
  // Only leading spaces are dropped, and a non-empty folder gets exactly one backslash added if it
  // has none. An all-space text becomes empty.
  const size_t first = text.find_first_not_of(L' ');
  std::wstring folder = first == std::wstring::npos ? std::wstring() : text.substr(first);
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  return folder;
}

bool IsValidInstallFolder(const std::wstring& folder) {
  // A drive root such as "C:\" has 3 characters and is refused.
  if (folder.size() < 4) return false;
  // A doubled backslash anywhere refuses both network paths and empty path parts.
  if (folder.find(L"\\\\") != std::wstring::npos) return false;
  // The first colon must be at index 1, right after a drive letter, and a backslash must follow
  // it.
  if (folder.find(L':') != 1 || folder[2] != L'\\') return false;
  return folder.find_first_of(L"\"*/<>?|") == std::wstring::npos;
}

double InstalledVersion(os::Registry& registry) {
  auto key = registry.OpenKey(os::RootKey::LocalMachine, kInstallRecordKey, os::RegAccess::Read, false);
  if (!key) return -1.0;
  auto bytes = key.value()->ReadBinary(L"Version");
  // -1.0 stands for no install record, no readable value, or a value of the wrong size.
  if (!bytes || bytes.value().size() != sizeof(double)) return -1.0;
  double v = -1.0;
  std::memcpy(&v, bytes.value().data(), sizeof v);
  return v;
}

std::wstring FolderFromUninstallString(const std::wstring& command) {
  // A quote, the program's path, then "\" /uninstall" (12 characters).
  if (command.size() <= 13) return L"";
  const std::wstring program = command.substr(1, command.size() - 13);
  return FolderPart(program);
}

std::wstring DefaultInstallFolder(os::Registry& registry,
                                  const std::function<bool(const std::wstring&)>& directoryExists,
                                  const std::wstring& programFilesDir) {
  std::wstring folder;
  // Lookup order: the program key's Install Path, then the folder in the uninstall entry, then the
  // default under Program Files. A folder found in the registry is used only if it still exists.
  if (auto key = registry.OpenKey(os::RootKey::LocalMachine, kMachineProgramKey, os::RegAccess::Read, false)) {
    if (auto path = key.value()->ReadString(L"Install Path")) folder = path.value();
  }
  if (folder.empty()) {
    if (auto key = registry.OpenKey(os::RootKey::LocalMachine, kUninstallEntryKey, os::RegAccess::Read, false)) {
      if (auto command = key.value()->ReadString(L"UninstallString"))
        folder = FolderFromUninstallString(command.value());
    }
  }
  if (folder.empty() || !directoryExists(folder))
    folder = WithTrailingBackslash(programFilesDir) + L"Tarnwick\\ZUB";
  return folder;
}

std::wstring NotEnoughSpaceText(int64_t required, wchar_t drive, int64_t available, wchar_t decimalMark) {
  auto kb = [decimalMark](int64_t bytes) {
    // "%f" gives six decimals, and the last dot or comma is replaced by the user's mark. With a
    // comma mark, 2048 bytes gives "2,000000".
    std::wstring text = Format(L"%f", {static_cast<double>(bytes) / 1024.0});
    const size_t dot = text.find_last_of(L".,");
    if (dot != std::wstring::npos) text[dot] = decimalMark;
    return text;
  };
  return L"Not enough disk space.\r\nRequired space: " + kb(required) + L"KB, available space on disk " +
         std::wstring(1, drive) + L": " + kb(available) + L"KB.";
}

bool SplitShortVersion(const std::wstring& shortVersion, uint32_t& major, uint32_t& minor) {
  const size_t dot = shortVersion.find(L'.');
  if (dot == std::wstring::npos) return false;
  const std::wstring a = shortVersion.substr(0, dot), b = shortVersion.substr(dot + 1);
  // Each part must have 1 to 5 digits, so stoul can neither throw nor overflow. "1.25" gives 1 and
  // 25, while "1" and "1.2b" fail.
  if (!IsDigits(a) || !IsDigits(b) || a.size() > 5 || b.size() > 5) return false;
  major = static_cast<uint32_t>(std::stoul(a));
  minor = static_cast<uint32_t>(std::stoul(b));
  return true;
}

Status WriteInstallRecords(os::Registry& registry, const InstallRecord& record) {
  uint32_t major = 0, minor = 0;
  if (!SplitShortVersion(record.shortVersion, major, minor))
    return Error{ErrorKind::BadData, 0, L"The program file has no version: \"" + record.shortVersion + L"\""};

  RecordWriter w(registry);
  // If the special-program entries fail, nothing else is written: the machine records are removed
  // and the error names that key.
  if (Status s = WriteSpecPrograms(registry); !s) {
    RemoveMachineRecords(registry);
    return AtKey(kSpecProgramsKey, s.error());
  }
  // Each Open is still called after a failure, but it returns false, so that key's writes are
  // skipped.
  if (w.Open(kMachineProgramKey)) w.String(L"Install Path", record.folder);
  if (w.Open(kInstallKey)) w.String(L"YARB", kProgramDisplayName);
  if (w.Open(kInstallRecordKey)) {
    w.String(L"Author", L"Tarnwick");
    w.String(L"e-mail", kMakerEmail);
    w.Double(L"version", record.version);
    w.Dword(L"Type", 0);
    w.Double(L"RequiredVersionOfUninstaller", 0.31);
  }
  // Each non-empty link gets an empty subkey under the install record, its path flattened by
  // ToKeyName.
  for (const auto& link : record.links)
    if (!link.empty()) w.Open(std::wstring(kInstallRecordKey) + L"\\" + ToKeyName(link));
  // The folder's subkey lists the installed files as File1, File2 and so on, and their count as
  // NoF.
  if (w.Open(std::wstring(kInstallRecordKey) + L"\\" + ToKeyName(record.folder))) {
    for (size_t i = 0; i < std::size(kInstallFiles); ++i)
      w.String(L"File" + std::to_wstring(i + 1), kInstallFiles[i]);
    w.Dword(L"NoF", static_cast<uint32_t>(std::size(kInstallFiles)));
  }
  if (w.Open(kUninstallEntryKey)) {
    w.String(L"DisplayName", kProgramDisplayName);
    // This is the form FolderFromUninstallString takes apart: a quote, the folder and program
    // name, a quote, then " /uninstall".
    w.String(L"UninstallString", L"\"" + record.folder + L"ZUB.exe\" /uninstall");
    w.String(L"DisplayIcon", record.folder + L"ZUB.exe,0");
    w.Dword(L"NoModify", 1);
    w.Dword(L"NoRepair", 1);
    w.String(L"Publisher", L"Tarnwick");
    w.String(L"URLInfoAbout", kMakerUrlInfoAbout);
    w.String(L"URLUpdateInfo", kMakerUrlUpdateInfo);
    w.String(L"DisplayVersion", record.fullVersion);
    w.Dword(L"MinorVersion", minor);
    w.Dword(L"MajorVersion", major);
    w.Dword(L"Language", 1033);
  }
  // Any failure removes all machine records, so a partial install leaves none behind; the first
  // error is returned.
  if (!w.status()) RemoveMachineRecords(registry);
  return w.status();
}

void RemoveMachineRecords(os::Registry& registry) {
  // The parent install key is kept and only the program's value under it is deleted; every failure
  // in this function is ignored.
  if (auto key = registry.OpenKey(os::RootKey::LocalMachine, kInstallKey, os::RegAccess::Full, true)) {
    (void)key.value()->DeleteValue(L"YARB");
  }
  (void)registry.DeleteKeyTree(os::RootKey::LocalMachine, kInstallRecordKey);
  (void)registry.DeleteKeyTree(os::RootKey::LocalMachine, kMachineProgramKey);
  (void)registry.DeleteKeyTree(os::RootKey::LocalMachine, kUninstallEntryKey);
}

bool IsOwnAutostartValue(const std::wstring& name) {
  const std::wstring upper = UpperCase(name);
  // Matches QUELLON in any case, then an optional single blank, then digits: "quellon 2" and
  // "Quellon12" match, "Quellon" alone does not.
  if (!StartsWith(upper, L"QUELLON")) return false;
  std::wstring rest = upper.substr(7);
  if (!rest.empty() && rest[0] == L' ') rest.erase(0, 1);
  return IsDigits(rest);
}

void RemoveUserRecords(os::Registry& registry) {
  (void)registry.DeleteKeyTree(os::RootKey::CurrentUser, kSettingsKeyPath);
  // Without a Run key, or without its value names, only the settings key has been removed.
  auto run = registry.OpenKey(os::RootKey::CurrentUser, kRunKeyPath, os::RegAccess::Full, false);
  if (!run) return;
  auto names = run.value()->ValueNames();
  if (!names) return;
  for (const auto& name : names.value())
    if (IsOwnAutostartValue(name)) (void)run.value()->DeleteValue(name);
}

}  // namespace quellon
