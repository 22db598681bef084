// The command line's parameters at start, and the parameter block that
// copies of one instance share: Begin publishes the watch there, and a
// second copy hands its watch to the running one.
#include <optional>

#include "app/shared_params.h"
#include "app/yarb_form.h"
#include "core/command_grammar.h"
#include "core/command_line.h"

namespace quellon::app {
namespace {

constexpr int kBalloonSeconds = 10;

}  // namespace

// ------------------------------------------------------------ command line

bool TYARBForm::ApplyCommandLine() {
  const CommandParse parse = ParseCommandLine(GetParams(env_.commandLine), cbxMonitoredApp->Text());
  for (const CommandStep& step : parse.steps) {
    switch (step.kind) {
      case CommandStep::TimePart:
        SetTimePart(step.value, static_cast<TimePart>(step.part));
        break;
      case CommandStep::Trigger:
        SelectTrigger(step.value, false);
        break;
      case CommandStep::AppText:
        cbxMonitoredApp->SetText(step.text);
        SelectTrigger(trgMonitoredApp, false);
        break;
    }
  }
  for (const CommandReport& report : parse.reports) {
    Log(report.logLine);
    env_.shell.ShowMessageBox(report.message, L"Error", os::BoxButtons::Ok, os::BoxIcon::Error);
    hidden_ = true;
  }
  return parse.StartsWatch();
}

// ---------------------------------------------------------- shared block

bool TYARBForm::PublishParameters() {
  if (!env_.sharedMemory) return true;
  const uint32_t own = static_cast<uint32_t>(NativeHandle());
  const bool openedBefore = FZUBData != nullptr;
  if (!openedBefore) {
    auto opened = env_.sharedMemory->CreateOrOpen(SharedParamsName(env_.instanceNumber), kSharedParamsSize);
    if (opened) FZUBData = std::move(opened).value();
  }
  const TSharedParams block = FZUBData ? ReadSharedParams(FZUBData->Data()) : TSharedParams{};
  // Another copy owns it: it made the block, or (opened before) its
  // window is not this one.
  const bool existed = FZUBData && (openedBefore ? block.Wnd != own : FZUBData->Existed());
  if (!FZUBData || (existed && block.Busy != 0)) {
    Log(L"Error: shared memory filed");
    hidden_ = true;
    return false;
  }
  const int tag = GetTriggerTag();
  WriteSharedRequest(FZUBData->Data(), tag,
                     tag == trgMonitoredApp ? cbxMonitoredApp->Text() : FormatSharedDateTime(dtpStartTime->Value()));
  if (!existed) {
    WriteSharedOwner(FZUBData->Data(), own);
    return true;
  }
  if (env_.postToWindow) env_.postToWindow(block.Wnd, kWmZubParametersUpdate);
  hidden_ = true;
  env_.shell.Terminate();
  return false;
}

void TYARBForm::WMZubParametersUpdate(uintptr_t wparam, intptr_t) {
  if (!FZUBData || wparam != 0) return;
  const TSharedParams p = ReadSharedParams(FZUBData->Data());
  // A block that another program wrote over is not followed.
  if (p.Busy != 0 || !IsTriggerTag(p.TriggerTag) || p.Wnd != static_cast<uint32_t>(NativeHandle())) return;
  // A timed trigger whose text is no date-time is not followed at all: the
  // running watch reads its trigger from the selected button at every tick,
  // so selecting another one would turn an idle or silence watch into a
  // plain period.
  std::optional<TDateTime> when;
  if (p.TriggerTag != trgMonitoredApp) {
    when = ParseSharedDateTime(p.Text);
    if (!when) return;
  }
  SelectTrigger(p.TriggerTag, false);
  const int tag = GetTriggerTag();
  if (tag == trgMonitoredApp)
    cbxMonitoredApp->SetText(p.Text);
  else
    dtpStartTime->SetValue(*when);
  // The running watch ends as Cancel ends it, without saving and without
  // leaving the tray.
  ui::TabSheet* shown = tabctrlMain->ActivePage();
  if (shown == tabTime || shown == PrgPage) SwitchPage(tabOptions, shown, false);
  if (!StartWatching()) {
    env_.shell.Terminate();
    return;
  }
  std::wstring balloon;
  if (tag == trgMonitoredApp) {
    SwitchPage(PrgPage, tabOptions, true);
    balloon = lblMonitoredAppNameDesc->Caption() + L" " + lblMonitoredAppName->Caption();
  } else {
    SwitchPage(tabTime, tabOptions, true);
    if (tag == trgNoSound) {
      balloon = L"waiting for the silence...";
    } else {
      if (lblRemainingTimeDesc->Visible() && !lblRemainingTimeDesc->Caption().empty())
        balloon = lblRemainingTimeDesc->Caption() + L" ";
      balloon += lblRemainingTime->Caption();
    }
  }
  if (TrayIcon->Visible()) ShowBalloon(TrayIcon->Hint(), balloon, kBalloonSeconds, ui::BalloonIcon::Info);
  if (Visible()) {
    if (GetWindowState() == ui::WindowState::Minimized) Restore();
    if (env_.bringToFront) env_.bringToFront(*this);
  }
}

}  // namespace quellon::app
