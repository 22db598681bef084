// The prefix's screen DPI for the processes the end-to-end tests start.
#pragma once
#include <windows.h>

#include "os/win32/handles.h"

namespace quellon::test {

// The prefix's screen DPI, as Wine reads it when a process starts: set for
// the life of the object, then put back as it was (the prefix is shared).
class ScreenDpi {
 public:
  explicit ScreenDpi(DWORD dpi) {
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                          nullptr, key_.put(), nullptr) != ERROR_SUCCESS)
      return;
    DWORD size = sizeof(old_);
    DWORD type = 0;
    had_ = ::RegQueryValueExW(key_.get(), kValue, nullptr, &type, reinterpret_cast<BYTE*>(&old_), &size) ==
               ERROR_SUCCESS &&
           type == REG_DWORD;
    set_ = Write(dpi);
  }
  ~ScreenDpi() {
    if (!set_) return;
    if (had_)
      Write(old_);
    else
      ::RegDeleteValueW(key_.get(), kValue);
  }
  ScreenDpi(const ScreenDpi&) = delete;
  ScreenDpi& operator=(const ScreenDpi&) = delete;
  bool Set() const { return set_; }

 private:
  static constexpr const wchar_t* kValue = L"LogPixels";
  bool Write(DWORD dpi) {
    return ::RegSetValueExW(key_.get(), kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof(dpi)) ==
           ERROR_SUCCESS;
  }
  win32::UniqueRegKey key_;
  DWORD old_ = 0;
  bool had_ = false;
  bool set_ = false;
};

}  // namespace quellon::test
