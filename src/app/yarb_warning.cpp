// The last warning before a switching-off action, postponing the count by
// ten minutes (from the warning or the popup menus), and the quick periods
// the options page's menu sets.
#include "app/yarb_form.h"
#include "core/time_text.h"
#include "install/error_box.h"

namespace quellon::app {

// ------------------------------------------------------------ the warning

void TYARBForm::UpdateLastWarning(int64_t secsLeft, bool waiting) {
  // Filled anew on each call from the settings and the countdown. The warning counts as dismissed
  // only while the running deadline equals the one LastWarningDismiss stored, so a new deadline,
  // or the reset to -1 by PostponeWatch or StopCountdown, makes it due again.
  LastWarningTick tick;
  tick.enabled = FSettings->LastWarning();
  tick.action = FSettings->MainAction();
  tick.alarm = FSettings->Alarm();
  tick.waiting = waiting;
  tick.secsLeft = secsLeft;
  tick.dismissed = countdown_.Running() && warningDismissedFor_ == countdown_.DeadlineMs();
  // HideLastWarning does nothing before the warning form exists.
  if (!LastWarningDue(tick)) {
    HideLastWarning();
    return;
  }
  // The form is created on first need and kept; its callbacks are bound only then.
  if (!FLastWarning) {
    FLastWarning = std::make_unique<TLastWarningForm>(GetBackend());
    FLastWarning->OnPostpone = [this] { PostponeWatch(); };
    // The watch's own Cancel, as the user clicks it.
    FLastWarning->OnCancelWatch = [this] { btnStartClick(btnCancel); };
    FLastWarning->OnDoItNow = [this] { LastWarningDoItNow(); };
    FLastWarning->OnDismiss = [this] { LastWarningDismiss(); };
  }
  // Logged only when the warning goes from hidden to shown, not on every update.
  if (!FLastWarning->Visible()) Log(L"Last warning shown");
  FLastWarning->ShowWarning(LastWarningActionText(tick.action, FSettings->CloseApp()),
                            LastWarningSecondsText(secsLeft));
}

void TYARBForm::HideLastWarning() {
  if (FLastWarning) FLastWarning->HideWarning();
}

void TYARBForm::LastWarningDoItNow() {
  // A click that arrives after timerSec has stopped runs no action.
  if (!CountdownRunning()) return;
  Log(L"Last warning: do it now");
  PerformAction();
}

// Closed without a choice: not shown again for this deadline.
void TYARBForm::LastWarningDismiss() {
  // -1 is stored when no countdown runs; tick.dismissed requires a running countdown anyway.
  warningDismissedFor_ = countdown_.Running() ? countdown_.DeadlineMs() : -1;
}

// ------------------------------------------------------------ postponing

bool TYARBForm::PostponeWatch() {
  const int64_t now = env_.clock.MonotonicMs();
  Status st = countdown_.Postpone(now, kPostponeSeconds);
  // On refusal the warning stays as it was and the error is both logged and shown.
  if (!st) {
    Log(L"Warning - Postpone refused: " + st.error().message);
    ShowErrorBox(env_.shell, st.error().message, false);
    return false;
  }
  HideLastWarning();
  // A new deadline wants a new warning, even after a dismissal.
  warningDismissedFor_ = -1;
  SetRemaining(FormatDuration(DurationFromSeconds(countdown_.RemainingSeconds(now))).value_or(L"0:00:00"));
  Log(PostponedLogLine(lblRemainingTime->Caption()));
  return true;
}

// ---------------------------------------------------------- quick periods

void TYARBForm::QuickPeriodExecute(int minutes) {
  // Only the options page reacts. The trigger is checked before the text is set, so the field ends
  // with the quick period.
  if (tabctrlMain->ActivePage() != tabOptions) return;
  cbPeriodOfTime->SetChecked(true);
  SetTimeFieldText(QuickPeriodTimeText(minutes));
}

// ------------------------------------------------------------------ menus

void TYARBForm::AddWatchMenuItems() {
  for (const QuickPeriod& p : kQuickPeriods) {
    // The minutes name the action: 30 gives actQuickPeriod30, and the minutes are also its tag and
    // captured in the handler.
    const std::wstring name = L"actQuickPeriod" + std::to_wstring(p.minutes);
    auto& action = static_cast<ui::Action&>(
        CreateComponent(ui::Row(ui::ControlKind::Action, name.c_str()).Caption(p.caption).Tag(p.minutes)));
    action.OnExecute = [this, minutes = p.minutes] { QuickPeriodExecute(minutes); };
    actQuickPeriods.push_back(&action);
  }
  actPostpone->OnExecute = [this] { actPostponeExecute(); };
  PopupMenu->AddItem(*actPostpone);
  for (ui::Action* a : actQuickPeriods) PopupMenu->AddItem(*a);
  // The tray menu offers only postponing, never the quick periods.
  TrayMenu->AddItem(*actPostpone);
  PopupMenu->OnPopup = [this] { UpdateMenuItems(); };
  TrayMenu->OnPopup = [this] { UpdateMenuItems(); };
  UpdateMenuItems();
}

MenuSituation TYARBForm::CurrentMenuSituation() const {
  ui::TabSheet* page = tabctrlMain->ActivePage();
  if (page == tabOptions) return MenuSituation::Options;
  if (page != tabTime && page != PrgPage) return MenuSituation::Elsewhere;
  // Counting needs both timerSec on and countdown_ running; a watch page waiting for its event
  // shows as not counting.
  return CountdownRunning() && countdown_.Running() ? MenuSituation::WatchCounting : MenuSituation::WatchNotCounting;
}

// Recomputed on every popup of either menu, since the page and the countdown change in between.
void TYARBForm::UpdateMenuItems() {
  const MenuItemsState state = MenuStateFor(CurrentMenuSituation());
  actPostpone->SetVisible(state.postponeVisible);
  actPostpone->SetEnabled(state.postponeEnabled);
  for (ui::Action* a : actQuickPeriods) a->SetVisible(state.quickPeriodsVisible);
}

}  // namespace quellon::app
