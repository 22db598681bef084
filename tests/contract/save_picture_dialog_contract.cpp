/*
 * Checks the save-picture dialog port through a harness that plays the user: each case tells the
 * harness whether the next dialog is cancelled or confirmed, runs Execute, and compares the answer
 * with the folder, name and filter it was given. The fake harness scripts its
 * FakeSavePictureDialog and reads the shown name from the requests it recorded.
 */
#include "contract/save_picture_dialog_contract.h"

#include "fakes/fake_save_picture_dialog.h"
#include "platform/path_rules.h"
#include "util/text.h"

namespace quellon::test {
namespace {

// Builds the request from the harness's own folder, so the answer's folder can be compared with
// it.
app::SavePictureRequest In(SavePictureDialogHarness& h, const std::wstring& name, int filter) {
  app::SavePictureRequest request;
  request.folder = h.Folder();
  request.fileName = name;
  request.filterIndex = filter;
  return request;
}

TEST_P(SavePictureDialogContract, CancelAnswersNothing) {
  H().NextUserCancels();
  EXPECT_FALSE(H().Dialog().Execute(In(H(), L"ZUB", app::kFilterJpg)).has_value());
  // Even a cancelled dialog must first have shown the proposed name.
  EXPECT_EQ(H().ShownName(), L"ZUB");
}

// The proposed name confirmed: the folder and the name, with the filter the
// dialog opened with.
TEST_P(SavePictureDialogContract, TheProposedNameConfirmedIsAnsweredWithItsFolderAndFilter) {
  struct Case {
    const wchar_t* name;
    int filter;
  } cases[] = {{L"ZUB1", app::kFilterJpg}, {L"shot.jpeg", app::kFilterJpeg}, {L"shot.bmp", app::kFilterBmp}};
  for (const auto& c : cases) {
    H().NextUserSaves(L"");
    auto answer = H().Dialog().Execute(In(H(), c.name, c.filter));
    ASSERT_TRUE(answer.has_value()) << WideToUtf8(c.name);
    EXPECT_EQ(H().ShownName(), c.name);
    EXPECT_EQ(FolderPart(answer->path).empty(), false);
    EXPECT_EQ(ComparablePath(FolderPart(answer->path)), ComparablePath(H().Folder())) << WideToUtf8(answer->path);
    // The system may add the filter's extension to a name without one.
    EXPECT_EQ(UpperCase(FileNamePart(answer->path)).rfind(UpperCase(c.name), 0), 0u) << WideToUtf8(answer->path);
    EXPECT_EQ(answer->filterIndex, c.filter);
  }
}

TEST_P(SavePictureDialogContract, ATypedNameReplacesTheProposedOne) {
  H().NextUserSaves(L"typed.bmp");
  auto answer = H().Dialog().Execute(In(H(), L"ZUB", app::kFilterJpg));
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(ComparablePath(answer->path), ComparablePath(H().Folder() + L"typed.bmp"));
}

class FakeSavePictureDialogHarness final : public SavePictureDialogHarness {
 public:
  app::SavePictureDialog& Dialog() override { return dialog_; }
  std::wstring Folder() override { return L"C:\\pictures\\"; }
  void NextUserCancels() override { dialog_.UserCancels(); }
  void NextUserSaves(const std::wstring& typed) override { dialog_.UserSaves(typed); }
  // An empty name before any dialog was run, else the fileName of the last recorded request.
  std::wstring ShownName() override { return dialog_.requests.empty() ? L"" : dialog_.requests.back().fileName; }

 private:
  FakeSavePictureDialog dialog_;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Fake, SavePictureDialogContract,
                         testing::Values(Run<SavePictureDialogHarness, FakeSavePictureDialogHarness>("Fake")),
                         SavePictureDialogContract::Name);

}  // namespace quellon::test
