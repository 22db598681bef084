// The advanced options' controls as data: names, captions, bounds, tab
// orders, help topics and initial state of everything TAdvencedZUBForm shows.
#pragma once
#include <cstddef>

#include "ui/control_table.h"
#include "ui/form.h"

namespace quellon::app {

extern const ui::FormDesc kAdvencedDesc;
// The dialog's font, which all its controls take: the bounds are made for it.
extern const ui::Font kAdvencedFont;
extern const ui::ControlDesc kAdvencedControls[];
extern const size_t kAdvencedControlCount;

// The items of cbxOtherAction: item i stands for the action of ordinal i + 3.
constexpr int kOtherActionCount = 5;
extern const wchar_t* const kOtherActionItems[kOtherActionCount];
constexpr int kFirstOtherAction = 3;

// Help topics of the controls that have one.
enum AdvencedHelpTopic : int {
  kHelpNoForceShutdown = 204,
  kHelpExactAppName = 206,
  kHelpSecToShutdown = 207,
  kHelpShowClassNames = 208,
  kHelpWatchInternalWindows = 209,
};

}  // namespace quellon::app
