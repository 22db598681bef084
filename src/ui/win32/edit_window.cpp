/*
 * Win32 peer for an edit box. It creates an EDIT window, subclasses it so double clicks reach the
 * parent, and keeps an optional STATIC caption window above it for EditLabel. Property changes are
 * mirrored into both windows. Text, focus and double-click notifications become the Edit's Native
 * calls, and the form's focus record is updated. OnCtlColor supplies the text and background
 * colours.
 */
#include "ui/win32/edit_window.h"

#include <vector>

#include "ui/form.h"
#include "ui/win32/subclass.h"
#include "ui/win32/win32_backend.h"

namespace quellon::ui {

namespace {
// The caption's height and gap are in design units; PlaceLabel converts them with ToDevice.
constexpr int kLabelHeight = 15;
constexpr int kLabelGap = 2;

// The system's edit box tells its parent nothing of a double click, so its
// window tells it with a notification code of its own, after its own
// handling (the word selected), through the parent like EN_CHANGE.
constexpr const wchar_t* kBaseProc = L"QuellonEditBaseProc";
constexpr WORD kDoubleClicked = 0x7FF0;

LRESULT CALLBACK DoubleClickProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The base procedure runs first, so the word is already selected when the parent hears of the
  // double click.
  LRESULT result = CallBaseProc(kBaseProc, hwnd, msg, wp, lp);
  if (msg == WM_LBUTTONDBLCLK)
    ::SendMessageW(::GetParent(hwnd), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hwnd), kDoubleClicked),
                   reinterpret_cast<LPARAM>(hwnd));
  return result;
}
}  // namespace

// Plain edit boxes have no right margin.
EditWindow::EditWindow(Win32Backend& backend, Edit& edit) : EditWindow(backend, edit, 0) {}

EditWindow::EditWindow(Win32Backend& backend, Edit& edit, int rightMargin)
    : WindowPeer(backend, edit), edit_(edit), rightMargin_(rightMargin) {
  DWORD style = ChildStyle() | WS_TABSTOP | ES_AUTOHSCROLL | (edit.ReadOnly() ? ES_READONLY : 0);
  Attach(CreateStandard(L"EDIT", edit.Text().c_str(), style, WS_EX_CLIENTEDGE, ParentHwnd(), DeviceRect(),
                        backend.NextControlId()));
  // Subclassing happens only when the window was actually created.
  if (Hwnd()) SubclassWindow(Hwnd(), kBaseProc, &DoubleClickProc);
  PlaceLabel();
}

EditWindow::~EditWindow() = default;

Rect EditWindow::NativeRect() const {
  Rect r = edit_.Bounds();
  // Example: bounds width 100 with a margin of 20 gives an 80-wide window, leaving the rightmost
  // 20 units uncovered.
  r.width -= rightMargin_;
  return r;
}

std::wstring EditWindow::WindowText() const {
  int n = ::GetWindowTextLengthW(Hwnd());
  std::vector<wchar_t> buffer(static_cast<size_t>(n) + 1);
  ::GetWindowTextW(Hwnd(), buffer.data(), n + 1);
  // The string ends at the buffer's terminating null.
  return buffer.data();
}

void EditWindow::PlaceLabel() {
  // An empty EditLabel drops any caption window.
  if (edit_.EditLabel().empty()) {
    label_.reset();
    return;
  }
  Rect b = edit_.Bounds();
  // The caption sits just above the box, with the same left edge and width. Example: an edit top
  // of 50 gives a caption top of 33 and height 15.
  Rect r = backend_.ToDevice(Rect{b.left, b.top - kLabelHeight - kLabelGap, b.width, kLabelHeight});
  // The caption window is created on first need without WS_VISIBLE; it is shown only after its
  // font is set.
  if (!label_) {
    label_.reset(::CreateWindowExW(0, L"STATIC", edit_.EditLabel().c_str(), WS_CHILD | SS_LEFT | SS_NOPREFIX,
                                   r.left, r.top, r.width, r.height, ParentHwnd(), nullptr,
                                   backend_.Instance(), nullptr));
    // When creation fails there is simply no caption.
    if (!label_) return;
  } else {
    ::SetWindowTextW(label_.get(), edit_.EditLabel().c_str());
    ::SetWindowPos(label_.get(), nullptr, r.left, r.top, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ::SendMessageW(label_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), TRUE);
  ::ShowWindow(label_.get(), edit_.Visible() ? SW_SHOWNA : SW_HIDE);
}

void EditWindow::Changed(Property what) {
  if (!Hwnd()) return;
  switch (what) {
    case Property::ReadOnly: {
      // The read-only switch runs under Updating.
      Updating guard(*this);
      ::SendMessageW(Hwnd(), EM_SETREADONLY, edit_.ReadOnly(), 0);
      break;
    }
    case Property::EditLabel:
      PlaceLabel();
      break;
    // EM_SETSEL takes a start and an end, so the end is start plus length.
    case Property::Selection:
      ::SendMessageW(Hwnd(), EM_SETSEL, static_cast<WPARAM>(edit_.SelStart()),
                     static_cast<LPARAM>(edit_.SelStart() + edit_.SelLength()));
      break;
    case Property::Visible:
    case Property::Bounds:
    case Property::Font:
      // The caption follows the box's visibility, position and font.
      WindowPeer::Changed(what);
      PlaceLabel();
      break;
    case Property::Parent:
      WindowPeer::Changed(what);
      // The old caption belonged to the old parent, so it is dropped and recreated under the new
      // ParentHwnd.
      label_.reset();
      PlaceLabel();
      break;
    default:
      WindowPeer::Changed(what);
      break;
  }
}

bool EditWindow::OnCommand(WORD code) {
  switch (code) {
    case EN_CHANGE:
      // Changes the peer itself wrote are swallowed, so they are never reported back as user
      // edits.
      if (updating_) return true;
      edit_.NativeTextChanged(WindowText());
      return true;
    case EN_SETFOCUS:
      // The form learns of the new focus before the edit is told.
      edit_.OwnerForm().NativeFocusChanged(&edit_);
      edit_.NativeFocusGained();
      return true;
    case kDoubleClicked:
      edit_.NativeDoubleClick();
      return true;
    case EN_KILLFOCUS:
      // The form's focus is cleared only if it still records this edit, so a focus already moved
      // to another control is kept.
      if (edit_.OwnerForm().FocusedControl() == &edit_) edit_.OwnerForm().NativeFocusChanged(nullptr);
      edit_.NativeFocusLost();
      return true;
    default:
      return false;
  }
}

HBRUSH EditWindow::OnCtlColor(UINT msg, HDC dc) {
  // Read-only boxes ask with WM_CTLCOLORSTATIC; both get the own colour.
  if (msg != WM_CTLCOLOREDIT && msg != WM_CTLCOLORSTATIC) return nullptr;
  // Without an own brush, only a non-default font colour changes anything. The background stays
  // the system window colour for editable boxes and button face for read-only ones.
  if (!brush_) {
    if (edit_.GetFont().color == kDefaultColor) return nullptr;
    ::SetTextColor(dc, ResolveColor(edit_.GetFont().color, COLOR_WINDOWTEXT));
    ::SetBkColor(dc, ::GetSysColor(msg == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE));
    return ::GetSysColorBrush(msg == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE);
  }
  // With a brush, the text colour changes only when set, and the background takes the control's
  // colour.
  if (edit_.GetFont().color != kDefaultColor)
    ::SetTextColor(dc, ResolveColor(edit_.GetFont().color, COLOR_WINDOWTEXT));
  ::SetBkColor(dc, ResolveColor(edit_.GetColor(), COLOR_WINDOW));
  return static_cast<HBRUSH>(brush_.get());
}

}  // namespace quellon::ui
