/*
 * Keeps a timer's enabled flag and interval, reports their changes to its backend peer, and runs
 * OnTimer from Fire only while Active.
 */
#include "ui/timer.h"

#include "ui/control_table.h"

namespace quellon::ui {

Timer::Timer(Form& form, std::wstring name) : Component(form, ControlKind::Timer, std::move(name)) {}

void Timer::ApplyDesc(const ControlDesc& desc) {
  Component::ApplyDesc(desc);
  SetEnabled((desc.flags & kDisabled) == 0);
  // A value of 0 or less leaves the interval as it is, 1000 by default.
  if (desc.value > 0) SetInterval(desc.value);
}

void Timer::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // Without a window, enabling goes through CreatePeerIfDue, which PeerDue lets make the window on
  // first enable.
  if (HandleAllocated())
    Changed(Property::Enabled);
  else
    CreatePeerIfDue();
}

void Timer::SetInterval(int ms) {
  // A negative interval is stored as 0, which makes the timer inactive.
  if (ms < 0) ms = 0;
  if (ms == interval_) return;
  interval_ = ms;
  Changed(Property::Interval);
}

void Timer::Fire() {
  if (Active() && OnTimer) OnTimer();
}

}  // namespace quellon::ui
