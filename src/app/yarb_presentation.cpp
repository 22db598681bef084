// What the user sees of the window beyond its pages: showing and hiding
// it, the tray icon and its balloons, labels fitted to their room, the
// window menu with its button and tip, help, and the program-name label
// that turns into the maker's address.
#include "app/main_window_layout.h"
#include "app/yarb_form.h"
#include "install/check_at_start.h"

namespace quellon::app {
namespace {

constexpr int kBalloonMsPerSecond = 1000;
constexpr int kFitFontFloor = 6;        // points: a fitted label never shrinks below this
constexpr int kFitShrinkFontFrom = 10;  // points: from here on the text is cut instead
constexpr size_t kFitKeepWhole = 14;    // a shorter text only shrinks its font
constexpr size_t kFitCut = 10;          // characters cut per step
constexpr int kMenuTipShownBelow = 3;   // the tip shows while the menu was opened fewer times
constexpr int kNameWidth = 190;         // pixels the name label's text may take
constexpr size_t kNameMinLength = 5;    // shortening stops here
const wchar_t kShortenedMark[] = L"[...]";
const wchar_t kProgramName[] = L"Quellon";
constexpr ui::Color kTipHotColor = 0x00FFFFu;  // yellow
constexpr ui::Color kTipColor = 0x000000u;
constexpr int kAppCloseFontSize = 12;
constexpr int kLowLabelsTop = 110;  // lblAppClose below this: the waiting page's labels sit low
constexpr int kAppCloseLowTop = 116;
constexpr int kLastClosedShift = 14;

}  // namespace

// ------------------------------------------------------------- the tray

void TYARBForm::ShowBalloon(const std::wstring& title, const std::wstring& text, int seconds, ui::BalloonIcon kind) {
  TrayIcon->SetBalloon(title, text, kind, seconds * kBalloonMsPerSecond);
  TrayIcon->ShowBalloon();
}

void TYARBForm::HideToTray() {
  if (!TrayIcon->SetVisible(true)) return;  // no notification area: the window stays
  Hide();
  actShowApp->SetCaption(L"Show window");
}

void TYARBForm::RestoreFromTray() {
  if (!actShowApp->Enabled()) return;
  TrayIcon->SetVisible(false);
  if (!Visible()) actShowApp->Execute();
}

void TYARBForm::actShowAppExecute() {
  if (!Visible() && FCreate) {
    actShowApp->SetCaption(L"Hide window");
    if (GetWindowState() == ui::WindowState::Minimized) Restore();
    Show();
    if (env_.bringToFront) env_.bringToFront(*this);
    if (taskbar_) taskbar_->SetIndeterminate();
  } else {
    actShowApp->SetCaption(L"Show window");
    HideToTray();
  }
}

void TYARBForm::AppMinimize() {
  if (!FSettings || !FSettings->MinimizeToTray()) return;
  if (tabctrlMain->ActivePage() == tabOptions) return;
  HideToTray();
}

void TYARBForm::TrayIconDblClick() { actShowApp->Execute(); }

// The tooltips say how long is left: the tray icon's and, where the
// taskbar has thumbnails, the button's. The window's caption stays "ZUB"
// whatever happens, since other programs find the window by it.
void TYARBForm::ShowTimeLeft(const std::wstring& left) {
  // Made in one kept buffer, so a counting second allocates nothing.
  timeLeftTip_.assign(Caption());
  if (!left.empty()) timeLeftTip_.append(L" - ").append(left).append(L" left");
  if (TrayIcon->Hint() != timeLeftTip_) TrayIcon->SetHint(timeLeftTip_);
  // No count, no tip of its own on the taskbar button: `left` is empty then.
  if (taskbar_) taskbar_->SetTooltip(left.empty() ? left : timeLeftTip_);
}

// --------------------------------------------------------------- labels

void TYARBForm::FitLabel(ui::Label& label, const std::wstring& text, int width) {
  // The text loses ten characters a step, "..." standing for them.
  std::wstring kept = text;
  label.SetCaption(kept);
  while (label.Width() > width) {
    if (label.FontSize() >= kFitShrinkFontFrom || kept.size() < kFitKeepWhole) {
      if (label.FontSize() <= kFitFontFloor) break;
      label.SetFontSize(label.FontSize() - 1);
    } else {
      kept.resize(kept.size() - kFitCut);
      label.SetCaption(kept + L"...");
    }
  }
}

// The waiting page's labels make room for the application to be closed.
void TYARBForm::ArrangeWatchLabels(ui::TabSheet* newPage) {
  lblAppClose->SetFontSize(kAppCloseFontSize);
  FitLabel(*lblAppClose, FSettings->CloseApp(), PrgPage->ClientWidth() - 4);
  lblAppClose->SetLeft(newPage->ClientWidth() / 2 - lblAppClose->Width() / 2);
  lblAppClose->SetVisible(lblAppCloseDesc->Visible());
  if (lblAppClose->Parent() != newPage) lblAppClose->SetParent(*newPage);
  const int step = lblMainActionDesc->Height() - 3;
  ui::Label* const watchLabels[] = {lblMonitoredAppNameDesc, lblMonitoredAppName, lblMainActionDesc};
  if (newPage == PrgPage && !FSettings->WatchInternalWindows() && lblAppClose->Visible() &&
      lblAppClose->Top() < kLowLabelsTop) {
    for (ui::Label* l : watchLabels) l->SetTop(l->Top() - step);
    lblAppClose->SetTop(lblMainActionDesc->Top() + lblMainActionDesc->Height() + 5);
    edtLastClosedApp->SetTop(edtLastClosedApp->Top() + kLastClosedShift);
  } else if (lblAppClose->Top() > kLowLabelsTop) {
    for (ui::Label* l : watchLabels) l->SetTop(l->Top() + step);
    lblAppClose->SetTop(kAppCloseLowTop);
    edtLastClosedApp->SetTop(edtLastClosedApp->Top() - kLastClosedShift);
  }
}

// ----------------------------------------------------------------- menu

void TYARBForm::PopupWindowMenu(bool counted) {
  const ui::Point at = GetBackend().ScreenOrigin(*btnMenu);
  if (counted && lblTip1->Tag() < kMenuTipShownBelow) lblTip1->SetTag(lblTip1->Tag() + 1);
  PopupMenu->Popup(at);
}

void TYARBForm::actShowMenuExecute() { PopupWindowMenu(true); }
void TYARBForm::btnMenuClick() { actShowMenu->Execute(); }

void TYARBForm::ShowMenuPicture() {
  if (FMenuIcon1) btnMenu->SetPicture(&*FMenuIcon1);
}

// The star lights up under the pointer; a picture that did not load
// leaves the button as it is.
void TYARBForm::btnMenuMouseEnter() {
  if (FMenuIcon2) btnMenu->SetPicture(&*FMenuIcon2);
}

void TYARBForm::btnMenuMouseLeave() {
  if (FMenuIcon1) btnMenu->SetPicture(&*FMenuIcon1);
}
void TYARBForm::lblTip1Click() { PopupWindowMenu(false); }
void TYARBForm::lblTip1MouseEnter() { lblTip1->SetFont(ui::Font::Pixels(lblTip1->GetFont().height, true, kTipHotColor)); }
void TYARBForm::lblTip1MouseLeave() { lblTip1->SetFont(ui::Font::Pixels(lblTip1->GetFont().height, true, kTipColor)); }

// ------------------------------------------------------ help and about

void TYARBForm::actShowHelpExecute() {
  // The advanced options have a topic of their own; the window is modal,
  // so this one runs for it only while it is the active form.
  if (env_.showHelp) env_.showHelp(L"ZUB");
}

// The notice and the translator's credit take turns.
void TYARBForm::lblCopyrightClick() {
  lblCopyright->SetCaption(lblCopyright->Caption() != kNoticeLine ? kNoticeLine : kTranslationCredit);
}

void TYARBForm::lblProgramNameClick() {
  const bool ticking = timerSec->Enabled();
  timerSec->SetEnabled(false);
  if (env_.hooks) env_.hooks->PauseSH();
  std::wstring text;
  if (lblProgramName->Caption() == kMakerWebPage || lblProgramName->Hint() == kMakerWebPage) {
    if (env_.openWebPage) env_.openWebPage(kMakerWebPage);
    text = kProgramName;
  } else {
    text = kMakerWebPage;
  }
  lblProgramName->SetHint(L"");
  auto width = [&](const std::wstring& t) { return GetBackend().MeasureText(t, lblProgramName->GetFont()).width; };
  const size_t markLength = std::wstring(kShortenedMark).size();
  while (width(text) > kNameWidth && text.size() > kNameMinLength) {
    const size_t before = text.size();
    if (text.back() == L']')
      text.resize(text.size() - markLength);
    else
      lblProgramName->SetHint(text);
    text = text.substr(0, text.size() - text.size() / 4) + kShortenedMark;
    if (text.size() >= before) break;  // too short to cut further
  }
  lblProgramName->SetCaption(text);
  if (env_.hooks) env_.hooks->ResumeSH();
  if (ticking) timerSec->SetEnabled(true);
}

}  // namespace quellon::app
