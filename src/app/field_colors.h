// The colours of the input fields whose text is checked as it is typed,
// shared by the main window and the advanced options.
#pragma once
#include "ui/control.h"

namespace quellon::app {

// Colours an input field by its text's validity: the button face while
// disabled, the window colour when valid, light red when wrong, light
// green when empty. Returns notEmpty && valid. Throws Exception for a
// control that cannot take a colour (only edits, spin edits, time pickers
// and combo boxes can).
bool SetBackgroundColor(ui::Control& control, bool notEmpty, bool valid);

}  // namespace quellon::app
