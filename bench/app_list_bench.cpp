// Time of the close action and of the application trigger's list fill over
// a desktop of 200 top-level windows (the fake window system: what is
// measured is the program's own work per window, not the system's calls).
#include <benchmark/benchmark.h>

#include <string>

#include "actions/close_program.h"
#include "apps/app_list.h"
#include "fakes/fake_window_system.h"

namespace {

using quellon::test::FakeWindowSystem;

constexpr int kWindows = 200;

// 200 windows of 50 processes: captions of some length, a few classes,
// some hidden, tool and owned windows among them.
void FillDesktop(FakeWindowSystem& ws) {
  for (quellon::os::ProcessId p = 1; p <= 50; ++p)
    ws.AddProcess(p, L"C:\\Program Files\\Vendor " + std::to_wstring(p) + L"\\Program" + std::to_wstring(p) + L".exe");
  for (int i = 0; i < kWindows; ++i) {
    FakeWindowSystem::Window w;
    w.title = L"Document " + std::to_wstring(i) + L" - Some Application Name";
    w.className = L"AppFrameClass" + std::to_wstring(i % 20);
    w.process = static_cast<quellon::os::ProcessId>(1 + i % 50);
    w.visible = i % 7 != 0;
    w.exStyle = i % 11 == 0 ? FakeWindowSystem::kToolWindow : 0;
    ws.Add(w);
  }
}

// Gentle closing by caption (contained, nothing matches: every window is
// compared and none closed, so each iteration sees the same desktop), and
// by program file (the process list read once per call).
void BM_CloseProgram(benchmark::State& state) {
  FakeWindowSystem ws;
  FillDesktop(ws);
  quellon::CloseProgramEnv env{ws, {}, L"Quellon", {}};
  env.isProgramFile = [](const std::wstring&) { return true; };
  const std::wstring target = state.range(0) ? L"C:\\No Such Folder\\Missing.exe" : L"no such caption";
  for (auto _ : state) quellon::CloseProgram(env, target, false, false);
  state.SetLabel(state.range(0) ? "by program file" : "by caption");
  state.counters["windows"] = kWindows;
}
BENCHMARK(BM_CloseProgram)->Arg(0)->Arg(1);

void BM_MonitoredAppItems(benchmark::State& state) {
  FakeWindowSystem ws;
  FillDesktop(ws);
  for (auto _ : state) {
    auto items = quellon::apps::MonitoredAppItems(ws, {}, state.range(0) != 0);
    benchmark::DoNotOptimize(items);
  }
  state.SetLabel(state.range(0) ? "with class items" : "captions only");
  state.counters["windows"] = kWindows;
}
BENCHMARK(BM_MonitoredAppItems)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
