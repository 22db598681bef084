// The Win32 backend: every control is a real child window whose window
// text is its caption, so what the user sees can be read with
// GetWindowTextW. Standard controls are the system's classes; labels,
// group boxes, pages and forms are our own window classes.
#pragma once
#include <windows.h>

#include <memory>
#include <unordered_map>

#include "os/win32/handles.h"
#include "ui/win32/paint_buffer.h"
#include "ui/backend.h"

namespace quellon::ui {

class Form;
class WindowPeer;

// Scaling: the controls keep their bounds, client sizes and font heights
// in the design's units, pixels at 96 dots per inch. The backend scales
// them to device pixels by the screen's DPI (read once, at construction)
// whenever it creates or moves a window or makes a font, and scales what
// the system reports back (sizes, measured text) down again, so the
// portable code never sees device pixels. Screen positions are the
// exception: a form's outer top-left corner, the work area and the points
// menus open at are screen pixels as the system gives them.
class Win32Backend final : public Backend {
 public:
  // The kDesignDpi units are scaled to the screen's DPI (LOGPIXELSY), or to
  // the given one (tests play 120 or 144 DPI on any screen with it).
  static constexpr int kDesignDpi = 96;
  explicit Win32Backend(HINSTANCE instance, int dpi = 0);
  ~Win32Backend() override;

  std::unique_ptr<Peer> CreatePeer(Component& component) override;
  Extent MeasureText(const std::wstring& text, const Font& font) override;
  // In the design's units, like the client size it goes around.
  Extent FrameExtent(const Form& form) override;
  Rect WorkArea() override;
  Extent ScreenSize(const Form& form) override { return DeviceOuterSize(form); }
  Extent ScreenFrameExtent(const Form& form) override { return DeviceFrameExtent(form); }
  // Where the system shows the control's window.
  Point ScreenOrigin(const Control& control) override;
  void ProcessMessages() override;
  void Post(Form& form, const Message& message) override;
  void RunModal(Form& form) override;
  int TrackPopup(PopupMenu& menu, Point at) override;
  bool ApplicationActive() override;
  bool HasTypeface(const wchar_t* face) override;

  // Runs the message loop until the main form's window is destroyed;
  // returns the exit code of WM_QUIT.
  int Run(Form& mainForm);
  bool IsMainForm(const Form& form) const { return mainForm_ == &form; }

  HINSTANCE Instance() const { return instance_; }

  // The DPI the backend scales to, and the conversions between the
  // design's units and device pixels (rounded by MulDiv).
  int Dpi() const { return dpi_; }
  int ToDevice(int logical) const { return ::MulDiv(logical, dpi_, kDesignDpi); }
  int ToLogical(int device) const { return ::MulDiv(device, kDesignDpi, dpi_); }
  // A rectangle's edges scale on their own, so neighbours stay neighbours.
  Rect ToDevice(const Rect& logical) const;
  // A measured size: rounded up, so a control fitted to it never cuts it.
  int ToLogicalCeil(int device) const { return (device * kDesignDpi + dpi_ - 1) / dpi_; }
  // The control font of the system (the message font of the non-client
  // metrics); owned by the backend, which outlives every form.
  HFONT ControlFont() const;
  // The off-screen bitmap the labels draw into; owned by the backend.
  PaintBuffer& Buffer() { return paintBuffer_; }
  // The control font's description, scaled to the backend's DPI.
  LOGFONTW ControlLogFont() const;
  // A font for the desc (its height in the design's units), or nullptr
  // when the control font is meant.
  win32::UniqueGdiObject MakeFont(const Font& font) const;
  UINT_PTR NextControlId() { return nextId_++; }

  // Our control windows by handle, for notifications and keyboard routing.
  void Register(HWND hwnd, WindowPeer* peer);
  void Unregister(HWND hwnd);
  WindowPeer* PeerOf(HWND hwnd) const;

  // Window classes of forms are registered on first use, under the form's
  // class name.
  const wchar_t* FormClass(const std::wstring& className, HBRUSH background);

  // The frame around a form's client area in device pixels.
  static Extent DeviceFrameExtent(const Form& form);
  // A form's outer size in device pixels: its client size scaled, and the
  // frame the system draws around it.
  Extent DeviceOuterSize(const Form& form) const;

  // Style bits of a form's window, from its border style and icons.
  static DWORD FormStyle(const Form& form);
  static DWORD FormExStyle(const Form& form);

 protected:
  void DefaultException(std::exception_ptr error) override;

 private:
  void Dispatch(MSG& msg);
  bool RouteKey(const MSG& msg);
  // Alt and a character: the accelerator of a shadow label.
  bool RouteDialogChar(const MSG& msg);

  HINSTANCE instance_;
  int systemDpi_;  // the screen's, which the system's own fonts are made for
  int dpi_;
  win32::UniqueGdiObject controlFont_;
  PaintBuffer paintBuffer_;
  Form* mainForm_ = nullptr;
  UINT_PTR nextId_ = 1000;
  std::unordered_map<HWND, WindowPeer*> peers_;
};

// A system colour index is kept in the low byte of a system colour value.
COLORREF ResolveColor(Color color, int defaultIndex);

}  // namespace quellon::ui
