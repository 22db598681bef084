/*
 * Implements the headless backend. Each component gets a peer from a per-kind table: a form's peer
 * drops its queued messages when destroyed, a timer's peer arms or disarms with the timer's Active
 * state, and a tray icon's peer reports a failed show when refuseTrayIcons is set. ProcessMessages
 * delivers the queue, fires the due timers and delivers again. An exception from a handler goes to
 * ReportException and the loop goes on.
 */
#include "ui/headless/headless_backend.h"

#include <algorithm>

#include "ui/form.h"
#include "ui/kinds.h"
#include "ui/timer.h"
#include "ui/tray_icon.h"

namespace quellon::ui {

namespace {

// The peer for kinds with no headless behaviour; property changes have nothing to update.
class HeadlessPeer : public Peer {
 public:
  void Changed(Property) override {}
};

class HeadlessFormPeer final : public Peer {
 public:
  HeadlessFormPeer(HeadlessBackend& backend, Form& form) : backend_(backend), form_(form) {}
  // Dropping this form's entries keeps DeliverMessages from calling a destroyed form through the
  // Form pointer stored in the queue.
  ~HeadlessFormPeer() override { backend_.DropMessages(form_); }
  void Changed(Property) override {}
  // A form has a handle of its own, as other programs would address it.
  uintptr_t NativeHandle() const override { return reinterpret_cast<uintptr_t>(&form_); }

 private:
  HeadlessBackend& backend_;
  Form& form_;
};

class HeadlessTimerPeer final : public Peer {
 public:
  HeadlessTimerPeer(HeadlessBackend& backend, Timer& timer) : backend_(backend), timer_(timer) {
    // Runs once at construction so that a timer which is already active is armed as soon as its
    // peer exists.
    Changed(Property::Enabled);
  }
  ~HeadlessTimerPeer() override { backend_.DisarmTimer(timer_); }
  // Any property change re-arms an active timer, and ArmTimer counts the due time from now, so a
  // changed Interval counts from the moment of the change.
  void Changed(Property) override {
    if (timer_.Active())
      backend_.ArmTimer(timer_);
    else
      backend_.DisarmTimer(timer_);
  }

 private:
  HeadlessBackend& backend_;
  Timer& timer_;
};

class HeadlessTrayPeer final : public Peer {
 public:
  HeadlessTrayPeer(HeadlessBackend& backend, TrayIcon& icon) : backend_(backend), icon_(icon) {}
  void Changed(Property what) override {
    // Only a change to Visible that shows the icon is refused; hiding always goes through.
    if (what == Property::Visible && icon_.Visible() && backend_.refuseTrayIcons) icon_.NativeShowFailed();
  }

 private:
  HeadlessBackend& backend_;
  TrayIcon& icon_;
};

std::unique_ptr<Peer> MakePlain(HeadlessBackend&, Component&) { return std::make_unique<HeadlessPeer>(); }

// The peer for each kind: most keep nothing; forms drop their queued
// messages, timers arm and disarm, tray icons play the notification area.
constexpr PeerRow<HeadlessBackend> kPeers[] = {
    {ControlKind::Form, &MakePeer<HeadlessFormPeer, Form>},
    {ControlKind::Label, &MakePlain},
    {ControlKind::Button, &MakePlain},
    {ControlKind::CheckBox, &MakePlain},
    {ControlKind::RadioButton, &MakePlain},
    {ControlKind::GroupBox, &MakePlain},
    {ControlKind::PageControl, &MakePlain},
    {ControlKind::TabSheet, &MakePlain},
    {ControlKind::ComboBox, &MakePlain},
    {ControlKind::Edit, &MakePlain},
    {ControlKind::SpinEdit, &MakePlain},
    {ControlKind::TimePicker, &MakePlain},
    {ControlKind::ProgressBar, &MakePlain},
    {ControlKind::Timer, &MakePeer<HeadlessTimerPeer, Timer>},
    {ControlKind::Action, &MakePlain},
    {ControlKind::PopupMenu, &MakePlain},
    {ControlKind::TrayIcon, &MakePeer<HeadlessTrayPeer, TrayIcon>},
    {ControlKind::SuperLabel, &MakePlain},
};
static_assert(OneRowPerKind(kPeers), "one peer row per kind, in ControlKind's order");

}  // namespace

HeadlessBackend::HeadlessBackend(os::Clock& clock) : clock_(clock) {}

HeadlessBackend::~HeadlessBackend() = default;

std::unique_ptr<Peer> HeadlessBackend::CreatePeer(Component& component) {
  // The factory receives this backend, so peers can call back into ArmTimer, DisarmTimer and
  // DropMessages.
  return RowOfKind(kPeers, component.Kind()).make(*this, component);
}

Extent HeadlessBackend::MeasureText(const std::wstring& text, const Font& font) {
  int h = font.height > 0 ? font.height : kControlFontHeight;
  // Example: height 13 gives 13*6/13 = 6 pixels per character, 7 when bold; "ab\ncde" then
  // measures {18, 26}.
  int cw = std::max(1, h * 6 / 13) + (font.bold ? 1 : 0);
  int lines = 1;
  int longest = 0;
  int current = 0;
  for (wchar_t ch : text) {
    // Skipping '\r' makes "\r\n" break like "\n"; a lone '\r' breaks nothing. An empty text
    // measures {0, h}.
    if (ch == L'\r') continue;
    if (ch == L'\n') {
      ++lines;
      current = 0;
      continue;
    }
    longest = std::max(longest, ++current);
  }
  return {longest * cw, lines * h};
}

bool HeadlessBackend::HasTypeface(const wchar_t* face) {
  // A null face never matches an entry, so it counts as present.
  for (const std::wstring& missing : missingTypefaces)
    if (face && missing == face) return false;
  return true;
}

Extent HeadlessBackend::FrameExtent(const Form& form) {
  switch (form.Border()) {
    case BorderStyle::None: return {0, 0};
    case BorderStyle::ToolWindow: return {6, 24};
    default: return {8, 30};
  }
}

void HeadlessBackend::Post(Form& form, const Message& message) {
  queue_.emplace_back(&form, message);
}

void HeadlessBackend::DropMessages(Form& form) {
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                              [&](const std::pair<Form*, Message>& m) { return m.first == &form; }),
               queue_.end());
}

void HeadlessBackend::DeliverMessages() {
  // Messages posted while handling run in the same pass, as with the
  // system's queue.
  while (!queue_.empty()) {
    // The entry is copied and popped before delivery, so a handler may post or drop messages
    // without invalidating it.
    auto [form, message] = queue_.front();
    queue_.pop_front();
    intptr_t result = 0;
    try {
      form->DeliverMessage(message, result);
    } catch (...) {
      ReportException(std::current_exception());
    }
  }
}

void HeadlessBackend::ArmTimer(Timer& timer) {
  // Example: at clock 1000 with interval 250 the timer is due at 1250; arming it again replaces
  // that due time instead of adding a second entry.
  int64_t due = clock_.MonotonicMs() + timer.Interval();
  for (Armed& a : timers_)
    if (a.timer == &timer) {
      a.due = due;
      return;
    }
  timers_.push_back({&timer, due});
}

void HeadlessBackend::DisarmTimer(Timer& timer) {
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [&](const Armed& a) { return a.timer == &timer; }),
                timers_.end());
}

size_t HeadlessBackend::RunningTimers() const { return timers_.size(); }

// Each due timer fires at most once per pass, and its next due time is now plus the interval. With
// interval 100, due 1100 and the clock at 1350, it fires once and is next due at 1450; missed
// ticks are not caught up.
void HeadlessBackend::FireDueTimers() {
  int64_t now = clock_.MonotonicMs();
  // The due timers are copied first because a handler may arm or disarm timers, which would
  // invalidate iteration over timers_.
  std::vector<Armed> due;
  for (const Armed& a : timers_)
    if (a.due <= now) due.push_back(a);
  std::stable_sort(due.begin(), due.end(), [](const Armed& a, const Armed& b) { return a.due < b.due; });
  for (const Armed& d : due) {
    // A handler before this one may have stopped or restarted it.
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Armed& a) { return a.timer == d.timer; });
    // Skipped when an earlier handler in this pass disarmed the timer or re-armed it into the
    // future.
    if (it == timers_.end() || it->due > now) continue;
    // Set before Fire, so a handler that restarts the timer overrides this due time.
    it->due = now + d.timer->Interval();
    try {
      d.timer->Fire();
    } catch (...) {
      ReportException(std::current_exception());
    }
  }
}

void HeadlessBackend::RunModal(Form& form) {
  auto open = [&] {
    return form.GetModalResult() == mrNone && form.Visible() && !form.WindowsDestroyed();
  };
  // Messages queued before the modal loop run first; they may already set a result or hide the
  // form.
  ProcessMessages();
  if (open() && OnModal) {
    try {
      OnModal(form);
    } catch (...) {
      ReportException(std::current_exception());
    }
    // A second pass delivers what OnModal posted and fires timers that became due meanwhile.
    ProcessMessages();
  }
}

int HeadlessBackend::TrackPopup(PopupMenu& menu, Point at) {
  // Without OnPopupMenu the menu closes with nothing chosen.
  return OnPopupMenu ? OnPopupMenu(menu, at) : -1;
}

void HeadlessBackend::ProcessMessages() {
  DeliverMessages();
  FireDueTimers();
  DeliverMessages();
}

}  // namespace quellon::ui
