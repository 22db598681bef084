// The running applications: the list of the application trigger, its
// colours, and the target the chosen text resolves to.
#include <algorithm>

#include "app/field_colors.h"
#include "app/yarb_form.h"
#include "install/error_box.h"
#include "util/text.h"

namespace quellon::app {
namespace {

constexpr int kDropDownSlack = 8;  // the open list is as wide as its widest item and this
constexpr int kAppNameFontSize = 24;  // the application's name on the waiting page

}  // namespace

apps::OwnWindows TYARBForm::OwnWindows() { return {NativeHandle(), env_.applicationWindow}; }

// ------------------------------------------------------------------- list

void TYARBForm::FillMonitoredAppList() {
  const std::wstring text = cbxMonitoredApp->Text();
  cbxMonitoredApp->ClearItems();
  cbxMonitoredApp->SetSorted(!FShowWindowsClasses);
  if (env_.windows) {
    std::vector<apps::SeenWindow> seen;
    for (const auto& item : apps::MonitoredAppItems(*env_.windows, OwnWindows(), FShowWindowsClasses, &seen))
      cbxMonitoredApp->AddItem(item);
    for (const auto& w : seen) {
      Status learned = apps::LearnWindowCaption(env_.registry, SpecialPrograms(), w.className, w.caption);
      if (!learned) {
        // The list stands; the caption is learned at another fill.
        Log(L"Error - " + learned.error().message);
        break;
      }
    }
  }
  int widest = 0;
  for (const auto& item : cbxMonitoredApp->Items())
    widest = std::max(widest, GetBackend().MeasureText(item, GetFont()).width);
  cbxMonitoredApp->SetDropDownWidth(widest + kDropDownSlack);
  cbxMonitoredApp->SetText(text);
}

void TYARBForm::actMonitoredAppRefreshExecute() {
  FShowWindowsClasses = FSettings ? FSettings->ShowWindowsClasses() : false;
  FillMonitoredAppList();
}

void TYARBForm::ClassNamesVisibleChanged(bool visible) {
  FShowWindowsClasses = visible;
  FillMonitoredAppList();
}

// ----------------------------------------------------------------- colours

void TYARBForm::cbxMonitoredAppChange() {
  const std::wstring& text = cbxMonitoredApp->Text();
  const bool valid = text != kAnyCaption && text.find_first_not_of(L' ') != std::wstring::npos;
  const bool ok = SetBackgroundColor(*cbxMonitoredApp, !text.empty(), valid);
  btnStart->SetEnabled(!cbMonitoredApp->Checked() || ok);
}

// ----------------------------------------------------------------- target

bool TYARBForm::ResolveMonitoredApp(const std::wstring& text) {
  auto resolved = apps::ResolveMonitoredApp(text, cbxMonitoredApp->Items(), SpecialPrograms());
  if (!resolved) {
    ShowErrorBox(env_.shell, L"Could not find a program to close.", false);
    return false;
  }
  const WatchTarget& target = resolved->target;
  FMonType = target.type;
  FHookPrg = target.hookPrg;
  FHookClass = target.hookClass;
  // A special program's window is watched by a caption that may be part of
  // a longer one, for the rest of the run.
  if (resolved->specialProgram) FSettings->SetExactProgramName(false);
  lblMonitoredAppNameDesc->SetCaption(target.heading);
  lblMonitoredAppName->SetFontSize(kAppNameFontSize);
  lblMonitoredAppName->SetCaption(target.displayName);
  lblMonitoredAppName->SetLeft((PrgPage->ClientWidth() - lblMonitoredAppName->Width()) / 2);
  return true;
}

}  // namespace quellon::app
