#include "ui/win32/label_window.h"

#include <string>
#include <vector>

#include "ui/super_label.h"
#include "ui/win32/win32_backend.h"

namespace quellon::ui {
namespace {

RECT ToRECT(const Rect& r) { return {r.left, r.top, r.Right(), r.Bottom()}; }
Rect FromRECT(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// Draws the text twice: first moved by the offset in the shadow colour,
// then in the dc's text colour on top. Returns both rectangles' union;
// with DT_CALCRECT nothing is drawn and that union is the extent of text
// and shadow together.
Rect DrawShadowText(HDC dc, const std::wstring& text, Point offset, COLORREF shadowColor, UINT flags, const Rect& rect) {
  RECT textRect = ToRECT(rect);
  RECT shadowRect = textRect;
  ::OffsetRect(&shadowRect, offset.x, offset.y);
  const int length = static_cast<int>(text.size());
  const COLORREF previous = ::SetTextColor(dc, shadowColor);
  ::DrawTextW(dc, text.c_str(), length, &shadowRect, flags);
  ::SetTextColor(dc, previous);
  ::DrawTextW(dc, text.c_str(), length, &textRect, flags);
  RECT both{};
  ::UnionRect(&both, &textRect, &shadowRect);
  return FromRECT(both);
}

}  // namespace

LabelWindow::LabelWindow(Win32Backend& backend, Label& label) : WindowPeer(backend, label), label_(label) {
  const wchar_t* cls = label.Kind() == ControlKind::SuperLabel ? kSuperClassName : kClassName;
  CreateOwn(cls, label.Caption().c_str(), ChildStyle(), 0, ParentHwnd(), DeviceRect(), backend.NextControlId());
  Attach(Hwnd());
}

void LabelWindow::Changed(Property what) {
  switch (what) {
    case Property::Alignment:
    case Property::Shadow:
    case Property::Layout:
    case Property::Picture:
      ::InvalidateRect(Hwnd(), nullptr, FALSE);
      break;
    case Property::Enabled:
    case Property::Visible:
      WindowPeer::Changed(what);
      ::InvalidateRect(Hwnd(), nullptr, FALSE);
      TrackPointerNow();
      break;
    default:
      WindowPeer::Changed(what);
      break;
  }
}

bool LabelWindow::PointerInside() const {
  POINT pt{};
  if (!::GetCursorPos(&pt) || !::IsWindowVisible(Hwnd())) return false;
  RECT r{};
  ::GetWindowRect(Hwnd(), &r);
  return ::PtInRect(&r, pt) != FALSE;
}

void LabelWindow::TrackPointerNow() {
  if (!label_.TracksMouse() && !label_.MouseInControl()) return;
  label_.UpdateTracking(PointerInside());
}

void LabelWindow::Paint(HDC dc, const RECT& client) {
  int w = client.right - client.left;
  int h = client.bottom - client.top;
  if (w <= 0 || h <= 0) return;
  HDC mem = backend_.Buffer().Get(dc, w, h);
  if (!mem) return;
  // A transparent shadow label shows its parent's colour behind the text.
  const auto* super = label_.Kind() == ControlKind::SuperLabel ? static_cast<const TSuperLabel*>(&label_) : nullptr;
  const Control* colourOf = (super && super->Transparent() && label_.Parent()) ? label_.Parent() : &label_;
  COLORREF background = colourOf->GetColor() == kDefaultColor ? ::GetSysColor(COLOR_BTNFACE)
                                                               : ResolveColor(colourOf->GetColor(), COLOR_BTNFACE);
  // The DC's own brush: nothing to create and delete at each painting.
  ::SetDCBrushColor(mem, background);
  ::FillRect(mem, &client, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));

  if (label_.Picture())
    PaintPicture(mem, FromRECT(client), background);
  else
    PaintText(mem, FromRECT(client));
  ::BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
}

// A new text is drawn at once through the window's device context, as the
// system's own static control does: no update region and no WM_PAINT round
// through the message queue, which under Wine cost a dozen calls to its
// server for every second of a countdown. A hidden label is drawn when it
// shows.
void LabelWindow::PaintNow() {
  HWND hwnd = Hwnd();
  if (!::IsWindowVisible(hwnd)) return;
  win32::ScopedGetDc dc(hwnd);
  if (!dc.get()) {
    ::InvalidateRect(hwnd, nullptr, FALSE);
    return;
  }
  RECT client{};
  ::GetClientRect(hwnd, &client);
  Paint(dc.get(), client);
}

void LabelWindow::PaintText(HDC dc, const Rect& client) {
  win32::ScopedSelectObject selFont(dc, CurrentFont());
  ::SetBkMode(dc, TRANSPARENT);
  UINT flags = DT_EXPANDTABS;
  if (label_.WordWrap()) flags |= DT_WORDBREAK;
  if (!label_.ShowAccelChar()) flags |= DT_NOPREFIX;
  switch (label_.GetAlignment()) {
    case Alignment::Left: flags |= DT_LEFT; break;
    case Alignment::Center: flags |= DT_CENTER; break;
    case Alignment::Right: flags |= DT_RIGHT; break;
  }
  const LabelLook look = label_.Look();
  const Point offset = ShadowOffset(look.shadow.position, backend_.ToDevice(look.shadow.size));
  const COLORREF shadowColor = ResolveColor(look.shadowColor, COLOR_BTNHIGHLIGHT);
  ::SetTextColor(dc, ResolveColor(look.text, COLOR_BTNTEXT));
  const int inset = backend_.ToDevice(kLabelInset);
  const auto* super = label_.Kind() == ControlKind::SuperLabel ? static_cast<const TSuperLabel*>(&label_) : nullptr;
  const TextLayout layout = super ? super->Layout() : TextLayout::Top;
  Rect measured = LabelTextArea(client, inset);
  if (layout != TextLayout::Top)
    measured = DrawShadowText(dc, MeasuredLabelText(label_.Caption(), label_.ShowAccelChar()), offset, shadowColor,
                              flags | DT_CALCRECT, measured);
  const Rect area = LaidOutTextRect(client, inset, measured, layout);
  const Rect drawn = DrawShadowText(dc, label_.Caption(), offset, shadowColor, flags, area);
  if (super && super->ShowFocus() && super->Focused()) {
    RECT frame = ToRECT(drawn);
    ::InflateRect(&frame, 1, 1);
    ::DrawFocusRect(dc, &frame);
  }
}

void LabelWindow::PaintPicture(HDC dc, const Rect& client, COLORREF background) {
  const imaging::RgbaImage& picture = *label_.Picture();
  if (scaledFrom_ != &picture || !scaled_) {
    scaled_ = imaging::ScaleSmooth(picture, backend_.ToDevice(picture.width), backend_.ToDevice(picture.height));
    scaledFrom_ = &picture;
  }
  const imaging::RgbImage shown =
      imaging::CompositeOver(*scaled_, GetRValue(background), GetGValue(background), GetBValue(background));
  // A top-down 32-bit DIB: blue, green, red and a spare byte per pixel.
  std::vector<uint8_t> bits(static_cast<size_t>(shown.width) * shown.height * 4);
  for (size_t i = 0, o = 0; i + 2 < shown.pixels.size(); i += 3, o += 4) {
    bits[o] = shown.pixels[i + 2];
    bits[o + 1] = shown.pixels[i + 1];
    bits[o + 2] = shown.pixels[i];
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = shown.width;
  info.bmiHeader.biHeight = -shown.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const int x = client.left + (client.width - shown.width) / 2;
  const int y = client.top + (client.height - shown.height) / 2;
  ::SetDIBitsToDevice(dc, x, y, shown.width, shown.height, 0, 0, 0, shown.height, bits.data(), &info, DIB_RGB_COLORS);
}

LRESULT LabelWindow::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(Hwnd(), &ps);
      RECT client{};
      ::GetClientRect(Hwnd(), &client);
      Paint(dc, client);
      ::EndPaint(Hwnd(), &ps);
      return 0;
    }
    case WM_SETTEXT: {
      LRESULT r = Default(msg, wp, lp);
      PaintNow();
      if (!updating_ && lp) label_.NativeTextChanged(reinterpret_cast<const wchar_t*>(lp));
      return r;
    }
    case WM_SETFONT:
      ::InvalidateRect(Hwnd(), nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(CurrentFont());
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_LBUTTONDOWN:
      // The label keeps the pointer while the button is held, so a press
      // dragged off it reports the leave at the release.
      ::SetCapture(Hwnd());
      label_.NativeButtonDown();
      return 0;
    case WM_LBUTTONUP: {
      if (::GetCapture() == Hwnd()) ::ReleaseCapture();
      POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
      RECT client{};
      ::GetClientRect(Hwnd(), &client);
      const bool inside = ::PtInRect(&client, pt) != FALSE;
      label_.NativeButtonUp(inside);
      if (inside) label_.Click();
      return 0;
    }
    case WM_RBUTTONUP:
      label_.UpdateTracking(PointerInside());
      return Default(msg, wp, lp);
    case WM_MOUSEMOVE: {
      // While the button holds the pointer, moves outside count for nothing.
      POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
      RECT client{};
      ::GetClientRect(Hwnd(), &client);
      if (!::PtInRect(&client, pt)) return 0;
      // Watching for the leave costs the system a timer for as long as the
      // pointer rests here (under Wine one at the given hover time, a busy
      // poll for a short one), so only a label that answers enter or leave
      // asks, decided at each entry since handlers come after the window,
      // and at the system's hover time.
      if (!tracking_ && label_.TracksMouse()) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, Hwnd(), HOVER_DEFAULT};
        tracking_ = ::TrackMouseEvent(&tme) != FALSE;
        label_.NativeMouseEnter();
      }
      return 0;
    }
    case WM_MOUSELEAVE:
      tracking_ = false;
      label_.NativeMouseLeave();
      return 0;
    default:
      return Default(msg, wp, lp);
  }
}

}  // namespace quellon::ui
