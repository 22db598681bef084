/*
 * Gives a test a fresh folder on the drive that QUELLON_SMALL_DRIVE names. Fill appends to a
 * single filler file in that folder until only the requested free space remains, and Empty deletes
 * that file.
 */
#include "support/win32/small_drive.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "os/win32/handles.h"
#include "support/temp_folder.h"

namespace quellon::test {

std::unique_ptr<SmallDrive> SmallDrive::Open() {
  wchar_t root[MAX_PATH] = L"";
  const DWORD n = ::GetEnvironmentVariableW(L"QUELLON_SMALL_DRIVE", root, MAX_PATH);
  // 0 means the variable is unset. n >= MAX_PATH means the buffer was too small. In both cases
  // there is no small drive.
  if (n == 0 || n >= MAX_PATH) return nullptr;
  return std::unique_ptr<SmallDrive>(new SmallDrive(root));
}

uint64_t SmallDrive::FreeBytes() const {
  ULARGE_INTEGER avail{};
  if (!::GetDiskFreeSpaceExW(folder_.Path().c_str(), &avail, nullptr, nullptr)) return 0;
  return avail.QuadPart;
}

bool SmallDrive::Fill(uint64_t leave) {
  win32::UniqueFile file(::CreateFileW(Filler().c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  ::SetFilePointer(file.get(), 0, nullptr, FILE_END);
  constexpr DWORD kChunk = 1 << 20;
  const std::vector<char> chunk(kChunk, '\x5A');  // written, not sparse: the space is taken
  // Free space is read again after each write. For example, with 1500000 bytes free and leave
  // 300000, the first write is 1048576 bytes and the second is 151424 bytes (if the space drops by
  // what was written), and then the loop stops.
  for (uint64_t free = FreeBytes(); free > leave; free = FreeBytes()) {
    const DWORD size = static_cast<DWORD>(std::min<uint64_t>(kChunk, free - leave));
    DWORD written = 0;
    // A failed or empty write counts as success only when filling to zero and the system reports
    // the disk full.
    if (!::WriteFile(file.get(), chunk.data(), size, &written, nullptr) || written == 0)
      return leave == 0 && ::GetLastError() == ERROR_DISK_FULL;
  }
  return true;
}

void SmallDrive::Empty() { ::DeleteFileW(Filler().c_str()); }

}  // namespace quellon::test
