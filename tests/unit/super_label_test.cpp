// The shadow label's decisions: where the shadow copy goes, the disabled
// look, the automatic size, the vertical layout, the accelerator and the
// pointer rules, as pure code and on the headless backend.
#include <gtest/gtest.h>

#include "fakes/fake_clock.h"
#include "ui/control_table.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/headless/headless_backend.h"
#include "ui/label_drawing.h"
#include "ui/super_label.h"

namespace quellon::ui {
namespace {

// Each axis moves by the size toward the named side, so left and top give negative offsets. The
// union grows by 2 in each direction and starts at 8 only where the offset is negative, so LeftTop
// gives {8, 8, 32, 22} and RightBottom gives {10, 10, 32, 22}.
TEST(LabelDrawing, TheShadowCopyMovesTowardItsPosition) {
  struct Case {
    ShadowPosition position;
    Point offset;
  } cases[] = {
      {ShadowPosition::LeftTop, {-2, -2}},
      {ShadowPosition::LeftBottom, {-2, 2}},
      {ShadowPosition::RightBottom, {2, 2}},
      {ShadowPosition::RightTop, {2, -2}},
  };
  for (const Case& c : cases) {
    const Point p = ShadowOffset(c.position, 2);
    EXPECT_EQ(p.x, c.offset.x) << static_cast<int>(c.position);
    EXPECT_EQ(p.y, c.offset.y) << static_cast<int>(c.position);
    const Rect both = ShadowUnion({10, 10, 30, 20}, p);
    EXPECT_EQ(both.width, 32);
    EXPECT_EQ(both.height, 22);
    EXPECT_EQ(both.left, c.offset.x < 0 ? 8 : 10);
    EXPECT_EQ(both.top, c.offset.y < 0 ? 8 : 10);
  }
}

// A default Shadow{} gives size 1 at (-1, -1) in kBtnHighlight, and the text keeps its own colour.
TEST(LabelDrawing, TheDefaultShadowIsAHighlightUpAndLeft) {
  const LabelLook look = LabelLookFor(kMaroon, Shadow{}, true);
  EXPECT_EQ(look.shadow.size, 1);
  const Point p = ShadowOffset(look.shadow.position, look.shadow.size);
  EXPECT_EQ(p.x, -1);
  EXPECT_EQ(p.y, -1);
  EXPECT_EQ(look.shadowColor, kBtnHighlight);
  EXPECT_EQ(look.text, kMaroon);
}

// Disabled, the text is kGrayText and the shadow kBtnHighlight whatever its own colour. A size of
// 0 becomes 1 to the right and below, while any other size and position are kept.
TEST(LabelDrawing, ADisabledLabelLooksEngraved) {
  struct Case {
    Shadow shadow;
    int size;
    ShadowPosition position;
  } cases[] = {
      {{0, ShadowPosition::LeftTop, kWhite}, 1, ShadowPosition::RightBottom},      // none of its own: one right and below
      {{2, ShadowPosition::RightBottom, kWhite}, 2, ShadowPosition::RightBottom},  // its own offset kept
      {{1, ShadowPosition::LeftTop, kRed}, 1, ShadowPosition::LeftTop},
  };
  for (const Case& c : cases) {
    const LabelLook look = LabelLookFor(kMaroon, c.shadow, false);
    EXPECT_EQ(look.shadow.size, c.size);
    EXPECT_EQ(look.shadow.position, c.position);
    EXPECT_EQ(look.text, kGrayText);
    EXPECT_EQ(look.shadowColor, kBtnHighlight);
  }
  // Enabled, the label's own colours.
  const LabelLook enabled = LabelLookFor(kMaroon, {2, ShadowPosition::RightBottom, kWhite}, true);
  EXPECT_EQ(enabled.text, kMaroon);
  EXPECT_EQ(enabled.shadowColor, kWhite);
}

// The text 40x13 gains 2 pixels each way (42x15), and the shadow size 3 is added only toward the
// right or bottom. So LeftBottom gives 42x18 and RightTop 45x15. Right-aligned, the left edge
// moves so that the right edge stays at 120.
TEST(LabelDrawing, AnAutoSizedLabelGrowsOnlyForAShadowRightOrBelow) {
  const Rect at{20, 30, 100, 50};
  const Extent text{40, 13};
  struct Case {
    ShadowPosition position;
    int width, height;
  } cases[] = {
      {ShadowPosition::LeftTop, 42, 15},
      {ShadowPosition::LeftBottom, 42, 18},
      {ShadowPosition::RightBottom, 45, 18},
      {ShadowPosition::RightTop, 45, 15},
  };
  for (const Case& c : cases) {
    const Rect left = AutoSizeBounds(at, text, {3, c.position, kWhite}, Alignment::Left, kLabelInset);
    EXPECT_EQ(left, (Rect{20, 30, c.width, c.height})) << static_cast<int>(c.position);
    // Right-aligned, the right edge stays where it was.
    const Rect right = AutoSizeBounds(at, text, {3, c.position, kWhite}, Alignment::Right, kLabelInset);
    EXPECT_EQ(right.Right(), at.Right());
    EXPECT_EQ(right.width, c.width);
  }
  // Centred labels keep their left edge too.
  EXPECT_EQ(AutoSizeBounds(at, text, {0}, Alignment::Center, kLabelInset), (Rect{20, 30, 42, 15}));
}

// An empty caption is measured as one blank so the label keeps a line's height. A lone mark gets a
// blank added only when the second argument is true.
TEST(LabelDrawing, AnEmptyCaptionOrALoneMarkMeasuresOneBlank) {
  EXPECT_EQ(MeasuredLabelText(L"", true), L" ");
  EXPECT_EQ(MeasuredLabelText(L"", false), L" ");
  EXPECT_EQ(MeasuredLabelText(L"&", true), L"& ");
  EXPECT_EQ(MeasuredLabelText(L"&", false), L"&");
  EXPECT_EQ(MeasuredLabelText(L"00:00:00", true), L"00:00:00");
}

// With a border of 1 the text area is the client less 1 on each side. Bottom moves the measured
// rect down by the room below it, 40 - (1 + 15) = 24, and Center by half of that, 12. Either way
// the rect spans the full client width at the measured height. For the 44-high text the room is 40
// - 45 = -5, giving -5 at Bottom and -5 / 2 = -2 at Center.
TEST(LabelDrawing, TheLayoutMovesTheMeasuredTextDown) {
  const Rect client{0, 0, 100, 40};
  const Rect area = LabelTextArea(client, 1);
  EXPECT_EQ(area, (Rect{1, 1, 98, 38}));
  // Text and shadow measured from the text area: 1..16 high.
  const Rect measured{1, 1, 50, 15};
  EXPECT_EQ(LaidOutTextRect(client, 1, measured, TextLayout::Top), area);
  EXPECT_EQ(LaidOutTextRect(client, 1, measured, TextLayout::Bottom), (Rect{0, 1 + 24, 100, 15}));
  EXPECT_EQ(LaidOutTextRect(client, 1, measured, TextLayout::Center), (Rect{0, 1 + 12, 100, 15}));
  // Text taller than the label moves up; half of an odd room rounds toward zero.
  const Rect tall{1, 1, 50, 44};
  EXPECT_EQ(LaidOutTextRect(client, 1, tall, TextLayout::Center).top, 1 - 2);
  EXPECT_EQ(LaidOutTextRect(client, 1, tall, TextLayout::Bottom).top, 1 - 5);
}

// The accelerator comes back upper case. A doubled mark stands for a literal ampersand and is
// passed over, and a mark with nothing after it gives 0.
TEST(LabelDrawing, TheAcceleratorIsTheCharacterAfterALoneMark) {
  EXPECT_EQ(AccelChar(L"&Begin"), L'B');
  EXPECT_EQ(AccelChar(L"Sa&ve"), L'V');
  EXPECT_EQ(AccelChar(L"Fish && &chips"), L'C');
  EXPECT_EQ(AccelChar(L"Fish && chips"), 0);
  EXPECT_EQ(AccelChar(L"Trailing&"), 0);
  EXPECT_EQ(AccelChar(L""), 0);
}

const FormDesc kForm = {L"QuellonSuperLabelTest", L"SuperLabelTest", L"Test", 300, 200,
                        BorderStyle::Single, kSystemMenu, false};

// Three rows at size 0 are sized by their captions, while "big" keeps its fixed bounds. The edit
// sits beside "accel" to receive that label's accelerator focus.
class SuperLabelTest : public ::testing::Test {
 protected:
  SuperLabelTest() {
    const ControlDesc rows[] = {
        Row(ControlKind::SuperLabel, L"big").Caption(L"00:00:00").At(0, 42, 339, 42)
            .Flags(kFixedSize | kCenter).Font(Font::Pixels(32, true)).Shadow(Shadow{2, ShadowPosition::RightBottom}),
        Row(ControlKind::SuperLabel, L"auto").Caption(L"abc").At(10, 100, 0, 0),
        Row(ControlKind::SuperLabel, L"accel").Caption(L"&Name:").At(10, 130, 0, 0),
        Row(ControlKind::Edit, L"edit").At(80, 128, 100, 21),
    };
    form.CreateControls(rows);
    form.Show();
  }
  test::FakeClock clock;
  HeadlessBackend backend{clock};
  Form form{backend, kForm};
  TSuperLabel& Big() { return form.Get<TSuperLabel>(L"big"); }
  TSuperLabel& Auto() { return form.Get<TSuperLabel>(L"auto"); }
};

// Bounds assume the headless backend measures each character as 6 by 13 pixels, plus 2 each way.
TEST_F(SuperLabelTest, ARowWithoutAShadowGetsTheDefaultOne) {
  EXPECT_EQ(Auto().ShadowSize(), 1);
  EXPECT_EQ(Auto().ShadowPos(), ShadowPosition::LeftTop);
  EXPECT_EQ(Auto().ShadowColor(), kBtnHighlight);
  EXPECT_EQ(Auto().Layout(), TextLayout::Top);
  EXPECT_FALSE(Auto().Transparent());
  // 3 characters of 6 pixels, the highlight up and left clipped.
  EXPECT_EQ(Auto().Bounds(), (Rect{10, 100, 18 + 2, 13 + 2}));
}

// With kFixedSize, neither a larger shadow nor a new caption changes the bounds.
TEST_F(SuperLabelTest, TheCountdownKeepsItsFixedBoundsWhateverItsShadow) {
  EXPECT_EQ(Big().Bounds(), (Rect{0, 42, 339, 42}));
  EXPECT_EQ(Big().ShadowSize(), 2);
  EXPECT_EQ(Big().ShadowPos(), ShadowPosition::RightBottom);
  Big().SetShadowSize(4);
  Big().SetCaption(L"01:02:03");
  EXPECT_EQ(Big().Bounds(), (Rect{0, 42, 339, 42}));
}

// Fitting afresh at RightBottom with size 1 would give 21x16, so the unchanged 20x15 shows that
// setting the position does not refit. Sizes 3 and 0 then refit to 23x18 and 20x15.
TEST_F(SuperLabelTest, OnlyTheShadowSizeResizesAnAutoSizedLabel) {
  Auto().SetShadowPos(ShadowPosition::RightBottom);
  EXPECT_EQ(Auto().Bounds(), (Rect{10, 100, 20, 15}));  // the position alone: no new size
  Auto().SetShadowSize(3);
  EXPECT_EQ(Auto().Bounds(), (Rect{10, 100, 23, 18}));
  Auto().SetShadowSize(0);
  EXPECT_EQ(Auto().Bounds(), (Rect{10, 100, 20, 15}));
  Auto().SetCaption(L"");  // one line, even empty
  EXPECT_EQ(Auto().Height(), 15);
}

// "&Name:" answers 'n' and 'N' alike, but only once a focus control is set. The test then expects
// the edit to hold the focus while the label also reports Focused, until ClearFocus drops it.
TEST_F(SuperLabelTest, TheAcceleratorFocusesTheFocusControl) {
  auto& label = form.Get<TSuperLabel>(L"accel");
  auto& edit = form.Get<Edit>(L"edit");
  EXPECT_FALSE(form.DialogChar(L'n'));  // no focus control yet
  label.SetFocusControl(&edit);
  EXPECT_FALSE(form.DialogChar(L'x'));
  EXPECT_TRUE(form.DialogChar(L'n'));
  EXPECT_EQ(form.FocusedControl(), &edit);
  EXPECT_TRUE(label.Focused());
  form.ClearFocus();
  EXPECT_FALSE(label.Focused());
  // Not while disabled, nor without accelerators, nor to a control that
  // cannot take the focus.
  label.SetEnabled(false);
  EXPECT_FALSE(form.DialogChar(L'N'));
  label.SetEnabled(true);
  label.SetShowAccelChar(false);
  EXPECT_FALSE(form.DialogChar(L'N'));
  label.SetShowAccelChar(true);
  edit.SetEnabled(false);
  EXPECT_FALSE(form.DialogChar(L'N'));
  edit.SetEnabled(true);
  EXPECT_TRUE(form.DialogChar(L'N'));
}

// While the application is inactive, an enter is ignored, so the log starts with the second enter.
// A release with false ends the press that outlived the leave and reports it. A release with true
// keeps the pointer in without a report. Disabling the label and updating the tracking then
// reports the last leave.
TEST_F(SuperLabelTest, ThePointerCountsOnlyInTheActiveApplicationAndLeavesAfterADrag) {
  std::vector<std::string> log;
  TSuperLabel& label = Auto();
  label.OnMouseEnter = [&] { log.push_back("enter"); };
  label.OnMouseLeave = [&] { log.push_back("leave"); };

  backend.applicationActive = false;
  label.NativeMouseEnter();
  EXPECT_FALSE(label.MouseInControl());
  backend.applicationActive = true;
  label.NativeMouseEnter();
  EXPECT_TRUE(label.MouseInControl());

  // Pressed on the label and dragged off: the leave waits for the release.
  label.NativeButtonDown();
  label.NativeMouseLeave();
  EXPECT_TRUE(label.MouseInControl());
  label.NativeButtonUp(false);
  EXPECT_FALSE(label.MouseInControl());
  // Released on it: still in, nothing reported.
  label.NativeMouseEnter();
  label.NativeButtonDown();
  label.NativeButtonUp(true);
  // Disabled under the pointer: it leaves.
  label.SetEnabled(false);
  label.UpdateTracking(true);
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "leave", "enter", "leave"}));
}

}  // namespace
}  // namespace quellon::ui
