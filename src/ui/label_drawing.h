// How a label with a shadow copy of its text measures and lays itself out:
// the pure decisions behind its painting and its automatic size, the same
// on every backend. Rectangles are in whatever unit the caller paints in
// (the design's units for the control's size, device pixels for a window's
// painting); the shadow size is given in that unit too.
#pragma once
#include <string>

#include "ui/types.h"

namespace quellon::ui {

// The margin between a label's edges and its text.
inline constexpr int kLabelInset = 1;

// How far the shadow copy sits from the text: (-s,-s), (-s,+s), (+s,+s) or
// (+s,-s), x to the right and y downwards.
Point ShadowOffset(ShadowPosition position, int size);

// What a label paints with. A disabled label looks engraved: grey text
// over a highlight copy, one pixel right and below when it has no shadow of
// its own, at its own offset otherwise.
struct LabelLook {
  Shadow shadow;
  Color text = kDefaultColor;
  Color shadowColor = kBtnHighlight;
};
LabelLook LabelLookFor(Color fontColor, const Shadow& shadow, bool enabled);

// The text's rectangle and its shadow copy's together (what drawing both
// covers).
Rect ShadowUnion(const Rect& text, Point offset);

// The rectangle a label measures its text from: its client area narrowed
// by the inset on each side.
Rect LabelTextArea(const Rect& client, int inset);

// Where a label draws its text: at the top, its text area; for a centred
// or bottom layout, the union that measuring the text and its shadow from
// the text area gave, across the whole client width, moved down by the room
// below it (half of it, toward zero, when centred).
Rect LaidOutTextRect(const Rect& client, int inset, const Rect& measured, TextLayout layout);

// The bounds an automatically sized label takes for a text of the given
// extent: as wide and high as the text and its shadow from the inset on,
// plus the inset. A shadow to the right or below therefore widens it, one
// to the left or above is clipped at its edge; a right-aligned label keeps
// its right edge, the others their left edge.
Rect AutoSizeBounds(const Rect& bounds, Extent text, const Shadow& shadow, Alignment alignment, int inset);

// The text a label measures: an empty caption, or a lone accelerator mark,
// measures as one blank so the label keeps one line's height.
std::wstring MeasuredLabelText(const std::wstring& caption, bool showAccelChar);

// The accelerator of a caption, upper-cased: the character after a single
// "&" ("&&" is a literal ampersand); 0 when there is none.
wchar_t AccelChar(const std::wstring& caption);

}  // namespace quellon::ui
