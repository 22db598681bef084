/*
 * Decides the hook library's copies without touching the system: the file name and path a copy
 * number gives, which names count as numbered copies, the texts of InitSH's error boxes, and
 * whether a file version is the required one.
 */
#include "apps/hook_copies.h"

#include <cmath>

#include "sh_api.h"
#include "util/format.h"
#include "util/text.h"

namespace quellon::apps {

std::wstring ShCopyFileName(unsigned copy) {
  // Numbered copies spell their number in decimal: copy 3 gives "SH3.dll".
  if (copy == 0) return sh::kLibraryFileName;
  return L"SH" + std::to_wstring(copy) + L".dll";
}

std::wstring ShCopyPath(const std::wstring& programFolder, const std::wstring& tempFolder, unsigned copy) {
  return (copy == 0 ? programFolder : tempFolder) + ShCopyFileName(copy);
}

bool IsShCopyFileName(const std::wstring& name) {
  const std::wstring upper = UpperCase(name);
  const size_t prefix = 2, suffix = 4;  // "SH", ".DLL"
  // At least one character must lie between "SH" and ".DLL", so "SH.dll" (six characters) is
  // rejected and the program folder's own library never counts as a numbered copy.
  if (upper.size() <= prefix + suffix) return false;
  if (upper.compare(0, prefix, L"SH") != 0 || upper.compare(upper.size() - suffix, suffix, L".DLL") != 0) return false;
  for (size_t i = prefix; i < upper.size() - suffix; ++i) {
    if (upper[i] < L'0' || upper[i] > L'9') return false;
  }
  return true;
}

std::wstring ShNotFoundBox() { return L"<E00> File \"SH.dll\" not found."; }
std::wstring ShLoadFailedBox() { return L"<E01> Failed to load \"SH.dll\""; }
std::wstring ShOldOrDamagedBox() { return L"<E02> File \"SH.dll\" is old or damaged."; }

std::wstring ShCopyFailedBox(uint32_t lastError, int64_t freeBytes, const std::wstring& path, int32_t librarySize) {
  constexpr uint32_t kErrorDiskFull = 112;
  // A freeBytes of -1 skips the size test, leaving only the error code. Example: librarySize 53248
  // shows 52 KB, and a path "C:\Temp\SH1.dll" shows drive "C".
  if (lastError == kErrorDiskFull || (freeBytes >= 0 && freeBytes < librarySize)) {
    return Format(L"<E03> Not enough free space on disk %s. Required free space: %d KB.",
                  {path.substr(0, 1), librarySize / 1024});
  }
  return Format(L"<E04> Failed to create file \"%s\".", {path});
}

bool IsRequiredShVersion(double versionNumber) {
  // The number comes from the text "major.minor", so 0.22 is read exactly as
  // this literal is; the margin only absorbs the decimal reading.
  const double required = sh::kVersionMajor + sh::kVersionMinor / 100.0;
  return std::fabs(versionNumber - required) < 1e-9;
}

}  // namespace quellon::apps
