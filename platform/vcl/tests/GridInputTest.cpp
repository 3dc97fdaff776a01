// The base grid's keyboard, wheel and mouse as a person uses them: the navigation keys and the
// wheel move the current cell, a double click runs DblClick once, and a column border dragged
// shows where it goes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <functional>
#include <string>

#include "FormFixture.h"
#include "TestGrid.h"
#include "vcl/testing/UserInput.h"

namespace vcl {
namespace {

using testing::TTestGrid;

// A grid of 5 columns and 20 rows showing its title row and 8 rows of 24 pixels, and a second
// control to take the focus.
class GridInput : public testing::OnAForm {
 protected:
  GridInput() {
    form_->SetClientWidth(420);
    form_->SetClientHeight(320);
    grid_ = Place<TTestGrid>(4, 4, 5 * 65 + 4, 9 * 25 + 4);
    grid_->SetRowCount(20);
    grid_->SetScrollBars(ssNone);
    other_ = Place<TTestGrid>(4, 250, 100, 40);
  }
  void FocusGrid() {
    ShowForm();
    grid_->SetFocus();
  }
  TGridCoord Current() const { return {grid_->Col(), grid_->Row()}; }

  TTestGrid* grid_;
  TTestGrid* other_;
};

TEST_F(GridInput, NavigationKeysMoveTheCurrentCellAndScrollItIntoView) {
  FocusGrid();
  struct Case {
    const char* name;
    TGridOptions added;
    TGridCoord start;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    TGridCoord expected;
    int topRow;
  };
  const Case cases[] = {
      {"down", {}, {1, 1}, Qt::Key_Down, {}, {1, 2}, 1},
      {"up stops at the first scrolling row", {}, {1, 1}, Qt::Key_Up, {}, {1, 1}, 1},
      {"right", {}, {1, 1}, Qt::Key_Right, {}, {2, 1}, 1},
      {"left stops at the first scrolling column", {}, {1, 1}, Qt::Key_Left, {}, {1, 1}, 1},
      {"end: the last column", {}, {1, 3}, Qt::Key_End, {}, {4, 3}, 1},
      {"home: the first scrolling column", {}, {3, 3}, Qt::Key_Home, {}, {1, 3}, 1},
      {"page down: a page of rows, the view with it", {}, {1, 1}, Qt::Key_PageDown, {}, {1, 9}, 9},
      {"page up: a page of rows, the view with it", {}, {1, 19}, Qt::Key_PageUp, {}, {1, 11}, 4},
      {"page up: the view stops at the top", {}, {1, 12}, Qt::Key_PageUp, {}, {1, 4}, 1},
      {"ctrl+end: the last cell", {}, {1, 1}, Qt::Key_End, Qt::ControlModifier, {4, 19}, 12},
      {"ctrl+home: the first scrolling cell", {}, {3, 19}, Qt::Key_Home, Qt::ControlModifier, {1, 1}, 1},
      {"ctrl+page down: the last row shown whole", {}, {2, 1}, Qt::Key_PageDown, Qt::ControlModifier, {2, 8}, 1},
      {"ctrl+page up: the top row", {}, {2, 8}, Qt::Key_PageUp, Qt::ControlModifier, {2, 1}, 1},
      {"row selection: home is the first row", {goRowSelect}, {2, 5}, Qt::Key_Home, {}, {2, 1}, 1},
      {"row selection: end is the last row", {goRowSelect}, {2, 5}, Qt::Key_End, {}, {2, 19}, 12},
      {"row selection: right leaves the column", {goRowSelect}, {2, 5}, Qt::Key_Right, {}, {2, 5}, 1},
      {"tabs: the next column", {goTabs}, {2, 1}, Qt::Key_Tab, {}, {3, 1}, 1},
      {"tabs: after the last column the next row", {goTabs}, {4, 1}, Qt::Key_Tab, {}, {1, 2}, 1},
      {"tabs: shift+tab back over the row's start", {goTabs}, {1, 2}, Qt::Key_Backtab, Qt::ShiftModifier, {4, 1}, 1},
      {"tabs: after the last cell the first", {goTabs}, {4, 19}, Qt::Key_Tab, {}, {1, 1}, 1},
  };
  const TGridOptions options = grid_->Options();
  for (const Case& c : cases) {
    grid_->SetOptions(options + c.added);
    grid_->SetTopRow(1);
    grid_->SetCol(c.start.X);
    grid_->SetRow(c.start.Y);
    testing::PressKey(c.key, c.modifiers);
    EXPECT_EQ(Current(), c.expected) << c.name;
    EXPECT_EQ(grid_->TopRow(), c.topRow) << c.name;
    EXPECT_TRUE(grid_->Focused()) << c.name;
  }
  grid_->SetOptions(options);
  testing::PressKey(Qt::Key_Tab);
  EXPECT_TRUE(other_->Focused()) << "without goTabs, Tab is the form's";
  EXPECT_EQ(Current(), (TGridCoord{1, 1}));
}

TEST_F(GridInput, TheKeyIsTheOneOnKeyDownLeftAndOnlyWhenTheGridAcceptsIt) {
  FocusGrid();
  grid_->SetRow(5);
  grid_->OnKeyDown = [](rtl::TObject*, Word& Key, TShiftState) {
    if (Key == VK_UP) Key = VK_DOWN;
    if (Key == VK_RIGHT) Key = 0;
  };
  testing::PressKey(Qt::Key_Up);
  EXPECT_EQ(grid_->Row(), 6);
  testing::PressKey(Qt::Key_Right);
  EXPECT_EQ(grid_->Col(), 1);
  grid_->acceptKeys = false;
  testing::PressKey(Qt::Key_Down);
  EXPECT_EQ(grid_->Row(), 6);
}

TEST_F(GridInput, TheWheelMovesTheCurrentRowWithinTheScrollingRows) {
  ShowForm();
  const TPoint inside{100, 100};
  testing::TurnWheel(*grid_, inside, -WHEEL_DELTA);
  EXPECT_EQ(grid_->Row(), 2);
  testing::TurnWheel(*grid_, inside, -3 * WHEEL_DELTA);
  EXPECT_EQ(grid_->Row(), 5) << "a row for each notch";
  testing::TurnWheel(*grid_, inside, 9 * WHEEL_DELTA);
  EXPECT_EQ(grid_->Row(), 1) << "not into the fixed row";
  grid_->SetRow(19);
  testing::TurnWheel(*grid_, inside, -WHEEL_DELTA);
  EXPECT_EQ(grid_->Row(), 19);
  EXPECT_EQ(grid_->TopRow(), 12) << "the row stays in view";
  int handled = 0;
  grid_->OnMouseWheelUp = [&](rtl::TObject*, TShiftState, const TPoint&, bool& Handled) {
    ++handled;
    Handled = true;
  };
  testing::TurnWheel(*grid_, inside, WHEEL_DELTA);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(grid_->Row(), 19) << "a handler that takes the wheel keeps it from the grid";
}

TEST_F(GridInput, ADoubleClickRunsDblClickOnceFromMouseDown) {
  ShowForm();
  std::vector<std::string> log;
  grid_->OnDblClick = [&](rtl::TObject*) { log.push_back("dblclick"); };
  grid_->OnMouseDown = [&](rtl::TObject*, TMouseButton, TShiftState Shift, int, int) {
    log.push_back(Shift.Contains(ssDouble) ? "down double" : "down");
  };
  testing::DoubleClick(*grid_, {150, 90});
  EXPECT_EQ(log, (std::vector<std::string>{"down", "dblclick", "down double"}));
  EXPECT_EQ(Current(), (TGridCoord{2, 3})) << "the first press chose the cell";
}

TEST_F(GridInput, ADraggedBorderShowsWhereItGoesAndTheBorderShowsItCanBeDragged) {
  grid_->SetOptions(grid_->Options() + TGridOptions{goColSizing});
  ShowForm();
  QWidget* client = grid_->ClientWidget();
  testing::MoveMouse(*grid_, {129, 10});
  EXPECT_EQ(client->cursor().shape(), Qt::SplitHCursor);
  testing::MoveMouse(*grid_, {100, 10});
  EXPECT_EQ(client->cursor().shape(), Qt::ArrowCursor);

  QTest::mousePress(client, Qt::LeftButton, {}, QPoint(128, 10));
  QTest::mouseMove(client, QPoint(160, 12));
  QCoreApplication::processEvents();
  const QImage during = client->grab().toImage();
  EXPECT_EQ(during.pixelColor(161, 100), ColorToQColor(clBlack)) << "the mark where the border would go";
  EXPECT_EQ(client->cursor().shape(), Qt::SplitHCursor);
  QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(160, 12));
  EXPECT_EQ(grid_->ColWidths(1), 96);
  const QImage after = client->grab().toImage();
  EXPECT_EQ(after.pixelColor(161, 100), ColorToQColor(clSilver)) << "the column's own line, the mark gone";
  EXPECT_EQ(after.pixelColor(140, 100), ColorToQColor(clWindow));
}

}  // namespace
}  // namespace vcl
