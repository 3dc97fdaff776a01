// The window of the update program as the class library must carry it: built from a form
// resource like TfmMain's, shown and run in the message loop, a button clicked, the progress
// bar stepped, posted messages processed, a failing handler shown without leaving the loop,
// and the window rendered with its controls' texts where they belong.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include "vcl/testing/ApplicationTest.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Cp1250.h"
#include "vcl/Canvas.h"
#include "vcl/Form.h"
#include "vcl/FormResources.h"
#include "vcl/Label.h"
#include "vcl/ListView.h"
#include "vcl/ProgressBar.h"
#include "vcl/Screen.h"
#include "vcl/SpeedButton.h"

namespace vcl {
namespace {

using testing::ApplicationTest;
using testing::Cp;
using testing::DialogWatcher;

constexpr UINT WM_RUN_STEP = win::WM_USER + 50;

class TfmUpdate final : public TForm {
 public:
  explicit TfmUpdate(rtl::TComponent* AOwner) : TForm(AOwner) {}
  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override { return StaticClass(); }

  TListView* ListView_TelepitettProgramok = nullptr;
  TSpeedButton* SpeedButton_Start = nullptr;
  TLabel* Label1 = nullptr;
  TSpeedButton* SpeedButton_Cancel = nullptr;
  TProgressBar* ProgressBar = nullptr;
  TSpeedButton* SpeedButton_Close = nullptr;

  // What the run saw of its own posted messages, and where it stood when it failed.
  std::vector<WPARAM> stepsReceived;
  std::vector<int> receivedWhilePumping;
  TCursor cursorDuringRun = crDefault;

  void FormCreate(rtl::TObject*) {
    TListItem* item = ListView_TelepitettProgramok->Items()->Add();
    item->SetCaption("C:");
    item->SubItems()->Add("1.2.3.4");
    SetCaption(Cp("Tarvik frissítése"));
    Application->SetTitle(Caption());
  }

  // A run: wait cursor, buttons disabled, the bar shown and stepped, the messages posted on the
  // way processed after each step, and then a failure that ends the handler.
  void SpeedButton_StartClick(rtl::TObject*) {
    Screen->SetCursor(crHourGlass);
    SpeedButton_Start->SetEnabled(false);
    SpeedButton_Cancel->SetEnabled(false);
    ProgressBar->SetMax(3);
    ProgressBar->Show();
    cursorDuringRun = Screen->Cursor();
    for (WPARAM step = 1; step <= 3; ++step) {
      win::PostMessage(Handle(), WM_RUN_STEP, step, 0);
      ProgressBar->StepIt();
      Application->ProcessMessages();
      receivedWhilePumping.push_back(static_cast<int>(stepsReceived.size()));
    }
    SpeedButton_Cancel->Hide();
    SpeedButton_Close->Show();
    Screen->SetCursor(crDefault);
    throw rtl::Exception(Cp("A frissítés megszakadt!"));
  }

  void SpeedButton_CloseClick(rtl::TObject*) { Close(); }

  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_RUN_STEP) {
      stepsReceived.push_back(Message.WParam);
      return;
    }
    TForm::WndProc(Message);
  }
};

const rtl::TClassInfo& TfmUpdate::StaticClass() {
  using T = TfmUpdate;
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, TForm>("TfmUpdate")
                                          .Field("ListView_TelepitettProgramok", &T::ListView_TelepitettProgramok)
                                          .Field("SpeedButton_Start", &T::SpeedButton_Start)
                                          .Field("Label1", &T::Label1)
                                          .Field("SpeedButton_Cancel", &T::SpeedButton_Cancel)
                                          .Field("ProgressBar", &T::ProgressBar)
                                          .Field("SpeedButton_Close", &T::SpeedButton_Close)
                                          .Method("FormCreate", &T::FormCreate)
                                          .Method("SpeedButton_StartClick", &T::SpeedButton_StartClick)
                                          .Method("SpeedButton_CloseClick", &T::SpeedButton_CloseClick)
                                          .Build();
  return info;
}

// The resource as the form designer writes it, in the system's code page.
const bool registered = [] {
  RegisterFormResource("TfmUpdate", rtl::W(R"(object fmMain: TfmUpdate
  Left = 192
  Top = 107
  BorderIcons = [biSystemMenu]
  BorderStyle = bsSingle
  Caption = 'fmMain'
  ClientHeight = 135
  ClientWidth = 461
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  OnCreate = FormCreate
  object SpeedButton_Start: TSpeedButton
    Left = 312
    Top = 24
    Width = 113
    Height = 33
    Caption = '&START'
    Flat = True
    NumGlyphs = 2
    OnClick = SpeedButton_StartClick
  end
  object Label1: TLabel
    Left = 16
    Top = 8
    Width = 143
    Height = 13
    Caption = 'Jelenlegi programverziók'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object SpeedButton_Cancel: TSpeedButton
    Left = 312
    Top = 72
    Width = 113
    Height = 33
    Caption = '&Mégsem'
    Flat = True
    NumGlyphs = 2
    OnClick = SpeedButton_CloseClick
  end
  object SpeedButton_Close: TSpeedButton
    Left = 312
    Top = 72
    Width = 113
    Height = 33
    Caption = '&Bezárás'
    Flat = True
    NumGlyphs = 2
    Visible = False
    OnClick = SpeedButton_CloseClick
  end
  object ListView_TelepitettProgramok: TListView
    Left = 16
    Top = 24
    Width = 217
    Height = 89
    Columns = <
      item
        Caption = 'Elérési út'
        Width = 80
      end
      item
        Caption = 'Verzió'
        Width = 90
      end>
    GridLines = True
    ReadOnly = True
    RowSelect = True
    TabOrder = 0
    ViewStyle = vsReport
  end
  object ProgressBar: TProgressBar
    Left = 16
    Top = 119
    Width = 409
    Height = 10
    Min = 0
    Max = 0
    Step = 1
    Smooth = True
    TabOrder = 1
    Visible = False
  end
end
)"));
  return true;
}();

// The control's place in the window, with a few pixels of slack around it.
QRect Around(const TControl& control) {
  return QRect(control.Left(), control.Top(), control.Width(), control.Height()).adjusted(-2, -2, 2, 2);
}

using UpdateWindowOnQt = ApplicationTest;

TEST_F(UpdateWindowOnQt, RunsTheUpdateWindowFromItsResource) {
  DialogWatcher dialogs;
  TfmUpdate* fm = nullptr;
  application_.CreateForm(fm);
  ASSERT_NE(fm, nullptr);
  ASSERT_EQ(application_.MainForm(), fm);

  // What the resource and the creation handler made.
  EXPECT_EQ(fm->Widget()->windowTitle(), QString::fromUtf8("Tarvik frissítése"));
  EXPECT_EQ(application_.Title(), Cp("Tarvik frissítése"));
  EXPECT_EQ(fm->Widget()->size(), QSize(461, 135));
  EXPECT_EQ(fm->ListView_TelepitettProgramok->Columns()->Count(), 2);
  EXPECT_EQ(fm->ListView_TelepitettProgramok->Columns()->Items(0)->Caption(), Cp("Elérési út"));
  EXPECT_EQ(fm->ListView_TelepitettProgramok->TabOrder(), 0);
  EXPECT_EQ(fm->ProgressBar->TabOrder(), 1);
  EXPECT_TRUE(fm->Label1->Font()->Style().Contains(fsBold));
  EXPECT_FALSE(fm->SpeedButton_Start->ParentFont() && fm->SpeedButton_Start->Font()->Style().Contains(fsBold));

  QImage beforeRun;
  QImage afterRun;
  bool loopAliveAfterFailure = false;
  QTimer::singleShot(0, [&] {
    application_.ProcessMessages();
    // Qt marks the current cell of a focused table; the texts are looked for without it.
    fm->ListView_TelepitettProgramok->Widget()->clearFocus();
    beforeRun = fm->Widget()->grab().toImage();
    QTest::mouseClick(fm->SpeedButton_Start->Widget(), Qt::LeftButton, {}, QPoint(10, 10));
    // The handler failed; the loop is still running and gets here.
    QTimer::singleShot(0, [&] {
      loopAliveAfterFailure = !application_.Terminated();
      application_.ProcessMessages();
      afterRun = fm->Widget()->grab().toImage();
      QTest::mouseClick(fm->SpeedButton_Close->Widget(), Qt::LeftButton, {}, QPoint(10, 10));
    });
  });
  application_.Run();

  // The run: cursor, steps, posted messages handled while it pumped, then the shown failure.
  EXPECT_EQ(fm->cursorDuringRun, crHourGlass);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_EQ(fm->stepsReceived, (std::vector<WPARAM>{1, 2, 3}));
  EXPECT_EQ(fm->receivedWhilePumping, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(fm->ProgressBar->Position(), 3);
  EXPECT_FALSE(fm->SpeedButton_Start->Enabled());
  ASSERT_EQ(dialogs.Dialogs().size(), 1u);
  EXPECT_EQ(dialogs.Dialogs()[0].text, QString::fromUtf8("A frissítés megszakadt!"));
  EXPECT_EQ(dialogs.Dialogs()[0].title, QString::fromUtf8("Tarvik frissítése"));
  EXPECT_TRUE(loopAliveAfterFailure);
  EXPECT_TRUE(application_.Terminated()) << "the Close button closed the main form";

  // The texts are where their controls are.
  const TFont& formFont = *fm->Font();
  ASSERT_FALSE(beforeRun.isNull());
  EXPECT_TRUE(testing::ContainsImage(
      beforeRun, testing::RenderedText(*fm->Label1->Font(), Cp("Jelenlegi programverziók"), clBtnFace),
      Around(*fm->Label1)));
  EXPECT_FALSE(testing::ContainsImage(
      beforeRun, testing::RenderedText(formFont, Cp("Jelenlegi programverziók"), clBtnFace), Around(*fm->Label1)))
      << "the label is bold";
  EXPECT_TRUE(testing::ContainsImage(beforeRun, testing::RenderedText(formFont, "&START", clBtnFace),
                                     Around(*fm->SpeedButton_Start)));
  EXPECT_TRUE(testing::ContainsImage(beforeRun, testing::RenderedText(formFont, Cp("&Mégsem"), clBtnFace),
                                     Around(*fm->SpeedButton_Cancel)));
  EXPECT_TRUE(testing::ContainsImage(beforeRun, testing::RenderedText(formFont, "1.2.3.4", clWindow),
                                     Around(*fm->ListView_TelepitettProgramok)));
  EXPECT_TRUE(testing::ContainsImage(beforeRun, testing::RenderedText(formFont, "C:", clWindow),
                                     Around(*fm->ListView_TelepitettProgramok)));
  EXPECT_FALSE(testing::ContainsImage(beforeRun, testing::RenderedText(formFont, Cp("&Bezárás"), clBtnFace),
                                      Around(*fm->SpeedButton_Close)))
      << "hidden before the run";

  ASSERT_FALSE(afterRun.isNull());
  EXPECT_TRUE(testing::ContainsImage(afterRun, testing::RenderedText(formFont, Cp("&Bezárás"), clBtnFace),
                                     Around(*fm->SpeedButton_Close)));
  EXPECT_FALSE(testing::ContainsImage(afterRun, testing::RenderedText(formFont, "&START", clBtnFace),
                                      Around(*fm->SpeedButton_Start)))
      << "a disabled caption is engraved";
  // The full bar, and the window's own colour beside it.
  const int barY = fm->ProgressBar->Top() + 5;
  EXPECT_EQ(afterRun.pixelColor(fm->ProgressBar->Left() + 300, barY), ColorToQColor(clHighlight));
  EXPECT_EQ(beforeRun.pixelColor(fm->ProgressBar->Left() + 300, barY), ColorToQColor(clBtnFace));
}

}  // namespace
}  // namespace vcl
