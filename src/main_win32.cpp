// ZUB.exe: the process-wide values, the logger, the instance mutex, the
// main window with its controller, and the message loop.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "actions/close_program.h"
#include "actions/other_actions.h"
#include "actions/power_api.h"
#include "apps/win32/hook_library_win32.h"
#include "apps/win32/sound_meter_win32.h"
#include "actions/screenshot.h"
#include "imaging/resource_png_win32.h"
#include "app/help_topic.h"
#include "app/installer_env_win32.h"
#include "app/process_values.h"
#include "app/save_picture_dialog.h"
#include "app/window_actions.h"
#include "app/yarb_form.h"
#include "core/command_line.h"
#include "install/check_at_start.h"
#include "install/error_box.h"
#include "install/system_info.h"
#include "log/logger.h"
#include "os/app_shell.h"
#include "os/clock.h"
#include "os/shared_memory.h"
#include "os/win32/app_window_win32.h"
#include "os/window_system.h"
#include "os/taskbar.h"
#include "os/win32/handles.h"
#include "os/win32/registry_win32.h"
#include "platform/path_rules.h"
#include "platform/file_system_win32.h"
#include "platform/platform_win32.h"
#include "settings/hibernation.h"
#include "settings/settings.h"
#include "sound/sound_device.h"
#include "ui/win32/win32_backend.h"
#include "util/exception.h"
#include "util/text.h"

namespace {

using namespace quellon;

std::wstring ExecutablePath() {
  wchar_t buf[MAX_PATH + 1] = {};
  // On failure n is 0 and the result is empty. The zeroed buffer has one extra slot beyond the
  // MAX_PATH characters the call may fill.
  DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
  return std::wstring(buf, n);
}

// The process's arguments as the platform splits them.
std::vector<std::wstring> PlatformArguments() {
  std::vector<std::wstring> args;
  int count = 0;
  // argv owns the array CommandLineToArgvW allocates. The strings are copied out before it is
  // released.
  win32::UniqueLocal<LPWSTR*> argv(CommandLineToArgvW(GetCommandLineW(), &count));
  if (!argv) return args;
  for (int i = 0; i < count; ++i) args.push_back(argv.get()[i]);
  return args;
}

// The per-user compatibility-layer list names this program's long path.
bool RunsInCompatibilityLayer(os::Registry& registry, const std::wstring& exe) {
  auto key = registry.OpenKey(os::RootKey::CurrentUser,
                              L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers",
                              os::RegAccess::Read, false);
  if (!key) return false;
  // The layer list's value names are long paths, so a short form of the executable path is
  // converted first. An empty conversion counts as not listed.
  std::wstring longPath = GetLongPath(exe);
  return !longPath.empty() && key.value()->ValueExists(longPath);
}

void StartLogger(const std::wstring& exe) {
  // Logging is off unless the registry enables it; FreeLogger is still called on every exit path.
  if (!TMsgLogger::RegEnabled(kLoggerAppKey)) return;
  LoggerServices services;
  services.folder = GetSpecialFolder(sfAppData, L"Brightlode");
  services.executablePath = exe;
  services.versionText = GetFileVersionText(exe, true, true);
  CreateLogger(kLogMaxSize, services);
}

// Opens the help file at the topic's page (the topic's name and ".htm",
// at its anchor when it names one)
// through HTML Help, loaded when first asked for; a missing file gets the
// help system's own message. A system without HTML Help says so in an
// error box: F1 is never silently dead.
void ShowHelpTopic(const std::wstring& chm, const std::wstring& topic) {
  using HtmlHelpFn = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
  // Loaded once for the process. When the load fails, the static keeps a null handle and every
  // later request shows the error box again, without retrying the load.
  static win32::UniqueModule library(::LoadLibraryW(L"hhctrl.ocx"));
  auto htmlHelp = library ? reinterpret_cast<HtmlHelpFn>(reinterpret_cast<void*>(
                                ::GetProcAddress(library.get(), "HtmlHelpW")))
                          : nullptr;
  if (!htmlHelp) {
    ShowErrorBox(L"The help cannot be shown: this system has no HTML Help (hhctrl.ocx).", false);
    return;
  }
  const UINT kDisplayTopic = 0x0000;  // HH_DISPLAY_TOPIC
  const std::wstring target = app::HelpFileTarget(chm, topic);
  // The desktop is used as the owner window.
  htmlHelp(::GetDesktopWindow(), target.c_str(), kDisplayTopic, 0);
}

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (GetMonitorInfoW(monitor, &mi)) {
    const RECT& w = mi.rcWork;
    auto& list = *reinterpret_cast<std::vector<ui::Rect>*>(data);
    // Converts edges to position and size: a work area {0,0,1920,1040} gives x 0, y 0, width 1920,
    // height 1040.
    ui::Rect r{w.left, w.top, w.right - w.left, w.bottom - w.top};
    if (mi.dwFlags & MONITORINFOF_PRIMARY)
      list.insert(list.begin(), r);
    else
      list.push_back(r);
  }
  // Returning TRUE continues the enumeration even when the monitor's information could not be
  // read; that monitor is simply left out.
  return TRUE;
}

// The monitors' work areas, the primary first.
std::vector<ui::Rect> MonitorWorkAreas() {
  std::vector<ui::Rect> areas;
  EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

int RunMainWindow(HINSTANCE instance, const std::wstring& exe) {
  ui::Win32Backend backend(instance);
  os::Registry& registry = win32::SystemRegistry();
  LogSink* log = Logger();
  const OsVersion version = GetOsVersion();

  app::MainWindowEnv env{registry, os::SystemClock(), os::SystemAppShell(), log};
  env.settings.instanceNumber = InstanceNumber();
  env.settings.exePath = exe;
  env.settings.hibernationQuery = QueryHibernationAllowed;
  env.settings.log = log;
  env.vistaOrLater = quellon::IsVistaOrLater(version);
  env.win7OrLater = quellon::IsWin7OrLater(version);
  // The nested lambdas capture the form by reference, so the actions they build must not outlive
  // the form. registry, exe, version and log are captured by reference and live until this
  // function returns.
  env.makeActions = [&](app::TYARBForm& form) -> std::unique_ptr<SystemActions> {
    app::WindowActionsEnv actions{SystemPowerApi(), os::SystemAppShell(), log};
    actions.ntFamily = version.platformId == kPlatformNT;
    actions.win2000OrLater = quellon::IsWin2000OrLater(version);
    actions.mainWindow = [&form] { return form.NativeHandle(); };
    actions.showOptionsPage = [&form] {
      form.SetEnabled(true);
      form.ShowPage(form.tabOptions);
    };
    actions.modemDisconnect = ModemDisconnect;
    actions.blockWindowsUser = BlockWindowsUser;
    actions.turnOffMonitor = TurnOffMonitor;
    actions.closeProgram = [&form](const std::wstring& closeApp, bool exactName, bool force) {
      CloseProgram(SystemCloseProgramEnv(form.OwnWindows(), win32::kApplicationTitle), closeApp, exactName, force);
    };
    return std::make_unique<app::WindowActions>(*form.FSettings, std::move(actions));
  };
  env.checkAtStart = [&](app::TYARBForm& form) {
    StartCheckEnv check{version, [&] { return RunsInCompatibilityLayer(registry, exe); },
                        os::SystemAppShell(), [&form] {
                          ShellExecuteW(reinterpret_cast<HWND>(form.NativeHandle()), L"open",
                                        kMakerWebPage, nullptr, nullptr, SW_SHOWNORMAL);
                        }};
    return CheckAtStart(check);
  };
  env.createTaskbarProgress = [](app::TYARBForm& form) { return os::CreateTaskbarProgress(form.NativeHandle()); };
  env.arguments = PlatformArguments();
  env.paramCount = GetParamCount(ProcessCommandLine());
  env.releaseInstanceMutex = ReleaseInstanceMutex;
  env.takeScreenshot = TakeScreenshot;
  env.loadPicture = [](const wchar_t* name) -> std::optional<imaging::RgbaImage> {
    auto picture = imaging::DecodePngResource(nullptr, name);
    if (!picture) return std::nullopt;  // discarded: the button goes without it
    return std::move(picture).value();
  };
  env.workAreas = MonitorWorkAreas;
  env.windows = &os::SystemWindowSystem();
  env.applicationWindow = reinterpret_cast<os::WindowHandle>(win32::ApplicationWindow());
  env.cursorPos = [] {
    POINT p{};
    ::GetCursorPos(&p);
    return ui::Point{p.x, p.y};
  };
  env.commandLine = ProcessCommandLine();
  env.instanceNumber = InstanceNumber();
  env.sharedMemory = &os::SystemSharedMemory();
  env.postToWindow = [](os::WindowHandle window, unsigned msg) {
    // The block keeps a window's low 32 bits; handles are sign-extended.
    HWND hwnd = reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<int32_t>(window)));
    return ::PostMessageW(hwnd, msg, 0, 0) != FALSE;
  };
  env.bringToFront = [](app::TYARBForm& form) {
    HWND hwnd = reinterpret_cast<HWND>(form.NativeHandle());
    ::SetForegroundWindow(hwnd);
    ::BringWindowToTop(hwnd);
  };

  // speaker, hooks, meters and savePicture are declared before the form. They are destroyed after
  // it, so the raw pointers in env stay valid for the form's whole life.
  std::unique_ptr<sound::SoundDevice> speaker = sound::CreateSystemSoundDevice();
  env.soundDevice = speaker.get();
  std::unique_ptr<apps::HookLibrary> hooks = apps::CreateHookLibrary(os::SystemAppShell());
  env.hooks = hooks.get();
  std::unique_ptr<apps::SoundMeterSource> meters = apps::CreateSoundMeterSource();
  env.sound = meters.get();

  env.showHelp = [&exe](const std::wstring& topic) { ShowHelpTopic(FolderPart(exe) + L"ZUB.chm", topic); };
  env.openWebPage = [](const std::wstring& address) {
    ::ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  };

  // Only instance 0 gets installer services, matching the InstallerFormCreate choice below.
  if (InstanceNumber() == 0) env.installer = app::SystemInstallerEnv(exe, version);

  std::unique_ptr<app::SavePictureDialog> savePicture = app::CreateSavePictureDialog();
  env.advenced.savePicture = savePicture.get();
  env.advenced.documentsFolder = [] { return GetSpecialFolder(sfPersonal, L""); };
  env.advenced.exeBaseName = GetExeBaseName();
  env.advenced.fileExists = platform_detail::FileExists;
  env.advenced.folderExists = platform_detail::DirectoryExists;
  env.advenced.validAbsolutePath = IsValidAbsolutePath;

  app::TYARBForm form(backend, std::move(env));
  const bool show = InstanceNumber() == 0 ? form.InstallerFormCreate() : form.FormCreate();
  // A failed creation, a close already under way or destroyed windows end with 0, without entering
  // the message loop.
  if (!show || ProgramIsClosing() || form.WindowsDestroyed()) return 0;
  // A watch started by the parameters may already have hidden it to the tray.
  if (!form.TrayIcon->Visible()) form.Show();
  return backend.Run(form);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // The process values are set first because everything below may read them. The logger starts
  // before the mutex check, so the early exit must free it.
  InitProcessValues();
  apps::CleanupSHCopies();
  const std::wstring exe = ExecutablePath();
  StartLogger(exe);
  // A second copy of a running instance ends without a word.
  if (!AcquireInstanceMutex()) {
    FreeLogger();
    return 0;
  }

  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_DATE_CLASSES | ICC_TAB_CLASSES |
                                            ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS};
  // Common controls before version 6 do not know the standard-classes bit.
  if (!::InitCommonControlsEx(&icc)) {
    // Retries without the bit rather than giving up, so the older control classes are still
    // registered.
    icc.dwICC &= ~static_cast<DWORD>(ICC_STANDARD_CLASSES);
    ::InitCommonControlsEx(&icc);
  }
  // COM stays initialised until wWinMain returns.
  win32::ScopedCoInit com;
  // Relative paths used later resolve against the executable's folder.
  SetCurrentDirectoryW(FolderPart(exe).c_str());

  int code = 0;
  try {
    // Instance 0 is the installer's or the uninstaller's wizard.
    code = RunMainWindow(instance, exe);
  } catch (const SilentAbort&) {
    // SilentAbort is caught before the broader handlers, so the user gets no second message.
    code = 1;  // the user has been told
  } catch (const Exception& e) {
    // The window could not be built: say why rather than vanish.
    ::MessageBoxW(nullptr, e.Message().c_str(), L"Error", MB_OK | MB_ICONERROR);
    code = 1;
  } catch (const std::exception& e) {
    ::MessageBoxW(nullptr, Utf8ToWide(e.what()).c_str(), L"Error", MB_OK | MB_ICONERROR);
    code = 1;
  }
  FreeLogger();
  return code;
}
