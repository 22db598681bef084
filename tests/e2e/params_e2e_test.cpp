// Parameters on the command line and the hand-over between copies of one
// instance, as shortcuts, schedulers and the autostart entry use them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/triggers.h"
#include "app/shared_params.h"
#include "core/datetime.h"
#include "os/shared_memory.h"
#include "settings/command.h"
#include "support/win32/user_key_fixture.h"
#include "support/win32/zub_process.h"
#include "util/text.h"

namespace quellon::test {
namespace {

// The monitor goes off: harmless under Wine.
constexpr uint32_t kMonitorOff = static_cast<uint32_t>(TZUBCommand::scmdTurnOffMonitor);

class ParamsE2E : public UserKeyFixture {
 protected:
  void SetUp() override {
    UserKeyFixture::SetUp();
    Returning();
    Put(L"MainAction", kMonitorOff);
  }
  // The first copy watches the period of an hour: it owns the block.
  void WatchAnHour(std::unique_ptr<ZubProcess>& owner, HWND& window) {
    // Saves a one-hour period trigger before the start, so the first copy opens with it; Begin
    // starts the countdown, and seeing 0:59:59 proves it runs before any later copy arrives.
    Put(L"Time", app::trgPeriodOfTime);
    Put(L"Time1", L"01:00:00.000");
    owner = std::make_unique<ZubProcess>();
    window = owner->WaitForWindow(L"ZUB");
    ASSERT_NE(window, nullptr);
    Click(FindChild(window, L"Begin", L"Button"));
    ASSERT_TRUE(WaitFor([&] { return FindChild(window, L"0:59:59") != nullptr; }, 5000));
  }
  // Reads a button's state from another process through BM_GETCHECK; only BST_CHECKED counts as
  // checked.
  static bool Checked(HWND window, const wchar_t* caption) {
    return ::SendMessageW(FindChild(window, caption, L"Button"), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
};

TEST_F(ParamsE2E, ATriggerWithItsTimeStartsAtOnceAndActs) {
  // The leading number picks the trigger and /h /m /s its period of three seconds: the copy counts
  // at once without Begin, shown by a visible Cancel, and the monitor-off action then ends it well
  // within 15 s.
  ZubProcess zub(L"1 /h0 /m0 /s3");
  HWND window = zub.WaitForWindow(L"ZUB");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(FindChild(window, L"Cancel", L"Button")) != FALSE; }, 5000));
  ASSERT_TRUE(zub.WaitForExit(15000)) << "no action within 15 s";
}

TEST_F(ParamsE2E, AnUnsupportedParameterIsReportedAndTheProgramEnds) {
  // /m60 alone is refused with an Error box instead of the main window; the process ends only
  // after OK is posted to the box.
  ZubProcess zub(L"/m60");
  HWND box = zub.WaitForWindow(L"Error");
  ASSERT_NE(box, nullptr);
  EXPECT_NE(FindChild(box, L"Invalid syntax: Unsupported (unknown) parameter used."), nullptr);
  EXPECT_EQ(zub.WaitForWindow(L"ZUB", 200), nullptr);
  ::PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(zub.WaitForExit(10000));
}

TEST_F(ParamsE2E, ASecondStartHandsItsWatchToTheRunningCopy) {
  std::unique_ptr<ZubProcess> owner;
  HWND window = nullptr;
  // ASSERT inside WatchAnHour only returns from that helper, so ASSERT_NO_FATAL_FAILURE is what
  // stops this test when it fails.
  ASSERT_NO_FATAL_FAILURE(WatchAnHour(owner, window));

  const DWORD started = ::GetTickCount();
  // Trigger 2 with ten minutes: this copy passes its parameters to the owner and ends with code 0,
  // while the owner switches to the idle trigger and shows 0:10:00, 0:09:59 or Waiting....
  ZubProcess second(L"2 /h0 /m10 /s0");
  EXPECT_TRUE(WaitFor([&] { return Checked(window, L"When the computer is idle for specifed period"); }, 10000));
  // A figure, not a condition: from the second start to the owner's new watch.
  std::printf("figure: second start to the owner's new watch: %lu ms\n", ::GetTickCount() - started);
  EXPECT_TRUE(second.WaitForExit(10000)) << "the second copy did not end";
  EXPECT_EQ(second.ExitCode(), 0u);
  EXPECT_TRUE(WaitFor([&] {
    return FindChild(window, L"0:09:59") || FindChild(window, L"0:10:00") || FindChild(window, L"Waiting...");
  }, 5000));
  EXPECT_TRUE(owner->Running());

  // Another instance number has a block of its own: it watches beside.
  ZubProcess other(L"instance2 1 /h0 /m30 /s0");
  HWND otherWindow = other.WaitForWindow(L"ZUB");
  ASSERT_NE(otherWindow, nullptr);
  EXPECT_TRUE(WaitFor([&] { return FindChild(otherWindow, L"0:29:59") != nullptr; }, 5000));
  EXPECT_TRUE(owner->Running());
  // The second instance's start must leave the first owner's chosen trigger as it was.
  EXPECT_TRUE(Checked(window, L"When the computer is idle for specifed period"));
  ::PostMessageW(otherWindow, WM_CLOSE, 0, 0);
  ::PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(other.WaitForExit(10000));
  EXPECT_TRUE(owner->WaitForExit(10000));
}

TEST_F(ParamsE2E, ManySecondStartsAtOnceLeaveOneOwnerAndNoOrphans) {
  std::unique_ptr<ZubProcess> owner;
  HWND window = nullptr;
  ASSERT_NO_FATAL_FAILURE(WatchAnHour(owner, window));

  std::vector<std::unique_ptr<ZubProcess>> senders;
  for (int i = 1; i <= 20; ++i)
    senders.push_back(std::make_unique<ZubProcess>(L"1 /h0 /m" + std::to_wstring(10 + i) + L" /s0"));
  for (auto& s : senders) EXPECT_TRUE(s->WaitForExit(30000)) << "a second copy did not end";
  EXPECT_TRUE(owner->Running());
  // The last writer's period, as the block holds it once every copy has
  // ended: the owner runs that one.
  auto block = os::SystemSharedMemory().CreateOrOpen(app::SharedParamsName(1), app::kSharedParamsSize);
  ASSERT_TRUE(block) << WideToUtf8(block.error().message);
  EXPECT_TRUE(block.value()->Existed());
  const app::TSharedParams last = app::ReadSharedParams(block.value()->Data());
  // Wnd keeps the owner window's handle cut to 32 bits, so the last writer addressed the first
  // copy's window.
  EXPECT_EQ(last.Wnd, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window)));
  EXPECT_EQ(last.TriggerTag, 1);
  const auto period = app::ParseSharedDateTime(last.Text);
  ASSERT_TRUE(period) << WideToUtf8(last.Text);
  // The decoded minutes must lie in 11..30, the range the senders used.
  const int m = static_cast<int>(DecodeDateTime(*period).minute);
  ASSERT_GE(m, 11);
  ASSERT_LE(m, 30);
  // Allows the countdown to be up to two seconds in, e.g. m = 17 accepts 0:17:00, 0:16:59 or
  // 0:16:58.
  EXPECT_TRUE(WaitFor([&] {
    return FindChild(window, L"0:" + std::to_wstring(m) + L":00") ||
           FindChild(window, L"0:" + std::to_wstring(m - 1) + L":59") ||
           FindChild(window, L"0:" + std::to_wstring(m - 1) + L":58");
  }, 5000)) << "the owner does not run the last writer's " << m << " minutes";
  ::PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(owner->WaitForExit(10000));
}

}  // namespace
}  // namespace quellon::test
