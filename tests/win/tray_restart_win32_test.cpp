// The notification area's icon outlives a restart of the taskbar: when the
// shell broadcasts "TaskbarCreated" the icon is added again, with its tip.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include "ui/form.h"
#include "ui/tray_icon.h"
#include "ui/win32/tray_icon_window.h"
#include "ui/win32/win32_backend.h"

namespace quellon::test {
namespace {

constexpr UINT kIconId = 1;  // the one icon a tray window shows

// Whether the notification area knows the window's icon: changing its tip
// succeeds only then.
bool IconKnown(HWND tray) {
  NOTIFYICONDATAW nid{};
  nid.cbSize = NOTIFYICONDATAW_V2_SIZE;
  nid.hWnd = tray;
  nid.uID = kIconId;
  nid.uFlags = NIF_TIP;
  lstrcpynW(nid.szTip, L"Tip", 64);
  return ::Shell_NotifyIconW(NIM_MODIFY, &nid) != FALSE;
}

TEST(TrayRestartWin32, TheIconIsAddedAgainWhenTheTaskbarComesBack) {
  ui::Win32Backend backend(::GetModuleHandleW(nullptr));
  const ui::FormDesc desc = {L"QuellonTrayRestartForm", L"TrayRestartForm", L"Tray restart", 200, 80,
                             ui::BorderStyle::Single, ui::kSystemMenu, false};
  ui::Form form(backend, desc);
  const ui::ControlDesc rows[] = {ui::Row(ui::ControlKind::TrayIcon, L"tray").Caption(L"Tip")};
  form.CreateControls(rows);
  auto& icon = form.Get<ui::TrayIcon>(L"tray");
  ASSERT_TRUE(icon.SetVisible(true));
  const HWND tray = reinterpret_cast<HWND>(icon.NativeHandle());
  ASSERT_TRUE(IconKnown(tray));

  // The taskbar goes, and with it every icon it showed.
  NOTIFYICONDATAW gone{};
  gone.cbSize = NOTIFYICONDATAW_V2_SIZE;
  gone.hWnd = tray;
  gone.uID = kIconId;
  ASSERT_TRUE(::Shell_NotifyIconW(NIM_DELETE, &gone));
  ASSERT_FALSE(IconKnown(tray));

  // It comes back and tells every top-level window.
  DWORD_PTR result = 0;
  ::SendMessageTimeoutW(HWND_BROADCAST, ::RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_ABORTIFHUNG, 2000,
                        &result);
  backend.ProcessMessages();
  EXPECT_TRUE(IconKnown(tray));
  EXPECT_TRUE(icon.Visible());

  // A hidden icon stays hidden.
  icon.SetVisible(false);
  ::SendMessageW(tray, ::RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_FALSE(IconKnown(tray));
}

}  // namespace
}  // namespace quellon::test
