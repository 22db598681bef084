// The last warning: a small window above all others at the corner of the
// work area by the notification area, shown without taking the focus from
// the program the user types in. It names the action, shows the seconds
// left and offers "Postpone 10 minutes" (Enter), "Cancel" and "Do it now";
// Escape or its close button only close it. Nobody needs to answer it:
// the main window decides when it shows and what the choices do.
#pragma once
#include <cstdint>
#include <string>

#include "ui/action.h"
#include "ui/button.h"
#include "ui/form.h"
#include "ui/label.h"

namespace quellon::app {

class TLastWarningForm : public ui::Form {
 public:
  explicit TLastWarningForm(ui::Backend& backend);
  ~TLastWarningForm() override;

  // Controls, filled by their rows of the layout table.
  ui::Label* lblWarningAction = nullptr;
  ui::Label* lblSecondsLeft = nullptr;
  ui::Button* btnPostpone = nullptr;
  ui::Button* btnCancelWatch = nullptr;
  ui::Button* btnDoItNow = nullptr;
  ui::Action* actCloseWarning = nullptr;

  // Shows the texts; a hidden warning comes up at the work area's
  // corner, without the focus.
  void ShowWarning(const std::wstring& actionText, const std::wstring& secondsText);
  void HideWarning() { Hide(); }

  // The user's choices; the warning is hidden before each runs.
  ui::Handler OnPostpone;
  ui::Handler OnCancelWatch;
  ui::Handler OnDoItNow;
  // Escape or the close button.
  ui::Handler OnDismiss;

 private:
  void Choose(const ui::Handler& handler);
};

}  // namespace quellon::app
