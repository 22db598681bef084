// The hook library's copies and boxes, decided without the system: which
// file a copy number names, which files of the temporary folder are copies,
// whether this start cleans them up, and the texts of InitSH's boxes.
#pragma once
#include <cstdint>
#include <string>

namespace quellon::apps {

// "SH.dll" for copy 0 (the program folder's own), "SH<n>.dll" for the
// numbered copies in the temporary folder.
std::wstring ShCopyFileName(unsigned copy);

// The full path of a copy: the program folder's SH.dll for 0, the
// temporary folder's numbered copy otherwise. Both folders end with a
// separator.
std::wstring ShCopyPath(const std::wstring& programFolder, const std::wstring& tempFolder, unsigned copy);

// "SH", one or more decimal digits, ".dll", letter case aside (Windows
// names ignore it): the numbered copies a cleanup may delete.
bool IsShCopyFileName(const std::wstring& name);

// The stale copies are cleaned up at one start in four: when the number
// drawn from 0 to 3 is 1.
inline bool CleanupDrawn(int drawnFrom0To3) { return drawnFrom0To3 == 1; }

// The boxes of InitSH, all shown as non-fatal errors.
std::wstring ShNotFoundBox();       // <E00>
std::wstring ShLoadFailedBox();     // <E01>
std::wstring ShOldOrDamagedBox();   // <E02>
// The box after a failed copy to the temporary folder: E03 (the drive
// letter, the first character of path, and the library's size in whole KB)
// when the disk is full, E04 with the path otherwise. The shell's copy does
// not always leave ERROR_DISK_FULL behind, so a drive with less room than
// the library (freeBytes, -1 when unknown) counts as full as well.
std::wstring ShCopyFailedBox(uint32_t lastError, int64_t freeBytes, const std::wstring& path, int32_t librarySize);

// Whether a file version number is the one the program loads (0.22).
bool IsRequiredShVersion(double versionNumber);

}  // namespace quellon::apps
