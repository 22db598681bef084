/*
 * A label that draws a shadow copy of its caption, with a vertical layout, an optional unpainted
 * background and an optional FocusControl. Each setter stores its value and reports a Property for
 * the backend peer. Most setters return early on an unchanged value, but SetShadow reports every
 * time. The three single-field shadow setters copy the shadow, change one field and go through
 * SetShadow. FocusChanged tracks whether the FocusControl holds the form's focus, and DialogChar
 * hands the focus to it on a matching accelerator.
 */
#include "ui/super_label.h"

#include "ui/control_table.h"
#include "ui/form.h"

namespace quellon::ui {

TSuperLabel::TSuperLabel(Form& form, std::wstring name, Control* parent)
    : Label(form, ControlKind::SuperLabel, std::move(name), parent) {}

void TSuperLabel::ApplyDesc(const ControlDesc& desc) {
  SetAutoSize(false);
  SetShadow(desc.shadow);
  // When both layout flags are set, centre wins over bottom.
  SetLayout((desc.flags & kLayoutCenter)   ? TextLayout::Center
            : (desc.flags & kLayoutBottom) ? TextLayout::Bottom
                                           : TextLayout::Top);
  SetTransparent((desc.flags & kTransparent) != 0);
  Label::ApplyDesc(desc);
}

LabelLook TSuperLabel::Look() const { return LabelLookFor(GetFont().color, shadow_, Enabled()); }

void TSuperLabel::SetShadow(const Shadow& shadow) {
  // The comparison is made before the assignment. Only a changed size refits the bounds; a new
  // colour or position just reports Property::Shadow.
  const bool resize = shadow.size != shadow_.size;
  shadow_ = shadow;
  Changed(Property::Shadow);
  if (resize) AdjustBounds();
}

void TSuperLabel::SetShadowColor(Color color) {
  Shadow s = shadow_;
  s.color = color;
  SetShadow(s);
}

void TSuperLabel::SetShadowSize(int size) {
  Shadow s = shadow_;
  s.size = size;
  SetShadow(s);
}

void TSuperLabel::SetShadowPos(ShadowPosition position) {
  Shadow s = shadow_;
  s.position = position;
  SetShadow(s);
}

void TSuperLabel::SetLayout(TextLayout layout) {
  if (layout == layout_) return;
  layout_ = layout;
  Changed(Property::Layout);
}

void TSuperLabel::SetTransparent(bool on) {
  if (on == transparent_) return;
  transparent_ = on;
  // Transparency is reported as a Layout change.
  Changed(Property::Layout);
}

void TSuperLabel::SetFocusControl(Control* control) {
  if (control == focusControl_) return;
  focusControl_ = control;
  // Rechecks against the form's current focus at once, so a control that already has the focus
  // frames the text straight away.
  FocusChanged(OwnerForm().FocusedControl());
  if (showFocus_) Changed(Property::Layout);
}

void TSuperLabel::SetShowFocus(bool on) {
  if (on == showFocus_) return;
  showFocus_ = on;
  Changed(Property::Layout);
}

void TSuperLabel::FocusChanged(const Control* focused) {
  // A null FocusControl never counts as focused, even when no control has the focus.
  const bool now = focusControl_ && focusControl_ == focused;
  if (now == focused_) return;
  focused_ = now;
  if (showFocus_) Changed(Property::Layout);
}

bool TSuperLabel::DialogChar(wchar_t ch) {
  if (!focusControl_ || !Enabled() || !ShowAccelChar()) return false;
  const wchar_t accel = AccelChar(Caption());
  // Wrapping ch as "&" + ch upper-cases it the same way, so typing 'v' matches "Sa&ve". A caption
  // without an accelerator never matches because accel is 0.
  if (accel == 0 || accel != AccelChar(std::wstring(L"&") + ch)) return false;
  if (!focusControl_->CanReceiveInput()) return false;
  focusControl_->SetFocus();
  return true;
}

}  // namespace quellon::ui
