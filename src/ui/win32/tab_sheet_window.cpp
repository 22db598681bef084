/*
 * Creates a tab sheet's window from its own class, clipping its children and joining its parent's
 * dialog keyboard navigation.
 */
#include "ui/win32/tab_sheet_window.h"

#include "ui/win32/win32_backend.h"

namespace quellon::ui {

TabSheetWindow::TabSheetWindow(Win32Backend& backend, TabSheet& page) : WindowPeer(backend, page) {
  CreateOwn(kClassName, page.Caption().c_str(), ChildStyle() | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT,
            ParentHwnd(), DeviceRect(), backend.NextControlId());
  Attach(Hwnd());
}

}  // namespace quellon::ui
