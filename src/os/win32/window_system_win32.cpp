/*
 * Answers the portable window and process questions on Win32: top-level windows through
 * EnumWindows and the window functions, process lists through PSAPI on the NT family or a toolhelp
 * snapshot on the 9x family, and closing through WM_CLOSE or TerminateProcess. SystemWindowSystem
 * hands out one stateless instance.
 */
#include <windows.h>
#include <tlhelp32.h>

#include <vector>

#include "install/system_info.h"
#include "os/win32/handles.h"
#include "os/win32/win_error.h"
#include "os/window_messages.h"
#include "os/window_system.h"

namespace quellon::os {

// The portable code's message numbers are the system's.
static_assert(kWmQueryEndSession == WM_QUERYENDSESSION && kWmEndSession == WM_ENDSESSION);
// These let the portable code compare raw message numbers from the system without translating
// them.
static_assert(kWmKeyFirst == WM_KEYDOWN && kWmKeyLast == WM_UNICHAR);
static_assert(kWmMouseMove == WM_MOUSEMOVE && kWmMouseLeave == WM_MOUSELEAVE && kWmUser == WM_USER);
#ifdef WM_MOUSEHWHEEL
// Checked only where the headers know the horizontal wheel message.
static_assert(kWmMouseLast == WM_MOUSEHWHEEL);
#endif

namespace {

HWND Hwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
WindowHandle Handle(HWND window) { return reinterpret_cast<WindowHandle>(window); }

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<WindowHandle>*>(list)->push_back(Handle(window));
  return TRUE;  // every top-level window is visited
}

// PSAPI's functions, looked up at run time: the program imports nothing a
// system without them lacks.
using EnumProcessesFn = BOOL(WINAPI*)(DWORD*, DWORD, DWORD*);
using EnumProcessModulesFn = BOOL(WINAPI*)(HANDLE, HMODULE*, DWORD, DWORD*);
using GetModuleFileNameExWFn = DWORD(WINAPI*)(HANDLE, HMODULE, LPWSTR, DWORD);

constexpr DWORD kMaxProcesses = 1024;
constexpr DWORD kPathChars = 301;

// Built as Unsupported with ERROR_PROC_NOT_FOUND, so a missing function reads differently from a
// failed call.
Error Missing(const wchar_t* what) {
  return Error{ErrorKind::Unsupported, ERROR_PROC_NOT_FOUND, std::wstring(L"PSAPI.dll lacks ") + what};
}

// The NT family: every process id, each with the file of its first module.
Result<std::vector<ProcessEntry>> NtProcesses() {
  // The module is freed when this function returns, so the looked-up function pointers are used
  // only inside it.
  win32::UniqueModule psapi(LoadLibraryW(L"PSAPI.dll"));
  if (!psapi) return win32::LastError(L"LoadLibraryW");
  auto enumProcesses = reinterpret_cast<EnumProcessesFn>(GetProcAddress(psapi.get(), "EnumProcesses"));
  auto enumModules = reinterpret_cast<EnumProcessModulesFn>(GetProcAddress(psapi.get(), "EnumProcessModules"));
  auto moduleFileName = reinterpret_cast<GetModuleFileNameExWFn>(GetProcAddress(psapi.get(), "GetModuleFileNameExW"));
  if (!enumProcesses) return Missing(L"EnumProcesses");
  if (!enumModules) return Missing(L"EnumProcessModules");
  if (!moduleFileName) return Missing(L"GetModuleFileNameExW");

  std::vector<DWORD> ids(kMaxProcesses);
  DWORD bytes = 0;
  if (!enumProcesses(ids.data(), static_cast<DWORD>(ids.size() * sizeof(DWORD)), &bytes))
    return win32::LastError(L"EnumProcesses");
  // bytes tells how much of the buffer was filled; e.g. 400 bytes keeps 100 ids.
  ids.resize(bytes / sizeof(DWORD));

  std::vector<ProcessEntry> list;
  list.reserve(ids.size());
  for (DWORD id : ids) {
    ProcessEntry entry{id, L""};
    // A process that cannot be opened, or whose modules cannot be read, stays in the list with an
    // empty path.
    win32::UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id));
    if (process) {
      HMODULE first = nullptr;
      DWORD needed = 0;
      // Room for one module handle: only the first is wanted, and needed, which may report more,
      // is ignored.
      if (enumModules(process.get(), &first, sizeof first, &needed) && first) {
        wchar_t path[kPathChars] = {};
        const DWORD n = moduleFileName(process.get(), first, path, kPathChars);
        // The count is clamped so the string never takes the buffer's last character; e.g. 120
        // keeps 120, while 301 keeps 300.
        entry.path.assign(path, n < kPathChars ? n : kPathChars - 1);
      }
    }
    list.push_back(std::move(entry));
  }
  return list;
}

// The 9x family: a process snapshot.
Result<std::vector<ProcessEntry>> SnapshotProcesses() {
  win32::UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return win32::LastError(L"CreateToolhelp32Snapshot");
  std::vector<ProcessEntry> list;
  PROCESSENTRY32W entry = {};
  // Process32FirstW needs dwSize set to the structure's size before the first call.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
    list.push_back({entry.th32ProcessID, entry.szExeFile});
  return list;
}

class SystemWindows final : public WindowSystem {
 public:
  std::vector<WindowHandle> TopLevelWindows() override {
    std::vector<WindowHandle> list;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&list));
    return list;
  }
  bool IsWindow(WindowHandle window) override { return ::IsWindow(Hwnd(window)) != FALSE; }
  std::wstring WindowTitle(WindowHandle window) override {
    // A length of 0 covers both an empty caption and a failed call.
    const int length = GetWindowTextLengthW(Hwnd(window));
    if (length <= 0) return L"";
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
    // The caption may change between the two calls; n, not length, gives what was copied.
    const int n = GetWindowTextW(Hwnd(window), buffer.data(), length + 1);
    return std::wstring(buffer.data(), n > 0 ? static_cast<size_t>(n) : 0);
  }
  std::wstring WindowClass(WindowHandle window) override {
    wchar_t name[64] = {};
    // A longer class name comes back cut to fit the 64-character buffer.
    const int n = GetClassNameW(Hwnd(window), name, 64);
    return std::wstring(name, n > 0 ? static_cast<size_t>(n) : 0);
  }
  bool IsVisible(WindowHandle window) override { return IsWindowVisible(Hwnd(window)) != FALSE; }
  bool IsMinimized(WindowHandle window) override { return IsIconic(Hwnd(window)) != FALSE; }
  WindowHandle Owner(WindowHandle window) override {
    // For a top-level window this slot holds the owner, 0 when it has none.
    return static_cast<WindowHandle>(GetWindowLongPtrW(Hwnd(window), GWLP_HWNDPARENT));
  }
  uint32_t ExStyle(WindowHandle window) override {
    return static_cast<uint32_t>(GetWindowLongPtrW(Hwnd(window), GWL_EXSTYLE));
  }
  WindowHandle DesktopWindow() override { return Handle(GetDesktopWindow()); }
  WindowHandle FindTopLevel(const std::wstring& className, const std::wstring& caption) override {
    // An empty string is passed as null, which matches any class or any caption.
    return Handle(FindWindowW(className.empty() ? nullptr : className.c_str(),
                              caption.empty() ? nullptr : caption.c_str()));
  }
  ProcessId WindowProcess(WindowHandle window) override {
    DWORD id = 0;
    // A window that no longer exists gives 0.
    if (!GetWindowThreadProcessId(Hwnd(window), &id)) return 0;
    return id;
  }
  ProcessId CurrentProcess() override { return GetCurrentProcessId(); }
  Result<std::vector<ProcessEntry>> Processes() override {
    switch (GetOsVersion().platformId) {
      case kPlatformNT:
        return NtProcesses();
      case kPlatformWindows:
        return SnapshotProcesses();
      default:
        // A platform other than these two gives an empty list rather than an error.
        return std::vector<ProcessEntry>{};
    }
  }
  Status PostClose(WindowHandle window) override {
    // Only posts the message; the window may still refuse or delay closing.
    if (!PostMessageW(Hwnd(window), WM_CLOSE, 0, 0)) return win32::LastError(L"PostMessageW");
    return {};
  }
  Status TerminateProcess(ProcessId id) override {
    win32::UniqueHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, id));
    if (!process) return win32::LastError(L"OpenProcess");
    if (!::TerminateProcess(process.get(), 0)) return win32::LastError(L"TerminateProcess");
    return {};
  }
};

}  // namespace

WindowSystem& SystemWindowSystem() {
  static SystemWindows windows;
  return windows;
}

}  // namespace quellon::os
