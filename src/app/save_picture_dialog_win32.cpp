// GetSaveFileNameW over the picture filters.
#include <windows.h>
#include <commdlg.h>

#include <vector>

#include "app/save_picture_dialog.h"
#include "os/win32/late_library.h"

namespace quellon::app {
namespace {

// Long enough for any path the system's file functions take.
constexpr size_t kPathBuffer = 32768;

class SystemSavePictureDialog final : public SavePictureDialog {
 public:
  std::optional<SavePictureAnswer> Execute(const SavePictureRequest& request) override {
    // The filter as the system takes it: the pairs separated by NULs, two
    // at the end.
    std::wstring filter = kSavePictureFilter;
    for (wchar_t& c : filter)
      if (c == L'|') c = L'\0';
    filter.push_back(L'\0');
    std::vector<wchar_t> file(kPathBuffer, L'\0');
    if (request.fileName.size() < kPathBuffer) request.fileName.copy(file.data(), request.fileName.size());
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = reinterpret_cast<HWND>(request.owner);
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(request.filterIndex);
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = request.folder.empty() ? nullptr : request.folder.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_ENABLESIZING;
    using GetSaveFileNameFn = BOOL(WINAPI*)(LPOPENFILENAMEW);
    auto getSaveFileName = comdlg32_.Function<GetSaveFileNameFn>("GetSaveFileNameW");
    if (!getSaveFileName || !getSaveFileName(&ofn)) return std::nullopt;
    return SavePictureAnswer{file.data(), static_cast<int>(ofn.nFilterIndex)};
  }

 private:
  // The common dialogs are loaded when the dialog is first asked for.
  win32::LateLibrary comdlg32_{L"comdlg32.dll"};
};

}  // namespace

std::unique_ptr<SavePictureDialog> CreateSavePictureDialog() { return std::make_unique<SystemSavePictureDialog>(); }

}  // namespace quellon::app
