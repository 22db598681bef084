/*
 * Fills the installer's environment with calls over the Win32 API and the shell. The version
 * texts, program-files folder, platform and decimal mark are read once while the environment is
 * built. Each stored lambda goes to the system anew every time it is called. The private helpers
 * back the folder browser, the folder listing and short paths. RunAsAdmin is also offered on its
 * own, with an owner window.
 */
#include "app/installer_env_win32.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include "imaging/file_bytes.h"
#include "install/system_info.h"
#include "install/uninstaller.h"
#include "os/win32/handles.h"
#include "platform/file_system_win32.h"
#include "platform/platform_win32.h"
#include "settings/decimal_mark.h"

namespace quellon::app {

namespace {

// On BFFM_INITIALIZED this preselects the start folder passed as lParam. TRUE tells the dialog
// that lParam is a path string rather than an item list. With an empty start, lParam is null and
// nothing is preselected.
int CALLBACK BrowseCallback(HWND window, UINT msg, LPARAM, LPARAM start) {
  if (msg == BFFM_INITIALIZED && start) ::SendMessageW(window, BFFM_SETSELECTIONW, TRUE, start);
  return 0;
}

std::wstring BrowseFolder(const std::wstring& start) {
  BROWSEINFOW info{};
  info.hwndOwner = ::GetActiveWindow();
  info.lpszTitle = L"Select folder";
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  info.lpfn = BrowseCallback;
  // The pointer into start stays valid for the whole blocking SHBrowseForFolderW call, because
  // start outlives it.
  info.lParam = reinterpret_cast<LPARAM>(start.empty() ? nullptr : start.c_str());
  win32::UniqueCoTaskMem<PIDLIST_ABSOLUTE> list(::SHBrowseForFolderW(&info));
  // A null item list means the user cancelled, which gives an empty path, as a failure does.
  if (!list) return L"";
  // SHGetPathFromIDListW expects a buffer of at least MAX_PATH characters. It fails for a chosen
  // item that has no file-system path, and that also yields an empty string.
  wchar_t path[MAX_PATH + 1] = {};
  if (!::SHGetPathFromIDListW(list.get(), path)) return L"";
  return path;
}

std::vector<std::wstring> FolderEntries(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data{};
  // The folder must already end with its separator, because the pattern is appended directly:
  // "C:\App\" becomes "C:\App\*.*". The names include subfolders and "." and "..". A missing
  // folder gives an empty list.
  win32::UniqueFindHandle find(::FindFirstFileW((folder + L"*.*").c_str(), &data));
  if (!find) return names;
  do {
    names.push_back(data.cFileName);
  } while (::FindNextFileW(find.get(), &data));
  return names;
}

std::wstring ShortPath(const std::wstring& path) {
  wchar_t buffer[platform_detail::kPathBuffer] = {};
  // GetShortPathNameW returns 0 on failure, such as for a path that does not exist. When the
  // buffer is too small, it returns the size it needs, so n at or above the buffer size means no
  // result. Both cases fall back to the path as given.
  const DWORD n = ::GetShortPathNameW(path.c_str(), buffer, platform_detail::kPathBuffer);
  if (n == 0 || n >= platform_detail::kPathBuffer) return path;
  return buffer;
}

}  // namespace

bool RunAsAdmin(uintptr_t ownerWindow, const std::wstring& path, const std::wstring& parameters) {
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.hwnd = reinterpret_cast<HWND>(ownerWindow);
  // SEE_MASK_FLAG_NO_UI keeps the shell from showing its own error dialogs. SEE_MASK_FLAG_DDEWAIT
  // waits for any DDE conversation to finish before returning.
  info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_FLAG_DDEWAIT;
  info.lpVerb = L"runas";
  info.lpFile = path.c_str();
  info.lpParameters = parameters.c_str();
  info.nShow = SW_SHOWNORMAL;
  return ::ShellExecuteExW(&info) != FALSE;
}

InstallerEnv SystemInstallerEnv(const std::wstring& exePath, const OsVersion& version) {
  InstallerEnv ie;
  ie.isAdmin = [] { return IsAdmin(); };
  ie.runAsAdmin = [](const std::wstring& path, const std::wstring& parameters) {
    // The installer has no owner window to pass, so the elevation prompt is parented to none.
    return RunAsAdmin(0, path, parameters);
  };
  ie.exePath = exePath;
  ie.programVersion = GetFileVersionNumber(exePath);
  ie.fullVersion = GetFileVersionText(exePath, true, false);
  ie.shortVersion = GetFileVersionText(exePath, false, false);
  ie.programFilesDir = GetProgramFilesDir();
  ie.ntPlatform = version.platformId == kPlatformNT;
  ie.decimalMark = LocaleDecimalSeparator();
  ie.directoryExists = [](const std::wstring& p) { return platform_detail::DirectoryExists(p); };
  ie.fileExists = [](const std::wstring& p) { return platform_detail::FileExists(p); };
  ie.forceDirectories = [](const std::wstring& p) { return platform_detail::ForceDirectories(p); };
  ie.programFileSize = [](const std::wstring& name) { return GetProgramFileSize(name); };
  ie.diskFreeBytes = [](const std::wstring& drive) { return GetDiskFreeBytes(drive); };
  ie.copyFile = [](const std::wstring& from, const std::wstring& to) {
    return ::CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE;
  };
  ie.createShortcut = [](const std::wstring& target, bool desktop) {
    std::wstring link;
    // Whether the link goes on the common desktop or in the common programs menu is chosen by
    // desktop. The path of the link created comes back through link.
    CreateShortcut(target, L"", L"", link, L"", true, desktop ? slCommonDesktop : slCommonPrograms,
                   L"ZUB (Quellon)", L"Quellon.lnk");
    return link;
  };
  ie.browseFolder = BrowseFolder;
  // The result of DeleteFileW is dropped, so a failed deletion is silent to the caller.
  ie.deleteFile = [](const std::wstring& p) { ::DeleteFileW(p.c_str()); };
  ie.deleteAtRestart = [](const std::wstring& p) {
    ::MoveFileExW(p.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
  };
  ie.folderEntries = FolderEntries;
  ie.shortPath = ShortPath;
  ie.windowsFolder = GetSpecialFolder(sfWindows, L"");
  ie.readLines = [](const std::wstring& path) {
    auto bytes = imaging::ReadWholeFile(path);
    // A file that cannot be read gives an empty list, the same as an empty file.
    return bytes ? IniFileLines(bytes.value()) : std::vector<std::wstring>{};
  };
  ie.writeLines = [](const std::wstring& path, const std::vector<std::wstring>& lines) {
    return imaging::WriteWholeFile(path, IniFileBytes(lines)).ok();
  };
  ie.showBusyCursor = [](bool busy) { ::SetCursor(::LoadCursorW(nullptr, busy ? IDC_WAIT : IDC_ARROW)); };
  return ie;
}

}  // namespace quellon::app
