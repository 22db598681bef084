// A label's window, and a shadow label's: our own window classes
// ("QuellonLabel", "QuellonSuperLabel"), painted through a memory bitmap
// (no flicker when the countdown changes every second), their window text
// the caption. Text set from outside with WM_SETTEXT becomes the caption. A
// label with a picture shows it centred, scaled smoothly to the DPI, laid
// over the background.
#pragma once
#include <optional>

#include "imaging/image.h"
#include "ui/label.h"
#include "ui/win32/window_peer.h"

namespace quellon::ui {

class LabelWindow final : public WindowPeer {
 public:
  static constexpr const wchar_t* kClassName = L"QuellonLabel";
  static constexpr const wchar_t* kSuperClassName = L"QuellonSuperLabel";
  LabelWindow(Win32Backend& backend, Label& label);

  void Changed(Property what) override;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void Paint(HDC dc, const RECT& client);
  void PaintText(HDC dc, const Rect& client);
  void PaintPicture(HDC dc, const Rect& client, COLORREF background);
  // Enter or leave by where the pointer is now.
  void TrackPointerNow();
  bool PointerInside() const;
  void PaintNow();
  Label& label_;
  bool tracking_ = false;
  // The picture scaled to the DPI, made at its first painting.
  const imaging::RgbaImage* scaledFrom_ = nullptr;
  std::optional<imaging::RgbaImage> scaled_;
};

}  // namespace quellon::ui
