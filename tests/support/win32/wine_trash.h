// Under Wine the Recycle Bin is the desktop's trash folder in the Unix home
// (outside the Wine prefix); a test that recycles a file removes it there.
#pragma once
#include <windows.h>

#include <string>

namespace quellon::test {

inline void RemoveFromWineTrash(const std::wstring& fileName) {
  wchar_t home[MAX_PATH + 1] = {};
  if (!::GetEnvironmentVariableW(L"WINEHOMEDIR", home, MAX_PATH + 1)) return;
  std::wstring trash = home;
  if (trash.compare(0, 4, L"\\??\\") == 0) trash = trash.substr(4);
  trash += L"\\.local\\share\\Trash\\";
  ::DeleteFileW((trash + L"files\\" + fileName).c_str());
  ::DeleteFileW((trash + L"info\\" + fileName + L".trashinfo").c_str());
}

}  // namespace quellon::test
