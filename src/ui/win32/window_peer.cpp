/*
 * Keeps one control's child window in step with the control, and lets a container hand its
 * children's notifications to their peers. Attach registers the window with the backend and pushes
 * font, colour and stacking order. Changed then maps each property change to the matching window
 * call. WndProc runs Reflect first, which finds the registered peer behind a WM_COMMAND, WM_NOTIFY
 * or WM_CTLCOLOR* sender and lets it answer; anything unanswered goes to Default.
 */
#include "ui/win32/window_peer.h"

#include <string>

#include "ui/form.h"
#include "ui/win32/win32_backend.h"

namespace quellon::ui {

WindowPeer::WindowPeer(Win32Backend& backend, Control& control)
    : NativeWindow(backend), control_(control) {}

WindowPeer::~WindowPeer() {
  // Unregistering comes before DestroyHandle, while the handle is still valid, so the backend's
  // map keeps no entry for a destroyed window.
  if (Hwnd()) backend_.Unregister(Hwnd());
  DestroyHandle();
}

Rect WindowPeer::DeviceRect() const { return backend_.ToDevice(NativeRect()); }

HWND WindowPeer::ParentHwnd() const {
  Control* parent = control_.Parent();
  return parent ? reinterpret_cast<HWND>(parent->NativeHandle()) : nullptr;
}

DWORD WindowPeer::ChildStyle() const {
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  if (control_.Visible()) style |= WS_VISIBLE;
  if (!control_.Enabled()) style |= WS_DISABLED;
  return style;
}

void WindowPeer::Attach(HWND hwnd) {
  backend_.Register(hwnd, this);
  ApplyFont();
  ApplyColor();
  Restack();
}

HFONT WindowPeer::CurrentFont() const {
  // font_ is empty when MakeFont returned nullptr, meaning the control font; the backend owns that
  // font, so it is never freed here.
  return font_ ? static_cast<HFONT>(font_.get()) : backend_.ControlFont();
}

// The TRUE in WM_SETFONT's lParam makes the window redraw with the new font right away.
void WindowPeer::ApplyFont() {
  font_ = backend_.MakeFont(control_.GetFont());
  ::SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), TRUE);
}

void WindowPeer::ApplyColor() {
  // Without a custom colour brush_ stays empty and OnCtlColor falls back to system colours; the
  // invalidation repaints in either case.
  brush_.reset();
  if (control_.GetColor() != kDefaultColor)
    brush_.reset(::CreateSolidBrush(ResolveColor(control_.GetColor(), COLOR_WINDOW)));
  ::InvalidateRect(Hwnd(), nullptr, TRUE);
}

void WindowPeer::Restack() {
  Control* parent = control_.Parent();
  if (!parent) return;
  // The window goes after the last earlier sibling that already has a window; siblings without one
  // are skipped. With siblings A (window), B (none), this, after ends as A's window; with none,
  // after stays HWND_TOP.
  HWND after = HWND_TOP;
  for (Control* sibling : parent->Controls()) {
    if (sibling == &control_) break;
    if (HWND h = reinterpret_cast<HWND>(sibling->NativeHandle())) after = h;
  }
  // Already there (a window made in its place): asking costs the server
  // less than a move that changes nothing.
  if (::GetWindow(Hwnd(), GW_HWNDPREV) == (after == HWND_TOP ? nullptr : after)) return;
  ::SetWindowPos(Hwnd(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void WindowPeer::Changed(Property what) {
  HWND hwnd = Hwnd();
  if (!hwnd) return;
  // The guard sets updating_ for the whole switch and restores the earlier value on exit, so
  // nested changes keep the flag set.
  Updating guard(*this);
  switch (what) {
    case Property::Text:
      ::SetWindowTextW(hwnd, control_.Text().c_str());
      break;
    case Property::Bounds: {
      Rect r = DeviceRect();
      ::SetWindowPos(hwnd, nullptr, r.left, r.top, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    case Property::Visible:
      ::ShowWindow(hwnd, control_.Visible() ? SW_SHOWNA : SW_HIDE);
      break;
    case Property::Enabled:
      ::EnableWindow(hwnd, control_.Enabled());
      break;
    case Property::Font:
      ApplyFont();
      break;
    case Property::Color:
      ApplyColor();
      break;
    case Property::TabOrder:
      Restack();
      break;
    // SetParent keeps the old coordinates, but a child's position is relative to its parent's
    // client area, so the bounds are applied again and the window is restacked among its new
    // siblings.
    case Property::Parent: {
      ::SetParent(hwnd, ParentHwnd());
      Rect r = DeviceRect();
      ::SetWindowPos(hwnd, nullptr, r.left, r.top, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
      Restack();
      break;
    }
    case Property::Focus:
      ::SetFocus(hwnd);
      break;
    default:
      break;
  }
}

bool WindowPeer::OnCommand(WORD) { return false; }

bool WindowPeer::OnNotify(NMHDR*, LRESULT&) { return false; }

HBRUSH WindowPeer::OnCtlColor(UINT, HDC dc) {
  const Font& f = control_.GetFont();
  // nullptr makes Reflect report the message unhandled, so the system's colours are used.
  if (!brush_ && f.color == kDefaultColor) return nullptr;
  if (f.color != kDefaultColor) ::SetTextColor(dc, ResolveColor(f.color, COLOR_BTNTEXT));
  if (brush_) {
    ::SetBkColor(dc, ResolveColor(control_.GetColor(), COLOR_WINDOW));
    return static_cast<HBRUSH>(brush_.get());
  }
  ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
  // Only the text colour is custom here. A brush must still be returned, since that is what marks
  // the message handled, so the button-face brush is used with a matching background colour.
  return ::GetSysColorBrush(COLOR_BTNFACE);
}

bool WindowPeer::Reflect(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  HWND child = nullptr;
  switch (msg) {
    case WM_COMMAND: child = reinterpret_cast<HWND>(lp); break;
    case WM_NOTIFY: child = reinterpret_cast<NMHDR*>(lp)->hwndFrom; break;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC: child = reinterpret_cast<HWND>(lp); break;
    default: return false;
  }
  // The sender may be an inner window of a control (a combo box's edit):
  // the control is the nearest registered window on the way up.
  WindowPeer* peer = nullptr;
  // The walk stops below this window and at the first registered ancestor; a combo box's
  // unregistered edit resolves to the combo's peer.
  for (HWND h = child; h && h != Hwnd() && !peer; h = ::GetParent(h)) peer = backend_.PeerOf(h);
  if (!peer) return false;
  switch (msg) {
    case WM_COMMAND:
      // HIWORD(wp) is the notification code; a handled command answers 0.
      if (peer->OnCommand(HIWORD(wp))) {
        result = 0;
        return true;
      }
      return false;
    case WM_NOTIFY:
      return peer->OnNotify(reinterpret_cast<NMHDR*>(lp), result);
    default:
      // Only WM_CTLCOLOR* messages reach here, with the device context in wp and the brush handed
      // back as the result.
      if (HBRUSH b = peer->OnCtlColor(msg, reinterpret_cast<HDC>(wp))) {
        result = reinterpret_cast<LRESULT>(b);
        return true;
      }
      return false;
  }
}

LRESULT WindowPeer::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (Reflect(msg, wp, lp, result)) return result;
  return Default(msg, wp, lp);
}

}  // namespace quellon::ui
