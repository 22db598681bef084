// ZUB.exe as a user starts it: the main window appears with its options
// page and Begin, and closing the window ends the program.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "os/win32/handles.h"
#include "support/win32/screen_dpi.h"
#include "support/win32/user_key_fixture.h"
#include "support/win32/zub_process.h"
#include "util/text.h"

namespace quellon::test {
namespace {

TEST(MainWindowE2E, OpensWithBeginAndEndsWhenClosed) {
  ZubProcess zub;
  ASSERT_TRUE(zub.Started()) << WideToUtf8(zub.Error());
  HWND window = zub.WaitForWindow(L"ZUB");
  ASSERT_NE(window, nullptr) << "no window \"ZUB\" within 10 s";
  EXPECT_EQ(WindowClass(window), L"TYARBForm");

  SIZE client = ClientSize(window);
  EXPECT_EQ(client.cx, 339);
  EXPECT_EQ(client.cy, 257);

  HWND begin = FindChild(window, L"Begin", L"Button");
  ASSERT_NE(begin, nullptr);
  EXPECT_TRUE(::IsWindowVisible(begin));
  // Cancel shows only while a watch runs (its window is made when it first
  // shows).
  HWND cancel = FindChild(window, L"Cancel", L"Button");
  EXPECT_FALSE(cancel && ::IsWindowVisible(cancel));
  HWND period = FindChild(window, L"When specified period elapses", L"Button");
  ASSERT_NE(period, nullptr);
  EXPECT_TRUE(::IsWindowVisible(period));

  ASSERT_TRUE(::PostMessageW(window, WM_CLOSE, 0, 0));
  EXPECT_TRUE(zub.WaitForExit(10000)) << "ZUB.exe still running 10 s after WM_CLOSE";
  EXPECT_EQ(zub.ExitCode(), 0u);
  EXPECT_FALSE(::IsWindow(window));
}

// F1 on a system without HTML Help (the library disabled for ZUB.exe
// alone): the user is told so instead of nothing happening.
class HelpE2E : public UserKeyFixture {};

TEST_F(HelpE2E, F1WithoutTheHelpSystemSaysSo) {
  Returning();
  PutWineAppDefault(L"DllOverrides", L"hhctrl.ocx", L"");
  ZubProcess zub;
  HWND window = zub.WaitForWindow(L"ZUB");
  ASSERT_NE(window, nullptr);
  ::PostMessageW(window, WM_KEYDOWN, VK_F1, 1);
  ::PostMessageW(window, WM_KEYUP, VK_F1, static_cast<LPARAM>(0xC0000001u));
  HWND box = zub.WaitForWindow(L"Error", 5000);
  ASSERT_NE(box, nullptr) << "F1 did nothing";
  EXPECT_NE(FindChild(box, L"The help cannot be shown: this system has no HTML Help (hhctrl.ocx)."), nullptr);
  ::PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(zub.WaitForExit(1000)) << "the program ended after the box";
  ::PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(zub.WaitForExit(10000));
}

SIZE WindowSize(HWND hwnd) {
  RECT r{};
  ::GetWindowRect(hwnd, &r);
  return {r.right - r.left, r.bottom - r.top};
}

// The layout is in 96-DPI units; the program started at a higher DPI
// shows it scaled: the client area and the buttons grow with the DPI.
TEST(MainWindowE2E, GrowsWithTheScreensDpi) {
  struct Case {
    DWORD dpi;
    SIZE client;
    SIZE begin;  // 75 x 25 at 96 DPI
  };
  const Case cases[] = {
      {120, {424, 321}, {94, 31}},
      {144, {509, 386}, {113, 38}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    std::unique_ptr<ZubProcess> zub;
    HWND window = nullptr;
    {
      // Only until the window is there: the program has read the DPI.
      ScreenDpi dpi(c.dpi);
      ASSERT_TRUE(dpi.Set());
      zub = std::make_unique<ZubProcess>();
      ASSERT_TRUE(zub->Started()) << WideToUtf8(zub->Error());
      window = zub->WaitForWindow(L"ZUB");
    }
    ASSERT_NE(window, nullptr) << "no window \"ZUB\" within 10 s";
    SIZE client = ClientSize(window);
    EXPECT_EQ(client.cx, c.client.cx);
    EXPECT_EQ(client.cy, c.client.cy);
    HWND begin = FindChild(window, L"Begin", L"Button");
    ASSERT_NE(begin, nullptr);
    SIZE size = WindowSize(begin);
    EXPECT_EQ(size.cx, c.begin.cx);
    EXPECT_EQ(size.cy, c.begin.cy);
    ASSERT_TRUE(::PostMessageW(window, WM_CLOSE, 0, 0));
    EXPECT_TRUE(zub->WaitForExit(10000)) << "ZUB.exe still running 10 s after WM_CLOSE";
  }
}

}  // namespace
}  // namespace quellon::test
