// TSuperLabel: a label that draws its caption twice, first a copy moved by
// the shadow size toward the shadow position in the shadow colour, then the
// text itself on top (the countdown, the watched application's name, the
// installer's titles). Besides a label's alignment, word wrap, automatic
// size, accelerator and pointer events it has a vertical layout, may leave
// its background unpainted, and may hand the focus to a FocusControl for
// its accelerator, framing its text while that control has the focus.
#pragma once
#include "ui/label.h"

namespace quellon::ui {

class TSuperLabel final : public Label {
 public:
  TSuperLabel(Form& form, std::wstring name, Control* parent);

  const Shadow& GetShadow() const { return shadow_; }
  void SetShadow(const Shadow& shadow);
  Color ShadowColor() const { return shadow_.color; }
  void SetShadowColor(Color color);
  int ShadowSize() const { return shadow_.size; }
  void SetShadowSize(int size);
  ShadowPosition ShadowPos() const { return shadow_.position; }
  void SetShadowPos(ShadowPosition position);

  TextLayout Layout() const { return layout_; }
  void SetLayout(TextLayout layout);
  // Off: the label fills its background with its colour before drawing.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);

  // The control the accelerator focuses; not owned (a control of the same
  // form, which lives as long as the label).
  Control* FocusControl() const { return focusControl_; }
  void SetFocusControl(Control* control);
  bool ShowFocus() const { return showFocus_; }
  void SetShowFocus(bool on);
  // The focus control has the focus: with ShowFocus the text is framed.
  bool Focused() const { return focused_; }
  // The form's focus moved to the control (none: to no control).
  void FocusChanged(const Control* focused);
  // An accelerator key (Alt and the character): focuses the FocusControl
  // when the character is the caption's accelerator; true when taken.
  bool DialogChar(wchar_t ch);

  LabelLook Look() const override;

 protected:
  // The shadow, layout (kLayoutCenter, kLayoutBottom) and kTransparent
  // before the label's own fields and the final fit.
  void ApplyDesc(const ControlDesc& desc) override;

 private:
  Shadow shadow_;
  TextLayout layout_ = TextLayout::Top;
  bool transparent_ = false;
  bool showFocus_ = false;
  bool focused_ = false;
  Control* focusControl_ = nullptr;
};

}  // namespace quellon::ui
