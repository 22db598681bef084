// A label's new caption reaches the screen when it is set, not at a later
// paint: the countdown changes one label a second and nothing else may
// wake the program for it.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "os/win32/handles.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/win32/win32_backend.h"

namespace quellon::test {
namespace {

HWND H(const ui::Component& c) { return reinterpret_cast<HWND>(c.NativeHandle()); }

// The label's pixels as the screen has them now.
std::vector<uint32_t> Pixels(HWND wnd) {
  RECT r{};
  ::GetClientRect(wnd, &r);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = r.right;
  bi.bmiHeader.biHeight = -r.bottom;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  win32::ScopedGetDc screen(wnd);
  win32::UniqueDc mem(::CreateCompatibleDC(screen.get()));
  win32::UniqueGdiObject dib(::CreateDIBSection(screen.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!mem || !dib) return {};
  win32::ScopedSelectObject select(mem.get(), dib.get());
  ::BitBlt(mem.get(), 0, 0, r.right, r.bottom, screen.get(), 0, 0, SRCCOPY);
  ::GdiFlush();
  auto* p = static_cast<const uint32_t*>(bits);
  return std::vector<uint32_t>(p, p + r.right * r.bottom);
}

TEST(LabelPaintWin32, ANewCaptionIsDrawnAtOnceAndLeavesNothingToPaint) {
  ui::Win32Backend backend(::GetModuleHandleW(nullptr));
  const ui::FormDesc desc = {L"QuellonLabelPaintForm", L"LabelPaintForm", L"Label paint", 240, 100,
                             ui::BorderStyle::Single, ui::kSystemMenu, false};
  ui::Form form(backend, desc);
  const ui::ControlDesc rows[] = {
      ui::Row(ui::ControlKind::Label, L"count").Caption(L"1:00:00").At(10, 10, 200, 40).Flags(ui::kFixedSize),
  };
  form.CreateControls(rows);
  form.Show();
  backend.ProcessMessages();
  auto& label = form.Get<ui::Label>(L"count");
  const std::vector<uint32_t> before = Pixels(H(label));
  ASSERT_FALSE(before.empty());

  label.SetCaption(L"8:88:88");
  EXPECT_FALSE(::GetUpdateRect(H(label), nullptr, FALSE));
  const std::vector<uint32_t> after = Pixels(H(label));
  EXPECT_TRUE(after != before) << "the old caption is still on the screen";

  // What a full paint draws is what was drawn at once.
  ::RedrawWindow(H(label), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_TRUE(Pixels(H(label)) == after) << "a full paint draws otherwise";
}

}  // namespace
}  // namespace quellon::test
