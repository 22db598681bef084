// The hook library SH.dll on the system: the HookLibrary port's adapter,
// and the clean-up of the library's numbered copies at start.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "apps/hook_library.h"
#include "os/app_shell.h"
#include "os/win32/handles.h"

namespace quellon::apps {

class SystemHookLibrary final : public HookLibrary {
 public:
  // programFolder holds SH.dll; tempFolder receives the numbered copies
  // while other copies of the program use the ones before. Both end with a
  // separator. The shell shows InitSH's boxes and takes ReattachSH's request
  // to terminate.
  SystemHookLibrary(std::wstring programFolder, std::wstring tempFolder, os::AppShell& shell);
  // DoneSH: no hook outlives its owner.
  ~SystemHookLibrary() override;
  SystemHookLibrary(const SystemHookLibrary&) = delete;
  SystemHookLibrary& operator=(const SystemHookLibrary&) = delete;

  bool InitSH(int hookType, int eventCode, os::WindowHandle window) override;
  void DoneSH() override;
  void PauseSH() override;
  void ResumeSH() override;
  void ReattachSH(uintptr_t wParam) override;
  bool Loaded() const override;

  // Beyond the port, for the tests and the log: the full path of the copy
  // in use and its number (0: the program folder's SH.dll); the path is ""
  // before the first InitSH that got as far as a block.
  const std::wstring& LibraryPath() const { return path_; }
  unsigned CopyNumber() const { return copy_; }

 private:
  // Looks up the exports, calls "Init" and installs the hook; the hook's
  // value, 0 when any step fails.
  HHOOK InstallHook();
  // A fresh view of the block, unmapped by its owner at once after use.
  win32::UniqueMappedView MapBlock() const;

  std::wstring programFolder_;
  std::wstring tempFolder_;
  os::AppShell& shell_;

  std::wstring path_;
  unsigned copy_ = 0;
  int hookType_ = 0;
  int32_t savedWindow_ = 0;
  win32::UniqueHandle mapping_;
  // Declared after the library, so the hook goes first.
  win32::UniqueModule library_;
  win32::UniqueHook hook_;
};

// The program's own library: SH.dll beside the program file, copies in the
// user's temporary folder, boxes through the shell.
std::unique_ptr<HookLibrary> CreateHookLibrary(os::AppShell& shell);

// A copy is in use while its block exists (a program has it loaded), or when
// this process has a module of that full path loaded.
bool IsSHCopyInUse(const std::wstring& path);
// Deletes the numbered copies in tempFolder (ending with a separator) that
// are not in use; nothing when tempFolder is "".
void CleanupSHCopies(const std::wstring& tempFolder);
// The entry's call at start, before any window exists: at one start in four
// (a number drawn from the clock), the clean-up of the user's temporary
// folder.
void CleanupSHCopies();

}  // namespace quellon::apps
