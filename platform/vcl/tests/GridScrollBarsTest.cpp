// The scroll bars of a grid as Windows has them: the real bar's arrows, track, thumb and context
// menu arrive as WM_VSCROLL codes, SetScrollInfo and GetScrollInfo hold the bar's state (a bar
// that cannot scroll is disabled with SIF_DISABLENOSCROLL, hidden without), the base grid keeps
// its bars in step with its rows and columns, and a descendant that takes the size message
// keeps the vertical bar to itself.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <functional>

#include "FormFixture.h"
#include "TestGrid.h"
#include "vcl/ScrollBars.h"
#include "vcl/testing/UserInput.h"

namespace vcl {
namespace {

using testing::TTestGrid;

class GridScrollBars : public testing::OnAForm {
 protected:
  GridScrollBars() : grid_(Place<TTestGrid>(4, 4, 250, 200)) {
    form_->SetClientWidth(300);
    form_->SetClientHeight(300);
    grid_->SetRowCount(40);
  }
  QScrollBar& Bar() const { return testing::ScrollBarOf(*grid_, Qt::Vertical); }
  QPoint PointOf(QStyle::SubControl Part) const { return testing::ScrollBarPoint(*grid_, Qt::Vertical, Part); }
  TScrollInfo VerticalInfo() const {
    TScrollInfo info;
    info.fMask = SIF_ALL;
    EXPECT_TRUE(GetScrollInfo(grid_->Handle(), SB_VERT, info));
    return info;
  }
  // The codes of the scroll messages since the last call, with the thumb's position.
  std::vector<std::pair<int, int>> TakeScrolls() {
    std::vector<std::pair<int, int>> codes;
    for (const TWMScroll& scroll : grid_->verticalScrolls) codes.emplace_back(scroll.ScrollCode, scroll.Pos);
    grid_->verticalScrolls.clear();
    return codes;
  }

  TTestGrid* grid_;
};

TEST_F(GridScrollBars, ClicksOnTheArrowsTheTrackAndTheThumbArriveAsScrollCodes) {
  grid_->takeVerticalScrolls = true;
  ShowForm();
  grid_->SetTopRow(20);
  const int position = VerticalInfo().nPos;
  ASSERT_EQ(position, 19);
  struct Case {
    const char* name;
    QStyle::SubControl part;
    std::vector<std::pair<int, int>> codes;
  };
  const Case cases[] = {
      {"the down arrow", QStyle::SC_ScrollBarAddLine, {{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}},
      {"the up arrow", QStyle::SC_ScrollBarSubLine, {{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}}},
      {"the track below the thumb", QStyle::SC_ScrollBarAddPage, {{SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}}},
      {"the track above the thumb", QStyle::SC_ScrollBarSubPage, {{SB_PAGEUP, 0}, {SB_ENDSCROLL, 0}}},
      {"the thumb let go where it was", QStyle::SC_ScrollBarSlider, {{SB_THUMBPOSITION, position}, {SB_ENDSCROLL, 0}}},
  };
  for (const Case& c : cases) {
    testing::ClickScrollBar(*grid_, Qt::Vertical, c.part);
    EXPECT_EQ(TakeScrolls(), c.codes) << c.name;
    EXPECT_EQ(Bar().value(), position) << c.name << ": the bar waits for the window to move it";
    EXPECT_EQ(Bar().sliderPosition(), position) << c.name;
  }

  const QPoint thumb = PointOf(QStyle::SC_ScrollBarSlider);
  QTest::mousePress(&Bar(), Qt::LeftButton, {}, thumb);
  QTest::mouseMove(&Bar(), thumb + QPoint(0, 10));
  QTest::mouseMove(&Bar(), thumb + QPoint(0, 30));
  const int dragged = Bar().sliderPosition();
  TScrollInfo track;
  track.fMask = SIF_TRACKPOS;
  ASSERT_TRUE(GetScrollInfo(grid_->Handle(), SB_VERT, track));
  EXPECT_EQ(track.nTrackPos, dragged) << "while dragged";
  QTest::mouseRelease(&Bar(), Qt::LeftButton, {}, thumb + QPoint(0, 30));
  const std::vector<std::pair<int, int>> codes = TakeScrolls();
  ASSERT_GE(codes.size(), 4u);
  EXPECT_GT(dragged, position);
  for (std::size_t i = 0; i + 2 < codes.size(); ++i) EXPECT_EQ(codes[i].first, SB_THUMBTRACK) << i;
  EXPECT_EQ(codes[codes.size() - 3].second, dragged);
  EXPECT_EQ(codes[codes.size() - 2], (std::pair<int, int>{SB_THUMBPOSITION, dragged}));
  EXPECT_EQ(codes.back(), (std::pair<int, int>{SB_ENDSCROLL, 0}));
  EXPECT_EQ(Bar().sliderPosition(), position) << "the thumb springs back";
  EXPECT_EQ(grid_->TopRow(), 20) << "the grid did not see the messages";
}

TEST_F(GridScrollBars, TheContextMenuSendsTopBottomAndAThumbPosition) {
  grid_->takeVerticalScrolls = true;
  ShowForm();
  grid_->SetTopRow(10);
  struct Case {
    const char* item;
    std::function<void(const std::vector<std::pair<int, int>>&)> check;
  };
  const Case cases[] = {
      {"Top",
       [](const auto& codes) {
         EXPECT_EQ(codes, (std::vector<std::pair<int, int>>{{SB_TOP, 0}, {SB_ENDSCROLL, 0}}));
       }},
      {"Bottom",
       [](const auto& codes) {
         EXPECT_EQ(codes, (std::vector<std::pair<int, int>>{{SB_BOTTOM, 0}, {SB_ENDSCROLL, 0}}));
       }},
      {"Scroll here",
       [](const auto& codes) {
         ASSERT_EQ(codes.size(), 2u);
         EXPECT_EQ(codes[0].first, SB_THUMBPOSITION);
         EXPECT_GT(codes[0].second, 9) << "below the thumb";
         EXPECT_EQ(codes[1].first, SB_ENDSCROLL);
       }},
  };
  for (const Case& c : cases) {
    testing::PopupMenuChooser chooser(c.item);
    testing::OpenScrollBarMenu(*grid_, Qt::Vertical);
    ASSERT_EQ(chooser.Menus().size(), 1u) << c.item;
    c.check(TakeScrolls());
    EXPECT_EQ(Bar().value(), 9) << c.item;
  }
}

TEST_F(GridScrollBars, SetScrollInfoAndGetScrollInfoHoldTheBarDisabledRatherThanHidden) {
  // Like a data grid: the vertical bar is the descendant's, the base grid leaves it alone.
  grid_->takeSizes = true;
  grid_->takeVerticalScrolls = true;
  ShowForm();
  struct Case {
    const char* name;
    TScrollInfo set;
    int returned;
    TScrollInfo got;
    bool visible, enabled;
  };
  const UINT all = SIF_RANGE | SIF_PAGE | SIF_POS;
  const Case cases[] = {
      {"the five steps of a data grid",
       {all | SIF_DISABLENOSCROLL, 0, 4, 0, 2, 0},
       2,
       {SIF_ALL, 0, 4, 0, 2, 2},
       true,
       true},
      {"a position past the end", {SIF_POS, 0, 0, 0, 9, 0}, 4, {SIF_ALL, 0, 4, 0, 4, 4}, true, true},
      {"a page leaves fewer positions", {SIF_PAGE, 0, 0, 3, 0, 0}, 2, {SIF_ALL, 0, 4, 3, 2, 2}, true, true},
      {"a page larger than the range", {SIF_PAGE, 0, 0, 9, 0, 0}, 0, {SIF_ALL, 0, 4, 5, 0, 0}, false, false},
      {"nothing to scroll, disabled",
       {all | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0},
       0,
       {SIF_ALL, 0, 0, 0, 0, 0},
       true,
       false},
      {"nothing to scroll, hidden", {all, 0, 0, 0, 0, 0}, 0, {SIF_ALL, 0, 0, 0, 0, 0}, false, false},
      {"a range from 10", {all, 10, 20, 5, 3, 0}, 10, {SIF_ALL, 10, 20, 5, 10, 10}, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetScrollInfo(grid_->Handle(), SB_VERT, c.set, true), c.returned) << c.name;
    const TScrollInfo got = VerticalInfo();
    EXPECT_EQ(got.nMin, c.got.nMin) << c.name;
    EXPECT_EQ(got.nMax, c.got.nMax) << c.name;
    EXPECT_EQ(got.nPage, c.got.nPage) << c.name;
    EXPECT_EQ(got.nPos, c.got.nPos) << c.name;
    EXPECT_EQ(got.nTrackPos, c.got.nTrackPos) << c.name;
    EXPECT_EQ(Bar().isVisible(), c.visible) << c.name;
    if (c.visible) {
      EXPECT_EQ(Bar().isEnabled(), c.enabled) << c.name;
    }
    if (c.enabled) {
      EXPECT_EQ(Bar().value(), c.returned) << c.name;
    }
  }
  SetScrollInfo(grid_->Handle(), SB_VERT, {all | SIF_DISABLENOSCROLL, 0, 4, 0, 4, 0}, true);
  grid_->SetRowCount(3);
  grid_->SetTopRow(2);
  grid_->SetBounds(4, 4, 240, 150);
  QCoreApplication::processEvents();
  EXPECT_EQ(VerticalInfo().nPos, 4) << "rows, top row and size leave the descendant's bar";
  EXPECT_EQ(VerticalInfo().nMax, 4);
  QScrollBar& horizontal = testing::ScrollBarOf(*grid_, Qt::Horizontal);
  grid_->SetColCount(3);
  EXPECT_FALSE(horizontal.isVisible());
  grid_->SetColCount(12);
  EXPECT_TRUE(horizontal.isVisible()) << "the horizontal bar still follows the columns";
  grid_->SetBounds(4, 4, 12 * 65 + 40, 150);
  QCoreApplication::processEvents();
  EXPECT_FALSE(horizontal.isVisible()) << "and the size";

  TScrollInfo none;
  none.fMask = SIF_ALL;
  EXPECT_FALSE(GetScrollInfo(form_->Handle(), SB_VERT, none)) << "a window without standard bars";
  EXPECT_EQ(SetScrollInfo(form_->Handle(), SB_VERT, {SIF_POS, 0, 0, 0, 3, 0}, true), 0);
  none.fMask = 0;
  EXPECT_FALSE(GetScrollInfo(grid_->Handle(), SB_VERT, none)) << "a mask that asks for nothing";
}

TEST_F(GridScrollBars, TheBaseGridsBarsFollowItsRowsColumnsAndTopRow) {
  ShowForm();
  TScrollInfo info = VerticalInfo();
  const int visible = grid_->VisibleRowCount();
  EXPECT_EQ(info.nMin, 0);
  EXPECT_EQ(info.nMax, 38) << "the scrolling rows";
  EXPECT_EQ(static_cast<int>(info.nPage), 40 - (40 - visible)) << "what one view shows";
  EXPECT_EQ(info.nPos, 0);
  EXPECT_TRUE(Bar().isVisible());

  testing::ClickScrollBar(*grid_, Qt::Vertical, QStyle::SC_ScrollBarAddLine);
  EXPECT_EQ(grid_->TopRow(), 2) << "the base grid scrolls a row down";
  EXPECT_EQ(VerticalInfo().nPos, 1);
  testing::ClickScrollBar(*grid_, Qt::Vertical, QStyle::SC_ScrollBarAddPage);
  EXPECT_EQ(grid_->TopRow(), 2 + visible);
  grid_->SetTopRow(30);
  EXPECT_EQ(VerticalInfo().nPos, grid_->TopRow() - 1);
  EXPECT_EQ(Bar().value(), grid_->TopRow() - 1);

  // Dragging the thumb scrolls while dragged only with goThumbTracking.
  grid_->SetTopRow(1);
  grid_->SetOptions(grid_->Options() + TGridOptions{goThumbTracking});
  const QPoint thumb = PointOf(QStyle::SC_ScrollBarSlider);
  QTest::mousePress(&Bar(), Qt::LeftButton, {}, thumb);
  QTest::mouseMove(&Bar(), thumb + QPoint(0, 40));
  EXPECT_GT(grid_->TopRow(), 1) << "tracking";
  QTest::mouseRelease(&Bar(), Qt::LeftButton, {}, thumb + QPoint(0, 40));
  EXPECT_EQ(Bar().value(), grid_->TopRow() - 1);

  QScrollBar& horizontal = testing::ScrollBarOf(*grid_, Qt::Horizontal);
  grid_->SetRowCount(3);
  EXPECT_FALSE(Bar().isVisible()) << "all rows shown: no bar";
  EXPECT_TRUE(horizontal.isVisible()) << "five columns of 65 pixels in 246";
  grid_->SetLeftCol(3);
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(grid_->Handle(), SB_HORZ, info));
  EXPECT_EQ(info.nMax, 3);
  EXPECT_EQ(info.nPos, grid_->LeftCol() - 1);
  grid_->SetColCount(3);
  EXPECT_FALSE(horizontal.isVisible());
  EXPECT_EQ(grid_->LeftCol(), 1);
  grid_->SetColCount(12);
  EXPECT_TRUE(horizontal.isVisible());
  grid_->SetScrollBars(ssNone);
  EXPECT_FALSE(horizontal.isVisible());
}

}  // namespace
}  // namespace vcl
