// The registry port over the system registry.
#pragma once
#include <windows.h>

#include <memory>

#include "os/registry.h"

namespace quellon::win32 {

// The predefined handle for a root key (sign-extended as the system's own
// constants are on 64-bit); nullptr for RootKey::None.
HKEY RootHandle(os::RootKey root);

class Win32Registry final : public os::Registry {
 public:
  Win32Registry() = default;
  // Another program's view of the machine keys on a 64-bit system:
  // KEY_WOW64_32KEY for a 32-bit program's, KEY_WOW64_64KEY for a 64-bit
  // one's; 0 is this process's own.
  explicit Win32Registry(REGSAM view) : view_(view) {}

  Result<std::unique_ptr<os::RegKey>> OpenKey(os::RootKey root, const std::wstring& path,
                                              os::RegAccess access, bool create) override;
  Status DeleteKeyTree(os::RootKey root, const std::wstring& path) override;

 private:
  REGSAM view_ = 0;
};

// The process's registry.
os::Registry& SystemRegistry();

}  // namespace quellon::win32
