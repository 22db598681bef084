// Named shared memory: a section backed by the paging file, created by the
// first process that asks for its name and opened by the later ones, mapped
// whole for reading and writing. It lives while any process has it open.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "util/result.h"

namespace quellon::os {

class SharedSection {
 public:
  virtual ~SharedSection() = default;
  // The mapped bytes, Size() of them; other processes see every write.
  virtual uint8_t* Data() = 0;
  virtual size_t Size() const = 0;
  // Another process had made the section before this one opened it.
  virtual bool Existed() const = 0;
};

class SharedMemory {
 public:
  virtual ~SharedMemory() = default;
  // Creates the section of that name, or opens it when it exists, and maps
  // it whole.
  virtual Result<std::unique_ptr<SharedSection>> CreateOrOpen(const std::wstring& name, size_t size) = 0;
};

// The system's sections.
SharedMemory& SystemSharedMemory();

}  // namespace quellon::os
