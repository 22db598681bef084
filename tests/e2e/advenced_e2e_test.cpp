// The advanced options on the real ZUB.exe: F12 opens them over the main
// window, the heading follows the chosen action, and Accept writes every
// option to the user key.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "app/triggers.h"
#include "settings/command.h"
#include "support/win32/screen_dpi.h"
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

// The values of a key as the system's reg.exe lists them: name -> "TYPE data".
std::map<std::wstring, std::wstring> RegListing(const std::wstring& key) {
  std::map<std::wstring, std::wstring> values;
  const std::wstring out = Utf8ToWide(ProgramOutput(L"reg.exe query \"" + key + L"\"", 20000));
  // "    <name>    <REG_TYPE>    <data>": the fields are four blanks apart.
  const std::wstring gap = L"    ";
  size_t from = 0;
  while (from < out.size()) {
    size_t end = out.find(L'\n', from);
    if (end == std::wstring::npos) end = out.size();
    std::wstring line = out.substr(from, end - from);
    from = end + 1;
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    if (line.compare(0, gap.size(), gap) != 0) continue;
    const size_t typeAt = line.find(gap, gap.size());
    if (typeAt == std::wstring::npos) continue;
    const std::wstring name = line.substr(gap.size(), typeAt - gap.size());
    const size_t dataAt = line.find(gap, typeAt + gap.size());
    const std::wstring type = line.substr(typeAt + gap.size(), dataAt == std::wstring::npos ? std::wstring::npos
                                                                                       : dataAt - typeAt - gap.size());
    values[name] = dataAt == std::wstring::npos ? type + L" " : type + L" " + line.substr(dataAt + gap.size());
  }
  return values;
}

// Every option away from its default in the dialog; Accept; the settings
// key and the autostart entry as reg.exe lists them, value by value with
// their types, and the values of earlier versions gone.
TEST_F(AdvencedE2E, AcceptedOptionsAsTheSystemsRegListsThem) {
  // The autostart entry goes whatever happens: Wine starts it with the prefix.
  struct NoAutostartLeft {
    win32::Win32Registry& reg;
    ~NoAutostartLeft() {
      auto k = reg.OpenKey(os::RootKey::CurrentUser, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                           os::RegAccess::Full, false);
      if (k) (void)k.value()->DeleteValue(L"Quellon1");
    }
  } noAutostartLeft{reg};
  Put(L"CloseProgram-Name", std::wstring(L"old"));
  Put(L"AutoStartup i1", 1u);
  ASSERT_NO_FATAL_FAILURE(Start());
  HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  // Edit boxes by the text they show: the seconds boxes' 2 and 10, the
  // proposed screenshot path.
  auto editShowing = [&](const std::function<bool(const std::wstring&)>& shows) -> HWND {
    for (HWND child : ChildWindows(dialog))
      if (WindowClass(child) == L"Edit" && shows(WindowText(child))) return child;
    return nullptr;
  };
  auto type = [](HWND edit, const wchar_t* text) {
    ASSERT_NE(edit, nullptr);
    ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  };
  Click(FindChild(dialog, L"Close selected a&pplication:", L"Button"));
  ASSERT_TRUE(WaitFor([&] { return FindChild(window, L"Close selected application:") != nullptr; }));
  // The combo box's edit, typed into key by key as its user does.
  HWND appEdit = editShowing([](const std::wstring& t) { return t.empty(); });
  ASSERT_NE(appEdit, nullptr);
  for (wchar_t ch : std::wstring(L"Notepad")) ::SendMessageW(appEdit, WM_CHAR, ch, 1);
  Click(FindChild(dialog, L"hide window, show &tray icon", L"Button"));
  Click(FindChild(dialog, L"H&ide on minimize", L"Button"));
  Click(FindChild(dialog, L"&Start with Windows", L"Button"));
  Click(FindChild(dialog, L"ask to sa&ve open documents, if any", L"Button"));
  Click(FindChild(dialog, L"create des&ktop screenshot:", L"Button"));
  ASSERT_NO_FATAL_FAILURE(type(editShowing([](const std::wstring& t) { return t.find(L'\\') != std::wstring::npos; }),
                               L"C:\\shots\\desk.bmp"));
  Click(FindChild(dialog, L"&Emit short warning sounds", L"Button"));
  ASSERT_NO_FATAL_FAILURE(type(editShowing([](const std::wstring& t) { return t == L"2"; }), L"20"));  // raised from 0
  Click(FindChild(dialog, L"Check e&xact program name", L"Button"));
  ASSERT_NO_FATAL_FAILURE(type(editShowing([](const std::wstring& t) { return t == L"10"; }), L"30"));
  Click(FindChild(dialog, L"Show window class &names of running applications", L"Button"));
  Click(FindChild(dialog, L"Watch inte&rnal windows closing", L"Button"));
  Click(FindChild(dialog, L"Show a &last warning that can postpone", L"Button"));
  HWND accept = FindChild(dialog, L"&Accept", L"Button");
  ASSERT_TRUE(WaitFor([&] { return ::IsWindowEnabled(accept) != FALSE; }));
  Click(accept);
  ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(dialog); }));

  const std::map<std::wstring, std::wstring> values = RegListing(L"HKCU\\SOFTWARE\\Tarnwick\\YARB");
  const std::pair<const wchar_t*, const wchar_t*> expected[] = {
      {L"MainAction", L"REG_DWORD 0x2"},
      {L"CloseApp", L"REG_SZ Notepad"},
      {L"AppWndState", L"REG_DWORD 0x2"},
      {L"MinimizeToTray", L"REG_DWORD 0x1"},
      {L"Force", L"REG_DWORD 0x0"},
      {L"Screenshot", L"REG_SZ C:\\shots\\desk.bmp"},
      {L"Alarm", L"REG_DWORD 0x14"},
      {L"ExactProgramName", L"REG_DWORD 0x1"},
      {L"Time4", L"REG_DWORD 0x1e"},
      {L"ShowClassNames", L"REG_DWORD 0x1"},
      {L"WatchInternalWindows", L"REG_DWORD 0x1"},
      {L"SilenceDetectionCounter", L"REG_SZ 10"},
      {L"ProgressOnTaskbar", L"REG_DWORD 0x1"},
      {L"LastWarning", L"REG_DWORD 0x0"},
  };
  ASSERT_FALSE(values.empty()) << "reg.exe listed nothing";
  for (const auto& [name, listed] : expected) {
    auto it = values.find(name);
    ASSERT_NE(it, values.end()) << WideToUtf8(name);
    EXPECT_EQ(it->second, listed) << WideToUtf8(name);
  }
  EXPECT_EQ(values.count(L"CloseProgram-Name"), 0u);
  EXPECT_EQ(values.count(L"AutoStartup i1"), 0u);

  // The autostart entry: the program, quoted when its path has a blank,
  // and the trigger of the main window (the period).
  const std::wstring run = L"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  const std::map<std::wstring, std::wstring> autostart = RegListing(run);
  const std::wstring exe = ProductFile(L"ZUB.exe");
  const std::wstring command = exe.find(L' ') == std::wstring::npos ? exe : L"\"" + exe + L"\"";
  auto entry = autostart.find(L"Quellon1");
  ASSERT_NE(entry, autostart.end());
  EXPECT_EQ(entry->second, L"REG_SZ " + command + L" 1");

  // Autostart off again takes the entry away.
  dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  Click(FindChild(dialog, L"&Start with Windows", L"Button"));
  Click(FindChild(dialog, L"&Accept", L"Button"));
  ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(dialog); }));
  EXPECT_EQ(RegListing(run).count(L"Quellon1"), 0u);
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

// F12 at 96 and 144 DPI: the dialog scaled, wholly on the screen, and the
// screen saved for a person to look at (advanced_options_<dpi>.bmp).
class AdvencedDpiE2E : public AdvencedE2E, public ::testing::WithParamInterface<DWORD> {};

TEST_P(AdvencedDpiE2E, TheDialogIsScaledAndOnTheScreen) {
  Returning();
  Put(L"Position - Left", 400u);  // room on both sides for the dialog
  Put(L"Position - Top", 100u);
  {
    ScreenDpi screen(GetParam());
    ASSERT_TRUE(screen.Set());
    zub_.emplace();
    window = zub_->WaitForWindow(L"ZUB");
    ASSERT_NE(window, nullptr);
  }
  HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  const SIZE client = ClientSize(dialog);
  EXPECT_EQ(client.cx, ::MulDiv(563, static_cast<int>(GetParam()), 96));
  EXPECT_EQ(client.cy, ::MulDiv(292, static_cast<int>(GetParam()), 96));
  RECT work{}, own{}, main{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  ::GetWindowRect(dialog, &own);
  ::GetWindowRect(window, &main);
  EXPECT_GE(own.left, work.left);
  EXPECT_GE(own.top, work.top);
  EXPECT_LE(own.right, work.right);
  EXPECT_LE(own.bottom, work.bottom);
  EXPECT_NEAR((own.left + own.right) / 2, (main.left + main.right) / 2, 1);
  // The screenshot box ticked, so its path shows as the user edits it.
  Click(FindChild(dialog, L"create des&ktop screenshot:", L"Button"));
  ::Sleep(300);
  SaveScreen(L"advanced_options_" + std::to_wstring(GetParam()) + L".bmp");
  Click(FindChild(dialog, L"&Cancel", L"Button"));
  EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(dialog); }));
  CloseProgram();
}

INSTANTIATE_TEST_SUITE_P(Dpi, AdvencedDpiE2E, ::testing::Values(DWORD{96}, DWORD{144}),
                         [](const ::testing::TestParamInfo<DWORD>& info) { return std::to_string(info.param); });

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
