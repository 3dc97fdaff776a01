// The column-setup dialog, opened by the grid's ColumnsSetup over three columns of its own and
// driven as a person would from inside its modal loop: what the lists show, the moves between
// them and within the visible one, the refused closes, and what OK and Cancel leave in the grid.
#include <gtest/gtest.h>

#include <QImage>
#include <stdexcept>
#include <string>
#include <vector>

#include "GridFixture.h"
#include "controls/ufmVORAXGridSetup.h"
#include "vcl/Application.h"
#include "vcl/Cursors.h"
#include "vcl/Dialogs.h"
#include "vcl/testing/ModalSession.h"
#include "vcl/testing/UserInput.h"

namespace vorax::testing {
namespace {

using Lines = std::vector<std::string>;
using vcl::testing::Click;
using vcl::testing::Cp;
using vcl::testing::DoubleClick;
using vcl::testing::Drag;
using vcl::testing::ModalSession;
using vcl::testing::PressKey;

Lines LinesOf(const vcl::TListBox& List) {
  Lines lines;
  for (int i = 0; i < List.Items()->Count(); ++i) lines.push_back(List.Items()->Get(i));
  return lines;
}

// A point on a line of a list.
vcl::TPoint LineAt(const vcl::TListBox& List, int Index) {
  const vcl::TRect place = List.ItemRect(Index);
  return {place.Left + 20, (place.Top + place.Bottom) / 2};
}

class GridSetupDialogTest : public GridFixture {
 protected:
  GridSetupDialogTest() {
    for (const auto& [field, label] : {std::pair{"ID", "Azonosító"}, {"Nev", "Név"}, {"Kod", "Kód"}}) {
      auto& column = *static_cast<TVORAXGridColumn*>(grid_->Columns()->Add());
      column.SetFieldName(field);
      column.DisplayLabel = Cp(label);
    }
    grid_->AfterColumnsSetup = [this](rtl::TObject* Sender) {
      EXPECT_EQ(Sender, grid_);
      ++afterSetups_;
    };
    grid_->SetDataset(query_);
    Open();
    ShowForm();
  }

  // The running dialog; it is the application's.
  static TfmVORAXGridSetup& Dialog() {
    auto* dialog = dynamic_cast<TfmVORAXGridSetup*>(vcl::Application->FindComponent("fmVORAXGridSetup"));
    if (dialog == nullptr) throw std::logic_error("no column-setup dialog");
    return *dialog;
  }
  static vcl::TListBox& Visible() { return *Dialog().ListBox_Visible; }
  static vcl::TListBox& Hidden() { return *Dialog().ListBox_Unvisible; }

  // Runs the column setup with the steps, each a turn of the dialog's modal loop.
  void Setup(std::vector<std::function<void()>> Steps) {
    const ModalSession session(std::move(Steps));
    grid_->ColumnsSetup();
    EXPECT_TRUE(session.Done());
    EXPECT_EQ(vcl::Application->FindComponent("fmVORAXGridSetup"), nullptr) << "the dialog is freed";
  }
  // The columns in collection order, "label" or "(label)" when hidden.
  Lines Columns() const {
    Lines columns;
    for (int i = 0; i < grid_->Columns()->Count(); ++i) {
      const TVORAXGridColumn& column = Column(i);
      columns.push_back(column.Visible() ? column.DisplayLabel : "(" + column.DisplayLabel + ")");
    }
    return columns;
  }
  static void ClickOk() { Click(*Dialog().BitBtn1, {10, 10}); }

  const Lines all_ = {Cp("Azonosító"), Cp("Név"), Cp("Kód")};
  int afterSetups_ = 0;
};

TEST_F(GridSetupDialogTest, TheDialogIsReadFromItsResource) {
  Setup({[&] {
    TfmVORAXGridSetup& dialog = Dialog();
    EXPECT_EQ(dialog.Caption(), Cp("Regiszter beállításai"));
    EXPECT_EQ(dialog.BorderStyle(), vcl::bsToolWindow);
    EXPECT_EQ(dialog.Position(), vcl::poDesktopCenter);
    EXPECT_EQ(dialog.ClientWidth(), 477);
    EXPECT_EQ(dialog.ClientHeight(), 246);
    EXPECT_EQ(dialog.Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(dialog.Font()->Height(), -11);
    EXPECT_TRUE(Visible().Focused()) << "the visible list is focused first";
    EXPECT_EQ(Visible().BoundsRect(), vcl::Bounds(6, 7, 209, 202));
    EXPECT_EQ(Hidden().BoundsRect(), vcl::Bounds(262, 7, 209, 202));
    for (const vcl::TListBox* list : {&Visible(), &Hidden()}) {
      EXPECT_TRUE(list->MultiSelect());
      EXPECT_EQ(list->DragMode(), vcl::dmAutomatic);
      EXPECT_EQ(list->ItemHeight(), 13);
    }
    EXPECT_EQ(dialog.BitBtn1->Caption(), Cp("&Rendben"));
    EXPECT_TRUE(dialog.BitBtn1->Default());
    EXPECT_EQ(dialog.BitBtn1->ModalResult(), vcl::mrOk);
    EXPECT_EQ(dialog.BitBtn2->Caption(), Cp("&Mégsem"));
    EXPECT_TRUE(dialog.BitBtn2->Cancel());
    EXPECT_EQ(dialog.BitBtn2->ModalResult(), vcl::mrCancel);
    EXPECT_EQ(dialog.Bevel1->BoundsRect(), vcl::Bounds(0, 210, 477, 6));
    EXPECT_EQ(dialog.SpeedButton_AddToUnvis->BoundsRect(), vcl::Bounds(227, 88, 23, 22));
    EXPECT_EQ(dialog.SpeedButton_AddToVis->BoundsRect(), vcl::Bounds(227, 112, 23, 22));
    // Each glyph holds the arrow and its disabled image; the arrow's tip points at its list.
    for (const auto& [button, tipRight] :
         {std::pair{dialog.SpeedButton_AddToUnvis, true}, std::pair{dialog.SpeedButton_AddToVis, false}}) {
      const QImage& glyph = button->Glyph()->Image();
      ASSERT_EQ(glyph.size(), QSize(32, 16));
      EXPECT_EQ(button->NumGlyphs(), 2);
      const QRgb transparent = glyph.pixel(0, 15);
      const int tip = tipRight ? 12 : 3;
      EXPECT_NE(glyph.pixel(tip, 7), transparent) << "the tip of the arrow";
      EXPECT_EQ(glyph.pixel(15 - tip, 3), transparent) << "beside the tail";
    }
    Click(*dialog.BitBtn2, {10, 10});
  }});
}

TEST_F(GridSetupDialogTest, AllColumnsVisibleShowInTheVisibleListAndOkKeepsThem) {
  Setup({[&] {
    EXPECT_EQ(LinesOf(Visible()), all_);
    EXPECT_EQ(LinesOf(Hidden()), Lines{});
    ClickOk();
  }});
  EXPECT_EQ(Columns(), all_);
  EXPECT_EQ(afterSetups_, 1);
}

TEST_F(GridSetupDialogTest, HidingTheSecondOfThreeMovesItBehindTheOthers) {
  Setup({[&] {
    DoubleClick(Visible(), LineAt(Visible(), 1));
    EXPECT_EQ(LinesOf(Hidden()), Lines{Cp("Név")});
    ClickOk();
  }});
  EXPECT_EQ(Columns(), (Lines{Cp("Azonosító"), Cp("Kód"), Cp("(Név)")}));
  EXPECT_EQ(grid_->ColCount(), 2 + grid_->FixedCols());
  EXPECT_EQ(afterSetups_, 1);
  // The hidden column comes back at the end of the visible list.
  Setup({[&] {
    EXPECT_EQ(LinesOf(Hidden()), Lines{Cp("Név")});
    DoubleClick(Hidden(), LineAt(Hidden(), 0));
    ClickOk();
  }});
  EXPECT_EQ(Columns(), (Lines{Cp("Azonosító"), Cp("Kód"), Cp("Név")}));
  EXPECT_EQ(grid_->ColCount(), 3 + grid_->FixedCols());
}

TEST_F(GridSetupDialogTest, CancelLeavesTheColumnsAsTheyWereWithoutTheEvent) {
  for (const auto& cancel :
       std::vector<std::function<void()>>{[] {
                                            Click(*Dialog().BitBtn2, {10, 10});
                                          },
                                          [] { PressKey(Qt::Key_Escape); }, [] { Dialog().Widget()->close(); }}) {
    Setup({[&] {
      Click(Visible(), LineAt(Visible(), 2));
      Drag(Visible(), LineAt(Visible(), 2), Visible(), LineAt(Visible(), 0));
      DoubleClick(Visible(), LineAt(Visible(), 1));
      EXPECT_EQ(LinesOf(Visible()), (Lines{Cp("Kód"), Cp("Név")}));
      cancel();
    }});
    EXPECT_EQ(Columns(), all_);
  }
  EXPECT_EQ(afterSetups_, 0);
}

TEST_F(GridSetupDialogTest, NoWayOfClosingLeavesEveryColumnHidden) {
  Setup({[&] {
           Click(Visible(), LineAt(Visible(), 0));
           Click(Visible(), LineAt(Visible(), 2), Qt::ShiftModifier);
           Click(*Dialog().SpeedButton_AddToUnvis, {5, 5});
           EXPECT_EQ(LinesOf(Hidden()), all_) << "the selected columns, in their order";
           ClickOk();
         },
         [&] {
           Click(*Dialog().BitBtn2, {10, 10});
         },
         [&] { Dialog().Widget()->close(); },
         [&] {
           EXPECT_TRUE(Dialog().Visible()) << "the dialog stays open";
           Click(Hidden(), LineAt(Hidden(), 1));
           Click(*Dialog().SpeedButton_AddToVis, {5, 5});
           ClickOk();
         }});
  ASSERT_EQ(dialogs_.Dialogs().size(), 3u);
  for (const vcl::testing::ShownDialog& warning : dialogs_.Dialogs()) {
    EXPECT_EQ(warning.text, QString::fromUtf8("Egy oszlop megadása mindenképpen kötelező!"));
    EXPECT_EQ(warning.icon, QMessageBox::Warning);
    EXPECT_EQ(warning.buttons, 1);
  }
  EXPECT_EQ(Columns(), (Lines{Cp("Név"), Cp("(Azonosító)"), Cp("(Kód)")}));
  EXPECT_EQ(afterSetups_, 1);
}

TEST_F(GridSetupDialogTest, DragsMoveColumnsBetweenTheListsAndReorderTheVisibleOne) {
  Setup({[&] {
    // Kód onto Azonosító: it takes Azonosító's place.
    Click(Visible(), LineAt(Visible(), 2));
    Drag(Visible(), LineAt(Visible(), 2), Visible(), LineAt(Visible(), 0));
    EXPECT_EQ(LinesOf(Visible()), (Lines{Cp("Kód"), Cp("Azonosító"), Cp("Név")}));
    EXPECT_EQ(Visible().DragCursor(), vcl::crDrag) << "one column dragged";
    // A column dropped onto itself stays.
    Click(Visible(), LineAt(Visible(), 1));
    Drag(Visible(), LineAt(Visible(), 1), Visible(), LineAt(Visible(), 1));
    EXPECT_EQ(LinesOf(Visible()), (Lines{Cp("Kód"), Cp("Azonosító"), Cp("Név")}));
    // Two columns to the hidden list.
    Click(Visible(), LineAt(Visible(), 0));
    Click(Visible(), LineAt(Visible(), 2), Qt::ControlModifier);
    Drag(Visible(), LineAt(Visible(), 0), Hidden(), {50, 150});
    EXPECT_EQ(Visible().DragCursor(), vcl::crMultiDrag) << "two columns dragged";
    EXPECT_EQ(LinesOf(Hidden()), (Lines{Cp("Kód"), Cp("Név")}));
    // The hidden list takes no drag from itself.
    Click(Hidden(), LineAt(Hidden(), 1));
    Drag(Hidden(), LineAt(Hidden(), 1), Hidden(), LineAt(Hidden(), 0));
    EXPECT_EQ(LinesOf(Hidden()), (Lines{Cp("Kód"), Cp("Név")}));
    // From the hidden list onto a line of the visible one: appended at the end.
    Drag(Hidden(), LineAt(Hidden(), 1), Visible(), LineAt(Visible(), 0));
    EXPECT_EQ(LinesOf(Visible()), (Lines{Cp("Azonosító"), Cp("Név")}));
    ClickOk();
  }});
  EXPECT_EQ(Columns(), (Lines{Cp("Azonosító"), Cp("Név"), Cp("(Kód)")}));
}

TEST_F(GridSetupDialogTest, AnArrowWithNothingSelectedMovesTheColumnWithTheFocusFrame) {
  Setup({[&] {
    // Ctrl with an arrow key moves the focus frame alone.
    PressKey(Qt::Key_Down, Qt::ControlModifier);
    ASSERT_EQ(Visible().SelCount(), 0);
    ASSERT_EQ(Visible().ItemIndex(), 1);
    Click(*Dialog().SpeedButton_AddToUnvis, {5, 5});
    EXPECT_EQ(LinesOf(Hidden()), Lines{Cp("Név")});
    ClickOk();
  }});
  EXPECT_EQ(Columns(), (Lines{Cp("Azonosító"), Cp("Kód"), Cp("(Név)")}));
}

TEST_F(GridSetupDialogTest, TheDialogIsFreedAlsoWhenWhatFollowsOkFails) {
  grid_->AfterColumnsSetup = [](rtl::TObject*) { throw std::runtime_error("after the setup"); };
  EXPECT_THROW(Setup({[&] { ClickOk(); }}), std::runtime_error);
  EXPECT_EQ(vcl::Application->FindComponent("fmVORAXGridSetup"), nullptr);
}

}  // namespace
}  // namespace vorax::testing
