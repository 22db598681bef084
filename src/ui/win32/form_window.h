// The top-level window of a form.
#pragma once
#include "ui/form.h"
#include "ui/win32/window_peer.h"

namespace quellon::ui {

// Overrides WindowPeer's change notification and window procedure for a form. The form is held by
// reference, so it must outlive this window.
class FormWindow final : public WindowPeer {
 public:
  FormWindow(Win32Backend& backend, Form& form);
  ~FormWindow() override;

  void Changed(Property what) override;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void ApplyShow();
  void FitClient();
  Form& form_;
};

}  // namespace quellon::ui
