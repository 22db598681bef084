// Shadow labels and pictures as real windows: the label is a child window
// of its own class whose text is its caption, and what it paints, read
// back from the screen at 96, 120 and 144 DPI: the shadow copy at its
// offset, the engraved look when disabled, the menu button's stars scaled
// and swapped under the real pointer; and a typeface the system lacks.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "app/yarb_form.h"
#include "fakes/fake_app_shell.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_registry.h"
#include "imaging/file_bytes.h"
#include "imaging/png_decode.h"
#include "os/win32/handles.h"
#include "ui/label_drawing.h"
#include "ui/super_label.h"
#include "ui/win32/win32_backend.h"
#include "util/text.h"

namespace quellon::test {
namespace {

HWND H(const ui::Component& c) { return reinterpret_cast<HWND>(c.NativeHandle()); }

std::wstring TextOf(HWND hwnd) {
  wchar_t buf[256] = {};
  ::GetWindowTextW(hwnd, buf, 256);
  return buf;
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t buf[256] = {};
  ::GetClassNameW(hwnd, buf, 256);
  return buf;
}

imaging::RgbaImage Picture(const wchar_t* file) {
  auto bytes = imaging::ReadWholeFile(std::wstring(QUELLON_SOURCE_DIR_W) + L"\\resources\\" + file);
  EXPECT_TRUE(bytes) << WideToUtf8(file);
  if (!bytes) return {};
  auto picture = imaging::DecodePng(bytes.value());
  EXPECT_TRUE(picture) << WideToUtf8(file);
  return picture ? picture.value() : imaging::RgbaImage{};
}

// The pixels of a window as the screen shows them, with the box around
// those that match.
struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // right, bottom inclusive
  bool Empty() const { return right < left; }
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

Box Find(HWND hwnd, const std::function<bool(COLORREF)>& match) {
  ::UpdateWindow(hwnd);
  RECT r{};
  ::GetClientRect(hwnd, &r);
  win32::ScopedGetDc dc(hwnd);
  Box box;
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x)
      if (match(::GetPixel(dc.get(), x, y))) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}

bool Near(COLORREF c, COLORREF want, int tolerance = 40) {
  return std::abs(GetRValue(c) - GetRValue(want)) <= tolerance && std::abs(GetGValue(c) - GetGValue(want)) <= tolerance &&
         std::abs(GetBValue(c) - GetBValue(want)) <= tolerance;
}

const ui::FormDesc kForm = {L"QuellonSuperLabelForm", L"SuperLabelForm", L"Shadow labels", 300, 120,
                            ui::BorderStyle::Single, ui::kSystemMenu, false};

constexpr ui::Color kBackground = ui::kYellow;
constexpr ui::Color kBlue = 0xFF0000u;

class SuperLabelWin32 : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    backend = std::make_unique<ui::Win32Backend>(::GetModuleHandleW(nullptr), GetParam());
    form = std::make_unique<ui::Form>(*backend, kForm);
    const ui::ControlDesc rows[] = {
        ui::Row(ui::ControlKind::SuperLabel, L"big").Caption(L"08:15").At(10, 10, 200, 48)
            .Flags(ui::kFixedSize | ui::kCenter).Font(ui::Font::Pixels(32, true, ui::kRed))
            .Shadow(ui::Shadow{2, ui::ShadowPosition::RightBottom, kBlue}),
    };
    form->CreateControls(rows);
    Big().SetColor(kBackground);
    form->Show();
    backend->ProcessMessages();
  }
  void TearDown() override {
    form.reset();
    backend.reset();
  }
  ui::TSuperLabel& Big() { return form->Get<ui::TSuperLabel>(L"big"); }
  int Device(int logical) const { return backend->ToDevice(logical); }

  std::unique_ptr<ui::Win32Backend> backend;
  std::unique_ptr<ui::Form> form;
};

TEST_P(SuperLabelWin32, IsAChildWindowOfItsOwnClassWhoseTextIsItsCaption) {
  HWND hwnd = H(Big());
  ASSERT_TRUE(::IsWindow(hwnd));
  EXPECT_EQ(ClassOf(hwnd), L"QuellonSuperLabel");
  EXPECT_TRUE(::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(::GetParent(hwnd), H(*form));
  EXPECT_EQ(TextOf(hwnd), L"08:15");
  Big().SetCaption(L"00:00:09");
  EXPECT_EQ(TextOf(hwnd), L"00:00:09");
  // Text set from outside becomes the caption.
  ::SetWindowTextW(hwnd, L"00:00:08");
  EXPECT_EQ(Big().Caption(), L"00:00:08");
  RECT r{};
  ::GetClientRect(hwnd, &r);
  EXPECT_EQ(r.right, Device(210) - Device(10));
  EXPECT_EQ(r.bottom, Device(58) - Device(10));
}

// The shadow copy sits the shadow size, scaled, toward its position: its
// outer edges are the text's moved by the offset.
TEST_P(SuperLabelWin32, TheShadowShowsAtItsOffsetForEachPosition) {
  const auto red = [](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 70 && GetBValue(c) < 70; };
  const auto blue = [](COLORREF c) { return GetBValue(c) > 200 && GetRValue(c) < 70 && GetGValue(c) < 70; };
  for (ui::ShadowPosition position : {ui::ShadowPosition::LeftTop, ui::ShadowPosition::LeftBottom,
                                      ui::ShadowPosition::RightBottom, ui::ShadowPosition::RightTop}) {
    Big().SetShadowPos(position);
    const Box text = Find(H(Big()), red);
    const Box shadow = Find(H(Big()), blue);
    const std::string where = std::to_string(static_cast<int>(position));
    ASSERT_FALSE(text.Empty()) << where;
    ASSERT_FALSE(shadow.Empty()) << where;
    const ui::Point offset = ui::ShadowOffset(position, Device(2));
    if (offset.x > 0)
      EXPECT_NEAR(shadow.right - text.right, offset.x, 1) << where;
    else
      EXPECT_NEAR(shadow.left - text.left, offset.x, 1) << where;
    if (offset.y > 0)
      EXPECT_NEAR(shadow.bottom - text.bottom, offset.y, 1) << where;
    else
      EXPECT_NEAR(shadow.top - text.top, offset.y, 1) << where;
    // Large text at every DPI: about 32 pixels scaled.
    EXPECT_GT(text.Height(), Device(32) / 2) << where;
  }
}

// Disabled, the text is grey over a highlight one pixel right and below.
TEST_P(SuperLabelWin32, ADisabledLabelIsEngraved) {
  Big().SetShadowSize(0);
  Big().SetEnabled(false);
  const COLORREF grey = ::GetSysColor(COLOR_GRAYTEXT);
  const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  const Box text = Find(H(Big()), [&](COLORREF c) { return Near(c, grey, 20); });
  const Box shadow = Find(H(Big()), [&](COLORREF c) { return Near(c, highlight, 20); });
  ASSERT_FALSE(text.Empty());
  ASSERT_FALSE(shadow.Empty());
  EXPECT_NEAR(shadow.right - text.right, Device(1), 1);
  EXPECT_NEAR(shadow.bottom - text.bottom, Device(1), 1);
  // No red left.
  EXPECT_TRUE(Find(H(Big()), [](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 70; }).Empty());
}

INSTANTIATE_TEST_SUITE_P(Dpi, SuperLabelWin32, ::testing::Values(96, 120, 144),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

// The real main window's menu button: the dark star, scaled smoothly to
// the DPI, and the yellow one while the real pointer rests on it.
class MenuStarWin32 : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_DATE_CLASSES | ICC_TAB_CLASSES |
                                              ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS};
    ::InitCommonControlsEx(&icc);
    ::GetCursorPos(&saved);
    backend = std::make_unique<ui::Win32Backend>(::GetModuleHandleW(nullptr), GetParam());
    form = std::make_unique<app::TYARBForm>(*backend, app::MainWindowEnv{registry, clock, shell});
    form->FMenuIcon1 = Picture(L"xmenu1.png");
    form->FMenuIcon2 = Picture(L"xmenu2.png");
    form->ShowMenuPicture();
    form->Show();
    ::SetForegroundWindow(H(*form));
    backend->ProcessMessages();
  }
  void TearDown() override {
    form.reset();
    backend.reset();
    ::SetCursorPos(saved.x, saved.y);
  }
  // The star's pixels: whatever is not the button's background.
  Box Star() {
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    return Find(H(*form->btnMenu), [&](COLORREF c) { return !Near(c, face, 24); });
  }
  COLORREF Centre() {
    const Box b = Star();
    win32::ScopedGetDc dc(H(*form->btnMenu));
    return ::GetPixel(dc.get(), (b.left + b.right) / 2, (b.top + b.bottom) / 2 + 1);
  }
  template <typename Done>
  bool RunUntil(Done done) {
    const DWORD start = ::GetTickCount();
    while (!done()) {
      if (::GetTickCount() - start > 5000) return false;
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      backend->ProcessMessages();
    }
    return true;
  }

  POINT saved{};
  test::FakeRegistry registry;
  test::FakeClock clock;
  test::FakeAppShell shell;
  std::unique_ptr<ui::Win32Backend> backend;
  std::unique_ptr<app::TYARBForm> form;
};

TEST_P(MenuStarWin32, TheStarIsDrawnScaledAndLightsUpUnderThePointer) {
  HWND button = H(*form->btnMenu);
  EXPECT_EQ(TextOf(button), L"");  // a picture, no text star
  const Box dark = Star();
  ASSERT_FALSE(dark.Empty());
  // 15 pixels at 96 DPI, scaled; centred in the button.
  EXPECT_NEAR(dark.Width(), backend->ToDevice(15), 2);
  EXPECT_NEAR(dark.Height(), backend->ToDevice(15), 2);
  RECT r{};
  ::GetClientRect(button, &r);
  EXPECT_NEAR(dark.left, r.right - 1 - dark.right, 1);
  const COLORREF darkCentre = Centre();
  EXPECT_LT(GetRValue(darkCentre) + GetGValue(darkCentre) + GetBValue(darkCentre), 3 * 128);

  // The pointer comes to rest on it: the yellow star.
  ::GetWindowRect(button, &r);
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ::SetCursorPos(p.x, p.y);
  backend->ProcessMessages();
  ::ScreenToClient(button, &p);
  ::SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
  backend->ProcessMessages();
  ASSERT_EQ(form->btnMenu->Picture(), &*form->FMenuIcon2);
  const COLORREF lit = Centre();
  EXPECT_GT(GetRValue(lit), 180);
  EXPECT_GT(GetGValue(lit), 150);
  EXPECT_LT(GetBValue(lit), 120);

  // Away again: the dark star.
  RECT w{};
  ::GetWindowRect(H(*form), &w);
  ::SetCursorPos(w.right + 40, w.bottom + 40);
  EXPECT_TRUE(RunUntil([&] { return form->btnMenu->Picture() == &*form->FMenuIcon1; }));
  EXPECT_EQ(Centre(), darkCentre);
}

INSTANTIATE_TEST_SUITE_P(Dpi, MenuStarWin32, ::testing::Values(96, 120, 144),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

// A typeface the system does not have gives way to the control font's; one
// it has is kept.
TEST(FontFaceWin32, AMissingTypefaceGivesWayToTheControlFonts) {
  ui::Win32Backend backend(::GetModuleHandleW(nullptr));
  auto faceOf = [](HGDIOBJ font) {
    win32::ScopedGetDc dc(nullptr);
    win32::ScopedSelectObject select(dc.get(), font);
    wchar_t face[LF_FACESIZE] = {};
    ::GetTextFaceW(dc.get(), LF_FACESIZE, face);
    return std::wstring(face);
  };
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  ASSERT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
  // The face the control font really is made in, which the system has.
  const std::wstring controlFace = faceOf(win32::UniqueGdiObject(::CreateFontIndirectW(&metrics.lfMessageFont)).get());
  ASSERT_FALSE(controlFace.empty());
  win32::UniqueGdiObject missing = backend.MakeFont(ui::Font::Face(L"Quellon No Such Face", 8));
  ASSERT_TRUE(missing);
  EXPECT_EQ(faceOf(missing.get()), controlFace);
  LOGFONTW lf{};
  ASSERT_NE(::GetObjectW(missing.get(), sizeof(lf), &lf), 0);
  EXPECT_EQ(lf.lfHeight, -backend.ToDevice(11));  // the height asked for stays

  win32::UniqueGdiObject present = backend.MakeFont(ui::Font::Face(controlFace.c_str(), 8));
  ASSERT_TRUE(present);
  ASSERT_NE(::GetObjectW(present.get(), sizeof(lf), &lf), 0);
  EXPECT_EQ(std::wstring(lf.lfFaceName), controlFace);  // asked for by its own name
  EXPECT_EQ(faceOf(present.get()), controlFace);
  EXPECT_TRUE(backend.HasTypeface(controlFace.c_str()));
  EXPECT_FALSE(backend.HasTypeface(L"Quellon No Such Face"));
}

}  // namespace
}  // namespace quellon::test
