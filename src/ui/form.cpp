/*
 * The form is the root control and owns every component made from its rows, kept in creation order
 * in components_ and by name in byName_. Each row's component is built, takes its state, joins the
 * form, takes its tab order, gets its window if due and only then is bound to a member.
 * DestroyWindows tears the peers down once, other components before controls and children before
 * parents; windowsDestroyed_ then blocks new peers, posts, closing and modal showing. Return,
 * Escape, shortcuts and dialog characters are routed to buttons, actions and super labels.
 */
#include "ui/form.h"

#include <algorithm>

#include "ui/action.h"
#include "ui/button.h"
#include "ui/kinds.h"
#include "ui/popup_menu.h"
#include "ui/super_label.h"
#include "util/text.h"

namespace quellon::ui {

Form::Form(Backend& backend, const FormDesc& desc, Form* owner)
    : Control(*this, ControlKind::Form, desc.name ? desc.name : L"", nullptr),
      backend_(&backend),
      ownerForm_(owner),
      className_(desc.className ? desc.className : L""),
      border_(desc.border),
      borderIcons_(desc.borderIcons),
      doubleBuffered_(desc.doubleBuffered),
      placement_(desc.placement) {
  // The form has no parent, so hiding it here makes no window; StoreText sets the caption without
  // TextChanged.
  SetVisible(false);
  StoreText(desc.caption ? desc.caption : L"");
  clientWidth_ = desc.clientWidth;
  clientHeight_ = desc.clientHeight;
  Extent frame = backend.FrameExtent(*this);
  Rect work = backend.WorkArea();
  // The window size is the client size plus the frame.
  int width = clientWidth_ + frame.width;
  int height = clientHeight_ + frame.height;
  // Centred on the work area: with a work area at left 0 and 1920 wide, an 800-wide window starts
  // at 560.
  SetBounds({work.left + (work.width - width) / 2, work.top + (work.height - height) / 2, width,
             height});
  // Registered before the peer is made; if that throws, the form is removed again so the backend
  // keeps no half-made form.
  backend.FormCreated(this);
  try {
    CreatePeer();
  } catch (...) {
    backend.FormGone(this);
    throw;
  }
}

Form::~Form() {
  // Windows go first, while every component still exists.
  DestroyWindows();
  backend_->FormGone(this);
  // Children before the containers made before them.
  while (!components_.empty()) components_.pop_back();
}

std::string Form::MissingMessage(const std::wstring& name) {
  return "ui: no component " + WideToUtf8(name) + " of the asked kind";
}

namespace detail {

void BindMismatch(const Form& form, const Component& component, bool formFits) {
  // formFits tells whether the form's type or the member's type did not fit.
  std::string what = WideToUtf8(component.Name()) + " (" + WideToUtf8(KindName(component.Kind())) + ")";
  if (!formFits)
    throw std::logic_error("ui: " + what + " is bound to a member of another form than " +
                           WideToUtf8(form.Name()));
  throw std::logic_error("ui: " + what + " is bound to a member of another type");
}

}  // namespace detail

Control* Form::ParentFor(const ControlDesc& desc) {
  // No parent name, or an empty one, means the form itself.
  if (!desc.parent || !*desc.parent) return this;
  // A name that belongs to a component that is not a control also throws.
  Control* parent = dynamic_cast<Control*>(Find(desc.parent));
  if (!parent)
    throw std::logic_error("ui: " + WideToUtf8(desc.name) + ": no parent " +
                           WideToUtf8(desc.parent));
  return parent;
}

Component& Form::CreateComponent(const ControlDesc& desc) {
  std::wstring name = desc.name ? desc.name : L"";
  // A name must be non-empty, unused by other rows and different from the form's own name.
  if (name.empty() || byName_.count(name) || name == Name())
    throw std::logic_error("ui: missing or repeated name " + WideToUtf8(name));
  const KindInfo& kind = Describe(desc.kind);
  if (!kind.make)
    throw std::logic_error("ui: " + WideToUtf8(name) + ": no row makes a " + WideToUtf8(kind.name));
  Control* parent = nullptr;
  // Kinds that sit in nothing must not name a parent; the others need one whose kind holds what
  // this kind sits in.
  if (kind.sitsIn == Holds::Nothing) {
    if (desc.parent && *desc.parent)
      throw std::logic_error("ui: " + WideToUtf8(name) + " belongs to the form itself");
  } else {
    parent = ParentFor(desc);
    if (Describe(parent->Kind()).holds != kind.sitsIn)
      throw std::logic_error("ui: " + WideToUtf8(parent->Name()) + " cannot hold " + WideToUtf8(name));
  }
  // For controls the constructor also appends the component to its parent's children.
  std::unique_ptr<Component> made = kind.make(*this, name, parent);
  // State first, quietly (no handlers are bound yet), then the window.
  made->ApplyDesc(desc);
  Component& result = *made;
  components_.push_back(std::move(made));
  byName_[name] = &result;
  // The tab order before the window, which is then made in its place,
  // once it is due.
  if (kind.control && desc.tabOrder >= 0) static_cast<Control&>(result).SetTabOrder(desc.tabOrder);
  // A control is due only when visible inside a parent that has its window.
  result.CreatePeerIfDue();
  // Last: a member is only ever set to a component that is whole, in the
  // form and with its window.
  if (desc.bind) desc.bind(*this, result);
  return result;
}

void Form::CreateControls(const ControlDesc* descs, size_t count) {
  // Rows run in order, so a parent row must come first or ParentFor throws; on a throw the rows
  // made before it stay in the form.
  for (size_t i = 0; i < count; ++i) CreateComponent(descs[i]);
}

Component* Form::Find(const std::wstring& name) const {
  auto it = byName_.find(name);
  // Null when no row used the name.
  return it == byName_.end() ? nullptr : it->second;
}

std::vector<Component*> Form::Components() const {
  std::vector<Component*> all;
  // A copy in creation order.
  for (const auto& c : components_) all.push_back(c.get());
  return all;
}

void Form::SetClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  Extent frame = backend_->FrameExtent(*this);
  // The position is kept; the outer size is the client size plus the frame.
  SetBounds({Left(), Top(), width + frame.width, height + frame.height});
}

void Form::SetPosition(int left, int top) { SetBounds({left, top, Width(), Height()}); }

void Form::SetWindowState(WindowState state) {
  if (state == windowState_) return;
  windowState_ = state;
  // From the code the peer is told; NativeWindowState skips that, as the window already has the
  // state.
  Changed(Property::WindowState);
  ApplyState(state);
}

void Form::NativeWindowState(WindowState state) {
  if (state == windowState_) return;
  windowState_ = state;
  ApplyState(state);
}

// Every state but minimized runs OnRestore.
void Form::ApplyState(WindowState state) { Run(state == WindowState::Minimized ? OnMinimize : OnRestore); }

void Form::NativeMoved(int left, int top) {
  Rect b = Bounds();
  if (b.left == left && b.top == top) return;
  // The window is already there; only the state follows.
  StoreBounds({left, top, b.width, b.height});
}

void Form::SetFocusedControl(Control* control) {
  focused_ = control;
  // The focused control's peer is told, or the form's own when the focus is cleared.
  if (control)
    control->Changed(Property::Focus);
  else
    Changed(Property::Focus);
  FocusMoved();
}

void Form::NativeFocusChanged(Control* control) {
  focused_ = control;
  FocusMoved();
}

void Form::FocusMoved() {
  for (const auto& c : components_)
    if (c->Kind() == ControlKind::SuperLabel) static_cast<TSuperLabel*>(c.get())->FocusChanged(focused_);
}

bool Form::DialogChar(wchar_t ch) {
  for (const auto& c : components_)
    if (c->Kind() == ControlKind::SuperLabel && static_cast<TSuperLabel*>(c.get())->DialogChar(ch)) return true;
  return false;
}

namespace {

Button* FindButton(const Control& root, bool wantDefault) {
  for (Control* c : root.Controls()) {
    if (c->Kind() == ControlKind::Button) {
      auto* b = static_cast<Button*>(c);
      // Depth first in child order: a button is checked before its children, and only one that can
      // take input counts.
      if ((wantDefault ? b->Default() : b->Cancel()) && b->CanReceiveInput()) return b;
    }
    if (Button* inner = FindButton(*c, wantDefault)) return inner;
  }
  return nullptr;
}

}  // namespace

bool Form::DialogKey(int key) {
  // Return looks for the default button, Escape for the cancel button; other keys are left to the
  // caller.
  if (key != keys::kReturn && key != keys::kEscape) return false;
  Button* b = FindButton(*this, key == keys::kReturn);
  if (!b) return false;
  b->Click();
  return true;
}

bool Form::ShortCut(int key, unsigned shift) {
  for (const auto& c : components_) {
    if (c->Kind() != ControlKind::Action) continue;
    auto* a = static_cast<Action*>(c.get());
    // The first action whose key and shift both match decides, with its Execute result.
    if (a->GetShortCut().key == key && a->GetShortCut().shift == shift) return a->Execute();
  }
  return false;
}

int Form::ShowModal() {
  if (modal_ || windowsDestroyed_) throw std::logic_error("ui: " + WideToUtf8(Name()) + " cannot be shown modally");
  // Only forms that were enabled and had a window are disabled and remembered, so only those are
  // enabled again.
  std::vector<Form*> disabled;
  for (Form* f : backend_->Forms())
    if (f != this && f->Enabled() && f->HandleAllocated()) {
      f->SetEnabled(false);
      disabled.push_back(f);
    }
  modal_ = true;
  modalResult_ = mrNone;
  // Runs whether RunModal returns or throws.
  auto finish = [&] {
    modal_ = false;
    if (!windowsDestroyed_) Hide();
    for (Form* f : disabled) f->SetEnabled(true);
  };
  try {
    Show();
    backend_->RunModal(*this);
  } catch (...) {
    finish();
    throw;
  }
  finish();
  // A modal form left without a result answers mrCancel.
  if (modalResult_ == mrNone) modalResult_ = mrCancel;
  return modalResult_;
}

void Form::Close() {
  if (windowsDestroyed_) return;
  bool canClose = true;
  // The handler can veto by clearing canClose.
  if (OnCloseQuery) OnCloseQuery(canClose);
  if (!canClose) return;
  Run(OnClose);
  if (modal_) {
    // A modal form closes into its result and stays for the caller.
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    return;
  }
  DestroyWindows();
}

void Form::DestroyPeers(Control& control) {
  // The child list is copied before the walk.
  const std::vector<Control*> children = control.Controls();
  // Children in reverse order, each one's own children before it, then the control itself.
  for (auto it = children.rbegin(); it != children.rend(); ++it) DestroyPeers(**it);
  control.DestroyPeer();
}

void Form::DestroyWindows() {
  if (windowsDestroyed_) return;
  windowsDestroyed_ = true;
  // OnDestroy runs while every peer still exists.
  Run(OnDestroy);
  focused_ = nullptr;
  // Components that are not controls lose their peers first, in reverse creation order.
  for (auto it = components_.rbegin(); it != components_.rend(); ++it)
    if (!Describe((*it)->Kind()).control) (*it)->DestroyPeer();
  const std::vector<Control*> children = Controls();
  for (auto it = children.rbegin(); it != children.rend(); ++it) DestroyPeers(**it);
  // The form's own window goes last.
  DestroyPeer();
}

void Form::NativeContextMenu(Point at) {
  // Without a context menu the request does nothing.
  if (contextMenu_) contextMenu_->Popup(at);
}

void Form::Post(unsigned msg, uintptr_t wparam, intptr_t lparam) {
  // Once the windows are destroyed, posts are dropped.
  if (windowsDestroyed_) return;
  backend_->Post(*this, {msg, wparam, lparam});
}

bool Form::DeliverMessage(const Message& message, intptr_t& result) {
  // Without a handler the message is left to the caller.
  if (!OnMessage) return false;
  return OnMessage(message, result);
}

Extent Backend::ScreenSize(const Form& form) { return {form.Width(), form.Height()}; }

Point Backend::ScreenOrigin(const Control& control) {
  const Form& form = control.OwnerForm();
  // The starting point adds the form's whole frame width and height to its position: a form at
  // left 100, 816 wide with a client width of 800 starts at x 116.
  Point at{form.Left() + form.Width() - form.ClientWidth(), form.Top() + form.Height() - form.ClientHeight()};
  // Each control's offset is added up to, but not including, the form.
  for (const Control* c = &control; c && c != &form; c = c->Parent()) {
    at.x += c->Left();
    at.y += c->Top();
  }
  return at;
}

}  // namespace quellon::ui
