/*
 * Keeps a control's state (parent link, child list, text, bounds, visibility, enabled state, font,
 * colour, hint) and passes each real change to its peer through Changed, ignoring values equal to
 * the current ones. The children vector is both tab order and stacking order, and only AddChild,
 * RemoveChild and SetTabOrder edit it. Windows are made lazily: SetVisible and SetParent make one
 * only once PeerDue holds, and CreateWindows then descends into visible children that still lack
 * one. The Store and Native setters change state without some of the notifications, for changes
 * the window already has.
 */
#include "ui/control.h"

#include <algorithm>
#include <stdexcept>

#include "ui/control_table.h"
#include "ui/form.h"
#include "ui/kinds.h"
#include "util/text.h"

namespace quellon::ui {

Control::Control(Form& form, ControlKind kind, std::wstring name, Control* parent)
    : Component(form, kind, std::move(name)), parent_(parent) {
  // Joining here puts every new control last among its siblings until SetTabOrder moves it.
  if (parent_) parent_->AddChild(this);
}

Control::~Control() {
  if (parent_) parent_->RemoveChild(this);
  // Children are not deleted; their links are cleared so none keeps pointing at this control.
  for (Control* child : children_) child->parent_ = nullptr;
}

// Any kind whose description holds something counts, whether it holds controls or another kind
// such as pages.
bool Control::IsContainer() const { return Describe(Kind()).holds != Holds::Nothing; }

void Control::ApplyDesc(const ControlDesc& desc) {
  // The base's tag first, then this class's fields; hidden and disabled only turn the defaults
  // off, and a null caption becomes empty.
  Component::ApplyDesc(desc);
  SetBounds(desc.bounds);
  if (desc.flags & kHidden) SetVisible(false);
  if (desc.flags & kDisabled) SetEnabled(false);
  SetFont(desc.font);
  SetHelpContext(desc.helpContext);
  SetCaption(desc.caption ? desc.caption : L"");
}

// The form has no parent, so this is false for it and it never gets its window from here.
bool Control::PeerDue() const { return visible_ && parent_ && parent_->HandleAllocated(); }

void Control::CreateWindows() {
  CreatePeer();
  // CreatePeer leaves no peer once the form's windows are destroyed, and then no child is tried
  // either.
  if (!HandleAllocated()) return;
  for (Control* child : children_)
    if (!child->HandleAllocated() && child->Visible()) child->CreateWindows();
}

void Control::EnsureWindow() {
  if (HandleAllocated()) return;
  // Parents first, up to one that has a window, so a child window is never made before its
  // parent's; this control's own visibility is not checked.
  if (parent_) parent_->EnsureWindow();
  CreateWindows();
}

void Control::AddChild(Control* child) { children_.push_back(child); }

void Control::RemoveChild(Control* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Control::SetParent(Control& parent) {
  if (&parent == parent_) return;
  // Only controls move, and only into what holds controls (pages stay in
  // their page control).
  if (Describe(parent.Kind()).holds != Holds::Controls || Describe(Kind()).sitsIn != Holds::Controls)
    throw std::logic_error("ui: " + WideToUtf8(parent.Name()) + " cannot hold " +
                           WideToUtf8(Name()));
  // Walks up from the new parent; meeting this control there would make a cycle.
  for (const Control* p = &parent; p; p = p->Parent())
    if (p == this) throw std::logic_error("ui: " + WideToUtf8(Name()) + " cannot hold itself");
  // A window moves only into a window.
  if (HandleAllocated()) parent.EnsureWindow();
  // The move happens only after both checks pass, so a throw leaves the control where it was.
  if (parent_) parent_->RemoveChild(this);
  parent_ = &parent;
  parent_->AddChild(this);
  if (!HandleAllocated()) {
    // Without a window it gets one only if it is now due in the new parent; with one, the peer is
    // told to move.
    if (PeerDue()) CreateWindows();
    return;
  }
  Changed(Property::Parent);
}

void Control::SetCaption(const std::wstring& text) {
  if (text == text_) return;
  text_ = text;
  Changed(Property::Text);
  // From the code: the peer shows the text, then TextChanged runs.
  TextChanged();
}

void Control::NativeTextChanged(const std::wstring& text) {
  // The window already shows this text, so only TextChanged runs.
  if (text == text_) return;
  text_ = text;
  TextChanged();
}

void Control::StoreText(const std::wstring& text) {
  if (text == text_) return;
  // Shown in the window, but TextChanged does not run.
  text_ = text;
  Changed(Property::Text);
}

void Control::SetBounds(Rect bounds) {
  if (bounds.width < 0) bounds.width = 0;
  // Negative sizes become zero before the comparison: a width of -5 is stored as 0, and a call
  // that differs only by that changes nothing.
  if (bounds.height < 0) bounds.height = 0;
  if (bounds == bounds_) return;
  bounds_ = bounds;
  Changed(Property::Bounds);
  BoundsChanged();
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (!HandleAllocated()) {
    // No window yet: it is made now if due, and takes the state as it is.
    if (PeerDue()) CreateWindows();
    return;
  }
  Changed(Property::Visible);
}

bool Control::Showing() const {
  for (const Control* c = this; c; c = c->Parent())
    if (!c->Visible()) return false;
  return true;
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed(Property::Enabled);
}

bool Control::CanReceiveInput() const {
  if (!Showing() || !HandleAllocated()) return false;
  // A minimized form's controls take no input even when showing and enabled.
  if (OwnerForm().GetWindowState() == WindowState::Minimized) return false;
  for (const Control* c = this; c; c = c->Parent())
    if (!c->Enabled()) return false;
  return true;
}

void Control::SetFont(const Font& font) {
  if (font == font_) return;
  font_ = font;
  Changed(Property::Font);
  FontChanged();
}

void Control::SetFontSize(int points) {
  Font f = font_;
  // Goes through SetFont so the equality check and FontChanged apply to a size change too.
  f.SetSize(points);
  SetFont(f);
}

void Control::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  Changed(Property::Color);
}

void Control::SetHint(const std::wstring& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  Changed(Property::Hint);
}

int Control::TabOrder() const {
  if (!parent_) return -1;
  const auto& s = parent_->children_;
  // The index in the parent's child list.
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Control::SetTabOrder(int order) {
  if (!parent_) return;
  auto& s = parent_->children_;
  const int was = TabOrder();
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // After the erase s holds only the siblings: with three, an order of 5 or -1 becomes 3, the last
  // place.
  if (order < 0 || order > static_cast<int>(s.size())) order = static_cast<int>(s.size());
  s.insert(s.begin() + order, this);
  // Asking for the place it already had notifies nothing.
  if (order == was) return;
  // The other siblings keep their order among themselves, so only this
  // control's peer moves: after the sibling now before it.
  Changed(Property::TabOrder);
}

void Control::SetFocus() {
  // The form records the focus and tells the peer.
  OwnerForm().SetFocusedControl(this);
}

void Control::Click() {
  if (!Enabled()) return;
  // Run does nothing when OnClick is unset.
  Run(OnClick);
}

}  // namespace quellon::ui
