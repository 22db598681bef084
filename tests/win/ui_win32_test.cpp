// The control layer on the Win32 backend: the contract suite driven
// through real window messages, and the main window as the system sees it,
// also at 120 and 144 DPI.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/yarb_form.h"
#include "contract/ui_contract.h"
#include "fakes/fake_app_shell.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_registry.h"
#include "os/win32/handles.h"
#include "support/temp_folder.h"
#include "ui/check_box.h"
#include "ui/label.h"
#include "ui/radio_button.h"
#include "ui/win32/tray_icon_window.h"
#include "ui/win32/win32_backend.h"
#include "util/text.h"

namespace quellon::test {
namespace {

HWND H(const ui::Component& c) { return reinterpret_cast<HWND>(c.NativeHandle()); }

std::wstring TextOf(HWND hwnd) {
  int n = ::GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  text.resize(static_cast<size_t>(::GetWindowTextW(hwnd, &text[0], n + 1)));
  return text;
}

void InitControls() {
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_DATE_CLASSES | ICC_TAB_CLASSES |
                                            ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS};
  ::InitCommonControlsEx(&icc);
}

class Win32Driver final : public UiDriver {
 public:
  Win32Driver() : backend_((InitControls(), ::GetModuleHandleW(nullptr))) {}

  ui::Backend& GetBackend() override { return backend_; }

  void UserClick(ui::Control& c) override {
    if (dynamic_cast<ui::Label*>(&c))
      ::SendMessageW(H(c), WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
    else
      ::SendMessageW(H(c), BM_CLICK, 0, 0);
    backend_.ProcessMessages();
  }

  void UserType(ui::Control& c, const std::wstring& text) override {
    if (c.Kind() == ui::ControlKind::ComboBox) {
      // Keystrokes into the box's edit field: the box reports each one.
      HWND field = ::FindWindowExW(H(c), nullptr, L"Edit", nullptr);
      ASSERT_NE(field, nullptr);
      ::SendMessageW(field, EM_SETSEL, 0, -1);
      for (wchar_t ch : text) ::SendMessageW(field, WM_CHAR, ch, 1);
    } else {
      ::SetWindowTextW(H(c), text.c_str());
    }
    backend_.ProcessMessages();
  }

  void UserChoose(ui::ComboBox& combo, int index) override {
    HWND h = H(combo);
    ::SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(::GetParent(h), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(h), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(h));
    backend_.ProcessMessages();
  }

  // The list opened and closed as the system does it for a click on the
  // arrow: the parent is told CBN_DROPDOWN and CBN_CLOSEUP.
  void UserDropDown(ui::ComboBox& combo, bool open) override {
    ::SendMessageW(H(combo), CB_SHOWDROPDOWN, open ? TRUE : FALSE, 0);
    backend_.ProcessMessages();
  }

  void UserPickTime(ui::TimePicker& picker, int64_t ms) override {
    HWND h = H(picker);
    NMDATETIMECHANGE change{};
    change.nmhdr.hwndFrom = h;
    change.nmhdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(h));
    change.nmhdr.code = DTN_DATETIMECHANGE;
    change.dwFlags = GDT_VALID;
    change.st = {2001, 2, 0, 3, static_cast<WORD>(ms / 3600000), static_cast<WORD>(ms / 60000 % 60),
                 static_cast<WORD>(ms / 1000 % 60), static_cast<WORD>(ms % 1000)};
    ::SendMessageW(h, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&change.st));
    ::SendMessageW(::GetParent(h), WM_NOTIFY, change.nmhdr.idFrom, reinterpret_cast<LPARAM>(&change));
    backend_.ProcessMessages();
  }

  void UserStep(ui::SpinEdit& spin, int direction) override {
    HWND parent = ::GetParent(H(spin));
    HWND arrows = ::FindWindowExW(parent, nullptr, UPDOWN_CLASSW, nullptr);
    ASSERT_NE(arrows, nullptr);
    NMUPDOWN change{};
    change.hdr.hwndFrom = arrows;
    change.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(arrows));
    change.hdr.code = UDN_DELTAPOS;
    change.iPos = 50;
    change.iDelta = direction;
    ::SendMessageW(parent, WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change));
    backend_.ProcessMessages();
  }

  void UserLeave(ui::Edit& edit, ui::Control& next) override {
    ::SetFocus(H(edit));
    ::SetFocus(H(next));
    backend_.ProcessMessages();
  }

  void UserEnter(ui::Edit& edit, ui::Control& from) override {
    ::SetFocus(H(from));
    ::SetFocus(H(edit));
    backend_.ProcessMessages();
  }

  // The mouse's messages of a double click in the middle of the box.
  void UserDoubleClick(ui::Edit& edit) override {
    HWND h = H(edit);
    RECT r{};
    ::GetClientRect(h, &r);
    const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
    for (UINT msg : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
      ::SendMessageW(h, msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
    backend_.ProcessMessages();
  }

  void UserPressKey(ui::Form& form, int key) override {
    HWND focus = ::GetFocus();
    HWND target = focus && ::GetAncestor(focus, GA_ROOT) == H(form) ? focus : H(form);
    ::PostMessageW(target, WM_KEYDOWN, static_cast<WPARAM>(key), 1);
    ::PostMessageW(target, WM_KEYUP, static_cast<WPARAM>(key), 0xC0000001);
    backend_.ProcessMessages();
  }

  void UserClose(ui::Form& form) override {
    ::SendMessageW(H(form), WM_CLOSE, 0, 0);
    backend_.ProcessMessages();
  }

  // The shell reports clicks on the icon with the icon's callback message.
  void UserDoubleClick(ui::TrayIcon& icon) override {
    ::SendMessageW(H(icon), ui::TrayIconWindow::kCallbackMessage, 1, WM_LBUTTONDBLCLK);
  }
  void UserClickBalloon(ui::TrayIcon& icon) override {
    ::SendMessageW(H(icon), ui::TrayIconWindow::kCallbackMessage, 1, NIN_BALLOONUSERCLICK);
  }

  // Keys queued before the menu opens are read by the menu's own loop.
  void UserWillChooseInMenu(ui::PopupMenu& menu, int index) override {
    HWND owner = H(menu.OwnerForm());
    if (index < 0) {
      ::PostMessageW(owner, WM_KEYDOWN, VK_ESCAPE, 1);
      return;
    }
    for (int i = 0; i <= index; ++i) {
      // Separators are skipped by the arrows.
      if (menu.ItemSeparator(static_cast<size_t>(i))) continue;
      ::PostMessageW(owner, WM_KEYDOWN, VK_DOWN, 1);
    }
    ::PostMessageW(owner, WM_CHAR, L'\r', 1);
  }

  void LetTimePass(int ms) override {
    DWORD start = ::GetTickCount();
    backend_.ProcessMessages();
    for (;;) {
      DWORD passed = ::GetTickCount() - start;
      if (passed >= static_cast<DWORD>(ms)) break;
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(ms) - passed, QS_ALLINPUT);
      backend_.ProcessMessages();
    }
  }

  std::wstring ShownText(ui::Control& c) override { return TextOf(H(c)); }
  bool ShownVisible(ui::Control& c) override { return H(c) && ::IsWindowVisible(H(c)); }
  bool ShownEnabled(ui::Control& c) override { return H(c) && ::IsWindowEnabled(H(c)); }
  bool ShownChecked(ui::Control& c) override {
    return ::SendMessageW(H(c), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  std::wstring ShownSelection(ui::Edit& e) override {
    DWORD start = 0, end = 0;
    ::SendMessageW(H(e), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::wstring text = TextOf(H(e));
    return start <= end && end <= text.size() ? text.substr(start, end - start) : L"<bad selection>";
  }
  ui::Rect ShownBounds(ui::Control& c) override {
    RECT r{};
    ::GetWindowRect(H(c), &r);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(H(c)), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
  }
  bool WindowExists(ui::Form& form) override { return H(form) && ::IsWindow(H(form)); }
  std::vector<ui::Control*> ShownStackingOrder(ui::Control& parent) override {
    std::vector<ui::Control*> order;
    for (HWND h = ::GetWindow(H(parent), GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
      for (ui::Control* c : parent.Controls())
        if (H(*c) == h) order.push_back(c);
    return order;
  }

 private:
  ui::Win32Backend backend_;
};

INSTANTIATE_TEST_SUITE_P(Win32, UiContract,
                         ::testing::Values(UiContractParam{
                             "Win32", [] { return std::unique_ptr<UiDriver>(new Win32Driver); }}),
                         UiContractName);

// The pointer resting on a control: watching for it to leave costs the
// system a timer while it rests there (under Wine, at the hover time asked
// for), so only labels with enter or leave handlers ask, and buttons watch
// at the system's hover time once their hot look is on. Each test moves the
// real pointer and asks the system what it watches (TME_QUERY).
class PointerWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    InitControls();
    ::GetCursorPos(&saved);
  }
  void TearDown() override {
    form.reset();
    backend.reset();
    ::SetCursorPos(saved.x, saved.y);
  }

  template <size_t N>
  void Build(const ui::ControlDesc (&rows)[N]) {
    backend = std::make_unique<ui::Win32Backend>(::GetModuleHandleW(nullptr));
    const ui::FormDesc desc = {L"QuellonPointerForm", L"PointerForm", L"Pointer", 240, 140,
                               ui::BorderStyle::Single, ui::kSystemMenu, false};
    form = std::make_unique<ui::Form>(*backend, desc);
    form->CreateControls(rows);
    form->Show();
    backend->ProcessMessages();
  }

  // The pointer comes to rest on the control: the system's own move, then
  // one more sent, so the window has seen a move with the pointer on it.
  void PointAt(const ui::Control& c) {
    RECT r{};
    ::GetWindowRect(H(c), &r);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::SetCursorPos(p.x, p.y);
    backend->ProcessMessages();
    ::ScreenToClient(H(c), &p);
    ::SendMessageW(H(c), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    backend->ProcessMessages();
  }
  // Away from the form; the system tells the watching window it left.
  void PointAway() {
    RECT r{};
    ::GetWindowRect(H(*form), &r);
    ::SetCursorPos(r.right + 40, r.bottom + 40);
    backend->ProcessMessages();
  }
  static TRACKMOUSEEVENT Tracking() {
    TRACKMOUSEEVENT q{};
    q.cbSize = sizeof(q);
    q.dwFlags = TME_QUERY;
    ::TrackMouseEvent(&q);
    return q;
  }
  static bool LeaveTracked(const ui::Control& c) {
    TRACKMOUSEEVENT q = Tracking();
    return q.hwndTrack == H(c) && (q.dwFlags & TME_LEAVE) != 0;
  }
  // The hover time asked for is the system's, never a shorter one.
  static void ExpectSystemHoverTime() {
    UINT hoverTime = 0;
    ::SystemParametersInfoW(SPI_GETMOUSEHOVERTIME, 0, &hoverTime, 0);
    DWORD asked = Tracking().dwHoverTime;
    EXPECT_TRUE(asked == HOVER_DEFAULT || asked >= hoverTime) << asked;
  }
  // Runs the message loop until done() holds, for at most a few seconds.
  template <typename Done>
  bool RunUntil(Done done) {
    DWORD start = ::GetTickCount();
    while (!done()) {
      if (::GetTickCount() - start > 5000) return false;
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      backend->ProcessMessages();
    }
    return true;
  }

  void RunFor(DWORD ms) {
    DWORD start = ::GetTickCount();
    RunUntil([&] { return ::GetTickCount() - start >= ms; });
  }

  POINT saved{};
  std::unique_ptr<ui::Win32Backend> backend;
  std::unique_ptr<ui::Form> form;
};

TEST_F(PointerWin32, OnlyALabelWithEnterOrLeaveHandlersWatchesThePointer) {
  const ui::ControlDesc rows[] = {
      ui::Row(ui::ControlKind::Label, L"plain").Caption(L"Plain").At(10, 10, 120, 24).Flags(ui::kFixedSize),
      ui::Row(ui::ControlKind::Label, L"hover").Caption(L"Hover").At(10, 50, 120, 24).Flags(ui::kFixedSize),
  };
  Build(rows);
  auto& plain = form->Get<ui::Label>(L"plain");
  PointAt(plain);
  EXPECT_FALSE(LeaveTracked(plain));
  EXPECT_FALSE(plain.MouseInControl());
  PointAway();

  // Handlers come after the window: the next entry counts.
  std::vector<std::wstring> seen;
  auto& hover = form->Get<ui::Label>(L"hover");
  hover.OnMouseEnter = [&] { seen.push_back(L"enter"); };
  hover.OnMouseLeave = [&] { seen.push_back(L"leave"); };
  PointAt(hover);
  EXPECT_EQ(seen, std::vector<std::wstring>{L"enter"});
  ASSERT_TRUE(LeaveTracked(hover));
  ExpectSystemHoverTime();
  PointAway();
  EXPECT_TRUE(RunUntil([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"enter", L"leave"}));
  EXPECT_FALSE(hover.MouseInControl());

  // Only the leave handler: it still watches.
  plain.OnMouseLeave = [&] { seen.push_back(L"plain leave"); };
  PointAt(plain);
  EXPECT_TRUE(LeaveTracked(plain));
  PointAway();
  EXPECT_TRUE(RunUntil([&] { return seen.size() == 3; }));
  EXPECT_EQ(seen.back(), L"plain leave");
}

// The program's manifest asks for the common controls 6, whose buttons
// have the hot look; a manifest of the same dependency gives them here.
class CommonControls6 {
 public:
  CommonControls6() {
    std::wstring path = folder_.File(L"cc6.manifest");
    TempFolder::PutFile(path, kManifest);
    ACTCTXW ctx{};
    ctx.cbSize = sizeof(ctx);
    ctx.lpSource = path.c_str();
    context_ = ::CreateActCtxW(&ctx);
    if (context_ != INVALID_HANDLE_VALUE && !::ActivateActCtx(context_, &cookie_)) cookie_ = 0;
  }
  ~CommonControls6() {
    if (cookie_) ::DeactivateActCtx(0, cookie_);
    if (context_ != INVALID_HANDLE_VALUE) ::ReleaseActCtx(context_);
  }
  CommonControls6(const CommonControls6&) = delete;
  CommonControls6& operator=(const CommonControls6&) = delete;
  bool Active() const { return cookie_ != 0; }

 private:
  static constexpr const char* kManifest =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\n"
      "<dependency><dependentAssembly><assemblyIdentity type=\"win32\" "
      "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\" processorArchitecture=\"*\" "
      "publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/></dependentAssembly></dependency>\n"
      "</assembly>\n";
  TempFolder folder_;
  HANDLE context_ = INVALID_HANDLE_VALUE;
  ULONG_PTR cookie_ = 0;
};

TEST_F(PointerWin32, ButtonsWatchForTheLeaveAtTheSystemsHoverTimeOnceHot) {
  CommonControls6 cc6;
  ASSERT_TRUE(cc6.Active());
  const ui::ControlDesc rows[] = {
      ui::Row(ui::ControlKind::Button, L"push").Caption(L"Push").At(10, 10, 100, 25),
      ui::Row(ui::ControlKind::CheckBox, L"check").Caption(L"Check").At(10, 45, 100, 20),
      ui::Row(ui::ControlKind::RadioButton, L"radio").Caption(L"Radio").At(10, 80, 100, 20),
  };
  Build(rows);
  for (const wchar_t* name : {L"push", L"check", L"radio"}) {
    auto& c = form->Get<ui::Control>(name);
    auto hot = [&] { return (::SendMessageW(H(c), BM_GETSTATE, 0, 0) & BST_HOT) != 0; };
    PointAway();
    ASSERT_TRUE(RunUntil([&] { return !(Tracking().dwFlags & (TME_HOVER | TME_LEAVE)); })) << WideToUtf8(name);
    PointAt(c);
    EXPECT_TRUE(RunUntil(hot)) << WideToUtf8(name) << " shows no hot look";
    EXPECT_TRUE(LeaveTracked(c)) << WideToUtf8(name);
    ExpectSystemHoverTime();
    // Resting longer than the hover time: still hot, still watched.
    RunFor(600);
    EXPECT_TRUE(hot()) << WideToUtf8(name) << " lost its hot look";
    EXPECT_TRUE(LeaveTracked(c)) << WideToUtf8(name);
    PointAway();
    EXPECT_TRUE(RunUntil([&] { return !hot(); })) << WideToUtf8(name) << " stays hot";
  }
}

// The real main window over fakes, shown, on a backend at the screen's
// DPI or a given one.
class MainWindowOnWin32 {
 protected:
  void Build(int dpi = 0) {
    InitControls();
    backend = std::make_unique<ui::Win32Backend>(::GetModuleHandleW(nullptr), dpi);
    form = std::make_unique<app::TYARBForm>(*backend, app::MainWindowEnv{registry, clock, shell});
    form->Show();
    backend->ProcessMessages();
  }
  HWND Window() const { return H(*form); }

  test::FakeRegistry registry;
  test::FakeClock clock;
  test::FakeAppShell shell;
  std::unique_ptr<ui::Win32Backend> backend;
  std::unique_ptr<app::TYARBForm> form;
};

// The main window as the system and other programs see it.
class MainWindowWin32 : public ::testing::Test, protected MainWindowOnWin32 {
 protected:
  void SetUp() override { Build(); }
};

TEST_F(MainWindowWin32, FixedSingleBorderWithSystemMenuAndMinimiseOnly) {
  LONG style = ::GetWindowLongW(Window(), GWL_STYLE);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_CHILD);
  EXPECT_TRUE(::IsWindowVisible(Window()));
  wchar_t cls[64] = {};
  ::GetClassNameW(Window(), cls, 64);
  EXPECT_STREQ(cls, L"TYARBForm");
  EXPECT_EQ(TextOf(Window()), L"ZUB");
  EXPECT_EQ(::FindWindowW(L"TYARBForm", L"ZUB"), Window());
}

TEST_F(MainWindowWin32, ClientAreaIs339By257) {
  RECT r{};
  ::GetClientRect(Window(), &r);
  EXPECT_EQ(r.right - r.left, 339);
  EXPECT_EQ(r.bottom - r.top, 257);
  // The form's own idea of its outer size agrees with the window's.
  RECT w{};
  ::GetWindowRect(Window(), &w);
  EXPECT_EQ(w.right - w.left, form->Width());
  EXPECT_EQ(w.bottom - w.top, form->Height());
}

struct ChildWindow {
  std::wstring text;
  std::wstring cls;
  bool visible;
};

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM lp) {
  wchar_t cls[64] = {};
  ::GetClassNameW(hwnd, cls, 64);
  reinterpret_cast<std::vector<ChildWindow>*>(lp)->push_back(
      {TextOf(hwnd), cls, ::IsWindowVisible(hwnd) != FALSE});
  return TRUE;
}

TEST_F(MainWindowWin32, ChildWindowsCarryTheCaptionsTheUserSees) {
  std::vector<ChildWindow> children;
  ::EnumChildWindows(Window(), &CollectChild, reinterpret_cast<LPARAM>(&children));
  auto find = [&](const std::wstring& text, const std::wstring& cls) -> const ChildWindow* {
    for (const ChildWindow& c : children)
      if (c.text == text && UpperCase(c.cls) == UpperCase(cls)) return &c;
    return nullptr;
  };
  struct Expected {
    const wchar_t* text;
    const wchar_t* cls;
    bool visible;
  };
  const Expected expected[] = {
      {L"Begin", L"Button", true},
      {L"Cancel", L"Button", false},
      {L"<< click here", L"QuellonLabel", true},
      {L"Quellon", L"QuellonLabel", true},
      {L"\u00A9 2008-2011 Tarnwick", L"QuellonLabel", true},
      {L"When specified period elapses", L"Button", true},
      {L"When the computer is idle for specifed period", L"Button", true},
      {L"At specified time", L"Button", true},
      {L"When specified application closes", L"Button", true},
      {L"When applications stop playing sounds", L"Button", true},
      {L"Time", L"QuellonGroupBox", true},
      {L"Refresh", L"Button", true},
      {L"Time remaining to shutdown:", L"QuellonLabel", false},
      {L"00:00:00", L"QuellonSuperLabel", false},
      {L"Application to be closed:", L"QuellonLabel", false},
      {L"Waiting for closing application:", L"QuellonLabel", false},
      {L"Last closed application:", L"Static", false},
  };
  // What is not shown yet may have no window yet (a page's controls get
  // theirs when the page first shows).
  for (const Expected& e : expected) {
    const ChildWindow* c = find(e.text, e.cls);
    if (e.visible) {
      ASSERT_NE(c, nullptr) << WideToUtf8(e.text);
    }
    EXPECT_EQ(c && c->visible, e.visible) << WideToUtf8(e.text);
  }
  // Each page shown once, Cancel and the last closed application: every
  // text is then on the screen.
  for (ui::TabSheet* page : form->tabctrlMain->Pages()) form->tabctrlMain->SetActivePage(page);
  form->btnCancel->Show();
  form->edtLastClosedApp->Show();
  children.clear();
  ::EnumChildWindows(Window(), &CollectChild, reinterpret_cast<LPARAM>(&children));
  for (const Expected& e : expected) EXPECT_NE(find(e.text, e.cls), nullptr) << WideToUtf8(e.text);
}

TEST_F(MainWindowWin32, TriggerRadioButtonsShowTheirStateAndAnswerClicks) {
  EXPECT_EQ(::SendMessageW(H(*form->cbPeriodOfTime), BM_GETCHECK, 0, 0), BST_CHECKED);
  ::SendMessageW(H(*form->cbTime), BM_CLICK, 0, 0);
  EXPECT_TRUE(form->cbTime->Checked());
  EXPECT_FALSE(form->cbPeriodOfTime->Checked());
  EXPECT_EQ(::SendMessageW(H(*form->cbPeriodOfTime), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(MainWindowWin32, ClosingTheMainWindowEndsTheMessageLoop) {
  HWND window = Window();
  form->Post(WM_CLOSE);
  int code = backend->Run(*form);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(form->WindowsDestroyed());
  EXPECT_FALSE(::IsWindow(window));
}

int Scaled(int logical, int dpi) { return ::MulDiv(logical, dpi, 96); }

// The widest line of a text in the window's own font, in device pixels.
int TextWidth(HWND hwnd, const std::wstring& text) {
  HFONT font = reinterpret_cast<HFONT>(::SendMessageW(hwnd, WM_GETFONT, 0, 0));
  win32::ScopedGetDc dc(hwnd);
  win32::ScopedSelectObject select(dc.get(), font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(SYSTEM_FONT));
  int widest = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(start, end - start);
    // An ampersand marks the access key and is not drawn.
    line.erase(std::remove(line.begin(), line.end(), L'&'), line.end());
    SIZE size{};
    ::GetTextExtentPoint32W(dc.get(), line.c_str(), static_cast<int>(line.size()), &size);
    widest = std::max(widest, static_cast<int>(size.cx));
    start = end + 1;
  }
  return widest;
}

int FontHeight(HWND hwnd) {
  HFONT font = reinterpret_cast<HFONT>(::SendMessageW(hwnd, WM_GETFONT, 0, 0));
  LOGFONTW lf{};
  if (!font || !::GetObjectW(font, sizeof(lf), &lf)) return 0;
  return lf.lfHeight;
}

// The room a kind of control leaves its text, in 96-DPI units: a label's
// inset, a push button's edges, the box of a check box or radio button,
// a group box's indent, an edit's border and the time picker's arrows.
int Decoration(ui::ControlKind kind) {
  switch (kind) {
    case ui::ControlKind::Label:
    case ui::ControlKind::SuperLabel: return 2;
    case ui::ControlKind::Button: return 4;
    case ui::ControlKind::CheckBox:
    case ui::ControlKind::RadioButton: return 17;
    case ui::ControlKind::GroupBox: return 20;
    case ui::ControlKind::Edit:
    case ui::ControlKind::SpinEdit: return 6;
    case ui::ControlKind::TimePicker: return 24;
    default: return -1;  // not checked (containers, lists)
  }
}

// The main window at 96, 120 and 144 DPI, given to the backend so the
// screen's own needs no change: the layout's 96-DPI units scaled, the
// client area grows with the DPI and every control's text, measured in the
// font its real window draws with, fits inside that window.
class DpiWin32 : public ::testing::TestWithParam<int>, protected MainWindowOnWin32 {
 protected:
  void SetUp() override { Build(GetParam()); }
  int Dpi() const { return GetParam(); }
};

TEST_P(DpiWin32, TheClientAreaGrowsWithTheDpiAndTheFormKeepsItsDesignSize) {
  RECT r{};
  ::GetClientRect(Window(), &r);
  EXPECT_EQ(r.right - r.left, Scaled(339, Dpi()));
  EXPECT_EQ(r.bottom - r.top, Scaled(257, Dpi()));
  EXPECT_EQ(form->ClientWidth(), 339);
  EXPECT_EQ(form->ClientHeight(), 257);
}

TEST_P(DpiWin32, ChildWindowsSitAtTheirScaledBounds) {
  const ui::Control* controls[] = {form->btnStart, form->cbPeriodOfTime, form->cbTime, form->lblProgramName};
  for (const ui::Control* c : controls) {
    RECT w{};
    ::GetWindowRect(H(*c), &w);
    POINT corner{w.left, w.top};
    ::ScreenToClient(::GetParent(H(*c)), &corner);
    const ui::Rect b = c->Bounds();
    EXPECT_EQ(corner.x, Scaled(b.left, Dpi())) << WideToUtf8(c->Name());
    EXPECT_EQ(corner.y, Scaled(b.top, Dpi())) << WideToUtf8(c->Name());
    EXPECT_EQ(w.right - w.left, Scaled(b.Right(), Dpi()) - Scaled(b.left, Dpi())) << WideToUtf8(c->Name());
  }
}

// Every control's text of the form, measured in the font its window
// draws with, fits inside the window's room; the number checked.
int ExpectTextsFit(ui::Form& f, int dpi) {
  int checked = 0;
  for (ui::Component* component : f.Components()) {
    auto* c = dynamic_cast<ui::Control*>(component);
    if (!c || c == &f) continue;
    c->EnsureWindow();  // those of pages not shown yet too
    const int decoration = Decoration(c->Kind());
    if (decoration < 0) continue;
    auto* label = dynamic_cast<ui::Label*>(c);
    if (label && label->WordWrap()) continue;  // breaks its lines to fit
    std::wstring text = c->Caption();
    if (c->Kind() == ui::ControlKind::TimePicker) text = L"00:00:00";
    if (text.empty()) continue;
    RECT client{};
    ::GetClientRect(H(*c), &client);
    const int room = client.right - client.left - Scaled(decoration, dpi);
    EXPECT_LE(TextWidth(H(*c), text), room) << WideToUtf8(c->Name()) << ": \"" << WideToUtf8(text) << "\"";
    // Nor does the window reach past its parent's edge.
    RECT own{}, parent{};
    ::GetWindowRect(H(*c), &own);
    ::GetClientRect(::GetParent(H(*c)), &parent);
    POINT corner{own.right, own.bottom};
    ::ScreenToClient(::GetParent(H(*c)), &corner);
    EXPECT_LE(corner.x, parent.right) << WideToUtf8(c->Name());
    ++checked;
  }
  return checked;
}

TEST_P(DpiWin32, NoControlsTextIsWiderThanItsWindow) { EXPECT_GT(ExpectTextsFit(*form, Dpi()), 10); }

// The advanced options were laid out for "MS Sans Serif", which Wine does
// not have: in the face that stands in for it, every caption still fits.
TEST_P(DpiWin32, NoCaptionOfTheAdvancedOptionsIsCut) {
  TZUBSettings settings(registry, SettingsEnv{});
  app::TAdvencedZUBForm dialog(*backend, *form, settings, app::AdvencedEnv{});
  dialog.Show();
  backend->ProcessMessages();
  EXPECT_GT(ExpectTextsFit(dialog, Dpi()), 20);
}

// The advanced options open centred over the main window, their top at
// its client area, and wholly on the screen near its edges: placed by the
// windows' sizes on the screen, which grow with the DPI.
TEST_P(DpiWin32, TheAdvancedOptionsOpenOverTheWindowAndOnTheScreen) {
  TZUBSettings settings(registry, SettingsEnv{});
  const ui::Rect work = backend->WorkArea();
  RECT main{}, mainClient{};
  ::GetWindowRect(Window(), &main);
  const int mainWidth = main.right - main.left, mainHeight = main.bottom - main.top;
  struct Case {
    const char* name;
    int left, top;
    bool centred;
  } cases[] = {{"middle", work.left + work.width / 2 - mainWidth / 2, work.top + 40, true},
               {"right edge", work.Right() - mainWidth / 2, work.top + 40, false},
               {"bottom edge", work.left + 40, work.Bottom() - mainHeight / 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->SetPosition(c.left, c.top);
    backend->ProcessMessages();
    ::GetWindowRect(Window(), &main);
    ::GetClientRect(Window(), &mainClient);
    app::TAdvencedZUBForm dialog(*backend, *form, settings, app::AdvencedEnv{});
    dialog.FormShow();
    dialog.Show();
    backend->ProcessMessages();
    RECT own{};
    ::GetWindowRect(H(dialog), &own);
    EXPECT_GE(own.left, work.left);
    EXPECT_GE(own.top, work.top);
    EXPECT_LE(own.right, work.Right());
    EXPECT_LE(own.bottom, work.Bottom());
    if (c.centred) {
      EXPECT_NEAR((own.left + own.right) / 2, (main.left + main.right) / 2, 1);
      EXPECT_EQ(own.top, main.top + (main.bottom - main.top) - mainClient.bottom);
    }
    dialog.Hide();
  }
}

TEST_P(DpiWin32, FixedPixelFontsAreScaled) {
  ui::Label* labels[] = {form->lblCopyright, form->lblTip1, form->lblProgramName, form->lblRemainingTime};
  for (ui::Label* l : labels) {
    l->EnsureWindow();
    ASSERT_GT(l->GetFont().height, 0) << WideToUtf8(l->Name());
    EXPECT_EQ(FontHeight(H(*l)), -Scaled(l->GetFont().height, Dpi())) << WideToUtf8(l->Name());
  }
}

INSTANTIATE_TEST_SUITE_P(Dpi, DpiWin32, ::testing::Values(96, 120, 144),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace quellon::test

namespace quellon::test {
namespace {

// A dialog form: owned by the form it was made for, a tool window, and
// its controls in the typeface they were given.
TEST_F(MainWindowWin32, AnOwnedToolWindowFormShowsItsControlsInTheirTypeface) {
  const ui::FormDesc desc = {L"QuellonOwnedTest", L"OwnedTest", L"Owned", 200, 100, ui::BorderStyle::ToolWindow,
                             ui::kSystemMenu, false};
  ui::Form owned(*backend, desc, form.get());
  const ui::ControlDesc rows[] = {ui::Row(ui::ControlKind::Button, L"btn").Caption(L"Face").At(4, 4, 80, 25)
                                      .Font(ui::Font::Face(L"MS Sans Serif", 8))};
  owned.CreateControls(rows);
  EXPECT_EQ(reinterpret_cast<HWND>(::GetWindowLongPtrW(H(owned), GWLP_HWNDPARENT)), Window());
  EXPECT_TRUE(::GetWindowLongW(H(owned), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  HFONT font = reinterpret_cast<HFONT>(::SendMessageW(H(*owned.Find(L"btn")), WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  LOGFONTW lf{};
  ASSERT_NE(::GetObjectW(font, sizeof(lf), &lf), 0);
  // The typeface where the system has it; the control font's where it has
  // not (Wine), at the same height either way.
  win32::ScopedGetDc dc(nullptr);
  win32::ScopedSelectObject select(dc.get(), font);
  wchar_t made[LF_FACESIZE] = {};
  ::GetTextFaceW(dc.get(), LF_FACESIZE, made);
  if (::lstrcmpiW(made, L"MS Sans Serif") == 0) {
    EXPECT_STREQ(lf.lfFaceName, L"MS Sans Serif");
  } else {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    EXPECT_STREQ(lf.lfFaceName, metrics.lfMessageFont.lfFaceName);
  }
  EXPECT_EQ(lf.lfHeight, -11);
}

}  // namespace
}  // namespace quellon::test

namespace quellon::test {
namespace {

// The last warning as the system shows it, at 96, 120 and 144 DPI: above
// every window, at the work area's corner, with no taskbar button and no
// owner that could hide it; shown without taking the focus from the
// window the user works in; its texts inside their windows.
class LastWarningWin32 : public ::testing::TestWithParam<int>, protected MainWindowOnWin32 {
 protected:
  void SetUp() override {
    Build(GetParam());
    ::SetForegroundWindow(Window());
    backend->ProcessMessages();
    warning = std::make_unique<app::TLastWarningForm>(*backend);
    warning->OnPostpone = [this] { chosen.push_back(L"postpone"); };
    warning->OnDismiss = [this] { chosen.push_back(L"dismiss"); };
  }
  void ShowIt() {
    warning->ShowWarning(L"Close selected application: Untitled - Notepad", L"Seconds left: 60");
    backend->ProcessMessages();
  }
  // A key as the user presses it in the warning, through the message loop.
  void Press(WPARAM key) {
    ::PostMessageW(H(*warning), WM_KEYDOWN, key, 1);
    backend->ProcessMessages();
  }
  std::unique_ptr<app::TLastWarningForm> warning;
  std::vector<std::wstring> chosen;
};

TEST_P(LastWarningWin32, ShowsOnTopAtTheCornerWithoutTakingTheFocus) {
  const HWND active = ::GetForegroundWindow();
  ASSERT_EQ(active, Window());
  ShowIt();
  const HWND w = H(*warning);
  ASSERT_TRUE(::IsWindowVisible(w));
  const LONG ex = ::GetWindowLongW(w, GWL_EXSTYLE);
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
  EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(ex & WS_EX_APPWINDOW);
  EXPECT_EQ(::GetWindow(w, GW_OWNER), nullptr);
  EXPECT_EQ(::GetForegroundWindow(), active);
  EXPECT_EQ(::GetActiveWindow(), active);

  RECT work{};
  ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  RECT r{};
  ::GetWindowRect(w, &r);
  EXPECT_EQ(r.right, work.right);
  EXPECT_EQ(r.bottom, work.bottom);
  RECT client{};
  ::GetClientRect(w, &client);
  EXPECT_EQ(client.right, Scaled(310, GetParam()));
  EXPECT_EQ(client.bottom, Scaled(97, GetParam()));

  for (ui::Control* c : {static_cast<ui::Control*>(warning->lblSecondsLeft), static_cast<ui::Control*>(warning->btnPostpone),
                         static_cast<ui::Control*>(warning->btnCancelWatch), static_cast<ui::Control*>(warning->btnDoItNow)}) {
    RECT cr{};
    ::GetClientRect(H(*c), &cr);
    EXPECT_LE(TextWidth(H(*c), c->Caption()), cr.right - Scaled(Decoration(c->Kind()), GetParam()))
        << WideToUtf8(c->Name());
  }
}

// Enter postpones and Escape only closes, through the real message loop;
// so does the close button.
TEST_P(LastWarningWin32, EnterPostponesEscapeAndTheCloseButtonDismiss) {
  ShowIt();
  Press(VK_ESCAPE);
  EXPECT_FALSE(::IsWindowVisible(H(*warning)));
  ShowIt();
  Press(VK_RETURN);
  EXPECT_FALSE(::IsWindowVisible(H(*warning)));
  ShowIt();
  ::SendMessageW(H(*warning), WM_CLOSE, 0, 0);
  EXPECT_FALSE(::IsWindowVisible(H(*warning)));
  EXPECT_TRUE(::IsWindow(H(*warning))) << "hidden, not destroyed";
  EXPECT_EQ(chosen, (std::vector<std::wstring>{L"dismiss", L"postpone", L"dismiss"}));
}

INSTANTIATE_TEST_SUITE_P(Dpi, LastWarningWin32, ::testing::Values(96, 120, 144),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace quellon::test
