/*
 * Gives named memory sections backed by the paging file on Win32. CreateOrOpen makes or opens the
 * mapping, maps a view of it, checks the view's size and hands both handles to a Section, which
 * keeps them until it is destroyed.
 */
#include <windows.h>

#include "os/shared_memory.h"
#include "os/win32/handles.h"
#include "os/win32/win_error.h"

namespace quellon::os {
namespace {

class Section final : public SharedSection {
 public:
  Section(win32::UniqueHandle mapping, win32::UniqueMappedView view, size_t size, bool existed)
      : mapping_(std::move(mapping)), view_(std::move(view)), size_(size), existed_(existed) {}
  uint8_t* Data() override { return static_cast<uint8_t*>(view_.get()); }
  size_t Size() const override { return size_; }
  bool Existed() const override { return existed_; }

 private:
  // The view goes before the mapping.
  win32::UniqueHandle mapping_;
  win32::UniqueMappedView view_;
  size_t size_;
  bool existed_;
};

class SystemSections final : public SharedMemory {
 public:
  Result<std::unique_ptr<SharedSection>> CreateOrOpen(const std::wstring& name, size_t size) override {
    win32::UniqueHandle mapping(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                                     static_cast<DWORD>(size), name.c_str()));
    // Read at once, before another call can change it: even on success it tells whether the name
    // was already taken.
    const DWORD created = ::GetLastError();
    if (!mapping) return win32::CallError(L"CreateFileMappingW", created);
    const bool existed = created == ERROR_ALREADY_EXISTS;
    // Offset 0 and length 0 map the whole section, however large its creator made it.
    win32::UniqueMappedView view(::MapViewOfFile(mapping.get(), FILE_MAP_WRITE, 0, 0, 0));
    if (!view) return win32::LastError(L"MapViewOfFile");
    // A section that another program made smaller than asked for is not
    // ours to read past its end.
    MEMORY_BASIC_INFORMATION info{};
    // The region is counted in whole pages from the view's start; e.g. asking 8192 bytes of a
    // section made with 4096 fails here, while asking 100 of it passes.
    if (::VirtualQuery(view.get(), &info, sizeof info) == 0 || info.RegionSize < size)
      return Error{ErrorKind::BadData, 0, L"The shared memory \"" + name + L"\" is smaller than expected."};
    // Size() reports the size asked for, not the mapped region's.
    return std::unique_ptr<SharedSection>(new Section(std::move(mapping), std::move(view), size, existed));
  }
};

}  // namespace

SharedMemory& SystemSharedMemory() {
  static SystemSections sections;
  return sections;
}

}  // namespace quellon::os
