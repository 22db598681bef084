/*
 * Pure geometry and colour decisions for a label drawn with a shadow copy, and none of the
 * functions keeps state. ShadowOffset turns a position and size into a vector. ShadowUnion grows a
 * text rectangle by that vector, and AutoSizeBounds relies on it to size a label. LaidOutTextRect
 * places an already measured rectangle vertically inside the client area. LabelLookFor picks the
 * colours, while MeasuredLabelText and AccelChar handle the caption's text.
 */
#include "ui/label_drawing.h"

#include <algorithm>
#include <cwctype>

namespace quellon::ui {

Point ShadowOffset(ShadowPosition position, int size) {
  switch (position) {
    case ShadowPosition::LeftTop: return {-size, -size};
    case ShadowPosition::LeftBottom: return {-size, size};
    case ShadowPosition::RightBottom: return {size, size};
    case ShadowPosition::RightTop: return {size, -size};
  }
  // Reached only for a value outside the four enumerators, which gets no offset.
  return {0, 0};
}

LabelLook LabelLookFor(Color fontColor, const Shadow& shadow, bool enabled) {
  LabelLook look{shadow, fontColor, shadow.color};
  if (enabled) return look;
  // A disabled label with no shadow of its own gets a one-pixel highlight copy to the right and
  // below, which engraves it; an existing shadow keeps its size and position.
  if (look.shadow.size == 0) {
    look.shadow.size = 1;
    look.shadow.position = ShadowPosition::RightBottom;
  }
  look.text = kGrayText;
  // Both colour fields get the highlight, so a painter reading either one sees the same colour.
  look.shadowColor = kBtnHighlight;
  look.shadow.color = kBtnHighlight;
  return look;
}

// Example: text {0,0,10,8} with offset (-1,-1) gives left -1, top -1, right 10, bottom 8, that is
// {-1,-1,11,9}.
Rect ShadowUnion(const Rect& text, Point offset) {
  const int left = std::min(text.left, text.left + offset.x);
  const int top = std::min(text.top, text.top + offset.y);
  const int right = std::max(text.Right(), text.Right() + offset.x);
  const int bottom = std::max(text.Bottom(), text.Bottom() + offset.y);
  return {left, top, right - left, bottom - top};
}

Rect LabelTextArea(const Rect& client, int inset) {
  // The std::max calls clamp the result, so a client narrower or lower than twice the inset gives
  // a zero size, never a negative one.
  return {client.left + inset, client.top + inset, std::max(0, client.width - 2 * inset),
          std::max(0, client.height - 2 * inset)};
}

Rect LaidOutTextRect(const Rect& client, int inset, const Rect& measured, TextLayout layout) {
  if (layout == TextLayout::Top) return LabelTextArea(client, inset);
  // Room is the gap between the measured bottom and the client bottom. Example: client top 0,
  // height 20, measured top 1, height 9 gives room 10. Bottom layout puts the text at top 11,
  // centre at 6. Text taller than the client gives negative room and moves the text up.
  int room = client.Bottom() - measured.Bottom();
  if (layout == TextLayout::Center) room /= 2;
  return {client.left, measured.top + room, client.width, measured.height};
}

Rect AutoSizeBounds(const Rect& bounds, Extent text, const Shadow& shadow, Alignment alignment, int inset) {
  // Example: inset 1, text 10x8, RightBottom size 2 gives union {1,1,12,10}, so width 14 and
  // height 12. A left or up shadow only lowers left or top, which width and height never read.
  const Rect measured = ShadowUnion({inset, inset, text.width, text.height}, ShadowOffset(shadow.position, shadow.size));
  const int width = measured.Right() + inset;
  const int height = measured.Bottom() + inset;
  const int left = alignment == Alignment::Right ? bounds.left + bounds.width - width : bounds.left;
  return {left, bounds.top, width, height};
}

std::wstring MeasuredLabelText(const std::wstring& caption, bool showAccelChar) {
  // A lone "&" with accelerators shown draws as no visible character, so one blank is appended
  // just as for an empty caption.
  if (caption.empty() || (showAccelChar && caption == L"&")) return caption + L" ";
  return caption;
}

wchar_t AccelChar(const std::wstring& caption) {
  // Stopping at i + 1 < size means a trailing "&" has no character after it and yields 0.
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != L'&') continue;
    if (caption[i + 1] == L'&') {
      ++i;  // a literal ampersand
      continue;
    }
    // Upper-casing makes the match case-insensitive: "Sa&ve" gives 'V', and "A&&B" gives 0.
    return static_cast<wchar_t>(std::towupper(caption[i + 1]));
  }
  return 0;
}

}  // namespace quellon::ui
