// Named sections in memory, shared by every user of one FakeSharedMemory
// (as the processes of one logon share the system's): a section exists
// while a section object of its name is alive, and all of them see the
// same bytes.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "os/shared_memory.h"

namespace quellon::test {

class FakeSharedMemory final : public os::SharedMemory {
 public:
  bool fails = false;  // every CreateOrOpen fails
  int opened = 0;

  Result<std::unique_ptr<os::SharedSection>> CreateOrOpen(const std::wstring& name, size_t size) override {
    if (fails) return Error{ErrorKind::AccessDenied, 5, L"CreateFileMappingW failed: Access is denied."};
    ++opened;
    std::shared_ptr<std::vector<uint8_t>> bytes = sections_[name].lock();
    const bool existed = bytes != nullptr;
    if (!bytes) {
      bytes = std::make_shared<std::vector<uint8_t>>(size, 0);
      sections_[name] = bytes;
    }
    if (bytes->size() < size)
      return Error{ErrorKind::BadData, 0, L"The shared memory \"" + name + L"\" is smaller than expected."};
    return std::unique_ptr<os::SharedSection>(new Section(bytes, size, existed));
  }
  // The bytes of a live section; null when none of that name is open.
  std::vector<uint8_t>* Bytes(const std::wstring& name) {
    auto it = sections_.find(name);
    if (it == sections_.end()) return nullptr;
    auto bytes = it->second.lock();
    return bytes ? bytes.get() : nullptr;
  }

 private:
  class Section final : public os::SharedSection {
   public:
    Section(std::shared_ptr<std::vector<uint8_t>> bytes, size_t size, bool existed)
        : bytes_(std::move(bytes)), size_(size), existed_(existed) {}
    uint8_t* Data() override { return bytes_->data(); }
    size_t Size() const override { return size_; }
    bool Existed() const override { return existed_; }

   private:
    std::shared_ptr<std::vector<uint8_t>> bytes_;
    size_t size_;
    bool existed_;
  };
  std::map<std::wstring, std::weak_ptr<std::vector<uint8_t>>> sections_;
};

}  // namespace quellon::test
