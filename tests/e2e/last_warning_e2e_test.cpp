// The last warning as a user meets it, under Wine for real: ZUB.exe counts
// down to hibernation (which Wine accepts, so the program simply ends) and
// the warning window comes in the last minute; its buttons are clicked from
// outside and the countdown label and the log show what happened. The
// screen is saved while the warning shows, at 96 and 144 DPI, for a person
// to look at (build/windows/screenshots).
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/triggers.h"
#include "support/win32/screen_dpi.h"
#include "support/win32/user_key_fixture.h"
#include "support/win32/zub_process.h"
#include "settings/command.h"
#include "util/text.h"

namespace quellon::test {
namespace {

constexpr uint32_t kHibernate = static_cast<uint32_t>(TZUBCommand::scmdHibernation);
constexpr const wchar_t* kWarningCaption = L"Last warning";

// Whole seconds of a shown duration ("0:01:10"); -1 for any other text.
int64_t DurationText(const std::wstring& t) {
  int h = 0, m = 0, s = 0;
  wchar_t tail = 0;
  if (swscanf(t.c_str(), L"%d:%2d:%2d%lc", &h, &m, &s, &tail) != 3) return -1;
  return h * 3600 + m * 60 + s;
}

// The seconds the main window's countdown label shows; -1 without one.
int64_t SecondsLeft(HWND window) {
  for (HWND child : ChildWindows(window))
    if ((WindowClass(child) == L"QuellonSuperLabel" || WindowClass(child) == L"QuellonLabel") &&
        ::IsWindowVisible(child)) {
      const int64_t s = DurationText(WindowText(child));
      if (s >= 0) return s;
    }
  return -1;
}

class LastWarningE2E : public UserKeyFixture {
 protected:
  void SetUp() override {
    UserKeyFixture::SetUp();
    Returning();
    Put(L"Logger", 1u);
    Put(L"MainAction", kHibernate);
    Put(L"Time", app::trgPeriodOfTime);
    ::DeleteFileW(ZubLogFile().c_str());
  }
  void TearDown() override {
    ::DeleteFileW(ZubLogFile().c_str());
    UserKeyFixture::TearDown();
  }
  // Starts the program (at the DPI, when given) and begins a watch of the
  // period; the main window.
  HWND Begin(const std::wstring& period, DWORD dpi = 0) {
    Put(L"Time1", period);
    {
      std::unique_ptr<ScreenDpi> screen;
      if (dpi) screen = std::make_unique<ScreenDpi>(dpi);
      zub = std::make_unique<ZubProcess>();
      window = zub->WaitForWindow(L"ZUB");
    }
    if (window) Click(FindChild(window, L"Begin", L"Button"));
    return window;
  }
  // Waits for the warning; the seconds the countdown showed then.
  HWND WaitForWarning(int64_t& leftThen, DWORD ms = 20000) {
    HWND warning = nullptr;
    WaitFor([&] { return (warning = zub->WaitForWindow(kWarningCaption, 0)) != nullptr || !zub->Running(); }, ms);
    leftThen = warning ? SecondsLeft(window) : -1;
    return warning;
  }
  std::string Log() const { return ReadWholeFile(ZubLogFile()); }

  std::unique_ptr<ZubProcess> zub;
  HWND window = nullptr;
};

// A 70-second watch: the warning comes at 60 seconds left, on top, without
// the focus, naming the action; Postpone gives ten more minutes on the
// countdown, hides the warning and is logged; the watch runs on.
TEST_F(LastWarningE2E, SeventySecondWatchWarnsAtSixtyAndPostponesTenMinutes) {
  ASSERT_NE(Begin(L"00:01:10.000"), nullptr);
  ASSERT_TRUE(WaitFor([&] { return SecondsLeft(window) > 60; }, 5000));
  int64_t left = -1;
  HWND warning = WaitForWarning(left, 30000);
  ASSERT_NE(warning, nullptr) << "no warning within 30 s";
  SaveScreen(L"last_warning_96.jpg");
  EXPECT_LE(left, 60);
  EXPECT_GE(left, 55) << "the warning came late";
  EXPECT_TRUE(::GetWindowLongW(warning, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_NE(::GetForegroundWindow(), warning) << "the warning took the focus";
  EXPECT_NE(FindChild(warning, L"Hibernate:"), nullptr);
  HWND seconds = nullptr;
  for (HWND c : ChildWindows(warning))
    if (WindowText(c).rfind(L"Seconds left: ", 0) == 0) seconds = c;
  ASSERT_NE(seconds, nullptr);
  EXPECT_LE(std::stoi(WindowText(seconds).substr(14)), 60);

  Click(FindChild(warning, L"Postpone 10 minutes", L"Button"));
  ASSERT_TRUE(WaitFor([&] { return SecondsLeft(window) > 600; }, 5000)) << SecondsLeft(window);
  EXPECT_LE(SecondsLeft(window), 660);
  EXPECT_FALSE(::IsWindowVisible(warning));
  EXPECT_TRUE(zub->Running());
  EXPECT_TRUE(WaitFor([&] { return Log().find("Postponed by 10 minutes, 0:1") != std::string::npos; }, 5000)) << Log();

  ::PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(zub->WaitForExit(10000));
  EXPECT_EQ(Log().find("Executing the action"), std::string::npos) << Log();
}

// Do it now runs the action at once, long before zero.
TEST_F(LastWarningE2E, DoItNowRunsTheActionAtOnce) {
  ASSERT_NE(Begin(L"00:00:50.000"), nullptr);
  int64_t left = -1;
  HWND warning = WaitForWarning(left);
  ASSERT_NE(warning, nullptr);
  ASSERT_GT(left, 30);
  Click(FindChild(warning, L"Do it now", L"Button"));
  ASSERT_TRUE(zub->WaitForExit(20000)) << "still running after Do it now";
  const std::string log = Log();
  const size_t doIt = log.find("Last warning: do it now");
  ASSERT_NE(doIt, std::string::npos) << log;
  EXPECT_NE(log.find("Executing the action scmdHibernation", doIt), std::string::npos) << log;
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
}

// Nobody answers: the action runs at zero as it always did; at 96 and at
// 144 DPI, the screen saved while the warning shows.
class LastWarningUnansweredE2E : public LastWarningE2E, public ::testing::WithParamInterface<DWORD> {};

TEST_P(LastWarningUnansweredE2E, TheActionRunsAtZero) {
  ASSERT_NE(Begin(L"00:00:06.000", GetParam()), nullptr);
  int64_t left = -1;
  HWND warning = WaitForWarning(left);
  ASSERT_NE(warning, nullptr);
  SaveScreen(L"last_warning_unanswered_" + std::to_wstring(GetParam()) + L".jpg");
  RECT r{}, work{};
  ::GetWindowRect(warning, &r);
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(r.right, work.right);
  EXPECT_EQ(r.bottom, work.bottom);
  ASSERT_TRUE(zub->WaitForExit(20000)) << "no action within 20 s";
  const std::string log = Log();
  EXPECT_NE(log.find("Last warning shown"), std::string::npos) << log;
  EXPECT_NE(log.find("Executing the action scmdHibernation"), std::string::npos) << log;
  EXPECT_EQ(log.find("Postponed"), std::string::npos) << log;
  EXPECT_EQ(log.find("do it now"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Dpi, LastWarningUnansweredE2E, ::testing::Values(DWORD{96}, DWORD{144}),
                         [](const ::testing::TestParamInfo<DWORD>& info) { return std::to_string(info.param); });

// "LastWarning" 0: the watch ends in its action and no warning ever shows.
TEST_F(LastWarningE2E, SwitchedOffNoWarningShows) {
  Put(L"LastWarning", 0u);
  ASSERT_NE(Begin(L"00:00:04.000"), nullptr);
  bool seen = false;
  ASSERT_TRUE(WaitFor([&] {
    seen = seen || zub->WaitForWindow(kWarningCaption, 0) != nullptr;
    return !zub->Running();
  }, 20000)) << "no action within 20 s";
  EXPECT_FALSE(seen);
  const std::string log = Log();
  EXPECT_NE(log.find("Executing the action scmdHibernation"), std::string::npos) << log;
  EXPECT_EQ(log.find("Last warning"), std::string::npos) << log;
}

}  // namespace
}  // namespace quellon::test
