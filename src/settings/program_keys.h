// Where the program keeps its values in the registry. The same paths serve
// under HKEY_CURRENT_USER (the user's settings, the learned captions) and
// under HKEY_LOCAL_MACHINE (the installation's folder, the special
// programs the installer writes).
#pragma once

namespace quellon {

inline constexpr wchar_t kSettingsKeyPath[] = L"SOFTWARE\\Tarnwick\\YARB";
inline constexpr wchar_t kSpecProgramsKeyPath[] = L"SOFTWARE\\Tarnwick\\YARB\\SpecPrograms";

namespace program_keys_detail {
constexpr bool IsSubkey(const wchar_t* sub, const wchar_t* key) {
  while (*key != 0) {
    if (*sub++ != *key++) return false;
  }
  return *sub == L'\\';
}
}  // namespace program_keys_detail
static_assert(program_keys_detail::IsSubkey(kSpecProgramsKeyPath, kSettingsKeyPath),
              "the special programs are a subkey of the program's key");

}  // namespace quellon
