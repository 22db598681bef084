// The advanced options on the real ZUB.exe: F12 opens them over the main
// window, the heading follows the chosen action, and Accept writes every
// option to the user key.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <string>

#include "app/triggers.h"
#include "settings/command.h"
#include "support/win32/user_key_fixture.h"
#include "imaging/jpeg_codec.h"
#include "support/win32/zub_process.h"
#include "util/text.h"

namespace quellon::test {
namespace {

constexpr wchar_t kCaption[] = L"Advanced options";

// F12 as the main window's message loop gets it from the keyboard.
void PressF12(HWND window) {
  ::PostMessageW(window, WM_KEYDOWN, VK_F12, 1);
  ::PostMessageW(window, WM_KEYUP, VK_F12, static_cast<LPARAM>(0xC0000001u));
}

bool Checked(HWND button) { return ::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

class AdvencedE2E : public UserKeyFixture {
 protected:
  void TearDown() override {
    zub_.reset();
    UserKeyFixture::TearDown();
  }
  // ZUB.exe for a returning user, with its main window.
  void Start() {
    Returning();
    zub_.emplace();
    window = zub_->WaitForWindow(L"ZUB");
    ASSERT_NE(window, nullptr);
  }
  // F12 and the dialog it opens; null when none opened.
  HWND OpenDialog() {
    PressF12(window);
    return zub_->WaitForWindow(kCaption);
  }
  void CloseProgram() {
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(zub_->WaitForExit(10000));
  }

  std::optional<ZubProcess> zub_;
  HWND window = nullptr;
};

TEST_F(AdvencedE2E, F12OpensTheDialogAndAcceptWritesEveryOption) {
  ASSERT_NO_FATAL_FAILURE(Start());
  HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(WindowClass(dialog), L"TAdvencedZUBForm");
  EXPECT_EQ(reinterpret_cast<HWND>(::GetWindowLongPtrW(dialog, GWLP_HWNDPARENT)), window);
  EXPECT_TRUE(::GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  const SIZE client = ClientSize(dialog);
  EXPECT_EQ(client.cx, 563);
  EXPECT_EQ(client.cy, 292);
  EXPECT_FALSE(::IsWindowEnabled(window));  // modal

  // The stored defaults as shown.
  HWND shutdown = FindChild(dialog, L"Shut &down", L"Button");
  ASSERT_NE(shutdown, nullptr);
  EXPECT_TRUE(Checked(shutdown));
  EXPECT_TRUE(Checked(FindChild(dialog, L"Close system even if I'm not logged on", L"Button")));
  EXPECT_TRUE(Checked(FindChild(dialog, L"show &window", L"Button")));

  // The heading follows the action.
  Click(FindChild(dialog, L"&Other task:", L"Button"));
  EXPECT_TRUE(WaitFor([&] { return FindChild(window, L"Break modem connection:") != nullptr; }));
  Click(FindChild(dialog, L"hide window, show &tray icon", L"Button"));
  Click(FindChild(dialog, L"ask to sa&ve open documents, if any", L"Button"));
  Click(FindChild(dialog, L"Check e&xact program name", L"Button"));
  Click(FindChild(dialog, L"Watch inte&rnal windows closing", L"Button"));
  HWND force = FindChild(dialog, L"Close system even if I'm not logged on", L"Button");
  ASSERT_TRUE(WaitFor([&] { return !Checked(force); }));
  Click(FindChild(dialog, L"&Accept", L"Button"));
  ASSERT_TRUE(WaitFor([&] { return GetDword(L"MainAction") != 0xFFFFFFFFu; }));
  EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(dialog); }));
  EXPECT_TRUE(::IsWindowEnabled(window));

  EXPECT_EQ(GetDword(L"MainAction"), static_cast<uint32_t>(TZUBCommand::scmdModemDisconnect));
  EXPECT_EQ(GetDword(L"AppWndState"), 2u);
  EXPECT_EQ(GetDword(L"Alarm"), 0u);
  EXPECT_EQ(GetString(L"CloseApp"), L"");
  EXPECT_EQ(GetDword(L"ExactProgramName"), 1u);
  EXPECT_EQ(GetDword(L"Force"), 0u);
  EXPECT_EQ(GetDword(L"MinimizeToTray"), 0u);
  EXPECT_EQ(GetString(L"Screenshot"), L"");
  EXPECT_EQ(GetDword(L"ShowClassNames"), 0u);
  EXPECT_EQ(GetDword(L"WatchInternalWindows"), 1u);
  EXPECT_EQ(GetDword(L"Time4"), 10u);
  EXPECT_EQ(GetString(L"SilenceDetectionCounter"), L"10");
  EXPECT_EQ(GetDword(L"ProgressOnTaskbar"), 1u);
  EXPECT_NE(FindChild(window, L"Break modem connection:"), nullptr);

  // Opened again, the dialog shows what was accepted.
  dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(Checked(FindChild(dialog, L"&Other task:", L"Button")));
  EXPECT_TRUE(Checked(FindChild(dialog, L"Watch inte&rnal windows closing", L"Button")));
  Click(FindChild(dialog, L"&Cancel", L"Button"));
  EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(dialog); }));
  CloseProgram();
}

// Cancel after another choice: the heading names the stored action again
// and nothing is written.
TEST_F(AdvencedE2E, CancelRestoresTheHeadingAndWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(Start());
  HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  Click(FindChild(dialog, L"Close selected a&pplication:", L"Button"));
  ASSERT_TRUE(WaitFor([&] { return FindChild(window, L"Close selected application:") != nullptr; }));
  // An empty application box holds Accept.
  HWND accept = FindChild(dialog, L"&Accept", L"Button");
  EXPECT_TRUE(WaitFor([&] { return !::IsWindowEnabled(accept); }));
  Click(FindChild(dialog, L"&Cancel", L"Button"));
  EXPECT_TRUE(WaitFor([&] { return FindChild(window, L"Shut down:") != nullptr; }));
  EXPECT_EQ(GetDword(L"MainAction"), 0xFFFFFFFFu);
  CloseProgram();
}

BOOL CALLBACK FindMenu(HWND wnd, LPARAM out) {
  if (WindowClass(wnd) != L"#32768" || !::IsWindowVisible(wnd)) return TRUE;
  *reinterpret_cast<HWND*>(out) = wnd;
  return FALSE;
}

// The window menu (a right click on the window) offers Advanced first;
// chosen with the keyboard, it opens the dialog.
TEST_F(AdvencedE2E, TheWindowMenuOpensTheDialog) {
  ASSERT_NO_FATAL_FAILURE(Start());
  RECT r{};
  ::GetWindowRect(window, &r);
  ::PostMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(r.left + 40, r.top + 60));
  HWND menu = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    ::EnumThreadWindows(::GetWindowThreadProcessId(window, nullptr), FindMenu, reinterpret_cast<LPARAM>(&menu));
    return menu != nullptr;
  }));
  // The menu's loop reads the keys of its thread.
  for (WPARAM key : {VK_DOWN, VK_RETURN}) {
    ::PostMessageW(window, WM_KEYDOWN, key, 1);
    ::PostMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
  }
  HWND dialog = zub_->WaitForWindow(kCaption);
  ASSERT_NE(dialog, nullptr);
  Click(FindChild(dialog, L"&Cancel", L"Button"));
  EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(dialog); }));
  CloseProgram();
}

// The screenshot file set in the dialog: a short hibernation watch (Wine
// accepts hibernation without doing it) saves the desktop there before the
// action, as a JPEG of the screen's size, or a bitmap for a .BMP name.
struct PictureCase {
  const wchar_t* name;
  bool jpeg;
};
inline void PrintTo(const PictureCase& c, std::ostream* os) { *os << WideToUtf8(c.name); }

class AdvencedScreenshotE2E : public AdvencedE2E, public ::testing::WithParamInterface<PictureCase> {
 protected:
  void SetUp() override {
    AdvencedE2E::SetUp();
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + GetParam().name;
    ::DeleteFileW(path_.c_str());
  }
  void TearDown() override {
    AdvencedE2E::TearDown();
    ::DeleteFileW(path_.c_str());
  }
  std::wstring path_;
};

// The screenshot path box: the edit inside the dialog whose text is a path.
HWND ScreenshotBox(HWND dialog) {
  for (HWND child : ChildWindows(dialog))
    if (WindowClass(child) == L"Edit" && WindowText(child).find(L'\\') != std::wstring::npos) return child;
  return nullptr;
}

TEST_P(AdvencedScreenshotE2E, AHibernationWatchSavesTheDesktopToThePathSetInTheDialog) {
  Put(L"Time", app::trgPeriodOfTime);
  Put(L"Time1", std::wstring(L"00:00:03.000"));
  ASSERT_NO_FATAL_FAILURE(Start());
  HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  HWND hibernate = FindChild(dialog, L"&Hibernate", L"Button");
  ASSERT_TRUE(::IsWindowEnabled(hibernate));  // Wine's power library allows it
  Click(hibernate);
  Click(FindChild(dialog, L"create des&ktop screenshot:", L"Button"));
  HWND box = ScreenshotBox(dialog);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(WaitFor([&] { return ::IsWindowEnabled(box) != FALSE; }));
  ::SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path_.c_str()));
  HWND accept = FindChild(dialog, L"&Accept", L"Button");
  ASSERT_TRUE(WaitFor([&] { return ::IsWindowEnabled(accept) != FALSE; }));
  Click(accept);
  ASSERT_TRUE(WaitFor([&] { return GetString(L"Screenshot") == path_; })) << WideToUtf8(GetString(L"Screenshot"));
  EXPECT_EQ(GetDword(L"MainAction"), 1u);
  EXPECT_NE(FindChild(window, L"Hibernate:"), nullptr);
  Click(FindChild(window, L"Begin", L"Button"));
  ASSERT_TRUE(zub_->WaitForExit(20000));

  const std::string bytes = ReadWholeFile(path_);
  ASSERT_GT(bytes.size(), 2u) << WideToUtf8(path_);
  const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN), screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
  if (GetParam().jpeg) {
    auto image = imaging::DecodeJpeg(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(image) << WideToUtf8(image.error().message);
    EXPECT_EQ(image.value().width, screenWidth);
    EXPECT_EQ(image.value().height, screenHeight);
  } else {
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    BITMAPINFOHEADER info{};
    ASSERT_GE(bytes.size(), sizeof(BITMAPFILEHEADER) + sizeof(info));
    std::memcpy(&info, bytes.data() + sizeof(BITMAPFILEHEADER), sizeof(info));
    EXPECT_EQ(info.biWidth, screenWidth);
    EXPECT_EQ(info.biHeight < 0 ? -info.biHeight : info.biHeight, screenHeight);
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, AdvencedScreenshotE2E,
                         ::testing::Values(PictureCase{L"quellon_dialog_shot.jpg", true},
                                           PictureCase{L"quellon_dialog_shot.BMP", false}),
                         [](const auto& info) { return std::string(info.param.jpeg ? "Jpeg" : "Bitmap"); });

}  // namespace
}  // namespace quellon::test
