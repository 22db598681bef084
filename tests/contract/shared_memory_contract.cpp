/*
 * Checks named shared memory: CreateOrOpen gives a section of the asked size, and Existed tells
 * whether the name was already held. The cases write bytes through one handle and read them
 * through another, so both handles must map the same section. The fake harness hands out names
 * from a counter.
 */
#include "contract/shared_memory_contract.h"

#include "fakes/fake_shared_memory.h"

namespace quellon::test {
namespace {

constexpr size_t kSize = 408;

TEST_P(SharedMemoryContract, TheFirstOpeningMakesItAndLaterOnesShareItsBytes) {
  const std::wstring name = H().FreshName();
  auto first = H().Memory().CreateOrOpen(name, kSize);
  ASSERT_TRUE(first.ok());
  EXPECT_FALSE(first.value()->Existed());
  EXPECT_EQ(first.value()->Size(), kSize);
  for (size_t i = 0; i < kSize; ++i) ASSERT_EQ(first.value()->Data()[i], 0) << i;  // a new section is zero

  auto second = H().Memory().CreateOrOpen(name, kSize);
  ASSERT_TRUE(second.ok());
  EXPECT_TRUE(second.value()->Existed());
  // Bytes near the start and at the last index are written through different handles, so sharing
  // is tested at both ends and in both directions.
  first.value()->Data()[7] = 0x5A;
  second.value()->Data()[kSize - 1] = 0xA5;
  EXPECT_EQ(second.value()->Data()[7], 0x5A);
  EXPECT_EQ(first.value()->Data()[kSize - 1], 0xA5);
}

TEST_P(SharedMemoryContract, ANameNobodyHoldsIsMadeAnew) {
  const std::wstring name = H().FreshName();
  {
    auto held = H().Memory().CreateOrOpen(name, kSize);
    ASSERT_TRUE(held.ok());
    held.value()->Data()[0] = 1;
  }
  auto again = H().Memory().CreateOrOpen(name, kSize);
  ASSERT_TRUE(again.ok());
  EXPECT_FALSE(again.value()->Existed());
  EXPECT_EQ(again.value()->Data()[0], 0);
}

TEST_P(SharedMemoryContract, OtherNamesAreOtherSections) {
  auto a = H().Memory().CreateOrOpen(H().FreshName(), kSize);
  auto b = H().Memory().CreateOrOpen(H().FreshName(), kSize);
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_FALSE(b.value()->Existed());
  a.value()->Data()[3] = 9;
  EXPECT_EQ(b.value()->Data()[3], 0);
}

class FakeSharedMemoryHarness final : public SharedMemoryHarness {
 public:
  os::SharedMemory& Memory() override { return memory_; }
  // Each call raises the counter, so one harness gives "Local\QuellonContract1", then "...2", and
  // never the same name twice.
  std::wstring FreshName() override { return L"Local\\QuellonContract" + std::to_wstring(++n_); }

 private:
  FakeSharedMemory memory_;
  int n_ = 0;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Fake, SharedMemoryContract,
                         testing::Values(Run<SharedMemoryHarness, FakeSharedMemoryHarness>("Fake")),
                         SharedMemoryContract::Name);

}  // namespace quellon::test
