/*
 * Implements the fixture's helpers. They work on the current user's settings key and on Wine's
 * per-program defaults for ZUB.exe, all through reg in the product's registry view. The file also
 * has a click helper and a wait helper, and the free functions for file contents and the log path.
 */
#include "support/win32/user_key_fixture.h"

#include "support/temp_folder.h"
#include "support/win32/zub_process.h"
#include "platform/platform_win32.h"

namespace quellon::test {

// The results are discarded, so a key that is already gone never fails the test; this runs both
// before and after each test.
void UserKeyFixture::Reset() {
  (void)reg.DeleteKeyTree(os::RootKey::CurrentUser, kUserKey);
  (void)reg.DeleteKeyTree(os::RootKey::CurrentUser, kWineAppDefaults);
}

void UserKeyFixture::PutWineAppDefault(const std::wstring& subKey, const std::wstring& name,
                                       const std::wstring& value) {
  // An empty subKey writes to the ZUB.exe key itself; "DllOverrides" writes to
  // ZUB.exe\DllOverrides.
  const std::wstring path = subKey.empty() ? std::wstring(kWineAppDefaults) : kWineAppDefaults + (L"\\" + subKey);
  auto k = reg.OpenKey(os::RootKey::CurrentUser, path, os::RegAccess::Full, true);
  // An ASSERT in a void helper returns only from the helper, and the calling test goes on unless
  // it checks for a fatal failure.
  ASSERT_TRUE(k.ok());
  ASSERT_TRUE(k.value()->WriteString(name, value).ok());
}

void UserKeyFixture::Put(const std::wstring& name, uint32_t v) {
  auto k = reg.OpenKey(os::RootKey::CurrentUser, kUserKey, os::RegAccess::Full, true);
  ASSERT_TRUE(k.ok());
  ASSERT_TRUE(k.value()->WriteDword(name, v).ok());
}

void UserKeyFixture::Put(const std::wstring& name, const std::wstring& v) {
  auto k = reg.OpenKey(os::RootKey::CurrentUser, kUserKey, os::RegAccess::Full, true);
  ASSERT_TRUE(k.ok());
  ASSERT_TRUE(k.value()->WriteString(name, v).ok());
}

void UserKeyFixture::Remove(const std::wstring& name) {
  // If the key cannot be opened, there is no value to remove, so nothing is done.
  auto k = reg.OpenKey(os::RootKey::CurrentUser, kUserKey, os::RegAccess::Full, false);
  if (k) (void)k.value()->DeleteValue(name);
}

std::wstring UserKeyFixture::GetString(const std::wstring& name) {
  auto k = reg.OpenKey(os::RootKey::CurrentUser, kUserKey, os::RegAccess::Read, false);
  // The two sentinels let a test tell a missing key from a missing value.
  if (!k) return L"<no key>";
  auto v = k.value()->ReadString(name);
  return v ? v.value() : L"<none>";
}

uint32_t UserKeyFixture::GetDword(const std::wstring& name) {
  auto k = reg.OpenKey(os::RootKey::CurrentUser, kUserKey, os::RegAccess::Read, false);
  // A missing key and a missing value both give 0xFFFFFFFF, so a stored 0xFFFFFFFF cannot be told
  // apart from either.
  if (!k) return 0xFFFFFFFF;
  auto v = k.value()->ReadDword(name);
  return v ? v.value() : 0xFFFFFFFF;
}

void UserKeyFixture::Returning() {
  Put(L"Position - Left", 40);
  Put(L"Position - Top", 30);
  Put(L"MenuTip", 3);
}

void UserKeyFixture::Click(HWND button) {
  ASSERT_NE(button, nullptr);
  // PostMessageW returns at once and the button's thread handles the click later, so callers wait
  // for its effect with WaitFor.
  ASSERT_TRUE(::PostMessageW(button, BM_CLICK, 0, 0));
}

bool UserKeyFixture::WaitFor(const std::function<bool()>& condition, DWORD ms) { return WaitUntil(condition, ms); }

// An unreadable file gives "", the same as an empty one.
std::string ReadWholeFile(const std::wstring& path) { return TempFolder::Contents(path).value_or(""); }

// ZUB.log is appended with no separator, so the folder path is taken to end with one.
std::wstring ZubLogFile() { return GetSpecialFolder(sfAppData, L"Brightlode") + L"ZUB.log"; }

}  // namespace quellon::test
