/*
 * Tests the functions that list running applications and pick a close target, using a fake window
 * system and a fake registry in place of the operating system. They cover which top-level windows
 * count as applications, the items offered to the application trigger and to the close-application
 * action, captions learned into the registry for the programs in a TSpecPrg table, turning a
 * chosen text into a close target, and matching a closing window against that target. kOwn hands
 * every listing call the program's own two windows so that they stay off the lists.
 */
#include "apps/app_list.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "fakes/fake_registry.h"
#include "fakes/fake_window_system.h"

namespace quellon::apps {
namespace {

using test::FakeWindowSystem;
using Items = std::vector<std::wstring>;

constexpr os::WindowHandle kMain = 0x7000;
constexpr os::WindowHandle kApp = 0x7010;
// The program's own main and application windows; the listing functions receive them so that they
// can leave them out.
const OwnWindows kOwn{kMain, kApp};

// Visible windows of captions and classes, in this order.
void AddWindows(FakeWindowSystem& ws, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> windows) {
  // Windows are added in list order, and the expected item orders below follow that order.
  for (const auto& [caption, className] : windows) ws.Add(caption, className);
}

// --- Which windows are applications ---------------------------------------

// Every kind of top-level window against both lists: only task windows with
// a caption, outside the program and the desktop's own, are listed.
TEST(AppListTest, OnlyTaskWindowsThatAreNotExcludedAreListed) {
  struct Case {
    const char* what;
    FakeWindowSystem::Window w;
    bool listed;
  } cases[] = {
      {"visible", {0, L"Notepad", L"Notepad"}, true},
      {"minimised and hidden", {0, L"Calc", L"SciCalc", false, true}, true},
      {"hidden", {0, L"Hidden", L"H", false}, false},
      {"tool window", {0, L"Tool", L"T", true, false, 0, FakeWindowSystem::kToolWindow}, false},
      {"owned", {0, L"Dialog", L"#32770", true, false, 0x9990}, false},
      {"owned by the desktop", {0, L"Desk owned", L"D", true, false, FakeWindowSystem::kDesktop}, true},
      {"no caption", {0, L"", L"E"}, false},
      {"one blank", {0, L" ", L"B"}, false},
      {"two blanks", {0, L"  ", L"B"}, true},
      {"desktop, any case", {0, L"Program Manager", L"progMan"}, false},
      {"Dwm exactly", {0, L"DWM Notification Window", L"Dwm"}, false},
      {"DWM in other case", {0, L"Other", L"DWM"}, true},
      {"main window", {kMain, L"Quellon", L"TYARBForm"}, false},
      {"application window", {kApp, L"ZUB", L"TApplication"}, false},
  };
  // Each case uses a fresh fake holding one window, so duplicates and class grouping never come
  // into play and both lists must give the same result.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeWindowSystem ws;
    ws.Add(c.w);
    // A listed window yields exactly its caption as the only item, whatever its class.
    const Items expected = c.listed ? Items{c.w.title} : Items{};
    EXPECT_EQ(MonitoredAppItems(ws, kOwn, false), expected);
    // Both flags are off here: no captions combined with classes and no exact class items.
    EXPECT_EQ(CloseAppItems(ws, kOwn, false, false), expected);
  }
}

// With skipping on, IsTaskWindow refuses a handle found in its OwnWindows. With an empty
// OwnWindows the same window passes, so the refusal comes from kOwn and not from the TApplication
// class.
TEST(AppListTest, TheApplicationWindowIsATaskWindowUnlessSkipped) {
  FakeWindowSystem ws;
  ws.Add({kApp, L"ZUB", L"TApplication"});
  EXPECT_TRUE(IsTaskWindow(ws, kApp, false, kOwn));
  EXPECT_FALSE(IsTaskWindow(ws, kApp, true, kOwn));
  EXPECT_TRUE(IsTaskWindow(ws, kApp, true, OwnWindows{}));
}

// --- The application trigger's list ---------------------------------------

TEST(AppListTest, MonitoredItemsAreUniqueCaseAsideWithClassItemsAfterTheFirstCaptionOfAClass) {
  FakeWindowSystem ws;
  AddWindows(ws, {{L"Doc1 - Writer", L"WriterFrame"},
                  {L"DOC1 - WRITER", L"Other"},
                  {L"Doc2 - Writer", L"WriterFrame"},
                  {L"No class", L""},
                  {L"Viewer", L"writerframe"}});  // the class item is there already, case aside

  // Traced with classes off: "DOC1 - WRITER" repeats the first caption apart from case and is
  // dropped, leaving four items. With classes on, "WC>>WriterFrame" follows the first WriterFrame
  // caption, and "Doc2 - Writer" and "Viewer" are dropped because their class is already listed.
  // "No class" gets no class item.
  std::vector<SeenWindow> seen;
  EXPECT_EQ(MonitoredAppItems(ws, kOwn, false, &seen),
            (Items{L"Doc1 - Writer", L"Doc2 - Writer", L"No class", L"Viewer"}));
  // The out-parameter records every window in order, including the dropped duplicate at index 1
  // with its own class.
  EXPECT_EQ(seen.size(), 5u);  // listed or not, every window is seen for learning
  EXPECT_EQ(seen[1].caption, L"DOC1 - WRITER");
  EXPECT_EQ(seen[1].className, L"Other");

  // The "Other" class never becomes an item, because its window's caption was already a duplicate.
  EXPECT_EQ(MonitoredAppItems(ws, kOwn, true),
            (Items{L"Doc1 - Writer", L"WC>>WriterFrame", L"No class"}));
}

// --- The close-application list -------------------------------------------

TEST(AppListTest, CloseItemsNameTheMediaPlayersAndCombineCaptionsWithClasses) {
  FakeWindowSystem ws;
  AddWindows(ws, {{L"Song - foobar2000", L"{da7cd0de-1602-45e6-89a1-c2ca151e008e}"},
                  {L"Other song", L"foobar2000_class"},
                  {L"1. Artist - Title", L"Winamp v1.x"},
                  {L"KO Studio", L"Studio"},
                  {L"Untitled - Notepad", L"Notepad"},
                  {L"untitled - notepad", L"Notepad"}});

  // The same six windows go through three flag settings. The two media-player windows collapse to
  // a single "foobar2000" item unless exact is on, in which case each one gets a class item. The
  // two Notepad captions, equal apart from case, always give one item.
  struct Case {
    bool showClasses, exact;
    Items items;
  } cases[] = {
      {false, false, {L"foobar2000", L"Winamp", L"KO>>STUDIO", L"Untitled - Notepad"}},
      {false, true,
       {L"WC>>{da7cd0de-1602-45e6-89a1-c2ca151e008e}", L"WC>>foobar2000_class", L"WC>>Winamp v1.x", L"KO>>STUDIO",
        L"Untitled - Notepad"}},
      {true, false, {L"foobar2000", L"Winamp", L"KO>>STUDIO", L"Untitled - NotepadWC>>Notepad"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CloseAppItems(ws, kOwn, c.showClasses, c.exact), c.items) << c.showClasses << c.exact;
}

// --- Learned captions -------------------------------------------------------

class LearnCaptionTest : public ::testing::Test {
 protected:
  // Opens the learned-captions subkey for PIXELTVCLASS without creating it; nullptr means the key
  // does not exist.
  std::unique_ptr<os::RegKey> ClassKey() {
    auto key = registry.OpenKey(os::RootKey::CurrentUser, std::wstring(kLearnedCaptionsKey) + L"\\PIXELTVCLASS",
                                os::RegAccess::Full, false);
    return key ? std::move(key).value() : nullptr;
  }
  // The two angle-bracket results tell a missing key apart from a missing value.
  std::wstring Stored(const std::wstring& name) {
    auto key = ClassKey();
    if (!key) return L"<no key>";
    auto v = key->ReadString(name);
    return v ? v.value() : L"<none>";
  }

  test::FakeRegistry registry;
  // Two special programs. Their learned captions live in naglowki, which starts empty.
  std::vector<TSpecPrg> table{{L"PixelView Station FM", L"PIXELFMCLASS", L"ACTIVEMOVIE WINDOW", L"", {}},
                              {L"PixelView Station TV", L"PIXELTVCLASS", L"ACTIVEMOVIE WINDOW", L"", {}}};
};

// The class is matched apart from case. A caption already learned apart from case still succeeds
// but adds nothing. The top key's default value becomes "0", and captions are stored under "0",
// "1" and so on.
TEST_F(LearnCaptionTest, CaptionsAreNumberedFromZeroUnderANewlyMarkedKey) {
  ASSERT_TRUE(LearnWindowCaption(registry, table, L"PixelTVClass", L"Station TV - Channel 1"));
  ASSERT_TRUE(LearnWindowCaption(registry, table, L"PIXELTVCLASS", L"Station TV - Channel 2"));
  ASSERT_TRUE(LearnWindowCaption(registry, table, L"pixeltvclass", L"STATION TV - CHANNEL 1"));  // known

  EXPECT_EQ(table[1].naglowki, (Items{L"Station TV - Channel 1", L"Station TV - Channel 2"}));
  EXPECT_TRUE(table[0].naglowki.empty());
  auto top = registry.OpenKey(os::RootKey::CurrentUser, kLearnedCaptionsKey, os::RegAccess::Read, false);
  ASSERT_TRUE(top);
  EXPECT_EQ(top.value()->ReadString(L"").value(), L"0");
  EXPECT_EQ(Stored(L"0"), L"Station TV - Channel 1");
  EXPECT_EQ(Stored(L"1"), L"Station TV - Channel 2");
  // Exactly two values are stored, so the repeated caption wrote nothing.
  EXPECT_EQ(ClassKey()->ValueNames().value().size(), 2u);
}

// Value names are numbers and the smallest unused one is taken: once "0" is deleted, "Third" takes
// 0. Later "2" holds a DWORD and "3" holds binary data, yet they still occupy their numbers, so 0
// to 3 are taken and "Fourth" lands at 4.
TEST_F(LearnCaptionTest, TheSmallestFreeNumberIsTakenWhateverTheValuesHold) {
  ASSERT_TRUE(LearnWindowCaption(registry, table, L"PIXELTVCLASS", L"First"));
  ASSERT_TRUE(LearnWindowCaption(registry, table, L"PIXELTVCLASS", L"Second"));
  ASSERT_TRUE(ClassKey()->DeleteValue(L"0"));  // deleted by hand
  ASSERT_TRUE(LearnWindowCaption(registry, table, L"PIXELTVCLASS", L"Third"));
  EXPECT_EQ(Stored(L"0"), L"Third");

  ASSERT_TRUE(ClassKey()->WriteDword(L"2", 7));
  ASSERT_TRUE(ClassKey()->WriteBinary(L"3", {1, 2}));
  ASSERT_TRUE(LearnWindowCaption(registry, table, L"PIXELTVCLASS", L"Fourth"));
  EXPECT_EQ(Stored(L"4"), L"Fourth");
}

// A class missing from the table succeeds without creating any key.
TEST_F(LearnCaptionTest, OtherClassesAreNotLearnedAndTheMarkIsKept) {
  ASSERT_TRUE(LearnWindowCaption(registry, table, L"Notepad", L"Untitled - Notepad"));
  EXPECT_FALSE(registry.KeyExists(os::RootKey::CurrentUser, kLearnedCaptionsKey));

  auto top = registry.OpenKey(os::RootKey::CurrentUser, kLearnedCaptionsKey, os::RegAccess::Full, true);
  ASSERT_TRUE(top.value()->WriteString(L"", L"0"));
  ASSERT_TRUE(top.value()->WriteString(L"Other", L"kept"));
  // Learning for a listed class leaves the top key's other values alone.
  ASSERT_TRUE(LearnWindowCaption(registry, table, L"PIXELFMCLASS", L"Radio"));
  EXPECT_EQ(top.value()->ReadString(L"Other").value(), L"kept");
}

// A failed write on the class key comes back as the call's Status, here AccessDenied, rather than
// being ignored.
TEST_F(LearnCaptionTest, ARegistryFailureIsReturned) {
  registry.FailOn(os::RootKey::CurrentUser, std::wstring(kLearnedCaptionsKey) + L"\\PIXELTVCLASS",
                  test::FakeRegistry::Op::Write);
  const Status s = LearnWindowCaption(registry, table, L"PIXELTVCLASS", L"Station TV");
  EXPECT_TRUE(s.Is(ErrorKind::AccessDenied));
}

// --- Resolving the chosen text ----------------------------------------------

TEST(ResolveMonitoredAppTest, EveryFormOfTheText) {
  // The first row already holds a learned caption. The third has an empty caption field, so only
  // its frame can serve as the target.
  std::vector<TSpecPrg> table{
      {L"PixelView Station TV", L"PIXELTVCLASS", L"ACTIVEMOVIE WINDOW", L"", {L"STATION TV - CHANNEL 1"}},
      {L"Both Player", L"BOTHCLASS", L"Both Caption", L"Both Frame", {}},
      {L"Class Player", L"CLASSONLY", L"", L"PLAYER FRAME", {}},
  };
  const auto W = TWhoIsClosed::wicWindowClass;
  const auto P = TWhoIsClosed::wicProgramName;
  const auto M = TWhoIsClosed::wicMainWindow;
  // The expected heading is one of these two constants.
  const std::wstring prog = kHeadingProgramNamed, cls = kHeadingClassNamed;
  struct Case {
    const wchar_t* text;
    Items items;
    TWhoIsClosed type;
    const wchar_t *hookPrg, *hookClass, *display;
    std::wstring heading;
    // Traced: a plain text is a program-name target with hookPrg upper-cased. "WC>>x" is a class
    // target. "captionWC>>class" is a main-window target shown as "caption (class)". A "?" caption
    // leaves hookPrg as "?" and shows the class alone. A text found among the items, upper-cased,
    // as "AWC>>B" is, stays a caption. A learned caption or a table class resolves to its table
    // row, with special set.
    bool special;
  } cases[] = {
      {L"Untitled - Notepad", {}, P, L"UNTITLED - NOTEPAD", L"", L"Untitled - Notepad", prog, false},
      {L"WC>>Notepad", {}, W, L"NOTEPAD", L"", L"Notepad", cls, false},
      // From the command line, which arrives in lower case.
      {L"wc>>notepad", {}, W, L"NOTEPAD", L"", L"notepad", cls, false},
      {L"untitled - notepadwc>>notepad", {}, M, L"UNTITLED - NOTEPAD", L"NOTEPAD", L"untitled - notepad (notepad)",
       prog, false},
      {L"Untitled - NotepadWC>>Notepad", {}, M, L"UNTITLED - NOTEPAD", L"NOTEPAD", L"Untitled - Notepad (Notepad)",
       prog, false},
      {L"?WC>>Notepad", {}, M, L"?", L"NOTEPAD", L"Notepad", cls, false},
      {L"aWC>>b", {L"AWC>>B"}, P, L"AWC>>B", L"", L"aWC>>b", prog, false},  // an item: a caption
      {L"aWC>>b", {L"other"}, M, L"A", L"B", L"a (b)", prog, false},
      {L"abWC>>c", {L"abWC>>c"}, M, L"AB", L"C", L"ab (c)", prog, false},  // the marker further on
      {L"station tv - channel 1", {}, P, L"ACTIVEMOVIE WINDOW", L"", L"PixelView Station TV", prog, true},
      {L"WC>>PixelTVClass", {}, P, L"ACTIVEMOVIE WINDOW", L"", L"PixelView Station TV", prog, true},
      {L"?WC>>bothclass", {}, M, L"BOTH CAPTION", L"BOTH FRAME", L"Both Player", prog, true},
      {L"WC>>ClassOnly", {}, W, L"PLAYER FRAME", L"", L"Class Player", prog, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << WideToUtf8(c.text) << " with " << c.items.size() << " items");
    auto r = ResolveMonitoredApp(c.text, c.items, table);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->target.type, c.type);
    EXPECT_EQ(r->target.hookPrg, c.hookPrg);
    // hookClass is compared only for main-window targets.
    if (c.type == M) {
      EXPECT_EQ(r->target.hookClass, c.hookClass);
    }
    EXPECT_EQ(r->target.displayName, c.display);
    EXPECT_EQ(r->target.heading, c.heading);
    EXPECT_EQ(r->specialProgram, c.special);
  }
}

TEST(ResolveMonitoredAppTest, AnEmptyOrBlankDisplayNameIsRefused) {
  // Texts whose display part is empty or only blanks give no result, including a bare marker with
  // or without "?".
  for (const wchar_t* text : {L"", L"   ", L"WC>>", L"WC>>  ", L"?WC>>"})
    EXPECT_FALSE(ResolveMonitoredApp(text, {}, {}).has_value()) << WideToUtf8(text);
}

// --- A closing window against the target ------------------------------------

TEST(ClosedWindowMatchesTest, EqualOrContainedUnlessExact) {
  // With exact on, the closed caption must equal hookPrg apart from case. With exact off, hookPrg
  // contained in the caption is enough, but never the reverse: "Notepad" does not match "UNTITLED
  // - NOTEPAD".
  struct Case {
    const wchar_t *closed, *hookPrg;
    bool exact, matches;
  } cases[] = {
      {L"Untitled - Notepad", L"UNTITLED - NOTEPAD", true, true},
      {L"Untitled - Notepad", L"NOTEPAD", true, false},
      {L"Untitled - Notepad", L"NOTEPAD", false, true},
      {L"Notepad", L"UNTITLED - NOTEPAD", false, false},
      {L"Calc", L"NOTEPAD", false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClosedWindowMatches(c.closed, c.hookPrg, c.exact), c.matches)
        << WideToUtf8(c.closed) << " / " << WideToUtf8(c.hookPrg) << " exact " << c.exact;
}

}  // namespace
}  // namespace quellon::apps
