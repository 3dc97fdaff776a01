// The scroll bar, the keys and the wheel on the grid: the bar and the keys move the dataset's
// current record, the bar shows the record's position in five steps, and the wheel moves only the
// highlighted row.
#include <gtest/gtest.h>

#include <QStyle>

#include "GridFixture.h"
#include "uVORAXDatabase/TVORAXSQL.h"
#include "vcl/ScrollBars.h"
#include "vcl/testing/UserInput.h"

namespace vorax::testing {
namespace {

using vcl::testing::ClickScrollBar;

class GridNavigation : public GridFixture {
 protected:
  GridNavigation() {
    query_->SQL()->Add("ORDER BY ID");
    grid_->SetDataset(query_);
    Open();
    // A grid that shows a few rows whole.
    grid_->SetHeight(100);
    ShowForm();
    grid_->SetFocus();
    HandlePostedMessages();
  }
  vcl::TScrollInfo Bar() const {
    vcl::TScrollInfo info;
    info.fMask = vcl::SIF_ALL;
    EXPECT_TRUE(vcl::GetScrollInfo(grid_->Handle(), vcl::SB_VERT, info));
    return info;
  }
  // The record and the bar once the grid has handled what the move posted.
  std::pair<int, int> RecordAndBar() {
    HandlePostedMessages();
    return {CurrentID(), Bar().nPos};
  }
};

using Position = std::pair<int, int>;

TEST_F(GridNavigation, TheScrollBarMovesTheRecordAndShowsWhereItStands) {
  const vcl::TScrollInfo opened = Bar();
  EXPECT_EQ(opened.nMin, 0);
  EXPECT_EQ(opened.nMax, 4);
  EXPECT_EQ(opened.nPage, 0u);
  EXPECT_EQ(opened.nPos, 0) << "at the beginning";

  ClickScrollBar(*grid_, Qt::Vertical, QStyle::SC_ScrollBarAddLine);
  EXPECT_EQ(RecordAndBar(), Position(2, 2)) << "line down: between";
  ClickScrollBar(*grid_, Qt::Vertical, QStyle::SC_ScrollBarSubLine);
  EXPECT_EQ(RecordAndBar(), Position(1, 2)) << "the first record, not yet known as the beginning";
  ClickScrollBar(*grid_, Qt::Vertical, QStyle::SC_ScrollBarSubLine);
  EXPECT_EQ(RecordAndBar(), Position(1, 0));
  const int page = grid_->VisibleRowCount();
  ASSERT_GT(page, 1);
  ASSERT_LT(page, 7);
  ClickScrollBar(*grid_, Qt::Vertical, QStyle::SC_ScrollBarAddPage);
  EXPECT_EQ(RecordAndBar(), Position(1 + page, 2)) << "a page of the rows shown whole";
  ClickScrollBar(*grid_, Qt::Vertical, QStyle::SC_ScrollBarSubPage);
  EXPECT_EQ(RecordAndBar(), Position(1, 2));
  vcl::testing::DragScrollBarThumb(*grid_, Qt::Vertical, 4);
  EXPECT_EQ(RecordAndBar(), Position(8, 4));
  ClickScrollBar(*grid_, Qt::Vertical, QStyle::SC_ScrollBarAddLine);
  EXPECT_EQ(RecordAndBar(), Position(8, 4)) << "no row after the last";
}

TEST_F(GridNavigation, TheThumbLetGoAtEachOfTheFivePositions) {
  vcl::testing::DragScrollBarThumb(*grid_, Qt::Vertical, 4);
  EXPECT_EQ(RecordAndBar(), Position(8, 4)) << "the end";
  vcl::testing::DragScrollBarThumb(*grid_, Qt::Vertical, 1);
  EXPECT_EQ(RecordAndBar(), Position(7, 2)) << "one back";
  vcl::testing::DragScrollBarThumb(*grid_, Qt::Vertical, 3);
  EXPECT_EQ(RecordAndBar(), Position(8, 2)) << "one on";
  vcl::testing::DragScrollBarThumb(*grid_, Qt::Vertical, 2);
  EXPECT_EQ(RecordAndBar(), Position(8, 2)) << "between: nothing moves";
  vcl::testing::DragScrollBarThumb(*grid_, Qt::Vertical, 0);
  EXPECT_EQ(RecordAndBar(), Position(1, 0)) << "the beginning";
}

TEST_F(GridNavigation, TheKeysMoveTheRecordAndLeaveTheBar) {
  const int page = grid_->VisibleRowCount();
  struct Case {
    Qt::Key key;
    int id;
  };
  const Case cases[] = {{Qt::Key_PageDown, 1 + page},
                        {Qt::Key_PageUp, 1},
                        {Qt::Key_End, 8},
                        {Qt::Key_Home, 1},
                        {Qt::Key_Down, 2},
                        {Qt::Key_Up, 1},
                        {Qt::Key_Right, 1},
                        {Qt::Key_Left, 1}};
  for (const Case& c : cases) {
    vcl::testing::PressKey(c.key);
    EXPECT_EQ(RecordAndBar(), Position(c.id, 0)) << c.key;
    EXPECT_EQ(grid_->Row(), c.id) << c.key;
    EXPECT_EQ(grid_->UpdateLock(), 0) << c.key;
  }
  EXPECT_TRUE(grid_->Focused()) << "the arrows stay with the grid";
}

TEST_F(GridNavigation, OnKeyDownComesFirstAndMayChangeTheKey) {
  std::vector<vcl::Word> heard;
  grid_->OnKeyDown = [&](rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    heard.push_back(Key);
    if (Key == vcl::VK_DOWN) Key = vcl::VK_END;
  };
  vcl::testing::PressKey(Qt::Key_Down);
  EXPECT_EQ(RecordAndBar().first, 8);
  grid_->EnableKeyScroll = false;
  vcl::testing::PressKey(Qt::Key_Home);
  EXPECT_EQ(RecordAndBar().first, 8) << "without key scrolling the keys only fire OnKeyDown";
  EXPECT_EQ(heard, (std::vector<vcl::Word>{vcl::VK_DOWN, vcl::VK_HOME}));
}

TEST_F(GridNavigation, TheWheelMovesTheHighlightedRowAndNotTheRecord) {
  const vcl::TPoint inside{20, 30};
  for (int notch = 0; notch < 10; ++notch) vcl::testing::TurnWheel(*grid_, inside, -vcl::WHEEL_DELTA);
  EXPECT_EQ(grid_->Row(), 8) << "down to the last data row";
  EXPECT_EQ(CurrentID(), 1);
  for (int notch = 0; notch < 10; ++notch) vcl::testing::TurnWheel(*grid_, inside, vcl::WHEEL_DELTA);
  EXPECT_EQ(grid_->Row(), 1) << "up to the first";
  vcl::testing::TurnWheel(*grid_, inside, -vcl::WHEEL_DELTA);
  query_->Next();
  HandlePostedMessages();
  EXPECT_EQ(grid_->Row(), 2) << "the next move puts the row back on the record";

  bool handled = false;
  grid_->OnMouseWheelDown = [&](rtl::TObject*, vcl::TShiftState, const vcl::TPoint&, bool& Handled) {
    Handled = handled = true;
  };
  vcl::testing::TurnWheel(*grid_, inside, -vcl::WHEEL_DELTA);
  EXPECT_TRUE(handled);
  EXPECT_EQ(grid_->Row(), 2) << "a handler that takes the wheel";
}

}  // namespace
}  // namespace vorax::testing
