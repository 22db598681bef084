// The save-picture dialog played by the test: it records each request and
// answers as the test's user decides (by default the user cancels).
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "app/save_picture_dialog.h"

namespace quellon::test {

class FakeSavePictureDialog final : public app::SavePictureDialog {
 public:
  std::optional<app::SavePictureAnswer> Execute(const app::SavePictureRequest& request) override {
    requests.push_back(request);
    if (!user) return std::nullopt;
    return user(request);
  }
  // The user confirms the name (the proposed one when empty) in the folder
  // the dialog opened in, with the filter it opened with unless one is given.
  void UserSaves(const std::wstring& typedName, int filterIndex = 0) {
    user = [typedName, filterIndex](const app::SavePictureRequest& r) {
      return app::SavePictureAnswer{r.folder + (typedName.empty() ? r.fileName : typedName),
                                    filterIndex ? filterIndex : r.filterIndex};
    };
  }
  void UserCancels() { user = nullptr; }

  std::function<std::optional<app::SavePictureAnswer>(const app::SavePictureRequest&)> user;
  std::vector<app::SavePictureRequest> requests;
};

}  // namespace quellon::test
