#include "ui/fit_captions.h"

#include <algorithm>

#include "ui/backend.h"
#include "ui/label.h"

namespace quellon::ui {
namespace {

// The room before the caption; -1: a kind whose caption is not fitted.
int CaptionInset(const Control& c) {
  switch (c.Kind()) {
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: return kCheckMarkRoom;
    case ControlKind::Label:
    case ControlKind::SuperLabel: return 0;
    default: return -1;
  }
}

// The rightmost edge the control may grow to: its parent's client edge,
// or the nearest sibling to its right that shares some of its lines (an
// auto-sized label may already reach into it).
int RightLimit(const Control& c) {
  const Control* parent = c.Parent();
  int limit = parent ? parent->ClientWidth() - kFitGap : c.Bounds().Right();
  if (!parent) return limit;
  const Rect b = c.Bounds();
  for (const Control* other : parent->Controls()) {
    if (other == &c || !other->Visible()) continue;
    const Rect o = other->Bounds();
    const bool sameLines = o.top < b.Bottom() && b.top < o.Bottom();
    if (sameLines && o.left > b.left) limit = std::min(limit, o.left - kFitGap);
  }
  return limit;
}

// One more pixel than measured: scaled to the screen, the control's edges
// are each rounded on their own.
int Needed(Backend& backend, Control& c, int inset) {
  return inset + 1 + backend.MeasureText(DrawnCaption(c.Caption()), c.GetFont()).width;
}

void FitOne(Backend& backend, Control& c) {
  const int inset = CaptionInset(c);
  if (inset < 0 || c.Caption().empty()) return;
  auto* label = dynamic_cast<Label*>(&c);
  if (label && label->WordWrap()) return;  // breaks its lines to fit
  const int limit = RightLimit(c);
  auto room = [&] { return limit - c.Left(); };
  const bool autoSized = label && label->AutoSize();
  if (!autoSized && Needed(backend, c, inset) > c.Width()) c.SetWidth(std::max(c.Width(), std::min(Needed(backend, c, inset), room())));
  auto fits = [&] { return (autoSized ? c.Width() : Needed(backend, c, inset)) <= room(); };
  if (fits()) return;
  if (c.GetFont().height <= 0) {
    // The control font: shrunk from the height it really has.
    Font f = c.GetFont();
    f.height = backend.MeasureText(L"X", f).height;
    c.SetFont(f);
  }
  while (!fits() && c.FontSize() > kFitCaptionFloor) c.SetFontSize(c.FontSize() - 1);
}

}  // namespace

std::wstring DrawnCaption(const std::wstring& caption) {
  std::wstring drawn;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
    drawn += caption[i];
  }
  return drawn;
}

void FitCaptions(Backend& backend, Control& container) {
  for (Control* c : container.Controls()) {
    FitOne(backend, *c);
    FitCaptions(backend, *c);
  }
}

}  // namespace quellon::ui
