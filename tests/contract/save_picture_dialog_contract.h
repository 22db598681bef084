// Contract of the save-picture dialog port, run against the fake on the
// host and against fake and GetSaveFileNameW under Wine, where a helper
// thread plays the user of the real dialog: it reads the name shown,
// types another if told and presses Save or Cancel. Choosing another
// filter in the real dialog is not played; that the answer carries the
// filter the dialog opened with is what both keep.
#pragma once
#include <string>

#include "app/save_picture_dialog.h"
#include "contract/harness_contract.h"

namespace quellon::test {

class SavePictureDialogHarness {
 public:
  virtual ~SavePictureDialogHarness() = default;
  virtual app::SavePictureDialog& Dialog() = 0;
  // An existing folder, with its trailing separator.
  virtual std::wstring Folder() = 0;
  // What the user does in the next dialog: cancel it, or confirm the
  // typed name (the name shown when typed is empty).
  virtual void NextUserCancels() = 0;
  virtual void NextUserSaves(const std::wstring& typed) = 0;
  // The file name the last dialog showed when it opened.
  virtual std::wstring ShownName() = 0;
};

using SavePictureDialogContract = HarnessContract<SavePictureDialogHarness>;

}  // namespace quellon::test
