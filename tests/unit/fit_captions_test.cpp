// Captions laid out for a narrower typeface grow into the free room to
// their right, and shrink their font only where that room ends; the
// headless backend's metrics: 13-pixel text, 6 pixels a character.
#include <gtest/gtest.h>

#include "fakes/fake_clock.h"
#include "ui/check_box.h"
#include "ui/control_table.h"
#include "ui/edit.h"
#include "ui/fit_captions.h"
#include "ui/form.h"
#include "ui/headless/headless_backend.h"
#include "ui/label.h"
#include "ui/radio_button.h"

namespace quellon::ui {
namespace {

const FormDesc kForm = {L"QuellonFitTest", L"FitTest", L"Fit", 300, 200, BorderStyle::Single, kSystemMenu, false};

TEST(FitCaptions, CaptionsGrowIntoTheFreeRoomThenShrinkTheirFont) {
  test::FakeClock clock;
  HeadlessBackend backend(clock);
  Form form(backend, kForm);
  const ControlDesc rows[] = {
      // 10 characters: 60 pixels and the box.
      Row(ControlKind::CheckBox, L"fits").Caption(L"&Fits fine").At(0, 0, 100, 17),
      Row(ControlKind::CheckBox, L"grows").Caption(L"Grows wide").At(0, 20, 40, 17),
      Row(ControlKind::RadioButton, L"neighbour").Caption(L"N").At(60, 20, 30, 17),
      Row(ControlKind::RadioButton, L"below").Caption(L"Below, not beside").At(0, 40, 30, 17),
      Row(ControlKind::CheckBox, L"squeezed").Caption(L"Far too long for its room").At(100, 60, 80, 17),
      Row(ControlKind::CheckBox, L"wall").Caption(L"W").At(182, 60, 30, 17),
      Row(ControlKind::Label, L"edge").Caption(L"A label running past the edge of its form").At(100, 90, 0, 0),
      // An auto-sized label already reaching into the box beside it.
      Row(ControlKind::Label, L"during").Caption(L"during last").At(0, 120, 0, 0),
      Row(ControlKind::Edit, L"seconds").At(50, 118, 40, 21),
  };
  form.CreateControls(rows);
  FitCaptions(backend, form);
  EXPECT_EQ(form.Get<CheckBox>(L"fits").Width(), 100);  // fits: unchanged
  EXPECT_EQ(form.Get<CheckBox>(L"fits").FontSize(), Font{}.Size());
  // Up to its neighbour on the same line, less the gap: 58 > 17 + 60 is
  // not reached, so the font shrinks until the caption fits.
  auto& grows = form.Get<CheckBox>(L"grows");
  EXPECT_EQ(grows.Width(), 60 - kFitGap);
  EXPECT_LE(backend.MeasureText(L"Grows wide", grows.GetFont()).width + kCheckMarkRoom, grows.Width());
  // Nothing beside it: all the room to the form's edge.
  auto& below = form.Get<RadioButton>(L"below");
  EXPECT_EQ(below.Width(), kCheckMarkRoom + 17 * 6 + 1);  // a pixel for the rounding to the screen
  auto& squeezed = form.Get<CheckBox>(L"squeezed");
  EXPECT_EQ(squeezed.Width(), 182 - kFitGap - 100);
  EXPECT_GE(squeezed.FontSize(), kFitCaptionFloor);
  // An auto-sized label keeps its size rule and shrinks to the edge.
  auto& edge = form.Get<Label>(L"edge");
  EXPECT_LE(edge.Bounds().Right(), 300 - kFitGap);
  EXPECT_LT(edge.FontSize(), Font::Pixels(HeadlessBackend::kControlFontHeight).Size());
  EXPECT_LE(form.Get<Label>(L"during").Bounds().Right(), 50 - kFitGap);
}

TEST(FitCaptions, TheAcceleratorMarkIsNotDrawn) {
  EXPECT_EQ(DrawnCaption(L"Shut &down"), L"Shut down");
  EXPECT_EQ(DrawnCaption(L"Fish && chips"), L"Fish & chips");
  EXPECT_EQ(DrawnCaption(L"Trailing&"), L"Trailing&");
}

}  // namespace
}  // namespace quellon::ui
