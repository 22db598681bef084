// A fresh folder under the system's temporary folder, removed with all its
// files and subfolders (read-only files included) when the object goes; and
// the file helpers the tests use on the system's own files.
#pragma once
#include <optional>
#include <string>

namespace quellon::test {

class TempFolder {
 public:
  explicit TempFolder(const std::wstring& prefix = L"quellon") : TempFolder(prefix, std::wstring()) {}
  // The fresh folder under `parent` instead (empty: the temporary folder).
  TempFolder(const std::wstring& prefix, const std::wstring& parent);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder with a trailing separator.
  const std::wstring& Path() const { return path_; }
  // The path of a file in the folder.
  std::wstring File(const std::wstring& name) const { return path_ + name; }
  // Writes a file in the folder (its subfolder must exist); its path.
  std::wstring Put(const std::wstring& name, const std::string& bytes) const;

  // Throws when the file cannot be written.
  static void PutFile(const std::wstring& path, const std::string& bytes);
  // Nothing when the file cannot be read.
  static std::optional<std::string> Contents(const std::wstring& path);
  static void SetReadOnly(const std::wstring& path, bool readOnly);
  // A file or folder of that path exists.
  static bool Exists(const std::wstring& path);
  // Removes a folder (trailing separator or not) with everything in it.
  static void RemoveTree(const std::wstring& folder);

 private:
  std::wstring path_;
};

}  // namespace quellon::test
