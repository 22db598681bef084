/*
 * Provides TempFolder on POSIX: mkdtemp makes the folder, fstreams read and write files, and
 * std::filesystem removes the tree.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/temp_folder.h"
#include "util/text.h"

namespace quellon::test {

TempFolder::TempFolder(const std::wstring& prefix, const std::wstring& parent) {
  const char* tmp = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp.
  const std::string base = !parent.empty() ? WideToUtf8(parent) : std::string(tmp && *tmp ? tmp : "/tmp");
  std::string pattern = base + "/" + WideToUtf8(prefix) + "-XXXXXX";
  // mkdtemp replaces the six X's in place, so pattern then holds the made name;
  // "/tmp/quellon-Ab3xYz" gives path_ "/tmp/quellon-Ab3xYz/".
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = Utf8ToWide(pattern) + L"/";
}

TempFolder::~TempFolder() { RemoveTree(path_); }

void TempFolder::PutFile(const std::wstring& path, const std::string& bytes) {
  std::ofstream out(WideToUtf8(path), std::ios::binary | std::ios::trunc);
  out << bytes;
  // A file that failed to open also leaves the stream failed, so this one check covers both
  // opening and writing.
  if (!out) throw std::runtime_error("writing a test file failed");
}

std::optional<std::string> TempFolder::Contents(const std::wstring& path) {
  std::ifstream in(WideToUtf8(path), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TempFolder::SetReadOnly(const std::wstring& path, bool readOnly) {
  if (::chmod(WideToUtf8(path).c_str(), readOnly ? 0444 : 0644) != 0)
    throw std::runtime_error("chmod failed");
}

bool TempFolder::Exists(const std::wstring& path) {
  struct stat st;
  return ::stat(WideToUtf8(path).c_str(), &st) == 0;
}

void TempFolder::RemoveTree(const std::wstring& folder) {
  if (folder.empty()) return;
  std::error_code ec;
  // The error_code overload keeps remove_all from throwing, so the destructor does not throw when
  // the folder is already gone.
  std::filesystem::remove_all(WideToUtf8(folder), ec);
}

}  // namespace quellon::test
