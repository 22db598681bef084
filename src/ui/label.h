// A text label. With AutoSize (the default) it takes the size of its text
// as the backend measures it; a right-aligned label keeps its right edge.
// A label may show a picture instead of its text (the menu button's star).
// A disabled label looks engraved (ui/label_drawing.h); TSuperLabel adds a
// shadow copy of the text and a vertical layout.
#pragma once
#include "imaging/image.h"
#include "ui/control.h"
#include "ui/label_drawing.h"

namespace quellon::ui {

class Label : public Control {
 public:
  Label(Form& form, std::wstring name, Control* parent);

  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment a);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool on);
  // "&" marks an accelerator unless this is off.
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool on);

  // What the label paints with: its colours and shadow copy, the engraved
  // look when disabled. A plain label has no shadow of its own.
  virtual LabelLook Look() const;

  // The picture shown in place of the text, centred; none: the text. Not
  // owned: it must outlive the label or be taken back first.
  const imaging::RgbaImage* Picture() const { return picture_; }
  void SetPicture(const imaging::RgbaImage* picture);

  // Only a label with one of these follows the pointer (watching for it to
  // leave costs the system a timer while the pointer rests on the label);
  // they may be set at any time, and count from the next time it enters.
  Handler OnMouseEnter;
  Handler OnMouseLeave;
  bool TracksMouse() const { return OnMouseEnter || OnMouseLeave; }
  bool MouseInControl() const { return mouseIn_; }

  // Backend side: the pointer entered or left the label. Entering counts
  // only while the label is enabled and the application active; leaving
  // waits while the left button, pressed on the label, is held.
  void NativeMouseEnter();
  void NativeMouseLeave();
  // The left button went down or up on the label.
  void NativeButtonDown();
  // The left button went up; inside: the pointer is still on the label.
  void NativeButtonUp(bool inside);
  // After a button, a change of the enabled state or becoming visible: the
  // pointer is (inside) or is not on the label; enter or leave follow.
  void UpdateTracking(bool inside);

  // Re-fits the size to the text when AutoSize is on.
  void AdjustBounds();

 protected:
  Label(Form& form, ControlKind kind, std::wstring name, Control* parent);
  // Alignment (kCenter, kRight), kWordWrap, kNoAccelChar; the size is
  // fitted once, from the final text, font and alignment, unless
  // kFixedSize.
  void ApplyDesc(const ControlDesc& desc) override;
  void TextChanged() override { AdjustBounds(); }
  void FontChanged() override { AdjustBounds(); }

 private:
  bool MayTrack() const;

  Alignment alignment_ = Alignment::Left;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool showAccelChar_ = true;
  bool mouseIn_ = false;
  bool dragging_ = false;
  const imaging::RgbaImage* picture_ = nullptr;
};

}  // namespace quellon::ui
