/*
 * Builds the lists of open windows that the monitored-app and close-app boxes offer, turns the
 * chosen text into a watch target, saves new captions of special programs to the registry, and
 * matches a closed window's name against the target. Both list builders walk the top-level windows
 * through ForEachListedWindow, which filters with IsTaskWindow and IsExcludedWindow, and collect
 * into an ItemList that drops case-insensitive duplicates. ResolveMonitoredApp splits the text at
 * the class marker and then lets the first matching special-program row override the target.
 */
#include "apps/app_list.h"

#include <algorithm>
#include <set>

#include "util/text.h"

namespace quellon::apps {

const wchar_t kHeadingProgramNamed[] = L"Waiting for closing a program named:";
const wchar_t kHeadingClassNamed[] = L"Waiting for closing a window of the class named:";

namespace {

// The extended-style bit of tool windows, which never count as task windows.
constexpr uint32_t kToolWindowStyle = 0x80;  // WS_EX_TOOLWINDOW

bool IsOwnWindow(os::WindowHandle window, const OwnWindows& own) {
  return window != 0 && (window == own.mainWindow || window == own.appWindow);
}

// Items unique without regard to case, in the order they were added.
class ItemList {
 public:
  bool Contains(const std::wstring& item) const { return upper_.count(UpperCase(item)) != 0; }
  void Add(const std::wstring& item) {
    if (upper_.insert(UpperCase(item)).second) items_.push_back(item);
  }
  std::vector<std::wstring> Take() { return std::move(items_); }

 private:
  std::vector<std::wstring> items_;
  std::set<std::wstring> upper_;
};

// Every task window that is not excluded, with its class and caption.
template <typename Visit>
void ForEachListedWindow(os::WindowSystem& windows, const OwnWindows& own, Visit visit) {
  // Tests run cheapest first; class and caption are read only for task windows and passed on
  // together, so the visitor never queries the window again.
  for (os::WindowHandle window : windows.TopLevelWindows()) {
    if (!IsTaskWindow(windows, window, true, own)) continue;
    SeenWindow seen{windows.WindowClass(window), windows.WindowTitle(window)};
    if (IsExcludedWindow(window, seen.className, seen.caption, own)) continue;
    visit(seen);
  }
}

// The caller passes upperText already in uppercase; only the list items are uppercased here.
bool HoldsCaseAside(const std::vector<std::wstring>& list, const std::wstring& upperText) {
  return std::any_of(list.begin(), list.end(),
                     [&](const std::wstring& item) { return UpperCase(item) == upperText; });
}

// True for an empty text or one of spaces only; a tab counts as content.
bool IsBlank(const std::wstring& text) {
  return text.find_first_not_of(L' ') == std::wstring::npos;
}

}  // namespace

bool IsTaskWindow(os::WindowSystem& windows, os::WindowHandle window, bool skipAppWindow,
                  const OwnWindows& own) {
  // A window counts if it is visible or minimised, is unowned or owned by the desktop, is not a
  // tool window, and, with skipAppWindow, is not the application window.
  if (!windows.IsVisible(window) && !windows.IsMinimized(window)) return false;
  const os::WindowHandle owner = windows.Owner(window);
  if (owner != 0 && owner != windows.DesktopWindow()) return false;
  if (windows.ExStyle(window) & kToolWindowStyle) return false;
  if (skipAppWindow && own.appWindow != 0 && window == own.appWindow) return false;
  return true;
}

bool IsExcludedWindow(os::WindowHandle window, const std::wstring& className,
                      const std::wstring& caption, const OwnWindows& own) {
  // The Program Manager class is compared without case, Dwm with case; an empty caption or one
  // single space also excludes the window.
  return IsOwnWindow(window, own) || UpperCase(className) == L"PROGMAN" || caption.empty() ||
         caption == L" " || className == L"Dwm";
}

std::vector<std::wstring> MonitoredAppItems(os::WindowSystem& windows, const OwnWindows& own,
                                            bool showClasses, std::vector<SeenWindow>* seen) {
  ItemList items;
  ForEachListedWindow(windows, own, [&](const SeenWindow& w) {
    // With showClasses, a window whose class item is already listed adds nothing: windows "A" and
    // "B" of class X give "A" and the marker plus "X", and "B" is skipped. Without showClasses
    // both captions are listed.
    if (!items.Contains(w.caption)) {
      const std::wstring classItem = kClassMarker + w.className;
      if (!items.Contains(classItem) || w.className.empty() || !showClasses) {
        items.Add(w.caption);
        if (showClasses && !w.className.empty()) items.Add(classItem);
      }
    }
    // Every listed window is reported, even one that added no item.
    if (seen) seen->push_back(w);
  });
  return items.Take();
}

std::vector<std::wstring> CloseAppItems(os::WindowSystem& windows, const OwnWindows& own,
                                        bool showClasses, bool exact) {
  ItemList items;
  ForEachListedWindow(windows, own, [&](const SeenWindow& w) {
    const std::wstring upperClass = UpperCase(w.className);
    const std::wstring classItem = kClassMarker + w.className;
    std::wstring entry;
    // Two player classes map to a fixed program name, or with exact to their class item; the
    // STUDIO class always maps to one fixed name.
    if (upperClass == L"{DA7CD0DE-1602-45E6-89A1-C2CA151E008E}" || upperClass == L"FOOBAR2000_CLASS") {
      entry = exact ? classItem : L"foobar2000";
    } else if (upperClass == L"WINAMP V1.X") {
      entry = exact ? classItem : L"Winamp";
    } else if (upperClass == L"STUDIO") {
      entry = L"KO>>STUDIO";
    } else {
      // Caption and class item form one entry here, unlike the separate items of
      // MonitoredAppItems.
      entry = w.caption;
      if (showClasses && !w.className.empty()) entry += classItem;
    }
    items.Add(entry);
  });
  return items.Take();
}

// Each row for this class that lacks the caption gets it in memory first, then in the registry, so
// a failing write returns with the caption kept in memory. The first failure ends the loop for any
// later rows.
Status LearnWindowCaption(os::Registry& registry, std::vector<TSpecPrg>& specialPrograms,
                          const std::wstring& className, const std::wstring& caption) {
  const std::wstring upperClass = UpperCase(className);
  const std::wstring upperCaption = UpperCase(caption);
  for (TSpecPrg& row : specialPrograms) {
    if (row.szukana_klasa != upperClass || HoldsCaseAside(row.naglowki, upperCaption)) continue;
    row.naglowki.push_back(caption);

    // The top key is created with its default value only when it is missing.
    if (!registry.KeyExists(os::RootKey::CurrentUser, kLearnedCaptionsKey)) {
      auto top = registry.OpenKey(os::RootKey::CurrentUser, kLearnedCaptionsKey, os::RegAccess::Full, true);
      if (!top) return top.error();
      if (Status s = top.value()->WriteString(L"", L"0"); !s) return s;
    }
    auto key = registry.OpenKey(os::RootKey::CurrentUser,
                                std::wstring(kLearnedCaptionsKey) + L"\\" + row.szukana_klasa,
                                os::RegAccess::Full, true);
    if (!key) return key.error();
    auto names = key.value()->ValueNames();
    if (!names) return names.error();
    const std::set<std::wstring> taken(names.value().begin(), names.value().end());
    // The caption takes the lowest unused number as its value name: with 0, 1 and 3 taken it is
    // stored as 2.
    unsigned number = 0;
    while (taken.count(std::to_wstring(number))) ++number;
    if (Status s = key.value()->WriteString(std::to_wstring(number), caption); !s) return s;
  }
  return {};
}

size_t FindClassMarker(const std::wstring& text) { return UpperCase(text).find(kClassMarker); }

std::optional<Resolution> ResolveMonitoredApp(const std::wstring& text,
                                              const std::vector<std::wstring>& items,
                                              const std::vector<TSpecPrg>& specialPrograms) {
  // p is 0 without a marker, 1 for a marker at the start, and otherwise the marker's index plus
  // one.
  const size_t found = FindClassMarker(text);
  size_t p = found == std::wstring::npos ? 0 : found + 1;
  // A marker at index 1 inside a text that is itself a listed item means that text is a program
  // name, not a caption and class.
  if (p == 2 && HoldsCaseAside(items, UpperCase(text))) p = 0;

  const size_t markerLength = std::wstring(kClassMarker).size();
  Resolution r;
  WatchTarget& t = r.target;
  if (p == 0) {
    t.type = TWhoIsClosed::wicProgramName;
    t.hookPrg = UpperCase(text);
    t.displayName = text;
  } else if (p == 1) {
    const std::wstring rest = text.substr(markerLength);
    t.type = TWhoIsClosed::wicWindowClass;
    t.hookPrg = UpperCase(rest);
    t.displayName = rest;
  } else {
    const std::wstring captionPart = text.substr(0, p - 1);
    const std::wstring classPart = text.substr(p - 1 + markerLength);
    t.type = TWhoIsClosed::wicMainWindow;
    t.hookClass = UpperCase(classPart);
    t.hookPrg = UpperCase(captionPart);
    // A caption equal to kAnyCaption shows only the class; any other shows as "caption (class)".
    t.displayName = t.hookPrg == kAnyCaption ? classPart : captionPart + L" (" + classPart + L")";
  }
  // A text of spaces, or a marker with nothing after it, resolves to nothing.
  if (IsBlank(t.displayName)) return std::nullopt;

  // Class and main-window targets match a row by its class; program-name targets match by its
  // learned captions. The row then sets the target from mon_prg and mon_class: both give a main
  // window, mon_prg alone a program name, otherwise a window class.
  for (const TSpecPrg& row : specialPrograms) {
    const bool match = (t.type == TWhoIsClosed::wicWindowClass && t.hookPrg == row.szukana_klasa) ||
                       (t.type == TWhoIsClosed::wicMainWindow && t.hookClass == row.szukana_klasa) ||
                       (t.type == TWhoIsClosed::wicProgramName && HoldsCaseAside(row.naglowki, t.hookPrg));
    if (!match) continue;
    t.displayName = row.widoczna_nazwa;
    if (!row.mon_prg.empty() && !row.mon_class.empty()) {
      t.type = TWhoIsClosed::wicMainWindow;
      t.hookPrg = UpperCase(row.mon_prg);
      t.hookClass = UpperCase(row.mon_class);
    } else if (!row.mon_prg.empty()) {
      t.type = TWhoIsClosed::wicProgramName;
      t.hookPrg = UpperCase(row.mon_prg);
    } else {
      t.type = TWhoIsClosed::wicWindowClass;
      t.hookPrg = UpperCase(row.mon_class);
    }
    r.specialProgram = true;
    break;
  }

  // The class heading is used only for a class target, or one whose name is kAnyCaption, that no
  // special program matched.
  const bool named = r.specialProgram || (t.type != TWhoIsClosed::wicWindowClass && t.hookPrg != kAnyCaption);
  t.heading = named ? kHeadingProgramNamed : kHeadingClassNamed;
  return r;
}

// Both sides are compared without case; unless exactName, containment is enough, so an empty
// hookPrg matches any closed name.
bool ClosedWindowMatches(const std::wstring& closed, const std::wstring& hookPrg, bool exactName) {
  const std::wstring c = UpperCase(closed);
  const std::wstring h = UpperCase(hookPrg);
  return c == h || (!exactName && c.find(h) != std::wstring::npos);
}

}  // namespace quellon::apps
