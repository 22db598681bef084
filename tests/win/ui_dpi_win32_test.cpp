// The main window at 96, 120 and 144 DPI: the Win32 backend scales the
// layout's 96-DPI units, so the client area grows with the DPI and every
// control's text, measured with the font its real window draws with, fits
// inside that window. The backend is given the DPI, so the test needs no
// change to the screen's.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/yarb_form.h"
#include "fakes/fake_app_shell.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_registry.h"
#include "os/win32/handles.h"
#include "ui/control.h"
#include "ui/label.h"
#include "ui/win32/win32_backend.h"
#include "util/text.h"

namespace quellon::test {
namespace {

HWND H(const ui::Component& c) { return reinterpret_cast<HWND>(c.NativeHandle()); }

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
    case ui::ControlKind::Label: return 2;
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

class DpiWin32 : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_DATE_CLASSES | ICC_TAB_CLASSES |
                                              ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS};
    ::InitCommonControlsEx(&icc);
    backend = std::make_unique<ui::Win32Backend>(::GetModuleHandleW(nullptr), GetParam());
    form = std::make_unique<app::TYARBForm>(*backend, app::MainWindowEnv{registry, clock, shell});
    form->Show();
    backend->ProcessMessages();
  }
  int Dpi() const { return GetParam(); }

  test::FakeRegistry registry;
  test::FakeClock clock;
  test::FakeAppShell shell;
  std::unique_ptr<ui::Win32Backend> backend;
  std::unique_ptr<app::TYARBForm> form;
};

TEST_P(DpiWin32, TheClientAreaGrowsWithTheDpiAndTheFormKeepsItsDesignSize) {
  RECT r{};
  ::GetClientRect(H(*form), &r);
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

TEST_P(DpiWin32, NoControlsTextIsWiderThanItsWindow) {
  int checked = 0;
  for (ui::Component* component : form->Components()) {
    auto* c = dynamic_cast<ui::Control*>(component);
    if (!c || c == form.get() || !H(*c)) continue;
    const int decoration = Decoration(c->Kind());
    if (decoration < 0) continue;
    auto* label = dynamic_cast<ui::Label*>(c);
    if (label && label->WordWrap()) continue;  // breaks its lines to fit
    std::wstring text = c->Caption();
    if (c->Kind() == ui::ControlKind::TimePicker) text = L"00:00:00";
    if (text.empty()) continue;
    RECT client{};
    ::GetClientRect(H(*c), &client);
    const int room = client.right - client.left - Scaled(decoration, Dpi());
    EXPECT_LE(TextWidth(H(*c), text), room) << WideToUtf8(c->Name()) << ": \"" << WideToUtf8(text) << "\"";
    ++checked;
  }
  EXPECT_GT(checked, 10);
}

TEST_P(DpiWin32, FixedPixelFontsAreScaled) {
  const ui::Label* labels[] = {form->lblProgramName, form->lblRemainingTime};
  for (const ui::Label* l : labels) {
    ASSERT_GT(l->GetFont().height, 0) << WideToUtf8(l->Name());
    EXPECT_EQ(FontHeight(H(*l)), -Scaled(l->GetFont().height, Dpi())) << WideToUtf8(l->Name());
  }
}

INSTANTIATE_TEST_SUITE_P(Dpi, DpiWin32, ::testing::Values(96, 120, 144),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace quellon::test
