// What the user sees beyond the pages, on the headless backend: the tray
// with its balloons, showing and hiding, fitted labels, the window menu and
// its tip, help and the program-name label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window_layout.h"
#include "fakes/fake_taskbar.h"
#include "install/check_at_start.h"
#include "main_window_fixture.h"
#include "ui/headless/headless_user.h"
#include "util/text.h"

namespace quellon::app {
namespace {

// Fixture for what the main window shows outside its pages; tests that hide to the tray use
// CreateShown, since a window that never appeared cannot be hidden.
class PresentationTest : public ::testing::Test, public test::MainWindowFixture {
 protected:
  void SetUp() override { Returning(); }
  void CreateShown() {
    Create();
    form->Show();
  }
  // Counts as in the tray only when the icon is visible and the window hidden at the same time.
  bool InTray() const { return form->TrayIcon->Visible() && !form->Visible(); }
};

TEST_F(PresentationTest, AWatchThatAsksForTheTrayHidesThereAndCancelBringsItBack) {
  // AppWndState 2 is the setting under which Begin hides the window and shows the tray icon, as
  // these tests check.
  PutUser(L"AppWndState", 2);
  CreateShown();
  // A 20-second period, short enough to tick through in a loop.
  SetPeriod(0, 0, 20);
  form->btnStartClick(form->btnStart);
  EXPECT_TRUE(InTray());
  EXPECT_EQ(form->actShowApp->Caption(), L"Show window");
  EXPECT_FALSE(form->actAdvenced->Enabled());
  // Double clicks toggle.
  form->TrayIconDblClick();
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(form->actShowApp->Caption(), L"Hide window");
  form->TrayIconDblClick();
  EXPECT_TRUE(InTray());
  // Cancel shows the window, removes the icon, disables the show/hide action and enables
  // actAdvenced again.
  form->btnStartClick(form->btnCancel);
  EXPECT_TRUE(form->Visible());
  EXPECT_FALSE(form->TrayIcon->Visible());
  EXPECT_FALSE(form->actShowApp->Enabled());
  EXPECT_TRUE(form->actAdvenced->Enabled());
}

TEST_F(PresentationTest, WithoutANotificationAreaTheWindowStays) {
  PutUser(L"AppWndState", 2);
  // When the backend refuses tray icons, Begin keeps the window visible but still starts the
  // countdown.
  backend.refuseTrayIcons = true;
  CreateShown();
  form->btnStartClick(form->btnStart);
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(form->CountdownRunning());
}

TEST_F(PresentationTest, BalloonsAtFifteenAndFiveSecondsFromTheTray) {
  PutUser(L"AppWndState", 2);
  CreateShown();
  SetPeriod(0, 0, 20);
  form->btnStartClick(form->btnStart);
  std::vector<std::wstring> texts;
  std::vector<ui::BalloonIcon> kinds;
  // Ticks until the trigger action fires, collecting each change of balloon text with its icon
  // kind; a balloon repeated with the same text is not counted twice.
  while (actions.calls.empty()) {
    const std::wstring before = form->TrayIcon->BalloonText();
    Tick();
    if (form->TrayIcon->BalloonText() != before) {
      texts.push_back(form->TrayIcon->BalloonText());
      kinds.push_back(form->TrayIcon->BalloonKind());
    }
  }
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"Less than 15 seconds left!", L"Less than 5 seconds left!"}));
  EXPECT_EQ(kinds, (std::vector<ui::BalloonIcon>{ui::BalloonIcon::Info, ui::BalloonIcon::Warning}));
  EXPECT_EQ(form->TrayIcon->BalloonTitle(), L"ZUB");
  EXPECT_EQ(form->TrayIcon->BalloonTimeout(), 10000);
}

TEST_F(PresentationTest, MinimisingGoesToTheTrayOnlyDuringAWatch) {
  PutUser(L"MinimizeToTray", 1);
  CreateShown();
  form->Minimize();
  // With MinimizeToTray set, minimising outside a watch still leaves the icon hidden; only during
  // a watch does it go to the tray.
  EXPECT_FALSE(form->TrayIcon->Visible());  // the options page minimises as usual
  form->Restore();
  form->btnStartClick(form->btnStart);
  form->Minimize();
  EXPECT_TRUE(InTray());
}

TEST_F(PresentationTest, FitLabelShrinksTheFontThenCutsTheText) {
  CreateShown();
  ui::Label& label = *form->lblMonitoredAppName;
  // The available width is the page's client width less 4 pixels.
  const int width = form->PrgPage->ClientWidth() - 4;
  label.SetFontSize(24);
  form->FitLabel(label, L"Short", width);
  EXPECT_EQ(label.FontSize(), 24);
  EXPECT_EQ(label.Caption(), L"Short");
  const std::wstring longName(80, L'W');
  form->FitLabel(label, longName, width);
  // An 80-character name first drops the font from 24 to 9 points, then loses characters until it
  // fits, with "..." appended.
  EXPECT_EQ(label.FontSize(), 9);  // shrunk to 9 points first
  EXPECT_LE(label.Width(), width);
  EXPECT_EQ(label.Caption().substr(label.Caption().size() - 3), L"...");
  // Removed characters, excluding the three dots, come in multiples of ten.
  EXPECT_EQ((longName.size() - (label.Caption().size() - 3)) % 10, 0u);  // ten characters a step
  // A short text that never fits stops at the floor instead of vanishing.
  label.SetFontSize(24);
  // With a 10-pixel width nothing fits: the font stops at 6 points.
  form->FitLabel(label, L"WWWWWWWWWWWWW", 10);
  EXPECT_EQ(label.FontSize(), 6);
}

TEST_F(PresentationTest, TheMenuOpensAtTheButtonAndCountsForTheTip) {
  CreateShown();
  int opened = 0;
  // Counts every popup of the main menu; the value returned means no item was picked.
  backend.OnPopupMenu = [&](ui::PopupMenu& menu, ui::Point) {
    EXPECT_EQ(&menu, form->PopupMenu);
    ++opened;
    return -1;
  };
  // Tag starts at 1; the button and the two F10 presses add one each but the count stops at 3, and
  // the tip click opens the menu without counting.
  form->lblTip1->SetTag(1);
  form->btnMenuClick();
  form->actShowMenu->Execute();  // F10
  form->actShowMenu->Execute();
  form->lblTip1Click();  // the tip itself does not count
  EXPECT_EQ(opened, 4);
  EXPECT_EQ(form->lblTip1->Tag(), 3);  // stops at 3
  const ui::Point at = form->PopupMenu->LastPopupPoint();
  // Screen position of the button: the window's left edge plus the frame width (Width minus
  // ClientWidth) plus the button's left within the client area; the same is done vertically.
  EXPECT_EQ(at.x, form->Left() + form->Width() - form->ClientWidth() + form->btnMenu->Left());
  EXPECT_EQ(at.y, form->Top() + form->Height() - form->ClientHeight() + form->btnMenu->Top());
  form->btnStartClick(form->btnStart);
  // Begin saves the tip counter as MenuTip.
  EXPECT_EQ(UserDword(L"MenuTip"), 3);
}

TEST_F(PresentationTest, HelpOpensTheProgramsTopic) {
  std::vector<std::wstring> topics;
  Create();
  // The window is rebuilt with an env whose showHelp logs topics, so the call can be checked.
  form.reset();
  app::MainWindowEnv env = Env();
  env.showHelp = [&](const std::wstring& topic) { topics.push_back(topic); };
  form = std::make_unique<TYARBForm>(backend, std::move(env));
  form->FormCreate();
  form->actShowHelp->Execute();
  EXPECT_EQ(topics, std::vector<std::wstring>{L"ZUB"});
}

TEST_F(PresentationTest, TheNameTurnsIntoTheAddressWhichTheNextClickOpens) {
  std::vector<std::wstring> opened;
  form.reset();
  app::MainWindowEnv env = Env();
  env.openWebPage = [&](const std::wstring& address) { opened.push_back(address); };
  form = std::make_unique<TYARBForm>(backend, std::move(env));
  form->FormCreate();
  form->lblProgramNameClick();
  const std::wstring shown = form->lblProgramName->Caption();
  const int width = backend.MeasureText(shown, form->lblProgramName->GetFont()).width;
  // The address replaces the name; when it is wider than 190 pixels it is cut to fit with "[...]"
  // at the end and the whole address goes into the hint.
  if (backend.MeasureText(kMakerWebPage, form->lblProgramName->GetFont()).width <= 190) {
    EXPECT_EQ(shown, kMakerWebPage);
    EXPECT_EQ(form->lblProgramName->Hint(), L"");
  } else {
    EXPECT_LE(width, 190);
    EXPECT_EQ(shown.substr(shown.size() - 5), L"[...]");
    EXPECT_EQ(form->lblProgramName->Hint(), kMakerWebPage);  // the whole address
  }
  EXPECT_TRUE(opened.empty());
  // The second click opens the address and puts the name back.
  form->lblProgramNameClick();
  EXPECT_EQ(opened, std::vector<std::wstring>{kMakerWebPage});
  EXPECT_EQ(form->lblProgramName->Caption(), L"Quellon");
}


// A width×height RGBA picture (4 bytes a pixel), all zero except the first pixel, which gets the
// given red and full opacity.
imaging::RgbaImage Star(int width, int height, uint8_t red) {
  imaging::RgbaImage p;
  p.width = width;
  p.height = height;
  p.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  p.pixels[0] = red;
  p.pixels[3] = 255;
  return p;
}

// The button shows the dark star, the yellow one under the pointer; a
// picture that did not load leaves it as it is (no text star either).
TEST_F(PresentationTest, TheMenuButtonsStarLightsUpUnderThePointer) {
  struct Case {
    const char* why;
    bool dark, yellow;  // the pictures that load
  };
  // Each case loads only the listed pictures; the two stars differ in height so their pointers can
  // be told apart.
  const Case cases[] = {
      {"both", true, true},
      {"no yellow star", true, false},
      {"no dark star", false, true},
  };
  for (const Case& c : cases) {
    pictures.clear();
    if (c.dark) pictures[L"XMenu1"] = Star(15, 15, 40);
    if (c.yellow) pictures[L"XMenu2"] = Star(15, 14, 250);
    CreateShown();
    ui::HeadlessUser user(backend);
    // Pointers to the loaded pictures, compared with what the button shows.
    const imaging::RgbaImage* dark = c.dark ? &*form->FMenuIcon1 : nullptr;
    const imaging::RgbaImage* yellow = c.yellow ? &*form->FMenuIcon2 : nullptr;
    EXPECT_EQ(form->btnMenu->Caption(), L"") << c.why;
    EXPECT_EQ(form->btnMenu->Picture(), dark) << c.why;
    ASSERT_TRUE(user.HoverOnto(*form->btnMenu)) << c.why;
    // Hovering shows the yellow star when it loaded, otherwise the button keeps the dark one.
    EXPECT_EQ(form->btnMenu->Picture(), c.yellow ? yellow : dark) << c.why;
    ASSERT_TRUE(user.HoverOff(*form->btnMenu)) << c.why;
    // Leaving goes back to the dark star; without a dark star the yellow one stays.
    EXPECT_EQ(form->btnMenu->Picture(), c.yellow && !c.dark ? yellow : dark) << c.why;
  }
}

TEST_F(PresentationTest, TheNoticeAndTheTranslatorsCreditTakeTurns) {
  CreateShown();
  EXPECT_EQ(form->lblCopyright->Caption(), kNoticeLine);
  EXPECT_EQ(form->lblCopyright->GetAlignment(), ui::Alignment::Right);
  const int right = form->lblCopyright->Bounds().Right();
  ui::HeadlessUser user(backend);
  // Each click switches between the notice and the translator's credit.
  ASSERT_TRUE(user.Click(*form->lblCopyright));
  EXPECT_EQ(form->lblCopyright->Caption(), L"Translation: Ferrow");
  // The label is right-aligned, so its right edge stays put while the text width changes.
  EXPECT_EQ(form->lblCopyright->Bounds().Right(), right);  // right-justified, it keeps its edge
  ASSERT_TRUE(user.Click(*form->lblCopyright));
  EXPECT_EQ(form->lblCopyright->Caption(), kNoticeLine);
}

// While counting, the tray's and the taskbar's tooltips tell the time left;
// the window's caption stays "ZUB"; at the end they say "ZUB" again.
TEST_F(PresentationTest, TheTooltipsTellTheTimeLeftAndTheCaptionStays) {
  test::FakeTaskbar bar;
  PutUser(L"AppWndState", 2);
  app::MainWindowEnv env = Env();
  // The window's taskbar progress comes from the fake, which records each tooltip set on it.
  env.createTaskbarProgress = [&bar](TYARBForm&) { return bar.Create(); };
  form = std::make_unique<TYARBForm>(backend, std::move(env));
  ASSERT_TRUE(form->FormCreate());
  form->Show();
  SetPeriod(0, 0, 20);
  form->btnStartClick(form->btnStart);
  // The tray hint gives the remaining time and drops by one second each tick.
  EXPECT_EQ(form->TrayIcon->Hint(), L"ZUB - 0:00:20 left");
  Tick();
  EXPECT_EQ(form->TrayIcon->Hint(), L"ZUB - 0:00:19 left");
  EXPECT_EQ(form->Caption(), L"ZUB");
  ASSERT_FALSE(bar.tooltips.empty());
  EXPECT_EQ(bar.tooltips.back(), L"ZUB - 0:00:19 left");
  // The balloons keep the caption as their title.
  for (int i = 0; i < 5; ++i) Tick();
  EXPECT_EQ(form->TrayIcon->BalloonTitle(), L"ZUB");
  form->btnStartClick(form->btnCancel);
  EXPECT_EQ(form->TrayIcon->Hint(), L"ZUB");
  // After Cancel the tray hint is back to "ZUB" and the taskbar tooltip is cleared to an empty
  // string.
  EXPECT_EQ(bar.tooltips.back(), L"");
  EXPECT_EQ(form->Caption(), L"ZUB");
  form.reset();  // before the taskbar it uses
}

}  // namespace
}  // namespace quellon::app
