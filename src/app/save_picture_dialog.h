// The system's dialog in which the user picks the file the desktop picture
// is saved to: it opens in a folder with a proposed file name and one of
// the picture filters chosen, and answers the full path the user confirmed
// with the filter chosen then, or nothing when the user cancelled.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "os/window_system.h"

namespace quellon::app {

// The filters, "text|pattern" pairs: index 1 .jpg, 2 .jpeg, 3 .bmp.
extern const wchar_t kSavePictureFilter[];
enum SavePictureFilter : int { kFilterJpg = 1, kFilterJpeg = 2, kFilterBmp = 3 };

struct SavePictureRequest {
  os::WindowHandle owner = 0;  // the dialog's owner window; 0: none
  std::wstring folder;         // the folder it opens in
  std::wstring fileName;       // the proposed name, without folder
  int filterIndex = kFilterJpg;
};

struct SavePictureAnswer {
  std::wstring path;  // the full path confirmed
  int filterIndex = kFilterJpg;
};

class SavePictureDialog {
 public:
  virtual ~SavePictureDialog() = default;
  // Shows the dialog modally; none when the user cancelled (or the dialog
  // could not be shown).
  virtual std::optional<SavePictureAnswer> Execute(const SavePictureRequest& request) = 0;
};

// GetSaveFileNameW; on the host, none.
std::unique_ptr<SavePictureDialog> CreateSavePictureDialog();

}  // namespace quellon::app
