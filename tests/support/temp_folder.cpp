/*
 * Writes a file into the folder through PutFile and returns its path.
 */
#include "support/temp_folder.h"

namespace quellon::test {

std::wstring TempFolder::Put(const std::wstring& name, const std::string& bytes) const {
  PutFile(File(name), bytes);
  return File(name);
}

}  // namespace quellon::test
