// The program's start-up: the modules' initialisations, the data module and the main window
// as their form resources make them, and the two buttons that end the program.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "SetupProgramFixture.h"
#include "TarvikUtil.h"
#include "rtl/ClassRegistry.h"
#include "rtl/FileNames.h"
#include "vcl/Screen.h"
#include "win/Drives.h"

namespace vorax::setup::testing {
namespace {

using StartUpTest = SetupProgramTest;

TEST_F(StartUpTest, TheModulesTakeTheProgramFolderAndShowTheWaitCursorOnTheScreen) {
  // The fixture's constructor replaces ExeDir with the package folder after it has initialised the
  // modules. Clearing it and initialising again shows the value that the modules set themselves.
  ExeDir.clear();
  InitializeModules();

  const std::string exe = win::ModuleFileName();
  EXPECT_EQ(ExeDir, rtl::ExtractFilePath(exe));
  EXPECT_EQ(ExeDir.back(), '\\');
  EXPECT_NE(rtl::GetClass("TVORAXQuery"), nullptr);
  EXPECT_NE(rtl::GetClass("TVORAXIntegerField"), nullptr);

  BeginWaitCursor();
  BeginWaitCursor();
  EXPECT_EQ(vcl::Screen->Cursor(), vcl::crHourGlass);
  // Two begins need two ends: the first leaves one wait open and the hourglass on, the second
  // brings the default cursor back.
  EndWaitCursor();
  EXPECT_EQ(vcl::Screen->Cursor(), vcl::crHourGlass) << "the calls nest";
  EndWaitCursor();
  EXPECT_EQ(vcl::Screen->Cursor(), vcl::crDefault);
}

TEST_F(StartUpTest, TheDataModuleHoldsTheClosedConnectionAndItsQuery) {
  // Without the main window no creation handler runs, so nothing logs in: the connection stays
  // closed and keeps the alias of its form resource, not one from "setup.ini".
  application_.CreateForm(dmMain);

  ASSERT_NE(dmMain->dbMain, nullptr);
  ASSERT_NE(dmMain->qySQL, nullptr);
  EXPECT_EQ(dmMain->dbMain->AliasName(), "ZQV");
  EXPECT_FALSE(dmMain->dbMain->GetConnected());
  const TVORAXQuery& query = *dmMain->qySQL;
  EXPECT_EQ(query.Database(), dmMain->dbMain);
  EXPECT_FALSE(query.AutoEdit);
  EXPECT_FALSE(query.AutoOpen);
  EXPECT_FALSE(query.ReadOnly);
  EXPECT_EQ(query.CacheSize(), 1);
  EXPECT_EQ(query.CursorType(), ctStatic);
  EXPECT_TRUE(query.Options().Empty());
  EXPECT_EQ(query.SearchDirection(), sdAscending);
  EXPECT_EQ(application_.MainForm(), nullptr) << "the main window is the first form, not the data module";
}

TEST_F(StartUpTest, TheWindowBeforeTheRun) {
  // No ODBCAlias is given, so the login goes to the default data source, which accepts the
  // password set by the fixture; that is why no message box is expected.
  WriteSetupIni("[MAIN]\r\nAppTitle=Tarvik\r\n");
  CreateProgram();
  ASSERT_TRUE(dialogs_.Dialogs().empty());
  ASSERT_EQ(application_.MainForm(), fmMain);

  EXPECT_EQ(fmMain->BorderStyle(), vcl::bsSingle);
  EXPECT_EQ(fmMain->BorderIcons(), vcl::TBorderIcons{vcl::biSystemMenu});
  EXPECT_EQ(fmMain->Position(), vcl::poScreenCenter);
  EXPECT_EQ(fmMain->ClientWidth(), 461);
  EXPECT_EQ(fmMain->ClientHeight(), 135);
  EXPECT_EQ(fmMain->Font()->Name(), "MS Sans Serif");
  // A negative height measures the characters without their internal leading: 8 points at 96 dpi
  // are 8 * 96 / 72 = 10.67, rounded to 11 pixels.
  EXPECT_EQ(fmMain->Font()->Height(), -11);

  const vcl::TListView& list = *fmMain->ListView_TelepitettProgramok;
  // Bounds takes left, top, width and height, so the list reaches from 16 to 233 across and from
  // 24 to 113 down.
  EXPECT_EQ(list.BoundsRect(), vcl::Bounds(16, 24, 217, 89));
  EXPECT_EQ(list.ViewStyle(), vcl::vsReport);
  EXPECT_TRUE(list.GridLines());
  EXPECT_TRUE(list.ReadOnly());
  EXPECT_TRUE(list.RowSelect());
  ASSERT_EQ(list.Columns()->Count(), 2);
  EXPECT_EQ(list.Columns()->Items(0)->Caption(), rtl::W("Elérési út"));
  EXPECT_EQ(list.Columns()->Items(0)->Width(), 80);
  EXPECT_EQ(list.Columns()->Items(1)->Caption(), rtl::W("Verzió"));
  EXPECT_EQ(list.Columns()->Items(1)->Width(), 90);

  EXPECT_EQ(fmMain->Label1->Caption(), rtl::W("Jelenlegi programverziók"));
  EXPECT_TRUE(fmMain->Label1->Font()->Style().Contains(vcl::fsBold));

  // Cancel and Close have the same bounds, so only one of them may be visible at a time; before a
  // run that is Cancel.
  const struct {
    vcl::TSpeedButton* button;
    const char* caption;
    vcl::TRect bounds;
    bool visible;
  } buttons[] = {{fmMain->SpeedButton_Start, "&START", vcl::Bounds(312, 24, 113, 33), true},
                 {fmMain->SpeedButton_Cancel, "&Mégsem", vcl::Bounds(312, 72, 113, 33), true},
                 {fmMain->SpeedButton_Close, "&Bezárás", vcl::Bounds(312, 72, 113, 33), false}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.caption);
    EXPECT_EQ(b.button->Caption(), rtl::W(b.caption));
    EXPECT_EQ(b.button->BoundsRect(), b.bounds);
    EXPECT_EQ(b.button->Visible(), b.visible);
    EXPECT_TRUE(b.button->Enabled());
    EXPECT_TRUE(b.button->Flat());
    EXPECT_EQ(b.button->NumGlyphs(), 2);
    // With NumGlyphs at 2 the bitmap holds two square images side by side, which makes it twice as
    // wide as it is high.
    EXPECT_EQ(b.button->Glyph()->Width(), 2 * b.button->Glyph()->Height()) << "an up and a disabled image";
  }

  const vcl::TProgressBar& bar = *fmMain->ProgressBar;
  EXPECT_FALSE(bar.Visible());
  EXPECT_EQ(bar.Min(), 0);
  // The range is empty until a run sets the maximum from the work it finds.
  EXPECT_EQ(bar.Max(), 0);
  EXPECT_EQ(bar.Step(), 1);
  EXPECT_TRUE(bar.Smooth());
  // The bar starts at the list's left edge and ends at the buttons' right edge: 16 + 409 = 312 +
  // 113 = 425.
  EXPECT_EQ(bar.BoundsRect(), vcl::Bounds(16, 119, 409, 10));
}

// Either button closes the window, which ends the message loop.
class ClosingButtonTest : public SetupProgramTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ClosingButtonTest, ClosesTheWindowAndEndsTheProgram) {
  WriteSetupIni("[MAIN]\r\nAppTitle=Tarvik\r\n");
  CreateProgram();
  vcl::TSpeedButton* button = GetParam() ? fmMain->SpeedButton_Close : fmMain->SpeedButton_Cancel;
  if (GetParam()) {
    // After a run the Close button stands in the Cancel button's place.
    fmMain->SpeedButton_Cancel->Hide();
    fmMain->SpeedButton_Close->Show();
  }
  bool shown = false;
  // Run blocks until the window closes, so the click has to be queued before it. The timer fires
  // once the message loop is running, and visibility is noted there because the window is hidden
  // again by the time Run returns.
  QTimer::singleShot(0, [&] {
    shown = fmMain->Widget()->isVisible();
    // The point lies well inside the button, which is 113 by 33 pixels.
    QTest::mouseClick(button->Widget(), Qt::LeftButton, {}, QPoint(10, 10));
  });
  application_.Run();

  EXPECT_TRUE(shown);
  EXPECT_TRUE(application_.Terminated());
  EXPECT_FALSE(fmMain->Widget()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(, ClosingButtonTest, ::testing::Values(false, true),
                         [](const auto& test) { return std::string(test.param ? "Close" : "Cancel"); });

}  // namespace
}  // namespace vorax::setup::testing
