// The test run's small drive, for the cases that need a full or nearly full
// disk: QUELLON_SMALL_DRIVE names the root of a file system of a few
// megabytes (scripts/ctest-wine.sh mounts a tmpfs and maps it as a Wine
// drive). A SmallDrive is a fresh folder there that a case may fill the
// drive from; the folder and what filled the drive go with the object.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "support/temp_folder.h"

namespace quellon::test {

class SmallDrive {
 public:
  // Nothing when the run has no small drive: the case skips.
  static std::unique_ptr<SmallDrive> Open();
  ~SmallDrive() = default;
  SmallDrive(const SmallDrive&) = delete;
  SmallDrive& operator=(const SmallDrive&) = delete;

  // The folder, with a trailing separator.
  const std::wstring& Folder() const { return folder_.Path(); }
  // Writes the drive full, up to at most `leave` free bytes (0: until the
  // drive takes no more). False when it could not get there.
  bool Fill(uint64_t leave);
  // Gives back what Fill took.
  void Empty();
  // The drive's free bytes, as the system tells them to the caller.
  uint64_t FreeBytes() const;

 private:
  explicit SmallDrive(const std::wstring& root) : folder_(L"quellon", root) {}
  std::wstring Filler() const { return folder_.File(L"filler.bin"); }

  TempFolder folder_;
};

}  // namespace quellon::test
