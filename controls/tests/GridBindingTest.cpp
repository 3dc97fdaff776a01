// The grid bound to a dataset: what a new grid has, the columns it makes from the fields when the
// dataset opens and keeps for a later dataset, the rows following the cache window, hidden
// columns, widths in both directions, the key lists, and the dataset going away.
#include <gtest/gtest.h>

#include <memory>

#include "GridFixture.h"
#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TVORAXSQL.h"
#include "vcl/testing/UserInput.h"

namespace vorax::testing {
namespace {

using GridBinding = GridFixture;

TEST_F(GridBinding, ANewGridHasATitleRowAnEmptyDataRowAndNoFixedColumn) {
  // Even without columns the grid keeps one grid column, so ColCount() of 1 alone does not show
  // that a column exists; Columns()->Count() does.
  EXPECT_EQ(grid_->ColCount(), 1);
  EXPECT_EQ(grid_->RowCount(), 2);
  EXPECT_EQ(grid_->FixedRows(), 1);
  EXPECT_EQ(grid_->FixedCols(), 0);
  EXPECT_EQ(grid_->DefaultRowHeight(), 18);
  EXPECT_EQ(grid_->RowHeights(1), 18);
  EXPECT_EQ(grid_->Options(), (vcl::TGridOptions{vcl::goFixedVertLine, vcl::goFixedHorzLine, vcl::goVertLine,
                                                 vcl::goHorzLine, vcl::goColSizing, vcl::goRowSelect}));
  EXPECT_EQ(grid_->Columns()->Count(), 0);
  EXPECT_TRUE(grid_->EnableKeyScroll);
  EXPECT_TRUE(grid_->EnableDirectionChange);
}

TEST_F(GridBinding, OpeningMakesAColumnForEveryVisibleFieldInFieldOrder) {
  grid_->SetDataset(query_);
  EXPECT_EQ(grid_->ColCount(), 1) << "a closed dataset";
  EXPECT_EQ(grid_->Columns()->Count(), 0);
  // Prepare makes the fields available while the query is still closed, so they can be changed
  // before the grid builds its columns from them.
  query_->Prepare();
  // Takes one of the seven fields out, which leaves the six columns expected below.
  query_->FindField("Kod")->Visible = false;
  query_->FindField("Nev")->Alignment = faCenter;
  query_->FindField("Osszeg")->DisplayMask = "0.00";
  query_->FindField("Osszeg")->SetDisplayLabel(rtl::W("Összeg"));
  // Expected widths are built from the letter w in the grid's own font: if it were 9 pixels wide,
  // a field with a DisplayWidth of 30 would give 270.
  const int letterWidth = grid_->Canvas()->TextWidth("w");
  Open();

  EXPECT_EQ(ColumnFields(), (std::vector<std::string>{"ID", "Nev", "Osszeg", "Arany", "Datum", "Azonosito"}));
  EXPECT_EQ(grid_->ColCount(), 6);
  for (int i = 0; i < grid_->Columns()->Count(); ++i) {
    const TVORAXGridColumn& column = Column(i);
    const TVORAXField& field = *query_->FindField(column.FieldName());
    EXPECT_EQ(column.GetWidth(), letterWidth * field.DisplayWidth()) << column.FieldName();
    EXPECT_EQ(grid_->ColWidths(i), column.GetWidth()) << column.FieldName();
    // The width counts as assigned although the test set none, because the grid writes the
    // measured width into the column.
    EXPECT_EQ(column.AssignedValues(), TVORAXGridColumnValues{cvWidth}) << column.FieldName();
    EXPECT_EQ(column.DisplayWidth, field.DisplayWidth()) << column.FieldName();
  }
  EXPECT_EQ(Column(1).GetAlignment(), faCenter);
  EXPECT_EQ(Column(2).DisplayMask, "0.00");
  EXPECT_EQ(Column(2).DisplayLabel, rtl::W("Összeg"));
  // One title row and the eight rows of kPartners make 9.
  EXPECT_EQ(grid_->RowCount(), 1 + static_cast<int>(kPartners.size()));

  query_->Close();
  // The grid is compared after the posted events, which tell it that the dataset has closed.
  HandlePostedMessages();
  EXPECT_EQ(grid_->ColCount(), 1) << "closed again";
  EXPECT_EQ(grid_->RowCount(), 2);
  EXPECT_EQ(grid_->Columns()->Count(), 6) << "the columns stay";
}

TEST_F(GridBinding, ASecondDatasetKeepsTheFirstDatasetsColumns) {
  grid_->SetDataset(query_);
  Open();
  auto* other = new TVORAXQuery(form_.get());
  other->SetName("qyNevek");
  other->SetDatabase(db_);
  other->SQL()->Add("SELECT Nev, ID FROM Partner");
  // This query gets neither a key nor a search field, so it is opened without options.
  other->SetOptions({});
  other->Open();
  grid_->SetDataset(other);
  HandlePostedMessages();
  // The second query delivers only Nev and ID, in that order, yet the seven columns and their
  // order remain those of the first.
  EXPECT_EQ(ColumnFields(), (std::vector<std::string>{"ID", "Nev", "Kod", "Osszeg", "Arany", "Datum", "Azonosito"}));
  EXPECT_EQ(grid_->ColCount(), 7);
}

TEST_F(GridBinding, RowsFollowTheCacheWindow) {
  struct Case {
    const char* name;
    const char* where;
    int rows;
  };
  // The case with every row must stay last, because the steps after the loop move through its
  // result.
  for (const Case& c :
       {Case{"three rows in a window of 20", "WHERE ID <= 3", 3}, Case{"an empty result", "WHERE ID < 0", 0},
        Case{"every row", "", static_cast<int>(kPartners.size())}}) {
    // The text is replaced on a closed query; in the first pass it is not open yet and Close has
    // nothing to end.
    query_->Close();
    query_->SQL()->Clear();
    query_->SQL()->Add("SELECT ID, Nev, Kod, Osszeg, Arany, Datum, Azonosito");
    query_->SQL()->Add("FROM Partner");
    query_->SQL()->Add(c.where);
    grid_->SetDataset(query_);
    Open();
    // The max stands for the empty data row that remains under the title: 3 rows give 4, none
    // gives 2 and 8 give 9.
    EXPECT_EQ(grid_->RowCount(), 1 + std::max(c.rows, 1)) << c.name;
    EXPECT_EQ(grid_->Row(), 1) << c.name;
  }
  query_->Next();
  HandlePostedMessages();
  // Row 0 is the title, so the first record is row 1, Next leads to 2 and Last to 8.
  EXPECT_EQ(grid_->Row(), 2) << "Next";
  query_->Last();
  HandlePostedMessages();
  EXPECT_EQ(grid_->Row(), static_cast<int>(kPartners.size())) << "Last";
}

TEST_F(GridBinding, AWindowThatSlidesKeepsItsRowsAndShowsTheNewOnes) {
  // Three of the eight rows fit into the window, so moving beyond the third must slide it.
  query_->SetCacheSize(3);
  grid_->SetDataset(query_);
  Open();
  ASSERT_EQ(grid_->RowCount(), 4);
  // Four steps from ID 1 reach ID 5, and the window then holds 3, 4 and 5.
  for (int step = 0; step < 4; ++step) query_->Next();
  HandlePostedMessages();
  EXPECT_EQ(grid_->RowCount(), 4);
  EXPECT_EQ(grid_->Row(), 3) << "the current row at the window's last slot";
  // GetCellText counts data rows from 0 without the title, unlike Row(): its row 2 is the grid's
  // row 3.
  EXPECT_EQ(grid_->GetCellText(0, 0), "3");
  EXPECT_EQ(grid_->GetCellText(0, 2), "5");
  query_->Prior();
  query_->Prior();
  // Three steps back from ID 5 reach ID 2, one before the window's first row, so the window slides
  // to 2, 3 and 4 with the current row on top.
  query_->Prior();
  HandlePostedMessages();
  EXPECT_EQ(grid_->Row(), 1);
  EXPECT_EQ(grid_->GetCellText(0, 0), "2");
}

TEST_F(GridBinding, HiddenColumnsLeaveTheGridAndComeBack) {
  grid_->SetDataset(query_);
  Open();
  // Read before anything is hidden, for comparison once the column has moved.
  const int osszegWidth = Column(3).GetWidth();
  Column(1).SetVisible(false);
  EXPECT_EQ(grid_->ColCount(), 6);
  EXPECT_EQ(grid_->ColWidths(2), osszegWidth) << "Osszeg moves to the third grid column";
  EXPECT_EQ(grid_->VisibleColumnCount(), 6);
  // With Nev hidden, the visible columns begin ID, Kod, Osszeg, so visible index 1 is Kod, which
  // is column 2 of the collection.
  EXPECT_EQ(grid_->ColumnIndexOfVisible(1), 2);
  EXPECT_EQ(grid_->VisibleIndexOfColumn(1), 0) << "a hidden column: the last visible one before it";
  EXPECT_EQ(grid_->VisibleIndexOfColumn(2), 1);

  // A hidden column keeps a new width to itself. It must not reach the grid column that now stands
  // at its old place, and it appears when the column is shown again.
  Column(1).SetWidth(300);
  Column(1).SetAlignment(faRight);
  for (int c = 0; c < grid_->ColCount(); ++c) EXPECT_NE(grid_->ColWidths(c), 300) << c;

  Column(1).SetVisible(true);
  EXPECT_EQ(grid_->ColCount(), 7);
  EXPECT_EQ(grid_->ColWidths(1), 300);
}

TEST_F(GridBinding, AColumnBorderDraggedByTheUserSetsTheColumnsWidth) {
  grid_->SetDataset(query_);
  Open();
  ShowForm();
  const int before = Column(0).GetWidth();
  const vcl::TRect title = grid_->CellRect(0, 0);
  // Grips the right border of the first title cell and pulls it 30 pixels to the right; a new grid
  // already has the goColSizing option this needs.
  vcl::testing::Drag(*grid_, {title.Right, title.Top + 5}, *grid_, {title.Right + 30, title.Top + 5});
  EXPECT_EQ(Column(0).GetWidth(), before + 30);
  EXPECT_EQ(grid_->ColWidths(0), before + 30);
  EXPECT_TRUE(Column(0).AssignedValues().Contains(cvWidth));
}

TEST_F(GridBinding, AGridColumnDraggedToAnotherPlaceMovesItsColumn) {
  // Moving columns is not among a new grid's options, so it is added here.
  grid_->SetOptions(grid_->Options() + vcl::TGridOptions{vcl::goColMoving});
  grid_->SetDataset(query_);
  Open();
  ShowForm();
  const vcl::TRect from = grid_->CellRect(0, 0);
  const vcl::TRect to = grid_->CellRect(2, 0);
  vcl::testing::Drag(*grid_, {from.Left + 10, from.Top + 5}, *grid_, {to.Left + 10, to.Top + 5});
  // ID is dropped on Kod, the third column, and takes its place, while Nev and Kod each move one
  // to the left.
  EXPECT_EQ(ColumnFields(), (std::vector<std::string>{"Nev", "Kod", "ID", "Osszeg", "Arany", "Datum", "Azonosito"}));
  EXPECT_EQ(grid_->ColWidths(2), Column(2).GetWidth());
}

TEST_F(GridBinding, RowsAreSelectedAndGreyedByTheirKeyTextWithoutCase) {
  // A text field serves as the key, so that the case of the letters can differ between list and
  // row.
  query_->PrimaryKey = "Nev";
  grid_->SetDataset(query_);
  Open();
  // Rows 0 to 2 hold Bartók, Erkel and Kodály.
  grid_->SelectedKeys()->Add(rtl::W("kodály"));
  grid_->GreyedKeys()->Add("ERKEL");
  EXPECT_FALSE(grid_->IsRowSelected(0));
  EXPECT_TRUE(grid_->IsRowSelected(2));
  EXPECT_TRUE(grid_->IsRowEnabled(0));
  EXPECT_FALSE(grid_->IsRowEnabled(1));
  // An index before the first row is neither selected nor enabled, so callers can pass -1.
  EXPECT_FALSE(grid_->IsRowSelected(-1));
  EXPECT_FALSE(grid_->IsRowEnabled(-1));

  grid_->SetMultiSelect(true);
  EXPECT_EQ(grid_->SelectedKeys()->Count(), 1) << "switching it on changes nothing";
  // Switching multiple selection off empties the selected keys.
  grid_->SetMultiSelect(false);
  EXPECT_EQ(grid_->SelectedKeys()->Count(), 0);

  query_->Close();
  query_->PrimaryKey.clear();
  query_->Open();
  // Added between Open and the handling of its posted event on purpose, to show that the event
  // empties the list.
  grid_->GreyedKeys()->Add("Erkel");
  HandlePostedMessages();
  EXPECT_EQ(grid_->GreyedKeys()->Count(), 0) << "emptied by the posted open event";
  // This key is added after the event and stays in the list, so only the missing key field can
  // explain why row 1 is enabled.
  grid_->GreyedKeys()->Add("Erkel");
  EXPECT_TRUE(grid_->IsRowEnabled(1)) << "without a key field no row is greyed";
}

TEST_F(GridBinding, TheDatasetDestroyedWhileBoundLeavesTheGridUnbound) {
  grid_->SetDataset(query_);
  Open();
  ShowForm();
  // Deleting a component removes it from its owner, so the form does not free it again; the
  // fixture's pointer is cleared as it no longer names an object.
  delete query_;
  query_ = nullptr;
  EXPECT_EQ(grid_->Dataset(), nullptr);
  // Painting and handling leftover events would touch the dataset if the grid still held it, and
  // the absence of dialogs shows that no error was reported.
  grid_->Repaint();
  HandlePostedMessages();
  EXPECT_TRUE(dialogs_.Dialogs().empty());
  grid_->RebuildColumns();
  EXPECT_EQ(grid_->ColCount(), 1);
}

}  // namespace
}  // namespace vorax::testing
