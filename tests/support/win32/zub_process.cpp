/*
 * Starts and watches the product's ZUB.exe for the end-to-end tests. ProductDir resolves the
 * product folder from QUELLON_PRODUCT_DIR or the build's default, and ZubProcess starts the
 * program with that folder as its working folder and owns its process handle. WaitForWindow finds
 * the program's windows by caption through EnumWindows. The free functions read window text, class
 * and size across processes, list and search child windows, capture a console program's output
 * through a pipe, and save screenshots. The polling loops pause 50 ms between checks.
 */
#include "support/win32/zub_process.h"

#include "actions/screenshot.h"
#include "os/win32/win_error.h"

namespace quellon::test {

std::wstring ProductDir() {
  wchar_t chosen[MAX_PATH] = {};
  const DWORD n = ::GetEnvironmentVariableW(L"QUELLON_PRODUCT_DIR", chosen, MAX_PATH);
  // When the variable is unset or too long for the buffer, the build's folder from
  // QUELLON_PRODUCT_DIR_W is used.
  if (n == 0 || n >= MAX_PATH) return QUELLON_PRODUCT_DIR_W;
  std::wstring dir(chosen, n);
  if (dir[0] == L'/') dir = L"Z:" + dir;
  for (auto& c : dir)
    if (c == L'/') c = L'\\';
  while (dir.size() > 3 && dir.back() == L'\\') dir.pop_back();
  return dir;
}

std::wstring ProductFile(const std::wstring& name) { return ProductDir() + L"\\" + name; }

bool ProductIs32Bit() {
  DWORD type = 0;
  // If ZUB.exe cannot be read, this is false, so ProductRegistryView picks the 64-bit view.
  return ::GetBinaryTypeW(ProductFile(L"ZUB.exe").c_str(), &type) && type == SCS_32BIT_BINARY;
}

REGSAM ProductRegistryView() { return ProductIs32Bit() ? KEY_WOW64_32KEY : KEY_WOW64_64KEY; }

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  // With the 10000 ms default this makes 200 checks, and then one more after the loop, so a
  // condition that holds right at the deadline still counts.
  for (DWORD waited = 0; waited < timeoutMs; waited += 50) {
    if (condition()) return true;
    ::Sleep(50);
  }
  return condition();
}

ZubProcess::ZubProcess(const std::wstring& parameters) : ZubProcess(ProductFile(L"ZUB.exe"), parameters) {}

ZubProcess::ZubProcess(const std::wstring& exe, const std::wstring& parameters) {
  std::wstring commandLine = L"\"" + exe + L"\"";
  if (!parameters.empty()) commandLine += L" " + parameters;
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  // The working folder is the text before the last backslash of exe.
  const std::wstring folder = exe.substr(0, exe.find_last_of(L'\\'));
  if (!::CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si,
                        &pi)) {
    const DWORD code = ::GetLastError();
    // On failure only error_ is set. process_ stays empty, so Started is false, Running and
    // WaitForExit are false, and ExitCode gives STILL_ACTIVE.
    error_ = win32::CallError(L"CreateProcessW " + exe, code).message;
    return;
  }
  ::CloseHandle(pi.hThread);
  process_.reset(pi.hProcess);
  id_ = pi.dwProcessId;
}

ZubProcess::~ZubProcess() {
  // Only a running process is killed; after Release there is no handle, so the process is left
  // alone.
  if (Running()) Kill();
}

bool ZubProcess::Running() const {
  // A zero wait that times out means the process is still alive, and a failed wait counts as not
  // running.
  return process_ && ::WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

namespace {

struct WindowSearch {
  DWORD pid;
  const std::wstring* caption;
  HWND found;
};

BOOL CALLBACK MatchTopLevel(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<WindowSearch*>(lp);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(hwnd, &pid);
  // The window must belong to the process, be visible and have exactly the caption; the text is
  // read through WM_GETTEXT, so this works across processes.
  if (pid == s->pid && ::IsWindowVisible(hwnd) && WindowText(hwnd) == *s->caption) {
    s->found = hwnd;
    // Returning FALSE stops EnumWindows at the first match.
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND ZubProcess::WaitForWindow(const std::wstring& caption, DWORD timeoutMs) const {
  if (!process_) return nullptr;
  DWORD start = ::GetTickCount();
  for (;;) {
    WindowSearch s{id_, &caption, nullptr};
    ::EnumWindows(&MatchTopLevel, reinterpret_cast<LPARAM>(&s));
    if (s.found) return s.found;
    // The unsigned tick difference stays right when GetTickCount wraps around. The search stops
    // early once the process has ended, since no window can appear after that.
    if (!Running() || ::GetTickCount() - start >= timeoutMs) return nullptr;
    ::Sleep(50);
  }
}

bool ZubProcess::WaitForExit(DWORD timeoutMs) {
  return process_ && ::WaitForSingleObject(process_.get(), timeoutMs) == WAIT_OBJECT_0;
}

DWORD ZubProcess::ExitCode() const {
  DWORD code = STILL_ACTIVE;
  if (process_) ::GetExitCodeProcess(process_.get(), &code);
  return code;
}

// Kill waits up to 5 seconds for the terminated process to be gone.
void ZubProcess::Kill() {
  if (!process_) return;
  ::TerminateProcess(process_.get(), 1);
  ::WaitForSingleObject(process_.get(), 5000);
}

std::wstring WindowText(HWND hwnd) {
  // WM_GETTEXT works across processes, for every kind of window.
  DWORD_PTR length = 0;
  // SMTO_ABORTIFHUNG with a 2-second limit makes a hung window give "" instead of blocking the
  // test.
  if (!::SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return L"";
  // The extra character is room for the terminating null that WM_GETTEXT writes; resizing to
  // copied drops it.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!::SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), SMTO_ABORTIFHUNG,
                             2000, &copied))
    return L"";
  text.resize(static_cast<size_t>(copied));
  return text;
}

std::wstring WindowClass(HWND hwnd) {
  wchar_t name[256] = {};
  int n = ::GetClassNameW(hwnd, name, 256);
  // A failed call returns 0, which gives an empty name.
  return std::wstring(name, static_cast<size_t>(n > 0 ? n : 0));
}

SIZE ClientSize(HWND hwnd) {
  RECT r{};
  ::GetClientRect(hwnd, &r);
  // The client rectangle starts at 0,0, so the size is its right and bottom edges.
  return {r.right - r.left, r.bottom - r.top};
}

namespace {

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM lp) {
  reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
  return TRUE;
}

}  // namespace

std::vector<HWND> ChildWindows(HWND parent) {
  std::vector<HWND> children;
  ::EnumChildWindows(parent, &CollectChild, reinterpret_cast<LPARAM>(&children));
  return children;
}

namespace {
struct ProcessWindows {
  DWORD process;
  std::vector<HWND> found;
};
BOOL CALLBACK CollectProcessWindow(HWND hwnd, LPARAM data) {
  auto* s = reinterpret_cast<ProcessWindows*>(data);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(hwnd, &owner);
  // Hidden windows are collected too, unlike in WaitForWindow.
  if (owner == s->process) s->found.push_back(hwnd);
  return TRUE;
}
}  // namespace

std::vector<HWND> TopLevelWindowsOf(DWORD process) {
  ProcessWindows search{process, {}};
  ::EnumWindows(&CollectProcessWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

namespace {
HWND FindChildWhere(HWND parent, const std::wstring& text, const std::wstring& cls, bool shown) {
  for (HWND child : ChildWindows(parent)) {
    if (WindowText(child) != text) continue;
    // An empty cls matches any class; otherwise the class names are compared without regard to
    // case.
    if (!cls.empty() && ::lstrcmpiW(WindowClass(child).c_str(), cls.c_str()) != 0) continue;
    if (shown && !::IsWindowVisible(child)) continue;
    return child;
  }
  return nullptr;
}
}  // namespace

HWND FindChild(HWND parent, const std::wstring& text, const std::wstring& cls) {
  return FindChildWhere(parent, text, cls, false);
}

HWND FindShownChild(HWND parent, const std::wstring& text, const std::wstring& cls) {
  return FindChildWhere(parent, text, cls, true);
}

std::string ProgramOutput(std::wstring commandLine, DWORD timeoutMs) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return "";
  win32::UniqueHandle reader(readEnd), writer(writeEnd);
  ::SetHandleInformation(reader.get(), HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = writer.get();
  si.hStdError = writer.get();
  PROCESS_INFORMATION pi{};
  // Handle inheritance is on so that the child gets the write end as its stdout and stderr;
  // CREATE_NO_WINDOW keeps a console program from opening a window.
  if (!::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &si,
                        &pi))
    return "";
  win32::UniqueHandle process(pi.hProcess), thread(pi.hThread);
  writer.reset();  // the child's copy is the only writer left
  // A child that is still running at the time-out is terminated and not waited for; its output so
  // far is read below.
  if (::WaitForSingleObject(process.get(), timeoutMs) != WAIT_OBJECT_0) ::TerminateProcess(process.get(), 1);
  // Only what is there: a process the child left behind may hold the pipe.
  std::string out;
  char buffer[4096];
  DWORD available = 0, n = 0;
  // Peeking before each read means ReadFile is only called when data is waiting, so the loop never
  // blocks and stops at the first moment the pipe is empty.
  while (::PeekNamedPipe(reader.get(), nullptr, 0, nullptr, &available, nullptr) && available > 0 &&
         ::ReadFile(reader.get(), buffer, sizeof buffer, &n, nullptr) && n > 0)
    out.append(buffer, n);
  return out;
}

void SaveScreen(const std::wstring& name) {
  // The screenshots folder is a sibling of the product folder. CreateDirectoryW failing because
  // the folder already exists is ignored.
  const std::wstring folder = ProductFile(L"..\\screenshots");
  ::CreateDirectoryW(folder.c_str(), nullptr);
  TakeScreenshot(folder + L"\\" + name);
}

}  // namespace quellon::test
