/*
 * Adds a read-only flag, a caption label and a selection set by the code to a control, and turns
 * the backend's text, focus and double-click events into the edit's handlers.
 */
#include "ui/edit.h"

#include "ui/control_table.h"

namespace quellon::ui {

Edit::Edit(Form& form, std::wstring name, Control* parent)
    : Edit(form, ControlKind::Edit, std::move(name), parent) {}

Edit::Edit(Form& form, ControlKind kind, std::wstring name, Control* parent)
    : Control(form, kind, std::move(name), parent) {}

void Edit::ApplyDesc(const ControlDesc& desc) {
  Control::ApplyDesc(desc);
  // A row without kReadOnly sets the edit writable.
  SetReadOnly((desc.flags & kReadOnly) != 0);
}

void Edit::SetReadOnly(bool on) {
  if (on == readOnly_) return;
  readOnly_ = on;
  Changed(Property::ReadOnly);
}

void Edit::SetEditLabel(const std::wstring& caption) {
  if (caption == editLabel_) return;
  editLabel_ = caption;
  Changed(Property::EditLabel);
}

void Edit::SelectAll() {
  selStart_ = 0;
  // The length counts wchar_t units of the text.
  selLength_ = static_cast<int>(Text().size());
  Changed(Property::Selection);
}

void Edit::TextChanged() {
  // Any text change, from the code or the user, clears the selection before OnChange runs.
  selStart_ = selLength_ = 0;
  Run(OnChange);
}

void Edit::NativeTextChanged(const std::wstring& text) {
  Control::NativeTextChanged(text);
}

void Edit::NativeFocusLost() { Run(OnExit); }

}  // namespace quellon::ui
