/*
 * Supports the hook library's Win32 tests. It patches SH.dll's version bytes and prepares
 * per-process folders after clearing those that earlier processes left behind. A window records
 * the library's two messages, while PumpUntil dispatches them on this thread. ReadShBlock copies
 * the shared block out of the mapping named after the library path, and TestProcess relaunches the
 * test executable.
 */
#include "support/win32/hook_test_support.h"

#include <stdexcept>

#include "platform/path_rules.h"

namespace quellon::test {

std::wstring ProductShLibrary() { return std::wstring(QUELLON_PRODUCT_DIR_W) + L"\\SH.dll"; }

bool SetShVersionMinor(std::string& library, char minor) {
  // VS_FIXEDFILEINFO starts with its signature 0xFEEF04BD; the minor parts
  // of the file and product versions are the low words of its third and
  // fifth double words.
  const char signature[] = {'\xBD', '\x04', '\xEF', '\xFE'};
  // The signature is searched as little-endian bytes. With it at offset 100, the two minor parts
  // sit at 108 and 116, and a size of at least 117 keeps both indexes valid.
  const size_t fixed = library.find(std::string(signature, 4));
  if (fixed == std::string::npos || library.size() < fixed + 17) return false;
  // Both bytes must still read 22 before either is changed, so a mismatch leaves the library
  // untouched.
  if (library[fixed + 8] != 22 || library[fixed + 16] != 22) return false;
  library[fixed + 8] = minor;
  library[fixed + 16] = minor;
  return true;
}

namespace {

// A system-wide hook makes the desktop's other processes load the library
// from the program folder, and Wine's keep it loaded until they end, so a
// test's folder cannot always be removed at its end. Each new one first
// removes what earlier test processes of the prefix had to leave.
void RemoveLeftFolders() {
  wchar_t temp[MAX_PATH + 1] = {};
  const DWORD n = ::GetTempPathW(MAX_PATH + 1, temp);
  if (n == 0 || n > MAX_PATH) return;
  // This process's own folders contain "-<own id>-". HookFolders' members already exist when this
  // runs, so they must be skipped: with id 4120, "quellon-prog-4120-1" stays while
  // "quellon-prog-77-1" is removed.
  const std::wstring own = L"-" + std::to_wstring(::GetCurrentProcessId()) + L"-";
  for (const wchar_t* pattern : {L"quellon-prog-*", L"quellon-temp-*"}) {
    WIN32_FIND_DATAW found{};
    win32::UniqueFindHandle find(::FindFirstFileW((std::wstring(temp) + pattern).c_str(), &found));
    if (!find) continue;
    do {
      const std::wstring name = found.cFileName;
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name.find(own) == std::wstring::npos)
        TempFolder::RemoveTree(std::wstring(temp) + name);
    } while (::FindNextFileW(find.get(), &found));
  }
}

}  // namespace

HookFolders::HookFolders(bool withLibrary) {
  RemoveLeftFolders();
  // Overwrites any SH.dll already in the program folder.
  if (withLibrary && !::CopyFileW(ProductShLibrary().c_str(), ProgramLibrary().c_str(), FALSE))
    throw std::runtime_error("SH.dll of the product could not be copied");
}

namespace {
constexpr wchar_t kReceiverClass[] = L"QuellonHookReceiver";
}

ReceiverWindow::ReceiverWindow() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = kReceiverClass;
  ::RegisterClassW(&wc);  // already registered by an earlier receiver: fine
  // this is passed as the creation parameter, which Proc stores at WM_NCCREATE.
  window_.reset(::CreateWindowExW(0, kReceiverClass, L"Quellon hook receiver", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                  nullptr, wc.hInstance, this));
  if (!window_) throw std::runtime_error("the receiving window could not be made");
}

// The stored pointer is cleared before window_ is released after this body, so any message handled
// afterwards finds no object and goes to DefWindowProcW.
ReceiverWindow::~ReceiverWindow() {
  ::SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
}

bool ReceiverWindow::Destroyed(HWND w) const {
  for (const auto& r : destroyed) {
    // Compares against the wParam the library sent, not against a live window.
    if (r.window == reinterpret_cast<WPARAM>(w)) return true;
  }
  return false;
}

LRESULT CALLBACK ReceiverWindow::Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    ::SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* self = reinterpret_cast<ReceiverWindow*>(::GetWindowLongPtrW(wnd, GWLP_USERDATA));
  if (self && msg == sh::kShMsgWindowDestroyed) {
    // Existence and class are read while the message is handled, because the window may be gone by
    // the time the test looks.
    HWND gone = reinterpret_cast<HWND>(wp);
    wchar_t cls[256] = {};
    ::GetClassNameW(gone, cls, 256);
    self->destroyed.push_back({wp, ::IsWindow(gone) != FALSE, cls});
    return 0;
  }
  if (self && msg == sh::kShMsgGetMessage) {
    self->messages.push_back(wp);
    return 0;
  }
  return ::DefWindowProcW(wnd, msg, wp, lp);
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    MSG m;
    while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&m);
      ::DispatchMessageW(&m);
    }
    if (done()) return true;
    const DWORD spent = ::GetTickCount() - start;
    // Unsigned subtraction keeps spent right across a GetTickCount wrap. The last done() call
    // reflects the messages already run. Each wait lasts at most 20 ms or whatever time is left:
    // with 50 ms allowed and 45 spent, it waits 5.
    if (spent >= timeoutMs) return done();
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, (timeoutMs - spent) < 20 ? timeoutMs - spent : 20, QS_ALLINPUT);
  }
}

void PumpFor(DWORD ms) {
  PumpUntil([] { return false; }, ms);
}

std::optional<sh::SharedBlock> ReadShBlock(const std::wstring& libraryPath) {
  win32::UniqueHandle mapping(::OpenFileMappingW(FILE_MAP_READ, FALSE, ComparablePath(libraryPath).c_str()));
  if (!mapping) return std::nullopt;
  win32::UniqueMappedView view(::MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, sh::kBlockSize));
  if (!view) return std::nullopt;
  // The block is copied out, so the view can be unmapped when this returns.
  return *static_cast<const sh::SharedBlock*>(view.get());
}

TestProcess::TestProcess(const std::wstring& arguments) {
  wchar_t exe[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
  // CreateProcessW may write into the command line, so it gets a mutable string through &line[0].
  std::wstring line = L"\"" + std::wstring(exe) + L"\" " + arguments;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!::CreateProcessW(exe, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return;
  // The thread handle is only closed here. If creation failed above, process_ stays empty and
  // Started() is false.
  win32::UniqueHandle thread(pi.hThread);
  process_.reset(pi.hProcess);
  id_ = pi.dwProcessId;
}

TestProcess::~TestProcess() {
  if (process_ && ::WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
    ::TerminateProcess(process_.get(), 1);
    ::WaitForSingleObject(process_.get(), 5000);
  }
}

bool TestProcess::WaitForExit(DWORD timeoutMs) {
  return process_ && ::WaitForSingleObject(process_.get(), timeoutMs) == WAIT_OBJECT_0;
}

}  // namespace quellon::test
