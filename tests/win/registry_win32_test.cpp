// The registry contract against the system registry, and what only the
// system registry can show.
#include <windows.h>

#include <gtest/gtest.h>

#include "contract/registry_contract.h"
#include "os/win32/handles.h"
#include "os/win32/registry_win32.h"

namespace quellon::test {
namespace {

// The process id keeps the scratch keys of concurrent runs on one machine apart.
std::wstring ProcessTag() { return L"win32-" + std::to_wstring(GetCurrentProcessId()); }

// Runs the shared registry contract against the system registry; each instance gets a new
// Win32Registry and a scratch key path tagged with this process.
INSTANTIATE_TEST_SUITE_P(Win32, RegistryContract, ::testing::Values(RegistryFactory{"win32", [] {
                           return RegistryUnderTest{std::make_unique<win32::Win32Registry>(),
                                                    ScratchKeyPath(ProcessTag())};
                         }}));

TEST(Win32RegistryTest, RootHandlesAreTheSystemsPredefinedKeys) {
  EXPECT_EQ(win32::RootHandle(os::RootKey::ClassesRoot), HKEY_CLASSES_ROOT);
  EXPECT_EQ(win32::RootHandle(os::RootKey::CurrentUser), HKEY_CURRENT_USER);
  EXPECT_EQ(win32::RootHandle(os::RootKey::LocalMachine), HKEY_LOCAL_MACHINE);
  EXPECT_EQ(win32::RootHandle(os::RootKey::Users), HKEY_USERS);
  EXPECT_EQ(win32::RootHandle(os::RootKey::PerformanceData), HKEY_PERFORMANCE_DATA);
  EXPECT_EQ(win32::RootHandle(os::RootKey::CurrentConfig), HKEY_CURRENT_CONFIG);
  EXPECT_EQ(win32::RootHandle(os::RootKey::DynData), HKEY_DYN_DATA);
  // RootKey::None maps to a null handle rather than to any predefined key.
  EXPECT_EQ(win32::RootHandle(os::RootKey::None), nullptr);
}

// A 32-bit program's machine keys are another view on a 64-bit system: a
// registry made for that view writes and deletes there, beside this
// process's own keys of the same name.
TEST(Win32RegistryTest, AnotherViewOfTheMachineKeysIsSeparateFromOurOwn) {
  const std::wstring path = L"SOFTWARE\\QuellonViewTest\\" + ProcessTag();
  const std::wstring top = L"SOFTWARE\\QuellonViewTest";
  // own uses this process's default view, and the WOW64 flags force the 32-bit and 64-bit views.
  // The expectations below hold for a 64-bit process, whose own view is the 64-bit one.
  win32::Win32Registry own, view32(KEY_WOW64_32KEY), view64(KEY_WOW64_64KEY);
  for (os::Registry* r : {static_cast<os::Registry*>(&own), static_cast<os::Registry*>(&view32)}) {
    // Passing true creates missing keys, so each registry builds the path in its own view.
    auto key = r->OpenKey(os::RootKey::LocalMachine, path + L"\\sub", os::RegAccess::Full, true);
    ASSERT_TRUE(key.ok());
    // Each view gets a distinct value, so a later read tells which view the key came from.
    ASSERT_TRUE(key.value()->WriteString(L"who", r == &own ? L"own" : L"32").ok());
  }
  auto Who = [&](os::Registry& r) {
    auto key = r.OpenKey(os::RootKey::LocalMachine, path + L"\\sub", os::RegAccess::Read, false);
    if (!key) return std::wstring(L"<no key>");
    auto v = key.value()->ReadString(L"who");
    return v ? v.value() : L"<none>";
  };
  EXPECT_EQ(Who(own), L"own");
  EXPECT_EQ(Who(view64), L"own");
  EXPECT_EQ(Who(view32), L"32");

  // Deleting the whole top-level test key in the 32-bit view must leave the same-named tree in
  // this process's own view.
  ASSERT_TRUE(view32.DeleteKeyTree(os::RootKey::LocalMachine, top).ok());
  EXPECT_EQ(Who(view32), L"<no key>");
  EXPECT_EQ(Who(own), L"own") << "deleting in the 32-bit view took our own keys";
  ASSERT_TRUE(own.DeleteKeyTree(os::RootKey::LocalMachine, top).ok());
  EXPECT_EQ(Who(own), L"<no key>");
}

// What another program wrote with the plain API reads back through the port,
// and the reverse.
TEST(Win32RegistryTest, PortAndSystemApiSeeTheSameData) {
  // The "-api" suffix keeps this key apart from the contract suite's scratch key for the same
  // process.
  const std::wstring path = ScratchKeyPath(ProcessTag() + L"-api");
  win32::UniqueRegKey raw;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, raw.put(), nullptr),
            ERROR_SUCCESS);
  DWORD dw = 1234;
  ASSERT_EQ(RegSetValueExW(raw.get(), L"n", 0, REG_DWORD, reinterpret_cast<BYTE*>(&dw), 4),
            ERROR_SUCCESS);
  const wchar_t text[] = L"C:\\Program Files\\x";
  // sizeof text counts the terminating zero, so the stored string includes it.
  ASSERT_EQ(RegSetValueExW(raw.get(), L"s", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                           sizeof text),
            ERROR_SUCCESS);

  win32::Win32Registry reg;
  {
    // The key lives in an inner block, so the port's handle is closed before the raw read and the
    // delete.
    auto key = reg.OpenKey(os::RootKey::CurrentUser, path, os::RegAccess::Full, false);
    ASSERT_TRUE(key.ok());
    EXPECT_EQ(key.value()->ReadDword(L"n").value(), 1234u);
    EXPECT_EQ(key.value()->ReadString(L"s").value(), text);
    ASSERT_TRUE(key.value()->WriteString(L"back", L"ok").ok());
  }
  wchar_t buf[16] = {};
  // Registry sizes are in bytes: the buffer offers 32, and "ok" plus its zero takes 3 wchar_t,
  // which is 6 bytes.
  DWORD size = sizeof buf, type = 0;
  ASSERT_EQ(RegQueryValueExW(raw.get(), L"back", nullptr, &type, reinterpret_cast<BYTE*>(buf),
                             &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(size, 6u) << "written with its terminating zero";
  EXPECT_STREQ(buf, L"ok");
  // The raw handle is closed before the tree is deleted.
  raw.reset();
  EXPECT_TRUE(reg.DeleteKeyTree(os::RootKey::CurrentUser, path).ok());
  // Removes the shared scratch parent only when nothing else remains under it.
  DeleteScratchParentIfEmpty(reg);
}

}  // namespace
}  // namespace quellon::test
