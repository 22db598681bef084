// A one-line edit box, optionally with a caption label above it (a
// labelled edit). Setting the text from the code runs OnChange when the
// text changes, as the user's typing does. The box tells when the focus
// comes (OnEnter) and goes (OnExit) and when the user double-clicks it.
#pragma once
#include "ui/control.h"

namespace quellon::ui {

class Edit : public Control {
 public:
  Edit(Form& form, std::wstring name, Control* parent);

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool on);
  // The caption shown above the box ("" for none); it shows and hides with
  // the box.
  const std::wstring& EditLabel() const { return editLabel_; }
  void SetEditLabel(const std::wstring& caption);

  // Selects the whole text (shown at once). The selection is the one the
  // code set; a change of the text clears it.
  void SelectAll();
  int SelStart() const { return selStart_; }
  int SelLength() const { return selLength_; }

  Handler OnChange;
  // The box got the keyboard focus.
  Handler OnEnter;
  // The box lost the keyboard focus.
  Handler OnExit;
  // A double click into the box, after the system's own (which selects a
  // word).
  Handler OnDblClick;

  // Backend side.
  void NativeTextChanged(const std::wstring& text) override;
  void NativeFocusGained() { Run(OnEnter); }
  virtual void NativeFocusLost();
  void NativeDoubleClick() { Run(OnDblClick); }

 protected:
  Edit(Form& form, ControlKind kind, std::wstring name, Control* parent);
  // kReadOnly.
  void ApplyDesc(const ControlDesc& desc) override;
  void TextChanged() override;

 private:
  bool readOnly_ = false;
  int selStart_ = 0;
  int selLength_ = 0;
  std::wstring editLabel_;
};

}  // namespace quellon::ui
