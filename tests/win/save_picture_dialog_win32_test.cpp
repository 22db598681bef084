// The save-picture dialog contract on GetSaveFileNameW. A helper thread
// plays the user of the real dialog: it waits for the dialog of the test's
// thread, reads the file name it shows, types another when told and presses
// Save or Cancel.
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>

#include <atomic>
#include <cwchar>
#include <optional>
#include <thread>

#include "contract/save_picture_dialog_contract.h"

namespace quellon::test {
namespace {

// Callback for EnumThreadWindows. It stores the first visible window of dialog class "#32770" and
// returns FALSE to stop. The 16-character buffer truncates longer class names, so those never
// match.
BOOL CALLBACK FindDialog(HWND wnd, LPARAM out) {
  wchar_t cls[16] = {};
  GetClassNameW(wnd, cls, 16);
  if (std::wcscmp(cls, L"#32770") != 0 || !IsWindowVisible(wnd)) return TRUE;
  *reinterpret_cast<HWND*>(out) = wnd;
  return FALSE;
}

// Plays the user from a worker thread started in the constructor, which keeps running while the
// test's thread sits in the modal dialog.
class DialogUser {
 public:
  DialogUser(DWORD thread, std::optional<std::wstring> typed)
      : worker_([this, thread, typed] { Run(thread, typed); }) {}
  ~DialogUser() { Finish(); }
  // Can be called more than once: after the first join, joinable is false, so later calls only
  // return the same name.
  std::wstring Finish() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
    return shown_;
  }

 private:
  void Run(DWORD thread, const std::optional<std::wstring>& typed) {
    HWND dialog = nullptr;
    for (int i = 0; i < 3000 && !dialog && !stop_; ++i) {  // gives up after about 30 s
      EnumThreadWindows(thread, FindDialog, reinterpret_cast<LPARAM>(&dialog));
      if (!dialog) Sleep(10);
    }
    if (!dialog) return;
    wchar_t fileName[MAX_PATH] = {};
    // The name is kept only when CDM_GETSPEC reports a positive length; otherwise shown_ stays
    // empty.
    if (SendMessageW(dialog, CDM_GETSPEC, MAX_PATH, reinterpret_cast<LPARAM>(fileName)) > 0) shown_ = fileName;
    if (typed && !typed->empty()) {
      // Types into cmb13 when the dialog has that control, otherwise into edt1.
      const int box = GetDlgItem(dialog, cmb13) ? cmb13 : edt1;
      SendMessageW(dialog, CDM_SETCONTROLTEXT, box, reinterpret_cast<LPARAM>(typed->c_str()));
    }
    // Any typed value, even an empty one, presses Save, and nullopt presses Cancel. Posting rather
    // than sending keeps the worker from blocking on the dialog's thread.
    const int id = typed ? IDOK : IDCANCEL;
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  }

  std::atomic<bool> stop_{false};
  std::wstring shown_;
  // Declared last, so stop_ and shown_ are initialised before the thread that uses them starts.
  std::thread worker_;
};

class Win32SavePictureDialogHarness final : public SavePictureDialogHarness {
 public:
  Win32SavePictureDialogHarness() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // The process id keeps concurrent runs apart, and the trailing backslash lets file names be
    // appended directly.
    folder_ = std::wstring(temp) + L"quellon_save_dialog_" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(folder_.c_str(), nullptr);
    dialog_ = app::CreateSavePictureDialog();
  }
  ~Win32SavePictureDialogHarness() override {
    // Finishes the user, joining its thread, before the folder is removed.
    user_.reset();
    RemoveDirectoryW(folder_.c_str());  // the dialog only names files; none is made
  }
  app::SavePictureDialog& Dialog() override { return *dialog_; }
  std::wstring Folder() override { return folder_; }
  void NextUserCancels() override { Next(std::nullopt); }
  void NextUserSaves(const std::wstring& typed) override { Next(typed); }
  // Waits until the worker has given up or pressed a button; it gives "" when no user was set up.
  std::wstring ShownName() override { return user_ ? user_->Finish() : L""; }

 private:
  void Next(std::optional<std::wstring> typed) {
    // Finishes any earlier user first, so two workers never act on the same dialog.
    user_.reset();
    // Watches the calling thread, which is the one that will show the dialog.
    user_ = std::make_unique<DialogUser>(GetCurrentThreadId(), std::move(typed));
  }

  std::wstring folder_;
  std::unique_ptr<app::SavePictureDialog> dialog_;
  std::unique_ptr<DialogUser> user_;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Win32, SavePictureDialogContract,
                         testing::Values(Run<SavePictureDialogHarness, Win32SavePictureDialogHarness>("Win32")),
                         SavePictureDialogContract::Name);

}  // namespace quellon::test
