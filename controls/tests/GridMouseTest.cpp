// The mouse on the grid: a click near a title's right edge orders the dataset by that column and
// toggles the direction, a click on another row posts a pending edit and moves there, a click in
// a check-box column toggles its value in the database, Ctrl+click builds the multi-selection,
// and a double click on a row fires OnDblClick alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridFixture.h"
#include "rtl/Cp1250.h"
#include "uVORAXDatabase/TVORAXSQL.h"
#include "vcl/Screen.h"
#include "vcl/testing/UserInput.h"

namespace vorax::testing {
namespace {

enum Position { kID, kNev, kKod, kOsszeg, kArany, kDatum, kAzonosito };

class GridMouse : public GridFixture {
 protected:
  explicit GridMouse(TServer Server = TServer::StandIn) : GridFixture(Server) {}
  void Show() {
    grid_->SetDataset(query_);
    Open();
    for (int i = 0; i < grid_->Columns()->Count(); ++i) Column(i).SetWidth(60);
    ShowForm();
    HandlePostedMessages();
  }
  // A click in the middle of a cell, or near its right edge.
  vcl::TPoint Middle(int Col, int Row) const {
    const vcl::TRect cell = grid_->CellRect(Col, Row);
    return {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
  }
  vcl::TPoint NearRightEdge(int Col, int Row) const {
    const vcl::TRect cell = grid_->CellRect(Col, Row);
    return {cell.Right - 8, (cell.Top + cell.Bottom) / 2};
  }
  void ClickAt(vcl::TPoint At, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    vcl::testing::Click(*grid_, At, Modifiers);
    HandlePostedMessages();
  }
  // The texts of the column at a visible position, row by row.
  std::vector<std::string> Texts(int VisiblePosition) {
    std::vector<std::string> texts;
    for (int row = 0; row + grid_->FixedRows() < grid_->RowCount(); ++row) {
      texts.push_back(grid_->GetCellText(VisiblePosition, row));
    }
    return texts;
  }
  std::string DatabaseValue(const char* Column, int ID) {
    return Query(std::string("SELECT ") + Column + " FROM Partner WHERE ID = " + std::to_string(ID))
        .at(0)
        .at(0)
        .value();
  }
};

TEST_F(GridMouse, ATitleClickNearTheRightEdgeOrdersByItsColumnAndTogglesTheDirection) {
  Show();
  Column(kKod).SetVisible(false);
  // Osszeg, the third visible column, stands at grid column 2 behind the hidden Kod; its values
  // rise with ID.
  constexpr int kShownOsszeg = 2;
  const std::vector<std::string> ascending = Texts(kShownOsszeg);
  const std::vector<std::string> descending(ascending.rbegin(), ascending.rend());
  ClickAt(NearRightEdge(kShownOsszeg, 0));
  EXPECT_EQ(query_->SearchField(), "Osszeg");
  EXPECT_EQ(query_->SearchDirection(), sdAscending);
  EXPECT_EQ(Texts(kShownOsszeg), ascending);
  ClickAt(NearRightEdge(kShownOsszeg, 0));
  EXPECT_EQ(query_->SearchDirection(), sdDescending);
  EXPECT_EQ(Texts(kShownOsszeg), descending);
  ClickAt(NearRightEdge(kShownOsszeg, 0));
  EXPECT_EQ(query_->SearchDirection(), sdAscending);

  ClickAt(Middle(1, 0));
  EXPECT_EQ(query_->SearchField(), "Osszeg") << "further left nothing changes";
  grid_->EnableDirectionChange = false;
  ClickAt(NearRightEdge(0, 0));
  EXPECT_EQ(query_->SearchField(), "Osszeg") << "with EnableDirectionChange off";
  EXPECT_EQ(grid_->UpdateLock(), 0);
}

TEST_F(GridMouse, ATitleClickThatTheDatasetCannotFollowRestoresTheCursorAndTheLock) {
  Show();
  int pressed = 0;
  grid_->OnMouseDown = [&](rtl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) { ++pressed; };
  ClickAt(NearRightEdge(kNev, 0));
  EXPECT_EQ(vcl::Screen->Cursor(), vcl::crDefault) << "the hourglass gone after the reopening";
  EXPECT_EQ(pressed, 1);

  // A column of no field of the query: its cells fail to paint, and the order by it fails.
  Column(kDatum).SetVisible(false);
  Column(kAzonosito).SetVisible(false);
  auto& missing = *static_cast<TVORAXGridColumn*>(grid_->Columns()->Add());
  missing.SetFieldName("Nincs");
  missing.SetWidth(60);
  HandlePostedMessages();
  // The paint's error box has taken the window's activation; the form gets it back.
  ShowForm();
  const std::size_t boxes = dialogs_.Dialogs().size();
  constexpr int kShownMissing = 5;
  ClickAt(NearRightEdge(kShownMissing, 0));
  ASSERT_EQ(dialogs_.Dialogs().size(), boxes + 1) << "the failed reopening in the error box";
  EXPECT_TRUE(dialogs_.Dialogs().back().text.contains("'Nincs'")) << "the server's refusal";
  EXPECT_EQ(vcl::Screen->Cursor(), vcl::crDefault);
  EXPECT_EQ(grid_->UpdateLock(), 0);
  EXPECT_EQ(pressed, 1) << "no OnMouseDown for the failed press";
}

class GridMouseOnEachServer : public GridMouse, public ::testing::WithParamInterface<TServer> {
 protected:
  GridMouseOnEachServer() : GridMouse(GetParam()) {
    // The options whose statements only SQL Server's probes can make are left out.
    query_->SetOptions({dsoSearchable});
  }
};

TEST_P(GridMouseOnEachServer, TheRowsComeBackInTheServersOrderOfTheTitlesText) {
  Show();
  ClickAt(NearRightEdge(kNev, 0));
  ASSERT_TRUE(rtl::SameText(query_->SearchField(), "Nev")) << query_->SearchField();
  std::vector<std::string> names;
  for (const TPartnerRow& row : kPartners) names.push_back(rtl::W(row.Nev));
  EXPECT_EQ(Texts(kNev), names);
  ClickAt(NearRightEdge(kNev, 0));
  EXPECT_EQ(Texts(kNev), std::vector<std::string>(names.rbegin(), names.rend()));
}

INSTANTIATE_TEST_SUITE_P(Servers, GridMouseOnEachServer, ::testing::Values(TServer::StandIn, TServer::Postgres),
                         ::testing::PrintToStringParamName());

TEST_F(GridMouse, AClickOnAnotherRowPostsThePendingEditAndMovesThere) {
  Show();
  query_->Edit();
  Field("Nev")->SetAsString("Bartha");
  ClickAt(Middle(kOsszeg, 3));
  EXPECT_EQ(CurrentID(), 3);
  EXPECT_EQ(grid_->Row(), 3);
  EXPECT_EQ(query_->DataMode(), dsBrowse);
  EXPECT_EQ(DatabaseValue("Nev", 1), "Bartha");
  EXPECT_EQ(grid_->Col(), kOsszeg) << "the clicked column is selected";
  EXPECT_EQ(grid_->UpdateLock(), 0);
}

TEST_F(GridMouse, ACheckColumnClickTogglesItsValueInTheDatabase) {
  TVORAXGridColCheck* check = nullptr;
  query_->AutoEdit = true;
  Show();
  check = Column(kKod).Check();
  check->CheckColumn = true;
  check->ValueChecked = "10";
  check->ValueUnchecked = "20";
  ClickAt(Middle(kKod, 1));
  EXPECT_EQ(Field("Kod")->GetAsString(), "20") << "checked becomes unchecked";
  ClickAt(Middle(kKod, 3));
  EXPECT_EQ(DatabaseValue("Kod", 1), "20") << "posted by the move";
  EXPECT_EQ(Field("Kod")->GetAsString(), "10") << "anything but checked becomes checked";

  // A right press moves nothing and toggles the record that is current.
  vcl::testing::RightClick(*grid_, Middle(kKod, 5));
  HandlePostedMessages();
  EXPECT_EQ(CurrentID(), 3);
  EXPECT_EQ(Field("Kod")->GetAsString(), "20");

  query_->Post();
  query_->ReadOnly = true;
  ClickAt(Middle(kKod, 3));
  EXPECT_EQ(Field("Kod")->GetAsString(), "20") << "a read-only dataset is never toggled";
}

TEST_F(GridMouse, AToggleTheDatasetRefusesReachesTheErrorBoxWithoutOnMouseDown) {
  Show();
  Column(kKod).Check()->CheckColumn = true;
  int pressed = 0;
  grid_->OnMouseDown = [&](rtl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) { ++pressed; };
  ClickAt(Middle(kKod, 2));
  ASSERT_EQ(dialogs_.Dialogs().size(), 1u) << "browsing without AutoEdit: -70026";
  EXPECT_TRUE(dialogs_.Dialogs()[0].text.contains("TVORAXCacheItem.SetData>2"));
  EXPECT_EQ(pressed, 0);
  EXPECT_EQ(grid_->UpdateLock(), 0);
  EXPECT_EQ(CurrentID(), 2) << "the move before the toggle stays";
  ClickAt(Middle(kNev, 1));
  EXPECT_EQ(pressed, 1);
}

TEST_F(GridMouse, CtrlClicksSelectAndUnselectRowsAndAPlainClickEmptiesTheSelection) {
  grid_->SetMultiSelect(true);
  Show();
  ClickAt(Middle(kNev, 3), Qt::ControlModifier);
  ClickAt(Middle(kNev, 5), Qt::ControlModifier);
  EXPECT_EQ(grid_->SelectedKeys()->Text(), "3\r\n5\r\n");
  ClickAt(Middle(kNev, 5), Qt::ControlModifier);
  EXPECT_EQ(grid_->SelectedKeys()->Text(), "3\r\n") << "twice on the same row: as before";
  ClickAt(Middle(kNev, 2));
  EXPECT_EQ(grid_->SelectedKeys()->Count(), 0);
}

TEST_F(GridMouse, ADoubleClickOnARowFiresOnDblClickAndNothingElse) {
  Show();
  int doubles = 0;
  int presses = 0;
  grid_->OnDblClick = [&](rtl::TObject*) { ++doubles; };
  grid_->OnMouseDown = [&](rtl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) { ++presses; };
  vcl::testing::DoubleClick(*grid_, Middle(kNev, 4));
  HandlePostedMessages();
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(presses, 1) << "only the first press of the two";
  EXPECT_EQ(CurrentID(), 4) << "the first press moved";
  vcl::testing::DoubleClick(*grid_, Middle(kNev, 0));
  HandlePostedMessages();
  EXPECT_EQ(doubles, 1) << "not on the title";
  EXPECT_EQ(presses, 2);
}

TEST_F(GridMouse, TheMouseEnteringAndLeavingIsTold) {
  Show();
  std::vector<std::string> heard;
  grid_->OnMouseEnter = [&](vcl::TControl* Sender) { heard.push_back("enter " + Sender->Name()); };
  grid_->OnMouseLeave = [&](vcl::TControl* Sender) { heard.push_back("leave " + Sender->Name()); };
  // The form's corner lies outside the grid.
  const vcl::TPoint outside{form_->ClientWidth() - 2, form_->ClientHeight() - 2};
  vcl::testing::MoveMouse(*form_, outside);
  vcl::testing::MoveMouse(*grid_, Middle(kNev, 2));
  vcl::testing::MoveMouse(*form_, outside);
  EXPECT_EQ(heard, (std::vector<std::string>{"enter grdPartner", "leave grdPartner"}));
}

}  // namespace
}  // namespace vorax::testing
