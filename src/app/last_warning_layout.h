// The last warning's window as data: its controls, captions and bounds.
#pragma once
#include <cstddef>

#include "ui/control_table.h"
#include "ui/form.h"

namespace quellon::app {

extern const ui::FormDesc kLastWarningDesc;
extern const ui::ControlDesc kLastWarningControls[];
extern const size_t kLastWarningControlCount;

}  // namespace quellon::app
