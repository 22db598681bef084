/*
 * Tests CloseProgram against a fake window system whose windows carry names, so each result reads
 * as a list of names. The fixture registers four processes and a set of windows that a close may
 * or may not reach, and Env builds the CloseProgramEnv each call uses. In that environment the
 * program's own main window is kMain, the program's own caption is "QUELLON - notepad", and only
 * kPlayerExe counts as a program file. Gentle closing is checked through ws.closePosted and
 * forcing through ws.terminated and ws.terminateAsked, which later calls keep adding to unless a
 * test clears them.
 */
#include "actions/close_program.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fakes/fake_window_system.h"
#include "util/text.h"

namespace quellon {
namespace {

using test::FakeWindowSystem;
using Names = std::vector<std::wstring>;

// Given to Env as the program's own main window, so the "own main" window is never closed although
// its caption contains "Notepad".
constexpr os::WindowHandle kMain = 0x7000;
// The id of ws.self: windows of this process are passed over by every kind of match.
constexpr os::ProcessId kSelf = 4242;
// The one path isProgramFile accepts; the comparison upper-cases both sides, so any letter case
// matches.
const wchar_t kPlayerExe[] = L"C:\\Program Files\\Player\\Player.exe";

// A desktop of named windows: what CloseProgram closed is told by name.
class CloseProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ws.self = kSelf;
    ws.AddProcess(kSelf, L"C:\\Quellon\\ZUB.exe");
    ws.AddProcess(10, L"C:\\Windows\\notepad.exe");
    ws.AddProcess(20, kPlayerExe);
    ws.AddProcess(30, L"C:\\Tools\\Viewer.exe");

    // The last field of each window is its process id, one of those added above.
    Add(L"notepad", {0, L"Untitled - Notepad", L"Notepad", true, false, 0, 0, 10});
    Add(L"notepad2", {0, L"Notes.txt - Notepad", L"Notepad", true, false, 0, 0, 10});
    Add(L"player", {0, L"Player", L"PlayerFrame", true, false, 0, 0, 20});
    Add(L"player hidden", {0, L"Player helper", L"PlayerHelper", false, false, 0, 0, 20});
    Add(L"player owned", {0, L"Player options", L"#32770", true, false, 0x9990, 0, 20});
    Add(L"player tool", {0, L"Player tool", L"PlayerTool", true, false, 0, FakeWindowSystem::kToolWindow, 20});
    Add(L"viewer", {0, L"notepad viewer", L"ViewerFrame", true, true, 0, 0, 30});
    // These five never show up in any case's result, even where caption or class would match:
    // blank or empty captions, a caption equal to the program's own caption apart from letter
    // case, the program's main window, and a window of the program's own process.
    Add(L"blank", {0, L" ", L"Notepad", true, false, 0, 0, 30});
    Add(L"untitled", {0, L"", L"Notepad", true, false, 0, 0, 30});
    Add(L"own title", {0, L"Quellon - Notepad", L"Other", true, false, 0, 0, 30});
    Add(L"own main", {kMain, L"Quellon main Notepad", L"TYARBForm", true, false, 0, 0, 30});
    Add(L"own process", {0, L"Notepad helper of the program", L"Notepad", true, false, 0, 0, kSelf});
  }

  // Keys the name by the handle the fake returns, so Posted can translate closePosted back to
  // names.
  void Add(const std::wstring& name, FakeWindowSystem::Window w) { names[ws.Add(w)] = name; }

  CloseProgramEnv Env() {
    CloseProgramEnv env{ws, apps::OwnWindows{kMain, 0}, L"QUELLON - notepad", {}};
    env.isProgramFile = [](const std::wstring& path) { return UpperCase(path) == UpperCase(kPlayerExe); };
    return env;
  }

  // Keeps the order in which close requests were posted.
  Names Posted() {
    Names out;
    for (auto h : ws.closePosted) out.push_back(names[h]);
    return out;
  }

  FakeWindowSystem ws;
  std::map<os::WindowHandle, std::wstring> names;
};

TEST_F(CloseProgramTest, GentleClosingMatchesByCaptionClassOrProgramFile) {
  struct Case {
    const wchar_t* closeApp;
    bool exact;
    Names closed;
  } cases[] = {
      {L"untitled - NOTEPAD", true, {L"notepad"}},
      {L"Notepad", true, {}},
      {L"notepad", false, {L"notepad", L"notepad2", L"viewer"}},
      {L"WC>>notepad", true, {L"notepad", L"notepad2"}},
      {L"Untitled - NotepadWC>>NOTEPAD", true, {L"notepad"}},
      {L"NotepadWC>>Notepad", true, {}},
      {L"NotepadWC>>Notepad", false, {L"notepad", L"notepad2"}},
      {L"player", false, {L"player"}},  // owned, tool and hidden windows are no tasks
      {L"c:\\program files\\player\\PLAYER.EXE", true, {L"player", L"player hidden", L"player owned", L"player tool"}},
      {L"C:\\Tools\\Viewer.exe", false, {}},   // not a program file: a caption, found nowhere
      {L"Player\\Player.exe", false, {}},      // relative: a caption too
      {L"quellon", false, {}},                 // the program's own windows
      {L"", false, {L"notepad", L"notepad2", L"player", L"viewer"}},
  };
  // ws persists across cases, so the posted list is cleared before each one.
  for (const auto& c : cases) {
    ws.closePosted.clear();
    // The last argument false asks for gentle closing: messages only, no process is ended.
    CloseProgram(Env(), c.closeApp, c.exact, false);
    EXPECT_EQ(Posted(), c.closed) << WideToUtf8(c.closeApp) << " exact " << c.exact;
    EXPECT_TRUE(ws.terminated.empty());
  }
}

// Forcing ends each matching window's process, never the program's own.
TEST_F(CloseProgramTest, ForceEndsTheProcessesButNeverTheProgramsOwn) {
  // Notepad (10) and viewer (30) both match "notepad" in their captions; each process is ended
  // once and nothing is posted.
  CloseProgram(Env(), L"notepad", false, true);
  EXPECT_EQ(ws.terminated, (std::vector<os::ProcessId>{10, 30}));
  EXPECT_TRUE(ws.closePosted.empty());

  ws.terminated.clear();
  CloseProgram(Env(), L"WC>>Notepad", false, true);  // only the own process's window is left
  EXPECT_TRUE(ws.terminated.empty());
  // terminateAsked was not cleared, so it still holds the first call's two requests.
  EXPECT_EQ(ws.terminateAsked, (std::vector<os::ProcessId>{10, 30}));  // asked for nothing more
}

TEST_F(CloseProgramTest, OwnProcessIsSkippedByProgramFileToo) {
  auto env = Env();
  env.isProgramFile = [](const std::wstring&) { return true; };
  // Every path now counts as a program file, yet the program's own process is matched neither when
  // forcing nor when closing gently.
  CloseProgram(env, L"C:\\Quellon\\ZUB.exe", false, true);
  CloseProgram(env, L"C:\\Quellon\\ZUB.exe", false, false);
  EXPECT_TRUE(ws.terminateAsked.empty());
  EXPECT_TRUE(ws.closePosted.empty());
  // One process list is fetched per CloseProgram call, however many windows are tested.
  EXPECT_EQ(ws.processListCalls, 2);  // once per call, not per window
}

// A process that cannot be opened is passed over: its windows have no
// program file, and it is asked to end once however many windows match.
TEST_F(CloseProgramTest, UnopenableProcessesArePassedOver) {
  // Windows of process 20 now get no program path, so kPlayerExe matches them neither as a program
  // file nor as a caption.
  ws.unopenable = {20};
  // A second window of process 20, to show that the process is asked to end only once.
  Add(L"player 2", {0, L"Player 2", L"PlayerFrame", true, false, 0, 0, 20});
  CloseProgram(Env(), kPlayerExe, false, false);
  EXPECT_TRUE(ws.closePosted.empty());

  // "e" matches the captions of notepad, both player windows and viewer; the requests come in
  // process order, and 20 refuses.
  CloseProgram(Env(), L"e", false, true);  // notepad (10), player (20, refuses), viewer (30)
  EXPECT_EQ(ws.terminateAsked, (std::vector<os::ProcessId>{10, 20, 30}));
  EXPECT_EQ(ws.terminated, (std::vector<os::ProcessId>{10, 30}));
}

TEST_F(CloseProgramTest, NoProcessListNothingClosedByProgramFile) {
  // Without a process list no window has a program file, so the path matches nothing, and the list
  // is tried only once.
  ws.processListFails = true;
  CloseProgram(Env(), kPlayerExe, false, false);
  EXPECT_TRUE(ws.closePosted.empty());
  EXPECT_EQ(ws.processListCalls, 1);
}

// The result is the path of the last list entry whose id is the window's process id, or empty when
// no entry has that id.
TEST(GetWindowProgramPathTest, LastMatchingEntryWinsEmptyWhenUnknown) {
  FakeWindowSystem ws;
  const auto window = ws.Add(L"Editor", L"Edit", 7);
  const std::vector<os::ProcessEntry> list{{7, L"C:\\old.exe"}, {8, L"C:\\other.exe"}, {7, L"C:\\new.exe"}};
  EXPECT_EQ(GetWindowProgramPath(ws, window, list), L"C:\\new.exe");
  EXPECT_EQ(GetWindowProgramPath(ws, window, {}), L"");
  EXPECT_EQ(GetWindowProgramPath(ws, window, {{8, L"C:\\other.exe"}}), L"");
  EXPECT_EQ(GetWindowProgramPath(ws, 0x1, list), L"");  // no such window: process 0
  const auto orphan = ws.Add(L"Orphan", L"Edit", 0);
  // Process id 0 never yields a path, even when the list has an entry for it.
  EXPECT_EQ(GetWindowProgramPath(ws, orphan, {{0, L"C:\\unopened.exe"}}), L"");
}

}  // namespace
}  // namespace quellon
