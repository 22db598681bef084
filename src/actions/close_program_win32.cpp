#include "actions/close_program.h"
#include "platform/file_system_win32.h"
#include "platform/platform_win32.h"

namespace quellon {

CloseProgramEnv SystemCloseProgramEnv(const apps::OwnWindows& own, const std::wstring& ownTitle) {
  CloseProgramEnv env{os::SystemWindowSystem(), own, ownTitle, {}};
  env.isProgramFile = [](const std::wstring& path) {
    return platform_detail::FileExists(path) && IsValidAbsolutePath(path);
  };
  return env;
}

}  // namespace quellon
