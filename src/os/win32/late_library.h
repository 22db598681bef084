// A system library loaded at the first call of one of its functions and
// kept from then on: what only one action, the beeps or one dialog need
// stays out of the program's start.
#pragma once
#include <windows.h>

#include "os/win32/handles.h"

namespace quellon::win32 {

class LateLibrary {
 public:
  explicit LateLibrary(const wchar_t* name) : name_(name) {}

  // The function, or null when the library or the function is missing.
  template <typename Fn>
  Fn Function(const char* name) {
    if (!module_) module_.reset(::LoadLibraryW(name_));
    if (!module_) return nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module_.get(), name)));
  }

 private:
  const wchar_t* name_;
  UniqueModule module_;
};

}  // namespace quellon::win32
