// The system's push buttons, check boxes and radio buttons (common
// controls 6) show a hot look while the pointer is on them. Under Wine they
// ask to hear of the hover after 1 ms, and Wine's timer for that then keeps
// watching for the leave every millisecond for as long as the pointer rests
// on the button: a thousand wake-ups a second with nothing moving. Once the
// hover has come (the hot look is on), the button's window watches for the
// leave at the system's hover time instead. On Windows the request changes
// nothing: the leave is watched without a timer there.
#pragma once
#include <windows.h>

namespace quellon::ui {

// Subclasses the button's window until it is destroyed.
void CalmHotTracking(HWND button);

}  // namespace quellon::ui
