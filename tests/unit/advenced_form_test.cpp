// The advanced options on the headless backend, opened from the main
// window as the user opens them: what they show for stored settings, the
// live heading and application list, validation by colour with Accept
// disabled, the screenshot file, Cancel and Accept.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/advenced_form.h"
#include "app/help_topic.h"
#include "ui/fit_captions.h"
#include "app/advenced_layout.h"
#include "main_window_fixture.h"
#include "ui/headless/headless_user.h"
#include "util/text.h"

namespace quellon::app {
namespace {

constexpr ui::Color kWrong = 0xE0E0FFu;         // light red
constexpr ui::Color kEmpty = 0xE0FFE0u;         // light green
constexpr ui::Color kWindow = 0xFF000005u;      // the system's window colour
constexpr ui::Color kButtonFace = 0xFF00000Fu;  // disabled

using Use = std::function<void(TAdvencedZUBForm&)>;

class AdvencedTest : public ::testing::Test, public test::MainWindowFixture {
 protected:
  void SetUp() override {
    Returning();
    windows.Add(L"Notepad - notes.txt", L"Notepad", 200);
    windows.Add(L"Calculator", L"CalcFrame", 300);
  }
  // F12 on the main window; use plays the dialog's user (without a
  // result the dialog closes as cancelled). The number of dialogs shown.
  int Open(const Use& use) {
    form->Show();
    int shown = 0;
    backend.OnModal = [&](ui::Form& f) {
      ++shown;
      use(dynamic_cast<TAdvencedZUBForm&>(f));
    };
    user.PressKey(*form, ui::keys::kF12);
    backend.OnModal = nullptr;
    return shown;
  }
  void Accept(TAdvencedZUBForm& d) { ASSERT_TRUE(user.Click(*d.btnOk)); }
  // Each text typed into the field: its colour and whether Accept may be pressed.
  struct Typed {
    const wchar_t* text;
    ui::Color color;
    bool accept;
  };
  void ExpectTyped(TAdvencedZUBForm& d, ui::Control& field, std::initializer_list<Typed> cases) {
    for (const Typed& c : cases) {
      ASSERT_TRUE(user.Type(field, c.text));
      EXPECT_EQ(field.GetColor(), c.color) << WideToUtf8(c.text);
      EXPECT_EQ(d.btnOk->Enabled(), c.accept) << WideToUtf8(c.text);
    }
  }
  std::wstring Heading() const { return form->lblMainEvent->Caption(); }

  ui::HeadlessUser user{backend};
};

// --------------------------------------------------------------- opening

TEST_F(AdvencedTest, F12AndThePopupMenuOpenTheDialogOverTheMainWindow) {
  Create();
  form->SetPosition(300, 200);
  const ui::Rect main = form->Bounds();
  EXPECT_EQ(Open([&](TAdvencedZUBForm& d) {
              EXPECT_EQ(d.Caption(), L"Advanced options");
              EXPECT_EQ(d.ClientWidth(), 563);
              EXPECT_EQ(d.ClientHeight(), 292);
              EXPECT_EQ(d.Border(), ui::BorderStyle::ToolWindow);
              EXPECT_TRUE(d.Modal());
              EXPECT_FALSE(form->Enabled());
              // Centred over the owner, its top at the owner's client area.
              EXPECT_EQ(d.Left(), main.left + main.width / 2 - d.Width() / 2);
              EXPECT_EQ(d.Top(), main.top + main.height - form->ClientHeight());
            }),
            1);
  EXPECT_TRUE(form->Enabled());
  form->Show();
  int shown = 0;
  backend.OnModal = [&](ui::Form&) { ++shown; };
  backend.OnPopupMenu = [&](ui::PopupMenu& menu, ui::Point) {
    EXPECT_EQ(menu.ItemCaption(0), L"Advanced");
    return 0;
  };
  EXPECT_TRUE(user.RightClick(*form, {10, 10}));
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(shell.boxes.empty());
}

// Near the screen's right and bottom edges the dialog ends at them; it
// never starts before the screen's left or top.
TEST_F(AdvencedTest, TheDialogStaysOnTheScreen) {
  Create();
  const ui::Rect screen = backend.WorkArea();
  struct Case {
    int mainLeft, mainTop;
    bool atRight, atBottom, atLeft;
  } cases[] = {{screen.width - 200, 100, true, false, false},
               {100, screen.height - 40, false, true, false},
               {-300, -50, false, false, true}};
  for (const Case& c : cases) {
    form->SetPosition(c.mainLeft, c.mainTop);
    Open([&](TAdvencedZUBForm& d) {
      if (c.atRight) {
        EXPECT_EQ(d.Left() + d.Width(), screen.width) << c.mainLeft;
      }
      if (c.atBottom) {
        EXPECT_EQ(d.Top() + d.Height(), screen.height) << c.mainTop;
      }
      if (c.atLeft) {
        EXPECT_EQ(d.Left(), 0);
      }
      EXPECT_GE(d.Left(), 0);
      EXPECT_GE(d.Top(), 0);
    });
  }
}

// ------------------------------------------------- what the settings show

// Each stored case as the dialog shows it, and what Accept stores back.
TEST_F(AdvencedTest, StoredSettingsAsShownAndAcceptedBack) {
  struct Case {
    const char* name;
    std::function<void(TZUBSettings&)> stored;
    Use shownAndUsed;
    std::function<void(const TZUBSettings&)> accepted;
  };
  const Case cases[] = {
      {"hibernation unavailable",
       [](TZUBSettings& s) {
         s.SetIsHibernationPossible(false);
         s.SetMainAction(TZUBCommand::scmdHibernation);
       },
       [](TAdvencedZUBForm& d) {
         EXPECT_TRUE(d.rbtnOtherAction->Checked());
         EXPECT_EQ(d.cbxOtherAction->Text(), L"Put system to standby mode");
         EXPECT_TRUE(d.cbxOtherAction->Enabled());
         EXPECT_FALSE(d.rbtnHibernation->Enabled());
       },
       [](const TZUBSettings& s) { EXPECT_EQ(s.StoredMainAction(), TZUBCommand::scmdSuspend); }},
      {"alarm 0, box ticked",
       [](TZUBSettings& s) { s.SetAlarm(0); },
       [](TAdvencedZUBForm& d) {
         EXPECT_FALSE(d.cbSoundWarning->Checked());
         EXPECT_EQ(d.edtAlarmSec->Value(), 2);
         EXPECT_FALSE(d.edtAlarmSec->Enabled());
         EXPECT_FALSE(d.Label5->Enabled());
         d.cbSoundWarning->Click();
         EXPECT_TRUE(d.edtAlarmSec->Enabled() && d.Label5->Enabled() && d.Label6->Enabled());
       },
       [](const TZUBSettings& s) { EXPECT_EQ(s.Alarm(), 2); }},
      {"alarm 0, box clear",
       [](TZUBSettings& s) { s.SetAlarm(0); },
       [](TAdvencedZUBForm& d) { d.edtAlarmSec->SetValue(30); },
       [](const TZUBSettings& s) { EXPECT_EQ(s.Alarm(), 0); }},
      {"minimise to tray with state 1",
       [](TZUBSettings& s) {
         s.SetMinimizeToTray(true);
         s.SetAppWindowState(1);
       },
       [](TAdvencedZUBForm& d) {
         EXPECT_TRUE(d.rbtnAppWindowHide->Checked());
         EXPECT_FALSE(d.rbtnAppWindowMinimize->Enabled());
         EXPECT_EQ(d.grAppWindowState->Tag(), 2);
       },
       [](const TZUBSettings& s) { EXPECT_EQ(s.AppWindowState(), 2); }},
      {"seconds beyond the field's limit",
       [](TZUBSettings& s) { s.SetSecToShutdown(128); },
       [](TAdvencedZUBForm& d) { EXPECT_EQ(d.edtSecToShutdown->Value(), 119); },
       [](const TZUBSettings& s) { EXPECT_EQ(s.SecToShutdown(), 119); }},
      {"force off",
       [](TZUBSettings& s) { s.SetForce(false); },
       [](TAdvencedZUBForm& d) {
         EXPECT_FALSE(d.cbForceShutdown->Checked());
         EXPECT_TRUE(d.cbNoForceShutdown->Checked());
         d.cbNoForceShutdown->Click();
         EXPECT_TRUE(d.cbForceShutdown->Checked());
       },
       [](const TZUBSettings& s) { EXPECT_TRUE(s.Force()); }},
      {"last warning off",
       [](TZUBSettings& s) { s.SetLastWarning(false); },
       [](TAdvencedZUBForm& d) {
         EXPECT_FALSE(d.cbLastWarning->Checked());
         d.cbLastWarning->Click();
       },
       [](const TZUBSettings& s) { EXPECT_TRUE(s.LastWarning()); }},
      {"close program with its application",
       [](TZUBSettings& s) {
         s.SetMainAction(TZUBCommand::scmdCloseProgram);
         s.SetCloseApp(L"Calculator");
       },
       [](TAdvencedZUBForm& d) {
         EXPECT_TRUE(d.edtCloseApp->Enabled());
         EXPECT_TRUE(d.actCloseAppRefresh->Enabled());
         EXPECT_EQ(d.edtCloseApp->Text(), L"Calculator");
         EXPECT_EQ(d.edtCloseApp->Items(), (std::vector<std::wstring>{L"Calculator", L"Notepad - notes.txt"}));
         EXPECT_EQ(d.edtCloseApp->GetColor(), kWindow);
       },
       [](const TZUBSettings& s) {
         EXPECT_EQ(s.StoredMainAction(), TZUBCommand::scmdCloseProgram);
         EXPECT_EQ(s.CloseApp(), L"Calculator");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Create();
    c.stored(*form->FSettings);
    Open([&](TAdvencedZUBForm& d) {
      c.shownAndUsed(d);
      Accept(d);
    });
    c.accepted(*form->FSettings);
  }
}

// ------------------------------------------------------------ validation

TEST_F(AdvencedTest, TheApplicationBoxColoursItsTextAndHoldsAccept) {
  Create();
  Open([&](TAdvencedZUBForm& d) {
    ASSERT_TRUE(user.Click(*d.rbtnCloseApp));
    EXPECT_EQ(Heading(), L"Close selected application:");
    EXPECT_TRUE(d.edtCloseApp->Enabled());
    EXPECT_TRUE(d.btnCloseAppRefresh->Enabled());
    EXPECT_EQ(d.edtCloseApp->Items().size(), 2u);
    EXPECT_GT(d.edtCloseApp->DropDownWidth(), 8);
    ExpectTyped(d, *d.edtCloseApp,
                {{L"", kEmpty, false},
                 {L"?", kWrong, false},
                 {L"WC>>", kWrong, false},
                 {L"  ", kWrong, false},
                 {L"WC>>Notepad", kWindow, true},
                 {L"Calc", kWindow, true},
                 {L"??", kWindow, true}});
    // Another action: the box goes grey and Accept is back.
    ASSERT_TRUE(user.Type(*d.edtCloseApp, L"?"));
    ASSERT_TRUE(user.Click(*d.rbtnShutdown));
    EXPECT_FALSE(d.edtCloseApp->Enabled());
    EXPECT_EQ(d.edtCloseApp->GetColor(), kButtonFace);
    EXPECT_TRUE(d.btnOk->Enabled());
    // Enter does nothing while Accept is disabled.
    ASSERT_TRUE(user.Click(*d.rbtnCloseApp));
    user.PressKey(d, ui::keys::kReturn);
    EXPECT_EQ(d.GetModalResult(), ui::mrNone);
  });
}

TEST_F(AdvencedTest, TheScreenshotPathColoursItselfAndHoldsAccept) {
  Create();
  Open([&](TAdvencedZUBForm& d) {
    EXPECT_FALSE(d.edtScreenshot->Enabled());
    EXPECT_FALSE(d.btnScreenshotPath->Enabled());
    ASSERT_TRUE(user.Click(*d.cbScreenshot));
    EXPECT_TRUE(d.btnScreenshotPath->Enabled());
    ExpectTyped(d, *d.edtScreenshot,
                {{L"C:\\shots\\desk.jpg", kWindow, true},
                 {L"shots\\desk.jpg", kWrong, false},
                 {L"desk.jpg", kWrong, false},
                 {L"C:\\shots\\", kWrong, false},
                 {L"C:\\sh?ts\\desk.jpg", kWrong, false},
                 {L"", kEmpty, false},
                 {L"\\\\server\\share\\desk.bmp", kWindow, true}});
    // Clearing the box makes the path not matter.
    ASSERT_TRUE(user.Type(*d.edtScreenshot, L"shots\\desk.jpg"));
    ASSERT_TRUE(user.Click(*d.cbScreenshot));
    EXPECT_TRUE(d.btnOk->Enabled());
    EXPECT_EQ(d.edtScreenshot->GetColor(), kButtonFace);
    Accept(d);
  });
  EXPECT_EQ(form->FSettings->Screenshot(), L"");
}

// --------------------------------------------------------- the screenshot

TEST_F(AdvencedTest, TheProposedPathIsTheFirstFreeNameInTheDocuments) {
  Create();
  struct Case {
    std::vector<std::wstring> existing;
    const wchar_t* proposed;
  } cases[] = {{{}, L"C:\\Docs\\ZUB.jpg"},
               {{L"C:\\Docs\\ZUB.jpg"}, L"C:\\Docs\\ZUB1.jpg"},
               {{L"C:\\Docs\\ZUB.jpg", L"C:\\Docs\\ZUB1.jpg", L"C:\\Docs\\ZUB3.jpg"}, L"C:\\Docs\\ZUB2.jpg"}};
  for (const auto& c : cases) {
    files = {c.existing.begin(), c.existing.end()};
    Open([&](TAdvencedZUBForm& d) {
      EXPECT_EQ(d.edtScreenshot->Text(), c.proposed);
      EXPECT_FALSE(d.cbScreenshot->Checked());
    });
  }
  // A stored path is shown as it is.
  form->FSettings->SetScreenshot(L"D:\\pics\\a.bmp");
  Open([&](TAdvencedZUBForm& d) {
    EXPECT_TRUE(d.cbScreenshot->Checked());
    EXPECT_EQ(d.edtScreenshot->Text(), L"D:\\pics\\a.bmp");
  });
}

// The save dialog opens in the path's folder when it exists, with the
// filter of its extension; otherwise in the documents with a free name.
// The confirmed name gets the chosen filter's extension.
TEST_F(AdvencedTest, TheSaveDialogStartsFromThePathAndAppliesTheFilter) {
  Create();
  folders.insert(L"D:\\pics\\");
  files.insert(L"C:\\Docs\\ZUB.jpg");
  struct Case {
    const wchar_t* text;
    const wchar_t* folder;
    const wchar_t* name;
    int filter;
    int chosenFilter;
    const wchar_t* result;
  } cases[] = {
      {L"D:\\pics\\Shot.BMP", L"D:\\pics\\", L"Shot.bmp", 3, 0, L"D:\\pics\\Shot.bmp"},
      {L"D:\\pics\\shot.JPEG", L"D:\\pics\\", L"shot.jpeg", 2, 0, L"D:\\pics\\shot.jpeg"},
      {L"D:\\pics\\shot.png", L"D:\\pics\\", L"shot.png", 1, 0, L"D:\\pics\\shot.jpg"},
      {L"D:\\pics\\shot", L"D:\\pics\\", L"shot", 1, 3, L"D:\\pics\\shot.bmp"},
      {L"E:\\gone\\shot.bmp", L"C:\\Docs\\", L"ZUB1", 1, 2, L"C:\\Docs\\ZUB1.jpeg"},
      {L"relative.bmp", L"C:\\Docs\\", L"ZUB1", 1, 0, L"C:\\Docs\\ZUB1.jpg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.text));
    savePicture.requests.clear();
    savePicture.UserSaves(L"", c.chosenFilter);
    Open([&](TAdvencedZUBForm& d) {
      ASSERT_TRUE(user.Click(*d.cbScreenshot));
      ASSERT_TRUE(user.Type(*d.edtScreenshot, c.text));
      ASSERT_TRUE(user.Click(*d.btnScreenshotPath));
      ASSERT_EQ(savePicture.requests.size(), 1u);
      EXPECT_EQ(savePicture.requests[0].folder, c.folder);
      EXPECT_EQ(savePicture.requests[0].fileName, c.name);
      EXPECT_EQ(savePicture.requests[0].filterIndex, c.filter);
      EXPECT_EQ(savePicture.requests[0].owner, d.NativeHandle());
      EXPECT_EQ(d.edtScreenshot->Text(), c.result);
      EXPECT_TRUE(d.btnOk->Enabled());
    });
  }
  // Cancelled, the path stays as typed.
  savePicture.UserCancels();
  Open([&](TAdvencedZUBForm& d) {
    ASSERT_TRUE(user.Click(*d.cbScreenshot));
    ASSERT_TRUE(user.Type(*d.edtScreenshot, L"D:\\pics\\keep.jpg"));
    ASSERT_TRUE(user.Click(*d.btnScreenshotPath));
    EXPECT_EQ(d.edtScreenshot->Text(), L"D:\\pics\\keep.jpg");
  });
}

// ----------------------------------------------------- the main window

TEST_F(AdvencedTest, TheHeadingFollowsTheChoiceAndCancelRestoresIt) {
  Create();
  EXPECT_EQ(Heading(), L"Shut down:");
  struct Case {
    const char* name;
    std::function<bool(TAdvencedZUBForm&)> close;
  } cases[] = {{"Cancel", [&](TAdvencedZUBForm& d) { return user.Click(*d.btnCancel); }},
               {"Escape", [&](TAdvencedZUBForm& d) { return user.PressKey(d, ui::keys::kEscape); }},
               {"title bar", [&](TAdvencedZUBForm& d) { return user.CloseButton(d); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open([&](TAdvencedZUBForm& d) {
      ASSERT_TRUE(user.Click(*d.rbtnOtherAction));
      EXPECT_EQ(Heading(), L"Break modem connection:");
      ASSERT_TRUE(user.Choose(*d.cbxOtherAction, 4));
      EXPECT_EQ(Heading(), L"Restart:");
      ASSERT_TRUE(user.Click(*d.rbtnHibernation) || !d.rbtnHibernation->Enabled());
      ASSERT_TRUE(c.close(d));
    });
    EXPECT_EQ(Heading(), L"Shut down:");
    EXPECT_EQ(form->FSettings->StoredMainAction(), TZUBCommand::scmdShutdownComputer);
    EXPECT_EQ(UserDword(L"MainAction"), -1);  // nothing written
  }
}

// Every action's heading is its control's caption without the "&", with a
// colon (the close-application caption has its own).
TEST_F(AdvencedTest, EachActionNamesItselfByItsControlsCaption) {
  Create();
  form->FSettings->SetIsHibernationPossible(true);
  Open([&](TAdvencedZUBForm& d) {
    for (int i = 0; i < kZUBCommandCount; ++i) {
      TZUBCommand command{};
      ASSERT_TRUE(ZUBCommandFromOrdinal(i, command));
      d.SetMainAction(command);
      EXPECT_EQ(d.GetMainAction(), command) << i;
      std::wstring caption = i == 0   ? d.rbtnShutdown->Caption()
                             : i == 1 ? d.rbtnHibernation->Caption()
                             : i == 2 ? d.rbtnCloseApp->Caption()
                                      : d.cbxOtherAction->Items()[i - kFirstOtherAction];
      if (i != 2) caption += L":";
      caption.erase(caption.find(L'&') == std::wstring::npos ? caption.size() : caption.find(L'&'), 1);
      EXPECT_EQ(d.GetCommandCaption(command), caption) << i;
      EXPECT_EQ(Heading(), caption) << i;
    }
  });
}

TEST_F(AdvencedTest, ClassNamesReachTheMainWindowsListAtOnce) {
  Create();
  form->cbMonitoredApp->Click();
  const size_t before = form->cbxMonitoredApp->Items().size();
  Open([&](TAdvencedZUBForm& d) {
    ASSERT_TRUE(user.Click(*d.cbShowClassNames));
    EXPECT_GT(form->cbxMonitoredApp->Items().size(), before);
    EXPECT_NE(form->cbxMonitoredApp->IndexOf(L"WC>>CalcFrame"), -1);
  });
  // Cancelled, the list keeps the class items; the setting is unchanged.
  EXPECT_NE(form->cbxMonitoredApp->IndexOf(L"WC>>CalcFrame"), -1);
  EXPECT_FALSE(form->FSettings->ShowWindowsClasses());
}

// F5 in the dialog refreshes its list only while closing an application is
// the action; each refresh is counted until the dialog hides.
TEST_F(AdvencedTest, RefreshFollowsTheActionAndIsCountedWhileShown) {
  Create();
  Open([&](TAdvencedZUBForm& d) {
    EXPECT_EQ(d.actCloseAppRefresh->Tag(), 0);
    EXPECT_FALSE(user.PressKey(d, ui::keys::kF5));
    ASSERT_TRUE(user.Click(*d.rbtnCloseApp));
    const int counted = d.actCloseAppRefresh->Tag();
    EXPECT_GE(counted, 1);
    windows.Add(L"Browser", L"BrowserFrame", 400);
    ASSERT_TRUE(user.Type(*d.edtCloseApp, L"typed"));
    EXPECT_TRUE(user.PressKey(d, ui::keys::kF5));
    EXPECT_EQ(d.actCloseAppRefresh->Tag(), counted + 1);
    EXPECT_EQ(d.edtCloseApp->Items().size(), 3u);
    EXPECT_EQ(d.edtCloseApp->Text(), L"typed");
    d.FormHide();
    EXPECT_EQ(d.actCloseAppRefresh->Tag(), 0);
  });
}

// ----------------------------------------------------------------- Accept

TEST_F(AdvencedTest, AcceptWritesEveryOptionToTheRegistry) {
  Create();
  form->cbTime->Click();
  Open([&](TAdvencedZUBForm& d) {
    ASSERT_TRUE(user.Click(*d.rbtnOtherAction));
    ASSERT_TRUE(user.Choose(*d.cbxOtherAction, 2));
    ASSERT_TRUE(user.Click(*d.rbtnAppWindowMinimize));
    ASSERT_TRUE(user.Click(*d.cbAutoStartup));
    ASSERT_TRUE(user.Click(*d.cbNoForceShutdown));
    ASSERT_TRUE(user.Click(*d.cbScreenshot));
    ASSERT_TRUE(user.Click(*d.cbSoundWarning));
    ASSERT_TRUE(user.Type(*d.edtAlarmSec, L"20"));
    ASSERT_TRUE(user.Click(*d.cbExactAppName));
    ASSERT_TRUE(user.Type(*d.edtSecToShutdown, L"30"));
    ASSERT_TRUE(user.Click(*d.cbWatchInternalWindows));
    EXPECT_TRUE(d.cbLastWarning->Checked()) << "on by default";
    ASSERT_TRUE(user.Click(*d.cbLastWarning));
    Accept(d);
  });
  EXPECT_EQ(Heading(), L"Shut the monitor off:");
  EXPECT_EQ(UserDword(L"MainAction"), static_cast<int>(TZUBCommand::scmdTurnOffMonitor));
  EXPECT_EQ(UserDword(L"AppWndState"), 1);
  EXPECT_EQ(UserDword(L"Force"), 0);
  EXPECT_EQ(UserString(L"Screenshot"), L"C:\\Docs\\ZUB.jpg");
  EXPECT_EQ(UserDword(L"Alarm"), 20);
  EXPECT_EQ(UserDword(L"ExactProgramName"), 1);
  EXPECT_EQ(UserDword(L"Time4"), 30);
  EXPECT_EQ(UserDword(L"WatchInternalWindows"), 1);
  EXPECT_EQ(UserDword(L"ShowClassNames"), 0);
  EXPECT_EQ(UserDword(L"LastWarning"), 0);
  auto run = registry.OpenKey(os::RootKey::CurrentUser, kRunKeyPath, os::RegAccess::Read, false);
  ASSERT_TRUE(run);
  auto autostart = run.value()->ReadString(L"Quellon1");
  ASSERT_TRUE(autostart);
  EXPECT_NE(autostart.value().find(L" 3"), std::wstring::npos);  // the time-of-day trigger
  EXPECT_TRUE(shell.boxes.empty());
}

// A registry that refuses the write: the box, and the accepted values stay
// in the settings, so the next dialog shows them and Accept tries again.
TEST_F(AdvencedTest, ARefusedWriteIsToldAndTheValuesStayForAnotherTry) {
  Create();
  registry.FailOn(os::RootKey::CurrentUser, kSettingsKeyPath, test::FakeRegistry::Op::OpenFull);
  Open([&](TAdvencedZUBForm& d) {
    ASSERT_TRUE(user.Click(*d.cbExactAppName));
    ASSERT_TRUE(user.Click(*d.rbtnOtherAction));
    Accept(d);
  });
  ASSERT_EQ(shell.boxes.size(), 1u);
  EXPECT_EQ(shell.boxes[0].text,
            L"Failed writing to Registry (\"HCU - Settings\"), contact your administrator.");
  EXPECT_EQ(Heading(), L"Break modem connection:");
  registry.ClearFailures();
  Open([&](TAdvencedZUBForm& d) {
    EXPECT_TRUE(d.cbExactAppName->Checked());
    EXPECT_TRUE(d.rbtnOtherAction->Checked());
    Accept(d);
  });
  EXPECT_EQ(UserDword(L"ExactProgramName"), 1);
  EXPECT_EQ(UserDword(L"MainAction"), static_cast<int>(TZUBCommand::scmdModemDisconnect));
  EXPECT_EQ(shell.boxes.size(), 1u);
}

// Enter accepts while a typed number is still in its box: the number
// stored is within the box's limits all the same.
TEST_F(AdvencedTest, NumbersTypedAndAcceptedByEnterAreKeptInTheirLimits) {
  struct Case {
    const wchar_t* alarm;
    const wchar_t* seconds;
    int32_t storedAlarm, storedSeconds;
  } cases[] = {{L"500", L"500", 60, 119}, {L"1", L"-5", 2, 0}, {L"x", L"", 2, 0}, {L"45", L"77", 45, 77}};
  Create();
  for (const auto& c : cases) {
    Open([&](TAdvencedZUBForm& d) {
      if (!d.cbSoundWarning->Checked()) {
        ASSERT_TRUE(user.Click(*d.cbSoundWarning));
      }
      ASSERT_TRUE(user.Type(*d.edtAlarmSec, c.alarm));
      ASSERT_TRUE(user.Type(*d.edtSecToShutdown, c.seconds));
      d.edtSecToShutdown->SetFocus();
      ASSERT_TRUE(user.PressKey(d, ui::keys::kReturn));
    });
    EXPECT_EQ(form->FSettings->Alarm(), c.storedAlarm) << WideToUtf8(c.alarm);
    EXPECT_EQ(form->FSettings->SecToShutdown(), c.storedSeconds) << WideToUtf8(c.seconds);
  }
}

// F1 in the dialog opens the help on the dialog's page, at the focused
// control's option when it has a topic of its own.
TEST_F(AdvencedTest, F1InTheDialogOpensItsTopic) {
  std::vector<std::wstring> topics;
  form.reset();
  app::MainWindowEnv env = Env();
  env.showHelp = [&](const std::wstring& topic) { topics.push_back(topic); };
  form = std::make_unique<TYARBForm>(backend, std::move(env));
  form->FormCreate();
  Open([&](TAdvencedZUBForm& d) {
    ASSERT_TRUE(user.PressKey(d, ui::keys::kF1));
    for (ui::Control* c : {static_cast<ui::Control*>(d.cbNoForceShutdown), static_cast<ui::Control*>(d.cbExactAppName),
                           static_cast<ui::Control*>(d.edtSecToShutdown),
                           static_cast<ui::Control*>(d.cbShowClassNames),
                           static_cast<ui::Control*>(d.cbWatchInternalWindows), static_cast<ui::Control*>(d.rbtnShutdown)}) {
      c->SetFocus();
      ASSERT_TRUE(user.PressKey(d, ui::keys::kF1));
    }
  });
  EXPECT_EQ(topics, (std::vector<std::wstring>{L"Advenced", L"Advenced#topic204", L"Advenced#topic206",
                                                L"Advenced#topic207", L"Advenced#topic208", L"Advenced#topic209",
                                                L"Advenced"}));
  EXPECT_TRUE(shell.boxes.empty());
}

// The help file's page for a topic, at its anchor when the topic has one.
TEST(HelpTopicTest, ThePageAndItsAnchorInTheHelpFile) {
  EXPECT_EQ(HelpFileTarget(L"C:\\q\\ZUB.chm", L"ZUB"), L"C:\\q\\ZUB.chm::/ZUB.htm");
  EXPECT_EQ(HelpFileTarget(L"ZUB.chm", L"Advenced"), L"ZUB.chm::/Advenced.htm");
  EXPECT_EQ(HelpFileTarget(L"ZUB.chm", AdvencedTopic(207)), L"ZUB.chm::/Advenced.htm#topic207");
  EXPECT_EQ(AdvencedTopic(0), L"Advenced");
}

TEST_F(AdvencedTest, ControlsCarryTheirHelpTopicsAndTheDialogsFont) {
  Create();
  Open([&](TAdvencedZUBForm& d) {
    const std::pair<ui::Control*, int> topics[] = {
        {d.cbNoForceShutdown, 204}, {d.cbExactAppName, 206}, {d.Label3, 207},         {d.edtSecToShutdown, 207},
        {d.Label4, 207},            {d.cbShowClassNames, 208}, {d.cbWatchInternalWindows, 209}, {d.rbtnShutdown, 0}};
    for (const auto& [control, topic] : topics) EXPECT_EQ(control->HelpContext(), topic) << WideToUtf8(control->Name());
    // F1 asks the main window for help, on the focused control's topic.
    std::vector<int> asked;
    d.OnHelp = [&](int topic) { asked.push_back(topic); };
    d.cbExactAppName->SetFocus();
    ASSERT_TRUE(user.PressKey(d, ui::keys::kF1));
    d.rbtnShutdown->SetFocus();
    ASSERT_TRUE(user.PressKey(d, ui::keys::kF1));
    EXPECT_EQ(asked, (std::vector<int>{206, 0}));
    // Every control has the dialog's font, which its bounds are made for.
    EXPECT_EQ(d.GetFont(), ui::Font::Face(L"MS Sans Serif", 8));
    for (ui::Component* c : d.Components())
      if (auto* control = dynamic_cast<ui::Control*>(c)) {
        EXPECT_EQ(control->GetFont(), d.GetFont()) << WideToUtf8(c->Name());
      }
  });
}

// The last warning's box takes room nobody used: beside the buttons, after
// them in the tab order, inside the client area, clear of every other
// control, its text within its width.
TEST_F(AdvencedTest, TheLastWarningBoxTakesOnlyFreeRoom) {
  Create();
  Open([&](TAdvencedZUBForm& d) {
    const ui::Rect box = d.cbLastWarning->Bounds();
    EXPECT_EQ(d.cbLastWarning->Parent(), &d);
    EXPECT_LE(box.Right(), d.ClientWidth());
    EXPECT_LE(box.Bottom(), d.ClientHeight());
    for (ui::Control* other : d.Controls()) {
      if (other == d.cbLastWarning) continue;
      const ui::Rect r = other->Bounds();
      const bool apart = box.Right() <= r.left || r.Right() <= box.left || box.Bottom() <= r.top || r.Bottom() <= box.top;
      EXPECT_TRUE(apart) << WideToUtf8(other->Name());
    }
    EXPECT_EQ(d.pcMain->TabOrder(), 0);
    EXPECT_EQ(d.btnCancel->TabOrder(), 1);
    EXPECT_EQ(d.btnOk->TabOrder(), 2);
    EXPECT_EQ(d.cbLastWarning->TabOrder(), 3);
    const int check = 20;  // the box and its gap before the text
    EXPECT_LE(backend.MeasureText(d.cbLastWarning->Caption(), d.GetFont()).width + check, box.width);
  });
}

// On a system without the dialog's typeface another one draws it: the
// captions that the bounds made for the typeface no longer hold grow into
// the free room or take a smaller font, so none is cut.
TEST_F(AdvencedTest, WithoutItsTypefaceTheDialogFitsItsCaptions) {
  backend.missingTypefaces = {L"MS Sans Serif"};
  Create();
  EXPECT_EQ(Open([&](TAdvencedZUBForm& d) {
              int checked = 0;
              bool changed = false;
              for (ui::Component* component : d.Components()) {
                auto* c = dynamic_cast<ui::Control*>(component);
                if (!c || !c->Parent()) continue;
                const bool box = c->Kind() == ui::ControlKind::CheckBox || c->Kind() == ui::ControlKind::RadioButton;
                if (box) {
                  const int text = backend.MeasureText(ui::DrawnCaption(c->Caption()), c->GetFont()).width;
                  EXPECT_LE(text + ui::kCheckMarkRoom, c->Width()) << WideToUtf8(c->Name());
                  ++checked;
                }
                EXPECT_LE(c->Bounds().Right(), c->Parent()->ClientWidth()) << WideToUtf8(c->Name());
                changed = changed || c->GetFont() != d.GetFont();
              }
              EXPECT_GT(checked, 10);
              EXPECT_TRUE(changed);  // the headless metrics are wider than the design's face
            }),
            1);
}

}  // namespace
}  // namespace quellon::app
