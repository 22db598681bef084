/*
 * Provides TempFolder on Win32. Folders are named from the prefix, the process id and a counter,
 * and files go through CreateFileW handles. Removal walks the tree itself, clearing read-only
 * attributes before it deletes.
 */
#include <windows.h>

#include <stdexcept>

#include "os/win32/handles.h"
#include "support/temp_folder.h"

namespace quellon::test {

TempFolder::TempFolder(const std::wstring& prefix, const std::wstring& parent) {
  std::wstring temp = parent;
  if (temp.empty()) {
    wchar_t system[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, system);
    // GetTempPathW returns the length without the terminator, or the size it needs when the buffer
    // is too small, hence the upper bound.
    if (n == 0 || n > MAX_PATH) throw std::runtime_error("GetTempPathW failed");
    temp = system;
  } else if (temp.back() != L'\\') {
    temp += L'\\';
  }
  // Shared by every TempFolder of the process, so names such as "quellon-prog-4120-3" differ
  // within it. A name that is taken, for example one left by an earlier process with the same id,
  // just moves on to the next number, up to 1000 attempts.
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::wstring p = temp + prefix + L"-" + std::to_wstring(GetCurrentProcessId()) +
                     L"-" + std::to_wstring(++counter);
    if (CreateDirectoryW(p.c_str(), nullptr)) {
      path_ = p + L"\\";
      return;
    }
  }
  throw std::runtime_error("CreateDirectoryW failed");
}

TempFolder::~TempFolder() { RemoveTree(path_); }

void TempFolder::PutFile(const std::wstring& path, const std::string& bytes) {
  win32::UniqueFile h(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h) throw std::runtime_error("CreateFileW failed");
  DWORD written = 0;
  // An empty string skips WriteFile and leaves written at 0, which matches the size.
  BOOL ok = bytes.empty() ||
            WriteFile(h.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  if (!ok || written != bytes.size()) throw std::runtime_error("WriteFile failed");
}

std::optional<std::string> TempFolder::Contents(const std::wstring& path) {
  // Sharing read, write and delete lets the test read files that are still open elsewhere. The
  // loop stops at end of file, where ReadFile reports 0 bytes, or when a read fails.
  win32::UniqueFile h(CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h) return std::nullopt;
  std::string out;
  char buf[4096];
  DWORD got = 0;
  while (ReadFile(h.get(), buf, sizeof buf, &got, nullptr) && got > 0) out.append(buf, got);
  return out;
}

void TempFolder::SetReadOnly(const std::wstring& path, bool readOnly) {
  if (!SetFileAttributesW(path.c_str(), readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL))
    throw std::runtime_error("SetFileAttributesW failed");
}

bool TempFolder::Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void TempFolder::RemoveTree(const std::wstring& folder) {
  if (folder.empty()) return;
  const std::wstring prefix = folder.back() == L'\\' ? folder : folder + L'\\';
  WIN32_FIND_DATAW data{};
  {
    // The find handle lives only in this block, so it is closed before RemoveDirectoryW runs on
    // the folder.
    win32::UniqueFindHandle find(FindFirstFileW((prefix + L"*").c_str(), &data));
    if (find) {
      do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring full = prefix + name;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          RemoveTree(full);
        } else {
          // A read-only file cannot be deleted, so its attributes are cleared first. Failures here
          // and below are ignored.
          SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
          DeleteFileW(full.c_str());
        }
      } while (FindNextFileW(find.get(), &data));
    }
  }
  RemoveDirectoryW(prefix.c_str());
}

}  // namespace quellon::test
