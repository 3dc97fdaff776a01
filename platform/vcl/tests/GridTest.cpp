// The base grid: its counts and the fixed-count rules, the cells it paints through DrawCell and
// where, what each repaint request repaints, the cell under a point, scrolling the current cell
// into view, and the mouse sizing and moving columns in the fixed rows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <functional>
#include <set>

#include "FormFixture.h"
#include "TestGrid.h"

namespace vcl {
namespace {

using testing::TTestGrid;

// A grid on a form; cells are 64 x 24 pixels plus a line of 1 unless a test changes them.
class GridOnAForm : public testing::OnAForm {
 protected:
  GridOnAForm() : grid_(Place<TTestGrid>(0, 0, 0, 0)) {
    form_->SetClientWidth(420);
    form_->SetClientHeight(440);
  }
  // The border of 2 pixels around the client area is added to the client size asked for.
  void PlaceGrid(int ClientWidth, int ClientHeight) { grid_->SetBounds(4, 4, ClientWidth + 4, ClientHeight + 4); }
  QWidget* Client() const { return grid_->ClientWidget(); }
  // The cells painted since the last call.
  std::set<std::pair<int, int>> TakeDrawn() {
    QCoreApplication::processEvents();
    std::set<std::pair<int, int>> cells;
    for (const TTestGrid::DrawnCell& cell : grid_->drawn) cells.insert({cell.col, cell.row});
    grid_->drawn.clear();
    return cells;
  }

  TTestGrid* grid_;
};

using GridCounts = GridOnAForm;

TEST_F(GridCounts, ANewGridHasTheClassLibrarysDefaults) {
  EXPECT_EQ(grid_->ColCount(), 5);
  EXPECT_EQ(grid_->RowCount(), 5);
  EXPECT_EQ(grid_->FixedCols(), 1);
  EXPECT_EQ(grid_->FixedRows(), 1);
  EXPECT_EQ(grid_->DefaultColWidth(), 64);
  EXPECT_EQ(grid_->DefaultRowHeight(), 24);
  EXPECT_EQ(grid_->ColWidths(4), 64);
  EXPECT_EQ(grid_->RowHeights(4), 24);
  EXPECT_EQ(grid_->GridLineWidth(), 1);
  EXPECT_EQ(grid_->Options(), (TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect}));
  EXPECT_EQ((TGridCoord{grid_->Col(), grid_->Row()}), (TGridCoord{1, 1}));
  EXPECT_EQ((TGridCoord{grid_->LeftCol(), grid_->TopRow()}), (TGridCoord{1, 1}));
  EXPECT_EQ(grid_->FixedColor(), clBtnFace);
  EXPECT_EQ(grid_->Color(), clWindow);
  EXPECT_TRUE(grid_->DefaultDrawing());
  EXPECT_EQ(grid_->ScrollBars(), ssBoth);
  EXPECT_EQ(grid_->BorderStyle(), bsSingle);
  EXPECT_TRUE(grid_->TabStop());
  EXPECT_EQ(rtl::EnumInfo<TGridOption>().Ordinal("goThumbTracking"), 14);
}

TEST_F(GridCounts, FixedColumnsAndRowsStayFewerThanTheCounts) {
  struct Case {
    const char* name;
    std::function<void(TCustomGrid&)> change;
    int colCount, fixedCols, col, rowCount, fixedRows, row;
  };
  const Case cases[] = {
      {"fewer columns keep the fixed one", [](TCustomGrid& g) { g.SetColCount(3); }, 3, 1, 1, 5, 1, 1},
      {"one column leaves none fixed", [](TCustomGrid& g) { g.SetColCount(1); }, 1, 0, 0, 5, 1, 1},
      {"no column is one column", [](TCustomGrid& g) { g.SetColCount(0); }, 1, 0, 0, 5, 1, 1},
      {"two of three fixed, then two columns",
       [](TCustomGrid& g) {
         g.SetFixedCols(2);
         g.SetColCount(2);
       },
       2, 1, 1, 5, 1, 1},
      {"the current column follows a lower count",
       [](TCustomGrid& g) {
         g.SetCol(4);
         g.SetColCount(3);
       },
       3, 1, 2, 5, 1, 1},
      {"one row leaves none fixed", [](TCustomGrid& g) { g.SetRowCount(1); }, 5, 1, 1, 1, 0, 0},
      {"the current row follows a lower count",
       [](TCustomGrid& g) {
         g.SetRow(4);
         g.SetRowCount(2);
       },
       5, 1, 1, 2, 1, 1},
      {"more fixed rows start at the first scrolling row",
       [](TCustomGrid& g) {
         g.SetRow(4);
         g.SetFixedRows(2);
       },
       5, 1, 1, 5, 2, 2},
  };
  for (const Case& c : cases) {
    TTestGrid grid(nullptr);
    c.change(grid);
    EXPECT_EQ(grid.ColCount(), c.colCount) << c.name;
    EXPECT_EQ(grid.FixedCols(), c.fixedCols) << c.name;
    EXPECT_EQ(grid.Col(), c.col) << c.name;
    EXPECT_EQ(grid.RowCount(), c.rowCount) << c.name;
    EXPECT_EQ(grid.FixedRows(), c.fixedRows) << c.name;
    EXPECT_EQ(grid.Row(), c.row) << c.name;
  }
}

TEST_F(GridCounts, IndexesAndFixedCountsOutsideTheCountsAreRefused) {
  EXPECT_THROW(grid_->SetFixedCols(5), EInvalidGridOperation);
  EXPECT_THROW(grid_->SetFixedRows(5), EInvalidGridOperation);
  EXPECT_THROW(grid_->SetFixedCols(-1), EInvalidGridOperation);
  EXPECT_THROW(grid_->SetRow(5), EInvalidGridOperation);
  EXPECT_THROW(grid_->SetCol(-1), EInvalidGridOperation);
  EXPECT_THROW(grid_->ColWidths(5), EInvalidGridOperation);
  EXPECT_THROW(grid_->SetRowHeights(-1, 10), EInvalidGridOperation);
  EXPECT_EQ(grid_->FixedCols(), 1) << "a refused count changes nothing";
  EXPECT_EQ(grid_->Row(), 1);
}

TEST_F(GridCounts, WidthsChangeOnePerColumnOrAllWithTheDefaultAndEachChangeIsReported) {
  grid_->SetColWidths(2, 80);
  EXPECT_EQ(grid_->widthsChanged, 1);
  grid_->SetColWidths(2, 80);
  EXPECT_EQ(grid_->widthsChanged, 1) << "the same width is no change";
  grid_->SetColCount(7);
  EXPECT_EQ(grid_->ColWidths(6), 64) << "a new column has the default width";
  EXPECT_EQ(grid_->ColWidths(2), 80);
  grid_->SetDefaultColWidth(30);
  EXPECT_EQ(grid_->widthsChanged, 2);
  for (int col = 0; col < 7; ++col) EXPECT_EQ(grid_->ColWidths(col), 30) << col;
  grid_->SetDefaultRowHeight(18);
  EXPECT_EQ(grid_->RowHeights(0), 18);
  EXPECT_EQ(grid_->widthsChanged, 2);
}

using GridPainting = GridOnAForm;

TEST_F(GridPainting, EveryCellOfAFiveByTwentyGridIsDrawnInsideItsCellRect) {
  grid_->SetRowCount(20);
  grid_->SetDefaultRowHeight(18);
  PlaceGrid(5 * 65, 20 * 19);
  ShowForm();
  grid_->drawn.clear();
  const QImage image = Client()->grab().toImage();
  ASSERT_EQ(grid_->drawn.size(), 100u) << "every cell once";
  int checked = 0;
  for (const TTestGrid::DrawnCell& cell : grid_->drawn) {
    const TRect rect = grid_->CellRect(cell.col, cell.row);
    ASSERT_EQ(cell.rect, rect) << cell.col << ":" << cell.row;
    const bool fixed = cell.col == 0 || cell.row == 0;
    EXPECT_EQ(cell.state.Contains(gdFixed), fixed) << cell.col << ":" << cell.row;
    EXPECT_EQ(cell.state.Contains(gdSelected), cell.col == 1 && cell.row == 1) << cell.col << ":" << cell.row;
    TFont font;
    font.Assign(grid_->Font());
    TColor background = fixed ? clBtnFace : clWindow;
    if (cell.state.Contains(gdSelected) && !cell.state.Contains(gdFocused)) {
      background = clHighlight;
      font.SetColor(clHighlightText);
    }
    EXPECT_TRUE(testing::ContainsImage(
        image, testing::RenderedText(font, TTestGrid::CellText(cell.col, cell.row), background), ToQRect(rect)))
        << cell.col << ":" << cell.row;
    ++checked;
  }
  EXPECT_EQ(checked, 100);
  // The grid lines: black between fixed cells, silver between the others.
  EXPECT_EQ(image.pixelColor(64, 100), ColorToQColor(clBlack));
  EXPECT_EQ(image.pixelColor(100, 18), ColorToQColor(clBlack));
  EXPECT_EQ(image.pixelColor(129, 100), ColorToQColor(clSilver));
  EXPECT_EQ(image.pixelColor(100, 37), ColorToQColor(clSilver));
}

TEST_F(GridPainting, ARepaintOfTheGridARowAColumnOrACellDrawsJustThoseCells) {
  grid_->SetRowCount(8);
  PlaceGrid(5 * 65, 8 * 25);
  ShowForm();
  TakeDrawn();
  struct Case {
    const char* name;
    std::function<void()> invalidate;
    std::function<bool(int, int)> expected;
  };
  const Case cases[] = {
      {"the grid", [&] { grid_->InvalidateGrid(); }, [](int, int) { return true; }},
      {"row 3", [&] { grid_->InvalidateRow(3); }, [](int, int r) { return r == 3; }},
      {"column 2", [&] { grid_->InvalidateCol(2); }, [](int c, int) { return c == 2; }},
      {"cell 2:3", [&] { grid_->InvalidateCell(2, 3); }, [](int c, int r) { return c == 2 && r == 3; }},
      {"a fixed cell", [&] { grid_->InvalidateCell(0, 5); }, [](int c, int r) { return c == 0 && r == 5; }},
      {"a change of the row count", [&] { grid_->SetRowCount(7); }, [](int, int) { return true; }},
      {"the control's own repaint", [&] { grid_->Invalidate(); }, [](int, int) { return true; }},
      {"a new font of the form's, which the grid takes", [&] { form_->Font()->SetStyle({fsBold}); },
       [](int, int) { return true; }},
      {"a move of the current cell", [&] { grid_->SetRow(2); },
       [](int c, int r) { return c == 1 && (r == 1 || r == 2); }},
  };
  for (const Case& c : cases) {
    c.invalidate();
    std::set<std::pair<int, int>> expected;
    for (int col = 0; col < grid_->ColCount(); ++col) {
      for (int row = 0; row < grid_->RowCount(); ++row) {
        if (c.expected(col, row)) expected.insert({col, row});
      }
    }
    EXPECT_EQ(TakeDrawn(), expected) << c.name;
  }
  grid_->Repaint();
  EXPECT_EQ(grid_->drawn.size(), 5u * 7u) << "Repaint paints every cell at once";
  grid_->drawn.clear();
  grid_->InvalidateCell(2, 3);
  QCoreApplication::processEvents();
  ASSERT_EQ(grid_->drawn.size(), 1u);
  EXPECT_EQ(grid_->drawn[0].fontStyle, TFontStyles{fsBold}) << "cells are drawn in the grid's font";
}

TEST_F(GridPainting, TheCurrentCellIsRepaintedFocusedWhenTheGridTakesTheFocusAndPlainWhenItLosesIt) {
  auto* other = Place<TTestGrid>(4, 300, 100, 60);
  PlaceGrid(5 * 65, 5 * 25);
  ShowForm();
  const auto current = [&] {
    QCoreApplication::processEvents();
    std::vector<TGridDrawState> states;
    for (const TTestGrid::DrawnCell& cell : grid_->drawn) {
      if (cell.col == 1 && cell.row == 1) states.push_back(cell.state);
    }
    grid_->drawn.clear();
    return states;
  };
  other->SetFocus();
  current();
  grid_->SetFocus();
  EXPECT_EQ(current(), (std::vector<TGridDrawState>{{gdSelected, gdFocused}}));
  other->SetFocus();
  EXPECT_EQ(current(), (std::vector<TGridDrawState>{{gdSelected}}));
}

using GridGeometry = GridOnAForm;

TEST_F(GridGeometry, CellRectAndMouseToCellAgree) {
  grid_->SetRowCount(20);
  grid_->SetScrollBars(ssNone);
  PlaceGrid(300, 8 * 25 + 10);
  struct Case {
    const char* name;
    std::function<void(TCustomGrid&)> setup;
    int col, row;
    TRect rect;
  };
  const Case cases[] = {
      {"the fixed corner", nullptr, 0, 0, Rect(0, 0, 64, 24)},
      {"a scrolling cell after the lines", nullptr, 2, 1, Rect(130, 25, 194, 49)},
      {"the last column, partly shown", nullptr, 4, 1, Rect(260, 25, 324, 49)},
      {"a row scrolled away", [](TCustomGrid& g) { g.SetTopRow(3); }, 1, 2, TRect{}},
      {"the first row shown after scrolling", [](TCustomGrid& g) { g.SetTopRow(3); }, 1, 3, Rect(65, 25, 129, 49)},
      {"the fixed row stays", [](TCustomGrid& g) { g.SetTopRow(3); }, 1, 0, Rect(65, 0, 129, 24)},
      {"a row below the client area", nullptr, 1, 10, TRect{}},
      {"no lines", [](TCustomGrid& g) { g.SetGridLineWidth(0); }, 2, 1, Rect(128, 24, 192, 48)},
      {"a wider column", [](TCustomGrid& g) { g.SetColWidths(1, 100); }, 2, 1, Rect(166, 25, 230, 49)},
  };
  for (const Case& c : cases) {
    TTestGrid& grid = *grid_;
    grid.SetTopRow(1);
    grid.SetGridLineWidth(1);
    grid.SetColWidths(1, 64);
    if (c.setup) c.setup(grid);
    EXPECT_EQ(grid.CellRect(c.col, c.row), c.rect) << c.name;
    if (c.rect == TRect{}) continue;
    // Every corner of the cell, and the grid line after it, belong to the cell.
    for (const TPoint point : {TPoint{c.rect.Left, c.rect.Top}, TPoint{c.rect.Right - 1, c.rect.Bottom - 1},
                               TPoint{c.rect.Right + grid.GridLineWidth() - 1, c.rect.Top}}) {
      int col = -2, row = -2;
      grid.MouseToCell(point.X, point.Y, col, row);
      EXPECT_EQ((TGridCoord{col, row}), (TGridCoord{c.col, c.row})) << c.name << " at " << point.X << "," << point.Y;
    }
  }
  EXPECT_EQ(grid_->MouseCoord(-1, 5), (TGridCoord{-1, -1}));
  grid_->SetColCount(2);
  EXPECT_EQ(grid_->MouseCoord(200, 5), (TGridCoord{-1, -1})) << "beyond the last column";
}

TEST_F(GridGeometry, TheCurrentRowIsScrolledIntoViewAndTopRowKeepsTheLastRowAtTheBottom) {
  grid_->SetRowCount(20);
  grid_->SetScrollBars(ssNone);
  // The title row and eight rows of 24 pixels, each with its line.
  PlaceGrid(340, 9 * 25);
  EXPECT_EQ(grid_->VisibleRowCount(), 8);
  EXPECT_EQ(grid_->VisibleColCount(), 4);
  grid_->SetRow(15);
  EXPECT_EQ(grid_->TopRow(), 8) << "row 15 is the last row shown whole";
  grid_->SetRow(5);
  EXPECT_EQ(grid_->TopRow(), 5);
  grid_->SetTopRow(100);
  EXPECT_EQ(grid_->TopRow(), 12) << "rows 12 to 19 fill the client area";
  grid_->SetTopRow(0);
  EXPECT_EQ(grid_->TopRow(), 1) << "the fixed row does not scroll";
  grid_->SetTopRow(12);
  grid_->SetRowCount(10);
  EXPECT_EQ(grid_->TopRow(), 2) << "fewer rows bring the top row back";
  grid_->SetBounds(4, 4, 344, 2 * 25 + 4);
  EXPECT_EQ(grid_->VisibleRowCount(), 1) << "the client size counts while the form is hidden";
}

using GridMouse = GridOnAForm;

TEST_F(GridMouse, ABorderDraggedInTheFixedRowSizesItsColumn) {
  grid_->SetOptions(grid_->Options() + TGridOptions{goColSizing});
  PlaceGrid(400, 200);
  ShowForm();
  grid_->widthsChanged = 0;
  // Column 1's border line is at x = 129.
  EXPECT_EQ(grid_->CalcSizingState(129, 10), gsColSizing);
  EXPECT_EQ(grid_->CalcSizingState(127, 10), gsColSizing) << "near the border";
  EXPECT_EQ(grid_->CalcSizingState(120, 10), gsNormal);
  EXPECT_EQ(grid_->CalcSizingState(129, 40), gsNormal) << "not in a scrolling row";
  QTest::mousePress(Client(), Qt::LeftButton, {}, QPoint(128, 10));
  QTest::mouseMove(Client(), QPoint(140, 12));
  QTest::mouseRelease(Client(), Qt::LeftButton, {}, QPoint(158, 12));
  EXPECT_EQ(grid_->ColWidths(1), 94) << "the border went 30 pixels to the right";
  EXPECT_EQ(grid_->widthsChanged, 1);
  EXPECT_EQ(grid_->CellRect(2, 1).Left, 65 + 95);

  QTest::mousePress(Client(), Qt::LeftButton, {}, QPoint(159, 10));
  QTest::mouseRelease(Client(), Qt::LeftButton, {}, QPoint(100, 10));
  EXPECT_EQ(grid_->ColWidths(1), 35);
  QTest::mousePress(Client(), Qt::LeftButton, {}, QPoint(99, 10));
  QTest::mouseRelease(Client(), Qt::LeftButton, {}, QPoint(0, 10));
  EXPECT_EQ(grid_->ColWidths(1), 1) << "a column keeps a pixel";
  EXPECT_EQ(grid_->widthsChanged, 3);
}

TEST_F(GridMouse, WithoutColumnSizingOrOnADataRowABorderIsAClick) {
  PlaceGrid(400, 200);
  ShowForm();
  EXPECT_EQ(grid_->CalcSizingState(129, 10), gsNormal);
  QTest::mousePress(Client(), Qt::LeftButton, {}, QPoint(129, 10));
  QTest::mouseRelease(Client(), Qt::LeftButton, {}, QPoint(160, 10));
  grid_->SetOptions(grid_->Options() + TGridOptions{goColSizing});
  QTest::mousePress(Client(), Qt::LeftButton, {}, QPoint(129, 80));
  QTest::mouseRelease(Client(), Qt::LeftButton, {}, QPoint(160, 80));
  EXPECT_EQ(grid_->ColWidths(1), 64);
  EXPECT_EQ(grid_->widthsChanged, 0);
  EXPECT_EQ((TGridCoord{grid_->Col(), grid_->Row()}), (TGridCoord{1, 3})) << "the press chose the cell under it";
}

TEST_F(GridMouse, ATitleDraggedOntoAnotherColumnMovesItsColumn) {
  PlaceGrid(400, 200);
  for (int col = 1; col < 5; ++col) grid_->SetColWidths(col, 40 + 10 * col);
  ShowForm();
  // Titles: column 1 from 65 to 115, 2 from 116 to 176, 3 from 177 to 247, 4 from 248.
  QTest::mousePress(Client(), Qt::LeftButton, {}, QPoint(80, 10));
  QTest::mouseRelease(Client(), Qt::LeftButton, {}, QPoint(200, 10));
  EXPECT_TRUE(grid_->moves.empty()) << "without goColMoving titles do not move";
  grid_->SetOptions(grid_->Options() + TGridOptions{goColMoving});
  QTest::mousePress(Client(), Qt::LeftButton, {}, QPoint(80, 10));
  QTest::mouseMove(Client(), QPoint(150, 10));
  QTest::mouseRelease(Client(), Qt::LeftButton, {}, QPoint(200, 10));
  ASSERT_EQ(grid_->moves, (std::vector<std::pair<int, int>>{{1, 3}}));
  EXPECT_EQ(grid_->ColWidths(1), 60);
  EXPECT_EQ(grid_->ColWidths(2), 70);
  EXPECT_EQ(grid_->ColWidths(3), 50) << "the width went with its column";
  EXPECT_EQ(grid_->Col(), 3) << "the current column too";
  QTest::mousePress(Client(), Qt::LeftButton, {}, QPoint(80, 10));
  QTest::mouseRelease(Client(), Qt::LeftButton, {}, QPoint(90, 10));
  EXPECT_EQ(grid_->moves.size(), 1u) << "let go over its own place, it stays";
}

}  // namespace
}  // namespace vcl
