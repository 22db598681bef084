/*
 * Win32 peer for a combo box. It creates a COMBOBOX window whose type matches the control's style,
 * fills the list from Items, shows the selection and text, and mirrors later changes. The peer's
 * own writes run under Updating, so OnCommand ignores the notifications they cause. Edits,
 * selections and opening or closing the list go back through the control's Native calls.
 */
#include "ui/win32/combo_box_window.h"

#include <string>
#include <vector>

#include "ui/win32/win32_backend.h"

namespace quellon::ui {

namespace {
// Height of the open list below the box.
constexpr int kListHeight = 200;
}  // namespace

ComboBoxWindow::ComboBoxWindow(Win32Backend& backend, ComboBox& combo) : WindowPeer(backend, combo), combo_(combo) {
  Create();
}

void ComboBoxWindow::Create() {
  DWORD style = ChildStyle() | WS_TABSTOP | WS_VSCROLL | CBS_AUTOHSCROLL |
                (combo_.Style() == ComboStyle::DropDownList ? CBS_DROPDOWNLIST : CBS_DROPDOWN);
  // Starts with empty text; FillItems then sets the selection and, for DropDown, the text.
  Attach(CreateStandard(L"COMBOBOX", L"", style, 0, ParentHwnd(), DeviceRect(), backend_.NextControlId()));
  FillItems();
  // DropDownWidth is in design units and is converted to device units. Zero or less keeps the
  // system's list width.
  if (combo_.DropDownWidth() > 0) ::SendMessageW(Hwnd(), CB_SETDROPPEDWIDTH, backend_.ToDevice(combo_.DropDownWidth()), 0);
}

Rect ComboBoxWindow::NativeRect() const {
  Rect r = combo_.Bounds();
  // A combo box window's height includes its open list, so a bounds height of 21 becomes 221.
  r.height += kListHeight;
  return r;
}

void ComboBoxWindow::FillItems() {
  Updating guard(*this);
  ::SendMessageW(Hwnd(), CB_RESETCONTENT, 0, 0);
  for (const std::wstring& item : combo_.Items())
    ::SendMessageW(Hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  ShowText();
}

void ComboBoxWindow::ShowText() {
  Updating guard(*this);
  ::SendMessageW(Hwnd(), CB_SETCURSEL, static_cast<WPARAM>(combo_.ItemIndex()), 0);
  // Only DropDown has its own editable text; a DropDownList shows the selected item.
  if (combo_.Style() == ComboStyle::DropDown) ::SetWindowTextW(Hwnd(), combo_.Text().c_str());
}

void ComboBoxWindow::Changed(Property what) {
  // Without a window there is nothing to mirror.
  if (!Hwnd()) return;
  switch (what) {
    case Property::Items: {
      // The style is fixed at creation: a changed style needs a new window.
      bool list = (::GetWindowLongW(Hwnd(), GWL_STYLE) & 3) == CBS_DROPDOWNLIST;
      // The low two style bits hold the combo type. A mismatch unregisters the handle, destroys
      // the window, and rebuilds, refills and resizes it through Create.
      if (list != (combo_.Style() == ComboStyle::DropDownList)) {
        backend_.Unregister(Hwnd());
        DestroyHandle();
        Create();
      } else {
        FillItems();
      }
      break;
    }
    case Property::Text:
    case Property::ItemIndex:
      ShowText();
      break;
    case Property::DropDownWidth:
      ::SendMessageW(Hwnd(), CB_SETDROPPEDWIDTH, backend_.ToDevice(combo_.DropDownWidth()), 0);
      break;
    default:
      WindowPeer::Changed(what);
      break;
  }
}

bool ComboBoxWindow::OnCommand(WORD code) {
  // Notifications triggered by the peer's own writes are left unhandled.
  if (updating_) return false;
  switch (code) {
    case CBN_EDITCHANGE: {
      // The buffer has one extra slot for the terminating null.
      int n = ::GetWindowTextLengthW(Hwnd());
      std::vector<wchar_t> buffer(static_cast<size_t>(n) + 1);
      ::GetWindowTextW(Hwnd(), buffer.data(), n + 1);
      combo_.NativeTextChanged(buffer.data());
      return true;
    }
    case CBN_SELCHANGE: {
      LRESULT index = ::SendMessageW(Hwnd(), CB_GETCURSEL, 0, 0);
      // CB_ERR, meaning no selection, is not reported.
      if (index != CB_ERR) combo_.NativeItemSelected(static_cast<int>(index));
      return true;
    }
    case CBN_DROPDOWN:
    case CBN_CLOSEUP:
      // Opening and closing are reported through one flag.
      combo_.NativeDroppedDown(code == CBN_DROPDOWN);
      return true;
    default:
      return false;
  }
}

}  // namespace quellon::ui
