#include "app/last_warning_form.h"

#include "app/last_warning_layout.h"

namespace quellon::app {

TLastWarningForm::TLastWarningForm(ui::Backend& backend) : ui::Form(backend, kLastWarningDesc) {
  CreateControls(kLastWarningControls, kLastWarningControlCount);
  btnPostpone->OnClick = [this] { Choose(OnPostpone); };
  btnCancelWatch->OnClick = [this] { Choose(OnCancelWatch); };
  btnDoItNow->OnClick = [this] { Choose(OnDoItNow); };
  actCloseWarning->OnExecute = [this] { Choose(OnDismiss); };
  // The close button hides the warning; the window stays for the next one.
  OnCloseQuery = [this](bool& canClose) {
    canClose = false;
    Choose(OnDismiss);
  };
}

TLastWarningForm::~TLastWarningForm() { DestroyWindows(); }

void TLastWarningForm::ShowWarning(const std::wstring& actionText, const std::wstring& secondsText) {
  lblWarningAction->SetCaption(actionText);
  lblSecondsLeft->SetCaption(secondsText);
  if (Visible()) return;
  // The notification area's usual corner: the work area's bottom right.
  const ui::Rect work = GetBackend().WorkArea();
  const ui::Extent size = GetBackend().ScreenSize(*this);
  SetPosition(work.Right() - size.width, work.Bottom() - size.height);
  Show();
}

void TLastWarningForm::Choose(const ui::Handler& handler) {
  const ui::Handler run = handler;  // the choice may change the handlers
  Hide();
  if (run) run();
}

}  // namespace quellon::app
