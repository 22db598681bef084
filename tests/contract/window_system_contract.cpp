/*
 * Contract tests that any window system port must pass, written against WindowSystemHarness and
 * run here with a harness over FakeWindowSystem. Each test takes the port from H().System() and
 * builds its windows and child processes through the harness. It then checks what the port
 * reports: listing, reading, lookup by class and caption, closing, termination and the process
 * list. The fake harness keeps all state in one FakeWindowSystem, so windows, processes and ids
 * persist across the calls of a single test.
 */
#include "contract/window_system_contract.h"

#include <algorithm>
#include <vector>

#include "apps/app_list.h"
#include "fakes/fake_window_system.h"
#include "util/text.h"

namespace quellon::test {
namespace {

using Kind = WindowSystemHarness::Kind;
// Only this one bit of ExStyle decides the tool verdict, so other extended-style bits a port
// reports do not change the case result.
constexpr uint32_t kToolWindowStyle = 0x80;

// Takes a fresh TopLevelWindows snapshot on each call, so a window destroyed earlier must already
// be absent from it.
bool Listed(os::WindowSystem& ws, os::WindowHandle window) {
  const auto all = ws.TopLevelWindows();
  return std::find(all.begin(), all.end(), window) != all.end();
}

// Returns a pointer into list, which is valid only while that vector lives; nullptr when no entry
// has the id.
const os::ProcessEntry* FindProcess(const std::vector<os::ProcessEntry>& list, os::ProcessId id) {
  auto it = std::find_if(list.begin(), list.end(), [&](const os::ProcessEntry& p) { return p.id == id; });
  return it == list.end() ? nullptr : &*it;
}

// Every kind of window the application lists tell apart, as the port reads
// them and as the lists then judge them.
TEST_P(WindowSystemContract, WindowsOfEveryKindAreListedAndRead) {
  os::WindowSystem& ws = H().System();
  const os::WindowHandle owner = H().MakeWindow(Kind::Visible, L"QuellonContractOwner", L"Quellon contract owner");
  struct Case {
    Kind kind;
    const wchar_t *className, *caption;
    bool visible, minimized, tool, owned, task;
  } cases[] = {
      {Kind::Visible, L"QuellonContractVisible", L"Quellon visible", true, false, false, false, true},
      {Kind::Minimized, L"QuellonContractMinimized", L"Quellon minimised", true, true, false, false, true},
      {Kind::Tool, L"QuellonContractTool", L"Quellon tool", true, false, true, false, false},
      {Kind::Owned, L"QuellonContractOwned", L"Quellon owned", true, false, false, true, false},
      {Kind::Hidden, L"QuellonContractHidden", L"Quellon hidden", false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.caption));
    // Only the Owned case passes the owner window; the others pass 0, so Owner must report 0 for
    // them.
    const os::WindowHandle w = H().MakeWindow(c.kind, c.className, c.caption, c.owned ? owner : 0);
    ASSERT_NE(w, 0u);
    EXPECT_TRUE(ws.IsWindow(w));
    EXPECT_TRUE(Listed(ws, w));
    EXPECT_EQ(ws.WindowTitle(w), c.caption);
    EXPECT_EQ(ws.WindowClass(w), c.className);
    EXPECT_EQ(ws.IsVisible(w), c.visible);
    EXPECT_EQ(ws.IsMinimized(w), c.minimized);
    EXPECT_EQ((ws.ExStyle(w) & kToolWindowStyle) != 0, c.tool);
    EXPECT_EQ(ws.Owner(w), c.owned ? owner : 0u);
    // MakeWindow always makes windows of the test's own process, so every case must map back to
    // CurrentProcess.
    EXPECT_EQ(ws.WindowProcess(w), ws.CurrentProcess());
    // Per the table, only the visible and minimised unowned non-tool windows count as task
    // windows; tool, owned and hidden ones do not.
    EXPECT_EQ(apps::IsTaskWindow(ws, w, true, {}), c.task);
  }
  EXPECT_NE(ws.DesktopWindow(), 0u);
  // The desktop window exists but must not show up among the top-level windows.
  EXPECT_FALSE(Listed(ws, ws.DesktopWindow()));
}

TEST_P(WindowSystemContract, CaptionsAreReadWholeClassNamesUpTo63Characters) {
  os::WindowSystem& ws = H().System();
  // The class name is 15 + 60 = 75 characters and must come back cut to its first 63. The
  // 408-character caption must come back whole.
  const std::wstring longClass = L"QuellonContract" + std::wstring(60, L'C');
  const std::wstring longCaption = L"Quellon " + std::wstring(400, L'x');
  const os::WindowHandle w = H().MakeWindow(Kind::Hidden, longClass, longCaption);
  ASSERT_NE(w, 0u);
  EXPECT_EQ(ws.WindowClass(w), longClass.substr(0, 63));
  EXPECT_EQ(ws.WindowTitle(w), longCaption);

  const os::WindowHandle untitled = H().MakeWindow(Kind::Hidden, L"QuellonContractUntitled", L"");
  EXPECT_EQ(ws.WindowTitle(untitled), L"");
}

TEST_P(WindowSystemContract, FindTopLevelByClassAndCaption) {
  os::WindowSystem& ws = H().System();
  const os::WindowHandle hidden = H().MakeWindow(Kind::Hidden, L"QuellonContractFind", L"Quellon find me");
  const os::WindowHandle other = H().MakeWindow(Kind::Visible, L"QuellonContractFind", L"Quellon other");
  EXPECT_EQ(ws.FindTopLevel(L"QuellonContractFind", L"Quellon find me"), hidden);  // hidden ones too
  EXPECT_EQ(ws.FindTopLevel(L"QuellonContractFind", L"Quellon other"), other);
  // An empty caption matches either window of the class; which one is returned is left open.
  const os::WindowHandle any = ws.FindTopLevel(L"QuellonContractFind", L"");
  EXPECT_TRUE(any == hidden || any == other);
  EXPECT_EQ(ws.FindTopLevel(L"QuellonContractFind", L"Quellon missing"), 0u);
  EXPECT_EQ(ws.FindTopLevel(L"QuellonContractNoSuchClass", L""), 0u);
}

TEST_P(WindowSystemContract, AGoneWindowIsNoWindow) {
  os::WindowSystem& ws = H().System();
  const os::WindowHandle w = H().MakeWindow(Kind::Visible, L"QuellonContractGone", L"Quellon gone");
  H().DestroyWindow(w);
  EXPECT_FALSE(ws.IsWindow(w));
  EXPECT_FALSE(Listed(ws, w));
  // Reading a destroyed handle gives an empty title and process 0 rather than stale data.
  EXPECT_EQ(ws.WindowTitle(w), L"");
  EXPECT_EQ(ws.WindowProcess(w), 0u);
  EXPECT_EQ(ws.FindTopLevel(L"QuellonContractGone", L""), 0u);
  EXPECT_FALSE(ws.PostClose(w).ok());
  // Terminating an id that no process has must fail, not succeed silently.
  EXPECT_FALSE(ws.TerminateProcess(H().UnusedProcessId()).ok());
}

TEST_P(WindowSystemContract, TheOwnProcessIsListedWithItsProgramFile) {
  os::WindowSystem& ws = H().System();
  auto list = ws.Processes();
  ASSERT_TRUE(list.ok()) << WideToUtf8(list.error().message);
  const os::ProcessEntry* own = FindProcess(list.value(), ws.CurrentProcess());
  ASSERT_NE(own, nullptr);
  // Both paths are upper-cased before comparing, so case differences between the port and the
  // harness do not fail the test.
  EXPECT_EQ(UpperCase(own->path), UpperCase(H().OwnProgramPath()));
}

// Another program's window: found, read, listed with its program file, and
// gone with its process after WM_CLOSE.
TEST_P(WindowSystemContract, AnotherProcessesWindowClosesOnRequest) {
  os::WindowSystem& ws = H().System();
  const auto child = H().StartChild(L"QuellonContractChild", L"Quellon child window");
  ASSERT_NE(child.id, 0u);
  EXPECT_NE(child.id, ws.CurrentProcess());
  EXPECT_EQ(ws.WindowProcess(child.window), child.id);
  EXPECT_EQ(ws.FindTopLevel(L"QuellonContractChild", L"Quellon child window"), child.window);
  EXPECT_TRUE(apps::IsTaskWindow(ws, child.window, true, {}));
  auto list = ws.Processes();
  ASSERT_TRUE(list.ok());
  const os::ProcessEntry* entry = FindProcess(list.value(), child.id);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(UpperCase(entry->path), UpperCase(child.programPath));

  // After PostClose the test expects the window gone first, then the child process absent from a
  // fresh Processes list.
  EXPECT_TRUE(ws.PostClose(child.window).ok());
  EXPECT_TRUE(H().WindowGone(child.window));
  EXPECT_TRUE(H().ChildEnded(child));
  EXPECT_FALSE(ws.IsWindow(child.window));
  auto after = ws.Processes();
  ASSERT_TRUE(after.ok());
  EXPECT_EQ(FindProcess(after.value(), child.id), nullptr);
}

TEST_P(WindowSystemContract, TerminateProcessEndsAnotherProcess) {
  os::WindowSystem& ws = H().System();
  const auto child = H().StartChild(L"QuellonContractVictim", L"Quellon child to end");
  ASSERT_NE(child.id, 0u);
  EXPECT_TRUE(ws.TerminateProcess(child.id).ok());
  EXPECT_TRUE(H().ChildEnded(child));
  EXPECT_TRUE(H().WindowGone(child.window));
  // Once the process is ended, no window of its class may remain findable.
  EXPECT_EQ(ws.FindTopLevel(L"QuellonContractVictim", L""), 0u);
}

class FakeWindowSystemHarness final : public WindowSystemHarness {
 public:
  // Registers the own process under kOwnPath, so Processes lists it with the path OwnProgramPath
  // returns.
  FakeWindowSystemHarness() { ws_.AddProcess(ws_.self, kOwnPath); }

  os::WindowSystem& System() override { return ws_; }
  os::WindowHandle MakeWindow(Kind kind, const std::wstring& className, const std::wstring& caption,
                              os::WindowHandle owner) override {
    FakeWindowSystem::Window w;
    w.className = className;
    w.title = caption;
    w.process = ws_.self;
    // Only Hidden is invisible; Minimized is also visible, and Tool sets the fake's tool flag that
    // the port's ExStyle must expose.
    w.visible = kind != Kind::Hidden;
    w.minimized = kind == Kind::Minimized;
    w.exStyle = kind == Kind::Tool ? FakeWindowSystem::kToolWindow : 0;
    w.owner = owner;
    return ws_.Add(w);
  }
  void DestroyWindow(os::WindowHandle window) override { ws_.Destroy(window); }
  std::wstring OwnProgramPath() override { return kOwnPath; }
  Child StartChild(const std::wstring& className, const std::wstring& caption) override {
    // Child ids are 5000, 5001 and so on, one per StartChild call, all registered with the same
    // kChildPath.
    const os::ProcessId id = nextChild_++;
    ws_.AddProcess(id, kChildPath);
    FakeWindowSystem::Window w;
    w.className = className;
    w.title = caption;
    w.process = id;
    // Marks the child window so that the test's PostClose is expected to take the window and its
    // process away.
    w.closesOnRequest = true;
    return {id, ws_.Add(w), kChildPath};
  }
  bool ChildEnded(const Child& child) override {
    auto list = ws_.Processes();
    // A failing process list reports the child as not ended, so a broken list cannot pass as a
    // termination.
    return list.ok() && !FindProcess(list.value(), child.id);
  }
  bool WindowGone(os::WindowHandle window) override { return !ws_.IsWindow(window); }
  // A fixed id far above the ids StartChild hands out from 5000 upward.
  os::ProcessId UnusedProcessId() override { return 0x7FFFFFFC; }

 private:
  static constexpr wchar_t kOwnPath[] = L"C:\\Tests\\win_tests.exe";
  static constexpr wchar_t kChildPath[] = L"C:\\Tests\\child.exe";
  FakeWindowSystem ws_;
  os::ProcessId nextChild_ = 5000;
};

}  // namespace

// Runs every WindowSystemContract test once with the fake harness, under the parameter name
// "Fake".
INSTANTIATE_TEST_SUITE_P(Fake, WindowSystemContract,
                         testing::Values(Run<WindowSystemHarness, FakeWindowSystemHarness>("Fake")),
                         WindowSystemContract::Name);

}  // namespace quellon::test
