// A link file read back through the shell's own link object.
#pragma once
#include <string>

namespace quellon::test {

struct LinkFields {
  bool loaded = false;
  std::wstring target, arguments, workingFolder, description;
};

LinkFields LoadLink(const std::wstring& file);

}  // namespace quellon::test
