// Fits the captions of check boxes and radio buttons, and of labels, to
// the font their window really draws with. A form laid out for one
// typeface may be shown in a wider one (a system that lacks the face puts
// another in its place): each such control widens into the free room to
// its right, up to its nearest neighbour on the same line or its parent's
// edge, and only a caption that still does not fit takes a smaller font,
// a point at a time down to a floor. Captions that fit change nothing.
#pragma once
#include "ui/backend.h"
#include "ui/control.h"

namespace quellon::ui {

// The room a check box's or radio button's box and its gap take before
// the caption, in the design's units.
inline constexpr int kCheckMarkRoom = 17;
// Kept free between a widened control and its neighbour or edge.
inline constexpr int kFitGap = 2;
// Points: no caption is shrunk below this.
inline constexpr int kFitCaptionFloor = 6;

// Walks the container's children and their children, measuring with the
// backend (on Win32, in the font each window really draws with).
void FitCaptions(Backend& backend, Control& container);

// The caption as drawn: a single "&" marks the accelerator and is not
// shown, "&&" shows one ampersand.
std::wstring DrawnCaption(const std::wstring& caption);

}  // namespace quellon::ui
