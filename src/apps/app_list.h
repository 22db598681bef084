// The running applications as the user picks them: which top-level windows
// count as applications, the items of the application trigger's list and of
// the close-application list, the captions learned for the special
// programs, and the watch target that the chosen text resolves to.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "apps/watch_target.h"
#include "install/special_programs.h"
#include "os/registry.h"
#include "os/window_system.h"
#include "util/result.h"

namespace quellon::apps {

// The program's own top-level windows, which are never listed, matched or
// closed as applications (0 where there is none).
struct OwnWindows {
  os::WindowHandle mainWindow = 0;
  os::WindowHandle appWindow = 0;
};

// The window is one the user sees as an application: visible or minimised,
// not owned (but by the desktop), not a tool window, and with skipAppWindow
// not the program's application window.
bool IsTaskWindow(os::WindowSystem& windows, os::WindowHandle window, bool skipAppWindow,
                  const OwnWindows& own);
// The window is never listed or matched: the program's own windows, the
// desktop (class PROGMAN, any case), an empty or one-blank caption, the
// class "Dwm" (exactly).
bool IsExcludedWindow(os::WindowHandle window, const std::wstring& className,
                      const std::wstring& caption, const OwnWindows& own);

// A listed window as the fill saw it.
struct SeenWindow {
  std::wstring className;
  std::wstring caption;
};

// The items of the application trigger's list in the order they are
// added (the combo box sorts them itself when class items are not shown),
// unique without regard to case; with showClasses, a class item ("WC>>" and
// the class) follows the first caption of its class and a second window of a
// listed class is left out. seen gets every task window that is not
// excluded, listed or not, for LearnWindowCaption.
std::vector<std::wstring> MonitoredAppItems(os::WindowSystem& windows, const OwnWindows& own,
                                            bool showClasses, std::vector<SeenWindow>* seen = nullptr);
// The items of the advanced options' close-application list, unique without
// regard to case, in the order they are added (that list is sorted): the
// media players by name ("foobar2000", "Winamp") or with exact on by class
// item, "KO>>STUDIO", and captions, with showClasses followed by the class
// marker and the class.
std::vector<std::wstring> CloseAppItems(os::WindowSystem& windows, const OwnWindows& own,
                                        bool showClasses, bool exact);

// The user key of the learned captions: the special programs' key under HKCU.
inline constexpr const wchar_t* kLearnedCaptionsKey = kSpecProgramsKeyPath;
// Records a caption seen for a window of a special program's class: added
// to each matching row's naglowki (unless there already, case aside) and
// stored under the row's class in the user key, under the smallest free
// decimal value name ("0", "1", ...); a key made anew gets "0" as its
// default value. The first registry failure is returned.
Status LearnWindowCaption(os::Registry& registry, std::vector<TSpecPrg>& specialPrograms,
                          const std::wstring& className, const std::wstring& caption);

// Where the class marker starts in the text, in any letter case (the
// command line arrives in lower case); npos when there is none.
size_t FindClassMarker(const std::wstring& text);

// The headings above the display name while waiting.
extern const wchar_t kHeadingProgramNamed[];  // "Waiting for closing a program named:"
extern const wchar_t kHeadingClassNamed[];    // "Waiting for closing a window of the class named:"

struct Resolution {
  WatchTarget target;
  // A special program was found: the caption may be contained in a longer
  // one from now on (the caller clears the exact-name setting for the run).
  bool specialProgram = false;
};
// The target of the text chosen for the application trigger; none when its
// display name would be empty or blank (the caller shows "Could not find a
// program to close."). items: the list's items (a text holding the marker
// after its first character that is itself an item, case aside as the list
// finds its items, is a caption).
std::optional<Resolution> ResolveMonitoredApp(const std::wstring& text,
                                              const std::vector<std::wstring>& items,
                                              const std::vector<TSpecPrg>& specialPrograms);

// The closing window's text (caption, or class for a class target) fires
// the watch: equal to the target, or containing it unless exact.
bool ClosedWindowMatches(const std::wstring& closed, const std::wstring& hookPrg, bool exactName);

}  // namespace quellon::apps
