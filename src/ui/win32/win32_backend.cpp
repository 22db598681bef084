/*
 * Implements the Windows side of the UI layer. It creates a native peer for each component kind
 * from a table, converts between logical units and device pixels at the chosen DPI, and builds
 * fonts, form classes and styles. It keeps a map from window handles to peers and runs the main
 * and modal message loops. Every message from those loops passes through Dispatch. Dispatch first
 * offers key presses to the owning form's shortcuts and Alt-characters, then to dialog navigation,
 * and only then translates and dispatches them.
 */
#include "ui/win32/win32_backend.h"

#include <algorithm>
#include <iterator>

#include <commctrl.h>

#include <string>

#include "ui/action.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/group_box.h"
#include "ui/kinds.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/progress_bar.h"
#include "ui/radio_button.h"
#include "ui/spin_edit.h"
#include "ui/time_picker.h"
#include "ui/timer.h"
#include "ui/win32/button_window.h"
#include "ui/win32/check_box_window.h"
#include "ui/win32/combo_box_window.h"
#include "ui/win32/edit_window.h"
#include "ui/win32/form_window.h"
#include "ui/win32/group_box_window.h"
#include "ui/win32/label_window.h"
#include "ui/win32/page_control_window.h"
#include "ui/win32/progress_bar_window.h"
#include "ui/win32/radio_button_window.h"
#include "ui/win32/spin_edit_window.h"
#include "ui/win32/tab_sheet_window.h"
#include "ui/win32/time_picker_window.h"
#include "ui/win32/timer_window.h"
#include "ui/win32/tray_icon_window.h"
#include "ui/popup_menu.h"
#include "ui/tray_icon.h"
#include "util/exception.h"
#include "util/text.h"

namespace quellon::ui {

namespace {

// Actions and popup menus have no window.
class NoWindowPeer final : public Peer {
 public:
  // A component without a window has nothing to update when it changes.
  void Changed(Property) override {}
};

// The system's message font, made for the screen's DPI.
LOGFONTW SystemMessageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
    return metrics.lfMessageFont;
  // Falls back to the stock GUI font when the nonclient metrics cannot be read.
  LOGFONTW lf{};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  return lf;
}

int ScreenDpi() {
  win32::ScopedGetDc screen(nullptr);
  // A DPI that cannot be read, or is not positive, falls back to the design DPI.
  int dpi = screen.get() ? ::GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
  return dpi > 0 ? dpi : Win32Backend::kDesignDpi;
}

std::unique_ptr<Peer> MakeNoWindow(Win32Backend&, Component&) { return std::make_unique<NoWindowPeer>(); }

// The window for each kind; actions and popup menus have none (a menu is
// built afresh each time it opens).
constexpr PeerRow<Win32Backend> kPeers[] = {
    {ControlKind::Form, &MakePeer<FormWindow, Form>},
    {ControlKind::Label, &MakePeer<LabelWindow, Label>},
    {ControlKind::Button, &MakePeer<ButtonWindow, Button>},
    {ControlKind::CheckBox, &MakePeer<CheckBoxWindow, CheckBox>},
    {ControlKind::RadioButton, &MakePeer<RadioButtonWindow, RadioButton>},
    {ControlKind::GroupBox, &MakePeer<GroupBoxWindow, GroupBox>},
    {ControlKind::PageControl, &MakePeer<PageControlWindow, PageControl>},
    {ControlKind::TabSheet, &MakePeer<TabSheetWindow, TabSheet>},
    {ControlKind::ComboBox, &MakePeer<ComboBoxWindow, ComboBox>},
    {ControlKind::Edit, &MakePeer<EditWindow, Edit>},
    {ControlKind::SpinEdit, &MakePeer<SpinEditWindow, SpinEdit>},
    {ControlKind::TimePicker, &MakePeer<TimePickerWindow, TimePicker>},
    {ControlKind::ProgressBar, &MakePeer<ProgressBarWindow, ProgressBar>},
    {ControlKind::Timer, &MakePeer<TimerWindow, Timer>},
    {ControlKind::Action, &MakeNoWindow},
    {ControlKind::PopupMenu, &MakeNoWindow},
    {ControlKind::TrayIcon, &MakePeer<TrayIconWindow, TrayIcon>},
    {ControlKind::SuperLabel, &MakePeer<LabelWindow, Label>},
};
// Checks at compile time that the table has one row per kind in ControlKind's order, so a kind
// added without a row fails the build.
static_assert(OneRowPerKind(kPeers), "one peer row per kind, in ControlKind's order");

}  // namespace

COLORREF ResolveColor(Color color, int defaultIndex) {
  // A system colour keeps its index in the low byte. For example, a value marked as system with
  // low byte 5 resolves to GetSysColor(5).
  if (color == kDefaultColor) return ::GetSysColor(defaultIndex);
  if (IsSystemColor(color)) return ::GetSysColor(static_cast<int>(color & 0xFF));
  return static_cast<COLORREF>(color);
}

// A dpi that is not positive means the screen's. The initialiser reads systemDpi_, so that member
// must be declared before dpi_.
Win32Backend::Win32Backend(HINSTANCE instance, int dpi)
    : instance_(instance), systemDpi_(ScreenDpi()), dpi_(dpi > 0 ? dpi : systemDpi_) {
  LOGFONTW lf = ControlLogFont();
  controlFont_.reset(::CreateFontIndirectW(&lf));
  HBRUSH face = ::GetSysColorBrush(COLOR_BTNFACE);
  // Registers each of the library's own window classes once per backend. The page control and tab
  // sheet get the face brush as background; the others get none.
  NativeWindow::RegisterOwnClass(instance_, LabelWindow::kClassName, nullptr);
  NativeWindow::RegisterOwnClass(instance_, LabelWindow::kSuperClassName, nullptr);
  NativeWindow::RegisterOwnClass(instance_, GroupBoxWindow::kClassName, nullptr);
  NativeWindow::RegisterOwnClass(instance_, PageControlWindow::kClassName, face);
  NativeWindow::RegisterOwnClass(instance_, TabSheetWindow::kClassName, face);
  NativeWindow::RegisterOwnClass(instance_, TimerWindow::kClassName, nullptr);
  NativeWindow::RegisterOwnClass(instance_, TrayIconWindow::kClassName, nullptr);
}

Win32Backend::~Win32Backend() = default;

HFONT Win32Backend::ControlFont() const {
  // Falls back to the stock GUI font if creating the control font failed.
  return controlFont_ ? static_cast<HFONT>(controlFont_.get())
                      : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

Rect Win32Backend::ToDevice(const Rect& r) const {
  const int left = ToDevice(r.left);
  const int top = ToDevice(r.top);
  // Converts both edges and takes their difference, so two rectangles sharing an edge in logical
  // units still share it in device pixels.
  return {left, top, ToDevice(r.Right()) - left, ToDevice(r.Bottom()) - top};
}

LOGFONTW Win32Backend::ControlLogFont() const {
  LOGFONTW lf = SystemMessageFont();
  // Scales the height from the screen's DPI to the backend's. For example, a height of -12 at 96
  // DPI becomes -18 at 144.
  if (dpi_ != systemDpi_) lf.lfHeight = ::MulDiv(lf.lfHeight, dpi_, systemDpi_);
  return lf;
}

namespace {

// The system made the font in the typeface asked for, not in another one it
// took in its place.
bool HasFace(HGDIOBJ font, const wchar_t* face) {
  win32::ScopedGetDc screen(nullptr);
  // When the face cannot be checked, it is taken as present, so no substitute is made.
  if (!screen.get()) return true;
  win32::ScopedSelectObject select(screen.get(), font);
  wchar_t made[LF_FACESIZE] = {};
  if (!::GetTextFaceW(screen.get(), LF_FACESIZE, made)) return true;
  return ::lstrcmpiW(made, face) == 0;
}

void SetFace(LOGFONTW& lf, const wchar_t* face) {
  // Cuts the name to LF_FACESIZE-1 characters (31), so the terminator always fits.
  const std::wstring name = std::wstring(face).substr(0, LF_FACESIZE - 1);
  name.copy(lf.lfFaceName, name.size());
  lf.lfFaceName[name.size()] = L'\0';
}

}  // namespace

bool Win32Backend::HasTypeface(const wchar_t* face) {
  // No face asked for means there is nothing to check.
  if (!face) return true;
  LOGFONTW lf = ControlLogFont();
  SetFace(lf, face);
  win32::UniqueGdiObject font(::CreateFontIndirectW(&lf));
  // A font that cannot be created at all is also reported as present.
  return !font || HasFace(font.get(), lf.lfFaceName);
}

// A typeface the system lacks would be replaced by whatever it finds
// closest, often a wider face, which the bounds made for the named one do
// not fit; the control font's typeface, which the system has, stands in
// for it at the same height. Where the face exists nothing changes.
win32::UniqueGdiObject Win32Backend::MakeFont(const Font& font) const {
  // Returns an empty handle when the font asks for nothing beyond the defaults; MeasureText then
  // uses ControlFont.
  if (font.height <= 0 && !font.bold && !font.face) return win32::UniqueGdiObject();
  const LOGFONTW control = ControlLogFont();
  LOGFONTW lf = control;
  // A positive logical height becomes a negative device height, which asks for the character
  // height rather than the cell height.
  if (font.height > 0) lf.lfHeight = -ToDevice(font.height);
  if (font.bold) lf.lfWeight = FW_BOLD;
  if (!font.face) return win32::UniqueGdiObject(::CreateFontIndirectW(&lf));
  SetFace(lf, font.face);
  win32::UniqueGdiObject named(::CreateFontIndirectW(&lf));
  if (!named || HasFace(named.get(), lf.lfFaceName)) return named;
  // Copies the control font's face, charset and pitch, so the replacement keeps the requested
  // height and weight in a typeface the system has.
  std::copy(std::begin(control.lfFaceName), std::end(control.lfFaceName), std::begin(lf.lfFaceName));
  lf.lfCharSet = control.lfCharSet;
  lf.lfPitchAndFamily = control.lfPitchAndFamily;
  return win32::UniqueGdiObject(::CreateFontIndirectW(&lf));
}

const wchar_t* Win32Backend::FormClass(const std::wstring& className, HBRUSH background) {
  // When className is not empty, the returned pointer points into it, so className must outlive
  // every use of the result.
  const wchar_t* name = className.empty() ? L"QuellonForm" : className.c_str();
  HICON icon = ::LoadIconW(instance_, L"MAINICON");
  NativeWindow::RegisterOwnClass(instance_, name, background, CS_DBLCLKS,
                                 icon ? icon : ::LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION)));
  return name;
}

DWORD Win32Backend::FormStyle(const Form& form) {
  DWORD style = WS_CLIPCHILDREN;
  switch (form.Border()) {
    case BorderStyle::None: style |= WS_POPUP; break;
    case BorderStyle::Sizeable: style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME; break;
    case BorderStyle::Single:
    case BorderStyle::Dialog:
    case BorderStyle::ToolWindow: style |= WS_OVERLAPPED | WS_CAPTION; break;
  }
  if (form.Border() != BorderStyle::None) {
    unsigned icons = form.BorderIcons();
    if (icons & kSystemMenu) style |= WS_SYSMENU;
    // Dialog and tool-window borders never get minimize or maximize boxes, whatever BorderIcons
    // asks for.
    if (form.Border() != BorderStyle::Dialog && form.Border() != BorderStyle::ToolWindow) {
      if (icons & kMinimizeBox) style |= WS_MINIMIZEBOX;
      if (icons & kMaximizeBox) style |= WS_MAXIMIZEBOX;
    }
  }
  return style;
}

DWORD Win32Backend::FormExStyle(const Form& form) {
  DWORD ex = WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;
  if (form.Border() == BorderStyle::Dialog) ex |= WS_EX_DLGMODALFRAME;
  // A tool window is kept off the taskbar: it drops WS_EX_APPWINDOW and takes WS_EX_TOOLWINDOW.
  if (form.Border() == BorderStyle::ToolWindow) ex = (ex & ~WS_EX_APPWINDOW) | WS_EX_TOOLWINDOW;
  if (form.StaysOnTop()) ex |= WS_EX_TOPMOST;
  return ex;
}

std::unique_ptr<Peer> Win32Backend::CreatePeer(Component& c) {
  // Looks up the component's kind in kPeers. Actions and popup menus get a peer that ignores
  // changes.
  return RowOfKind(kPeers, c.Kind()).make(*this, c);
}

Extent Win32Backend::MeasureText(const std::wstring& text, const Font& font) {
  win32::UniqueGdiObject own = MakeFont(font);
  // Uses the control font when MakeFont returns none for a default font.
  HFONT hfont = own ? static_cast<HFONT>(own.get()) : ControlFont();
  win32::ScopedGetDc dc(nullptr);
  win32::ScopedSelectObject select(dc.get(), hfont);
  // DT_CALCRECT starting from an empty rectangle grows it to the text's widest line and its total
  // line height.
  RECT r{0, 0, 0, 0};
  ::DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_EXPANDTABS);
  return {ToLogicalCeil(r.right - r.left), ToLogicalCeil(r.bottom - r.top)};
}

Extent Win32Backend::FrameExtent(const Form& form) {
  Extent frame = DeviceFrameExtent(form);
  return {ToLogicalCeil(frame.width), ToLogicalCeil(frame.height)};
}

Extent Win32Backend::DeviceFrameExtent(const Form& form) {
  // Measures the frame by growing a 100x100 client rectangle for the form's styles, without a
  // menu, and subtracting the 100s. For example, growing to 116x139 gives a frame of 16 by 39.
  RECT r{0, 0, 100, 100};
  ::AdjustWindowRectEx(&r, FormStyle(form), FALSE, FormExStyle(form));
  return {r.right - r.left - 100, r.bottom - r.top - 100};
}

Extent Win32Backend::DeviceOuterSize(const Form& form) const {
  Extent frame = DeviceFrameExtent(form);
  return {ToDevice(form.ClientWidth()) + frame.width, ToDevice(form.ClientHeight()) + frame.height};
}

Rect Win32Backend::WorkArea() {
  // If the work area cannot be read, an 800x600 area at the origin is returned.
  RECT r{0, 0, 800, 600};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void Win32Backend::Register(HWND hwnd, WindowPeer* peer) {
  // A null handle is never registered, and a handle already present is overwritten with the new
  // peer.
  if (hwnd) peers_[hwnd] = peer;
}

void Win32Backend::Unregister(HWND hwnd) { peers_.erase(hwnd); }

WindowPeer* Win32Backend::PeerOf(HWND hwnd) const {
  auto it = peers_.find(hwnd);
  return it == peers_.end() ? nullptr : it->second;
}

namespace {

BOOL CALLBACK FindActiveWindow(HWND wnd, LPARAM active) {
  if (wnd != reinterpret_cast<HWND>(active)) return TRUE;
  // Returning FALSE stops the enumeration at the active window.
  SetLastError(ERROR_SUCCESS);
  return FALSE;  // found: stop
}

}  // namespace

// One of this thread's top-level windows is the active window.
bool Win32Backend::ApplicationActive() {
  HWND active = ::GetActiveWindow();
  if (!active) return false;
  // EnumThreadWindows returns FALSE when FindActiveWindow stops it, so the result is negated.
  return !::EnumThreadWindows(::GetCurrentThreadId(), FindActiveWindow, reinterpret_cast<LPARAM>(active));
}

bool Win32Backend::RouteDialogChar(const MSG& msg) {
  // Only Alt-characters are offered to the form, as dialog characters.
  if (msg.message != WM_SYSCHAR) return false;
  HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
  // Only messages under one of our forms' top-level windows are routed; those for any other window
  // fall through.
  auto* peer = dynamic_cast<FormWindow*>(PeerOf(root));
  if (!peer) return false;
  try {
    return static_cast<Form&>(peer->GetControl()).DialogChar(static_cast<wchar_t>(msg.wParam));
  } catch (...) {
    ReportException(std::current_exception());
    // An exception from the form's handler is reported, and the message is taken as handled so it
    // is not also dispatched.
    return true;
  }
}

bool Win32Backend::RouteKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
  auto* peer = dynamic_cast<FormWindow*>(PeerOf(root));
  if (!peer) return false;
  unsigned shift = kNoShift;
  // GetKeyState is negative while the key is down, as of the message being processed rather than
  // the live keyboard.
  if (::GetKeyState(VK_SHIFT) < 0) shift |= kShift;
  if (::GetKeyState(VK_CONTROL) < 0) shift |= kCtrl;
  if (::GetKeyState(VK_MENU) < 0) shift |= kAlt;
  try {
    return static_cast<Form&>(peer->GetControl()).ShortCut(static_cast<int>(msg.wParam), shift);
  } catch (...) {
    ReportException(std::current_exception());
    return true;
  }
}

void Win32Backend::Dispatch(MSG& msg) {
  // Shortcuts come first, so a form's shortcut wins over dialog navigation and over the focused
  // control.
  if (RouteKey(msg) || RouteDialogChar(msg)) return;
  // Tab, arrows, Enter and Escape work in our forms as in dialogs.
  HWND root = msg.hwnd ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  // IsDialogMessageW is used only for our forms. A message it has handled must not be translated
  // or dispatched again.
  if (root && dynamic_cast<FormWindow*>(PeerOf(root)) && ::IsDialogMessageW(root, &msg)) return;
  ::TranslateMessage(&msg);
  ::DispatchMessageW(&msg);
}

void Win32Backend::ProcessMessages() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Leave it for the main loop.
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    Dispatch(msg);
  }
}

int Win32Backend::Run(Form& mainForm) {
  mainForm_ = &mainForm;
  MSG msg{};
  int code = 0;
  // Without a live main form window there is nothing to run, and 0 is returned.
  if (mainForm.HandleAllocated() && !mainForm.WindowsDestroyed()) {
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) Dispatch(msg);
    // GetMessage returns -1 on error, which also ends the loop; only a real WM_QUIT gives its exit
    // code.
    code = msg.message == WM_QUIT ? static_cast<int>(msg.wParam) : 0;
  }
  mainForm_ = nullptr;
  return code;
}

void Win32Backend::RunModal(Form& form) {
  MSG msg{};
  // Dispatches messages for every window of the thread until the form has a modal result, hides,
  // or loses its windows.
  while (form.GetModalResult() == mrNone && form.Visible() && !form.WindowsDestroyed()) {
    BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // The program is ending: leave the quit for the main loop.
      if (got == 0) ::PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    Dispatch(msg);
  }
}

int Win32Backend::TrackPopup(PopupMenu& menu, Point at) {
  win32::UniqueMenu hmenu(::CreatePopupMenu());
  if (!hmenu) return -1;
  int shown = 0;
  for (size_t i = 0; i < menu.Count(); ++i) {
    // Hidden items are skipped, but the others keep their index, so ids can have gaps.
    if (!menu.ItemVisible(i)) continue;
    // Command ids are the item index plus one, because TrackPopupMenu returns 0 for no choice. For
    // example, item 3 gets id 4 and is returned as 3.
    UINT_PTR id = i + 1;
    if (menu.ItemSeparator(i)) {
      ::AppendMenuW(hmenu.get(), MF_SEPARATOR, 0, nullptr);
      continue;
    }
    std::wstring caption = menu.ItemCaption(i);
    ::AppendMenuW(hmenu.get(), MF_STRING | (menu.ItemEnabled(i) ? MF_ENABLED : MF_GRAYED), id, caption.c_str());
    if (menu.ItemDefault(i)) ::SetMenuDefaultItem(hmenu.get(), static_cast<UINT>(id), FALSE);
    ++shown;
  }
  // A menu with nothing visible but separators is not shown, and -1 means nothing was chosen.
  if (shown == 0) return -1;
  HWND owner = reinterpret_cast<HWND>(menu.OwnerForm().NativeHandle());
  // Without the foreground the menu would not close when the user clicks
  // elsewhere (a menu opened from the notification area).
  ::SetForegroundWindow(owner);
  // TPM_RETURNCMD returns the chosen id instead of sending WM_COMMAND. The WM_NULL posted
  // afterwards makes the owner's queue move on, so the menu closes properly the next time.
  UINT chosen = static_cast<UINT>(::TrackPopupMenu(hmenu.get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                                    at.x, at.y, 0, owner, nullptr));
  ::PostMessageW(owner, WM_NULL, 0, 0);
  return chosen == 0 ? -1 : static_cast<int>(chosen - 1);
}

void Win32Backend::Post(Form& form, const Message& m) {
  ::PostMessageW(reinterpret_cast<HWND>(form.NativeHandle()), m.msg, m.wparam, m.lparam);
}

void Win32Backend::DefaultException(std::exception_ptr error) {
  // This text is shown when the exception is of no known type.
  std::wstring text = L"Unknown error.";
  // Rethrowing sorts the error by type: SilentAbort shows nothing, Exception shows its message,
  // and a standard exception shows its what() converted from UTF-8.
  try {
    std::rethrow_exception(error);
  } catch (const SilentAbort&) {
    return;  // the user has already been told
  } catch (const Exception& e) {
    text = e.Message();
  } catch (const std::exception& e) {
    text = Utf8ToWide(e.what());  // the runtime's own, such as bad_alloc
  } catch (...) {
  }
  // The box is owned by the main form while Run is active; otherwise it has no owner.
  HWND owner = mainForm_ ? reinterpret_cast<HWND>(mainForm_->NativeHandle()) : nullptr;
  ::MessageBoxW(owner, text.c_str(), L"Error", MB_OK | MB_ICONERROR);
}

Point Win32Backend::ScreenOrigin(const Control& control) {
  RECT r{};
  HWND hwnd = reinterpret_cast<HWND>(control.NativeHandle());
  // Falls back to the base backend's origin when the control has no window or its rectangle cannot
  // be read.
  if (!hwnd || !::GetWindowRect(hwnd, &r)) return Backend::ScreenOrigin(control);
  return {r.left, r.top};
}

}  // namespace quellon::ui
