// What the mouse does on the base grid: a press on a column border in the fixed rows sizes the
// column, a press on a column's title moves it (with goColMoving), and a press on a scrolling
// cell makes it the current cell.
#include <algorithm>
#include <cstdlib>

#include "GridAxis.h"
#include "vcl/Grids.h"

namespace vcl {

namespace {

// How far from a column's border a press still grabs it.
constexpr int kSizingSlack = 3;

}  // namespace

TGridState TCustomGrid::CalcSizingState(int X, int Y) const {
  if (!options_.Contains(goColSizing)) return gsNormal;
  const detail::GridAxis rows = Rows();
  if (Y < 0 || Y >= std::min(rows.FixedExtent(), ClientHeight())) return gsNormal;
  for (const detail::GridAxis::Shown& column : Columns().ShownCells()) {
    const int border = column.start + column.size;
    if (X >= border - kSizingSlack && X < border + ColumnLineWidth() + kSizingSlack) return gsColSizing;
  }
  return gsNormal;
}

void TCustomGrid::ButtonPressed(TMouseButton Button, TShiftState Shift, int X, int Y,
                                const std::function<void()>& WidgetPress) {
  const bool autoDrag = DragMode() == dmAutomatic && !ComponentState().Contains(rtl::csDesigning);
  if (Button != mbLeft || !Shift.Contains(ssDouble) || autoDrag) {
    TCustomControl::ButtonPressed(Button, Shift, X, Y, WidgetPress);
    return;
  }
  WidgetPress();
  MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && Shift.Contains(ssDouble)) {
    DblClick();
  } else if (Button == mbLeft) {
    if (CalcSizingState(X, Y) == gsColSizing) {
      // The column whose border lies nearest.
      int nearest = -1;
      for (const detail::GridAxis::Shown& column : Columns().ShownCells()) {
        const int offset = X - (column.start + column.size);
        if (nearest < 0 || std::abs(offset) < std::abs(dragOffset_)) {
          nearest = column.index;
          dragOffset_ = offset;
        }
      }
      state_ = gsColSizing;
      dragIndex_ = nearest;
      dragPosition_ = X - dragOffset_;
      InvalidateGrid();
    } else {
      const TGridCoord cell = MouseCoord(X, Y);
      if (cell.X >= fixedCols_ && cell.Y >= fixedRows_) {
        MoveCurrent(cell);
      } else if (cell.X >= fixedCols_ && cell.Y >= 0 && options_.Contains(goColMoving)) {
        state_ = gsColMoving;
        dragIndex_ = dragPosition_ = cell.X;
        InvalidateGrid();
      }
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y) {
  if (state_ == gsColSizing) {
    // The column keeps a pixel.
    const std::optional<int> start = Columns().Start(dragIndex_);
    dragPosition_ = std::max(X - dragOffset_, start.value_or(0) + 1);
    InvalidateGrid();
  } else if (state_ == gsColMoving) {
    dragPosition_ = MoveTarget(X);
    InvalidateGrid();
  }
  // The border under the mouse shows that it can be dragged.
  if (state_ == gsColSizing || (state_ == gsNormal && CalcSizingState(X, Y) == gsColSizing)) {
    ClientWidget()->setCursor(Qt::SplitHCursor);
  } else {
    ClientWidget()->unsetCursor();
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && state_ != gsNormal) {
    const TGridState finished = state_;
    state_ = gsNormal;
    InvalidateGrid();
    if (finished == gsColSizing) {
      const std::optional<int> start = Columns().Start(dragIndex_);
      if (start) SetColWidths(dragIndex_, std::max(1, X - dragOffset_ - *start));
    } else {
      const int target = MoveTarget(X);
      if (target != dragIndex_) MoveColumn(dragIndex_, target);
    }
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

int TCustomGrid::MoveTarget(int X) const {
  const std::vector<detail::GridAxis::Shown> shown = Columns().ShownCells();
  int target = shown.empty() ? fixedCols_ : shown.back().index;
  for (const detail::GridAxis::Shown& column : shown) {
    if (X < column.start + column.size + ColumnLineWidth()) {
      target = column.index;
      break;
    }
  }
  return std::max(target, fixedCols_);
}

}  // namespace vcl
