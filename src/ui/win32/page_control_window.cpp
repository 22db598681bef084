/*
 * Creates a page control's window from its own registered class, clipping its children and taking
 * part in dialog keyboard navigation.
 */
#include "ui/win32/page_control_window.h"

#include "ui/win32/win32_backend.h"

namespace quellon::ui {

PageControlWindow::PageControlWindow(Win32Backend& backend, PageControl& pages) : WindowPeer(backend, pages) {
  CreateOwn(kClassName, pages.Caption().c_str(), ChildStyle() | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT,
            ParentHwnd(), DeviceRect(), backend.NextControlId());
  Attach(Hwnd());
}

}  // namespace quellon::ui
