// Contract of the named shared memory, run against the fake on the host and
// against fake and the system's sections under Wine: the first opening
// makes the section, later ones see it and its bytes, and a name nobody
// holds any more is made anew.
#pragma once
#include <string>

#include "contract/harness_contract.h"
#include "os/shared_memory.h"

namespace quellon::test {

class SharedMemoryHarness {
 public:
  virtual ~SharedMemoryHarness() = default;
  virtual os::SharedMemory& Memory() = 0;
  // A name no other case or program uses.
  virtual std::wstring FreshName() = 0;
};

using SharedMemoryContract = HarnessContract<SharedMemoryHarness>;

}  // namespace quellon::test
