/*
 * Adapts the hook library port to Windows. InitSH claims a copy of SH.dll by creating a file
 * mapping named after its path, and moves on to the next numbered copy in the temporary folder
 * while that name is already taken. It then copies and version-checks the file, loads it, and
 * writes the event code, the window and the installed hook into the shared block. The mapping is
 * also what IsSHCopyInUse checks, so a copy is left alone while any program holds its block.
 * PauseSH and ResumeSH swap the block's window with savedWindow_, and ReattachSH frees every
 * reference to the copy, reloads it from path_ and installs the hook again.
 */
#include "apps/win32/hook_library_win32.h"

#include <random>
#include <utility>

#include "apps/hook_copies.h"
#include "install/error_box.h"
#include "install/system_info.h"
#include "platform/file_system_win32.h"
#include "platform/platform_win32.h"
#include "sh_api.h"
#include "util/text.h"

namespace quellon::apps {
namespace {

// Handles live in the block as their low 32 bits, read back sign-extended
// (HandleToLong / LongToHandle).
int32_t Word(const void* handle) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(handle)); }
// The handle is truncated through uint32_t, so only its low 32 bits reach the block, whatever the
// width of WindowHandle.
int32_t Word(os::WindowHandle window) { return static_cast<int32_t>(static_cast<uint32_t>(window)); }

sh::SharedBlock* BlockOf(const win32::UniqueMappedView& view) { return static_cast<sh::SharedBlock*>(view.get()); }

// Creates the 12-byte block of a library path; `taken` tells that the name
// already existed (another program, or this one, has that copy).
win32::UniqueHandle CreateBlock(const std::wstring& libraryPath, bool& taken) {
  // The name comes from ComparablePath of the library path, so every process asking for the same
  // copy meets the same mapping.
  win32::UniqueHandle mapping(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sh::kBlockSize,
                                                   ComparablePath(libraryPath).c_str()));
  // GetLastError must be read straight after the call; an existing name still returns a handle,
  // and the caller has to drop it to release its hold.
  taken = mapping && ::GetLastError() == ERROR_ALREADY_EXISTS;
  return mapping;
}

int32_t FileSize(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  // Only the low 32 bits of the size are kept, and -1 is returned when the attributes cannot be
  // read.
  return static_cast<int32_t>(data.nFileSizeLow);
}

// Lets the window messages waiting for this thread run, as a modal wait
// would; a quit request is kept for the message loop.
void ProcessPendingMessages() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // Posting the quit again leaves it for the outer message loop, since this loop has already
    // removed it from the queue.
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

}  // namespace

SystemHookLibrary::SystemHookLibrary(std::wstring programFolder, std::wstring tempFolder, os::AppShell& shell)
    : programFolder_(std::move(programFolder)), tempFolder_(std::move(tempFolder)), shell_(shell) {}

SystemHookLibrary::~SystemHookLibrary() { DoneSH(); }

win32::UniqueMappedView SystemHookLibrary::MapBlock() const {
  if (!mapping_) return {};
  return win32::UniqueMappedView(::MapViewOfFile(mapping_.get(), FILE_MAP_WRITE, 0, 0, 0));
}

bool SystemHookLibrary::InitSH(int hookType, int eventCode, os::WindowHandle window) {
  if (window == 0) return false;
  // Also closes a block left open by a failed InitSH, which would otherwise
  // keep this copy's name taken and send this one to a numbered copy.
  DoneSH();

  const std::wstring programLibrary = programFolder_ + sh::kLibraryFileName;
  if (!platform_detail::FileExists(programLibrary)) {
    ShowErrorBox(shell_, ShNotFoundBox(), false);
    return false;
  }
  unsigned copy = 0;
  std::wstring path = programLibrary;
  bool taken = false;
  mapping_ = CreateBlock(path, taken);
  // Example: another program holds SH.dll's block and no one holds copy 1's, so path becomes
  // tempFolder_ + "SH1.dll" and copy_ becomes 1. The loop also ends when a mapping cannot be
  // created at all.
  while (mapping_ && taken) {
    mapping_.reset();
    ++copy;
    path = ShCopyPath(programFolder_, tempFolder_, copy);
    mapping_ = CreateBlock(path, taken);
  }
  path_ = path;
  copy_ = copy;

  // Without a block, library_ stays empty after DoneSH, so the check further down shows E01.
  if (mapping_) {
    // Only numbered copies are copied, and their block already marks the name as taken before the
    // copy starts.
    if (copy > 0 && !ShellCopyFiles({programLibrary}, {path})) {
      // Read before the mapping is released, which may overwrite the last error.
      const DWORD error = ::GetLastError();
      mapping_.reset();
      ShowErrorBox(shell_, ShCopyFailedBox(error, GetDiskFreeBytes(path), path, FileSize(programLibrary)), false);
      return false;
    }
    if (!IsRequiredShVersion(GetFileVersionNumber(path))) {
      ShowErrorBox(shell_, ShOldOrDamagedBox(), false);
      return false;
    }
    library_.reset(::LoadLibraryW(path.c_str()));
  }
  win32::UniqueMappedView view = MapBlock();
  if (!library_ || !view) {
    library_.reset();
    ShowErrorBox(shell_, ShLoadFailedBox(), false);
    return false;
  }

  hookType_ = hookType;
  sh::SharedBlock* block = BlockOf(view);
  block->eventCode = eventCode;
  // The event code and the window are written before InstallHook runs, so the library already
  // finds them when "Init" is called.
  block->window = Word(window);
  block->hook = Word(InstallHook());
  // The view is unmapped at once; every later access maps a fresh one through MapBlock.
  view.reset();
  if (!hook_) {
    // A library without its hook is of no use; it goes at once.
    library_.reset();
    ShowErrorBox(shell_, ShOldOrDamagedBox(), false);
    return false;
  }
  return true;
}

HHOOK SystemHookLibrary::InstallHook() {
  hook_.reset();
  if (!library_) return nullptr;
  // WH_GETMESSAGE takes its own export, and every other hook type takes the common hook procedure.
  const char* procName = hookType_ == kWhGetMessage ? sh::kExportGetMsgProc : sh::kExportHookProc;
  auto proc = reinterpret_cast<HOOKPROC>(::GetProcAddress(library_.get(), procName));
  auto init = reinterpret_cast<ShInitFn>(::GetProcAddress(library_.get(), sh::kExportInit));
  if (!proc || !init) return nullptr;
  init();
  // Thread 0 together with the module handle makes the hook system-wide, so the system loads this
  // copy into other programs.
  hook_.reset(::SetWindowsHookExW(hookType_, proc, library_.get(), 0));
  return hook_.get();
}

void SystemHookLibrary::DoneSH() {
  if (library_) {
    // A zero hook in the block makes a later ReattachSH do nothing.
    if (win32::UniqueMappedView view = MapBlock()) BlockOf(view)->hook = 0;
    hook_.reset();
    library_.reset();
  }
  // The mapping is released even when no library is loaded, so the block of a failed InitSH goes
  // as well.
  mapping_.reset();
}

void SystemHookLibrary::PauseSH() {
  if (!library_ || !mapping_) return;
  if (win32::UniqueMappedView view = MapBlock()) {
    // With 0 in the block's window the messages stop; the real window is kept for ResumeSH.
    savedWindow_ = BlockOf(view)->window;
    BlockOf(view)->window = 0;
  }
}

void SystemHookLibrary::ResumeSH() {
  // The exchange empties the saved value, so a ResumeSH without a PauseSH before it, or a second
  // one, leaves the block alone.
  const int32_t saved = std::exchange(savedWindow_, 0);
  if (!library_ || !mapping_ || saved == 0) return;
  if (win32::UniqueMappedView view = MapBlock()) BlockOf(view)->window = saved;
}

void SystemHookLibrary::ReattachSH(uintptr_t wParam) {
  if (wParam != sh::kShReattachCode || !library_) return;
  win32::UniqueMappedView view = MapBlock();
  if (!view) return;
  sh::SharedBlock* block = BlockOf(view);
  // A zero hook means DoneSH or an earlier reattach already cleared it, so there is nothing to
  // install again.
  if (block->hook == 0) return;
  hook_.reset();
  block->hook = 0;

  // Every reference this process holds goes, so that the system maps the
  // file afresh; each free lets the messages run that the unloading may
  // need. Bounded, in case something keeps loading it again.
  library_.reset();
  const std::wstring name = ShCopyFileName(copy_);
  // The lookup goes by file name only: copy 2 looks for "SH2.dll".
  for (int i = 0; i < 1000; ++i) {
    HMODULE loaded = ::GetModuleHandleW(name.c_str());
    if (!loaded) break;
    ::FreeLibrary(loaded);
    ProcessPendingMessages();
  }

  // The copy is reloaded from path_, the same copy whose block this process still holds.
  library_.reset(::LoadLibraryW(path_.c_str()));
  if (!library_) shell_.Terminate();
  block->hook = Word(InstallHook());
  hook_.reset();
  block->hook = Word(InstallHook());
  if (block->hook == 0) {
    library_.reset();
    shell_.Terminate();
  }
}

bool SystemHookLibrary::Loaded() const { return library_ && hook_; }

std::unique_ptr<HookLibrary> CreateHookLibrary(os::AppShell& shell) {
  return std::make_unique<SystemHookLibrary>(FolderPart(platform_detail::ModuleFileName(nullptr)), GetTempDir(),
                                             shell);
}

bool IsSHCopyInUse(const std::wstring& path) {
  bool taken = false;
  win32::UniqueHandle mapping = CreateBlock(path, taken);
  // A block that cannot be created counts as in use, so the clean-up never deletes a copy it could
  // not check. The block created here is released at once.
  if (!mapping || taken) return true;
  mapping.reset();
  HMODULE loaded = ::GetModuleHandleW(FileNamePart(path).c_str());
  // The module's path is compared with the upper-case form of path.
  return loaded && GetModulePath(loaded) == UpperCase(path);
}

void CleanupSHCopies(const std::wstring& tempFolder) {
  if (tempFolder.empty()) return;
  WIN32_FIND_DATAW found{};
  win32::UniqueFindHandle find(::FindFirstFileW((tempFolder + L"SH*.dll").c_str(), &found));
  if (!find) return;
  do {
    const std::wstring name = found.cFileName;
    // The pattern "SH*.dll" also matches names such as "SHELL.dll"; IsShCopyFileName keeps only
    // names with digits between "SH" and ".dll".
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !IsShCopyFileName(name)) continue;
    const std::wstring path = tempFolder + name;
    if (!IsSHCopyInUse(path)) ShellDeleteFiles({path}, false);
  } while (::FindNextFileW(find.get(), &found));
}

void CleanupSHCopies() {
  std::minstd_rand generator(::GetTickCount());
  // The generator is seeded from the tick count, so each start draws anew, and only a draw of 1
  // out of 0..3 cleans up.
  if (!CleanupDrawn(std::uniform_int_distribution<int>(0, 3)(generator))) return;
  CleanupSHCopies(GetTempDir());
}

}  // namespace quellon::apps
