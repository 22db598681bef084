// The named shared memory contract on the system's sections.
#include <windows.h>

#include "contract/shared_memory_contract.h"

namespace quellon::test {
namespace {

class Win32SharedMemoryHarness final : public SharedMemoryHarness {
 public:
  os::SharedMemory& Memory() override { return os::SystemSharedMemory(); }
  std::wstring FreshName() override {
    // Each call gives a name unique to this process and call: the third call in process 500 ends
    // "-500-3". The "Local\\" prefix keeps the section in the session's namespace.
    return L"Local\\QuellonContract-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++n_);
  }

 private:
  int n_ = 0;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Win32, SharedMemoryContract,
                         testing::Values(Run<SharedMemoryHarness, Win32SharedMemoryHarness>("Win32")),
                         SharedMemoryContract::Name);

}  // namespace quellon::test
