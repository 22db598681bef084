/*
 * Implements Label. A setter stores a value only when it differs, then tells the peer through
 * Changed or re-fits the size through AdjustBounds. mouseIn_ and dragging_ guard the pointer hooks
 * so that OnMouseEnter and OnMouseLeave strictly alternate.
 */
#include "ui/label.h"

#include "ui/backend.h"
#include "ui/control_table.h"
#include "ui/form.h"

namespace quellon::ui {

Label::Label(Form& form, std::wstring name, Control* parent)
    : Label(form, ControlKind::Label, std::move(name), parent) {}

Label::Label(Form& form, ControlKind kind, std::wstring name, Control* parent)
    : Control(form, kind, std::move(name), parent) {}

void Label::ApplyDesc(const ControlDesc& desc) {
  // With AutoSize off, the TextChanged and FontChanged hooks do nothing during Control::ApplyDesc;
  // the last line turns it back on, and that change fits the size once.
  SetAutoSize(false);
  Control::ApplyDesc(desc);
  // kCenter wins when both kCenter and kRight are set.
  SetAlignment((desc.flags & kCenter)  ? Alignment::Center
               : (desc.flags & kRight) ? Alignment::Right
                                       : Alignment::Left);
  SetWordWrap((desc.flags & kWordWrap) != 0);
  SetShowAccelChar((desc.flags & kNoAccelChar) == 0);
  SetAutoSize((desc.flags & kFixedSize) == 0);
}

LabelLook Label::Look() const {
  Shadow none;
  // A zero shadow size gives the plain look.
  none.size = 0;
  return LabelLookFor(GetFont().color, none, Enabled());
}

void Label::SetAlignment(Alignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  Changed(Property::Alignment);
}

void Label::SetAutoSize(bool on) {
  if (on == autoSize_) return;
  autoSize_ = on;
  AdjustBounds();
}

void Label::SetWordWrap(bool on) {
  if (on == wordWrap_) return;
  wordWrap_ = on;
  // Word wrap changes the painting, so the peer is told through the Alignment property, as with
  // the accelerator setting.
  Changed(Property::Alignment);
  AdjustBounds();
}

void Label::SetShowAccelChar(bool on) {
  if (on == showAccelChar_) return;
  showAccelChar_ = on;
  Changed(Property::Alignment);
}

void Label::SetPicture(const imaging::RgbaImage* picture) {
  if (picture == picture_) return;
  picture_ = picture;
  Changed(Property::Picture);
}

void Label::AdjustBounds() {
  if (!autoSize_) return;
  const Extent text = GetBackend().MeasureText(MeasuredLabelText(Caption(), showAccelChar_), GetFont());
  SetBounds(AutoSizeBounds(Bounds(), text, Look().shadow, alignment_, kLabelInset));
}

// Tracking needs a handler, an enabled label and an active application.
bool Label::MayTrack() const { return Enabled() && TracksMouse() && GetBackend().ApplicationActive(); }

void Label::NativeMouseEnter() {
  if (mouseIn_ || !MayTrack()) return;
  mouseIn_ = true;
  Run(OnMouseEnter);
}

void Label::NativeMouseLeave() {
  // While the button pressed on the label is held, leaving waits; NativeButtonUp then settles the
  // state through UpdateTracking.
  if (!mouseIn_ || dragging_) return;
  mouseIn_ = false;
  Run(OnMouseLeave);
}

void Label::NativeButtonDown() {
  if (Enabled()) dragging_ = true;
}

void Label::NativeButtonUp(bool inside) {
  dragging_ = false;
  UpdateTracking(inside);
}

void Label::UpdateTracking(bool inside) {
  // A disabled label counts as outside, so UpdateTracking on a label disabled while mouseIn_ is
  // set fires OnMouseLeave.
  const bool in = inside && MayTrack();
  if (in == mouseIn_) return;
  mouseIn_ = in;
  Run(in ? OnMouseEnter : OnMouseLeave);
}

}  // namespace quellon::ui
