// The base grid's keyboard and wheel: the navigation keys and the wheel move the current cell.
#include <algorithm>

#include "GridAxis.h"
#include "vcl/Grids.h"

namespace vcl {

bool TCustomGrid::CanGridAcceptKey(Word, TShiftState) { return true; }

TGridCoord TCustomGrid::TabTarget(bool Backwards) const {
  TGridCoord cell = current_;
  if (Backwards) {
    if (--cell.X < fixedCols_) {
      cell.X = ColCount() - 1;
      if (--cell.Y < fixedRows_) cell.Y = RowCount() - 1;
    }
  } else if (++cell.X >= ColCount()) {
    cell.X = fixedCols_;
    if (++cell.Y >= RowCount()) cell.Y = fixedRows_;
  }
  return cell;
}

void TCustomGrid::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (!CanGridAcceptKey(Key, Shift)) Key = 0;
  const bool rowSelect = options_.Contains(goRowSelect);
  const int page = std::max(1, VisibleRowCount());
  TGridCoord cell = current_;
  TGridCoord topLeft = topLeft_;
  if (Shift.Contains(ssCtrl)) {
    switch (Key) {
      case VK_HOME: cell = {fixedCols_, fixedRows_}; break;
      case VK_END: cell = {ColCount() - 1, RowCount() - 1}; break;
      case VK_PRIOR: cell.Y = topLeft_.Y; break;
      case VK_NEXT: cell.Y = std::max(topLeft_.Y, Rows().LastFullyVisible()); break;
      default: return;
    }
  } else {
    switch (Key) {
      case VK_UP: --cell.Y; break;
      case VK_DOWN: ++cell.Y; break;
      // With whole rows selected the columns only scroll, and Home and End go to the first and
      // last row.
      case VK_LEFT:
      case VK_RIGHT: (rowSelect ? topLeft.X : cell.X) += Key == VK_LEFT ? -1 : 1; break;
      case VK_PRIOR:
        cell.Y -= page;
        topLeft.Y -= page;
        break;
      case VK_NEXT:
        cell.Y += page;
        topLeft.Y += page;
        break;
      case VK_HOME:
        if (rowSelect) {
          cell.Y = fixedRows_;
        } else {
          cell.X = fixedCols_;
        }
        break;
      case VK_END:
        if (rowSelect) {
          cell.Y = RowCount() - 1;
        } else {
          cell.X = ColCount() - 1;
        }
        break;
      case VK_TAB:
        if (!options_.Contains(goTabs) || rowSelect || Shift.Contains(ssAlt)) return;
        cell = TabTarget(Shift.Contains(ssShift));
        break;
      default: return;
    }
  }
  MoveTopLeft(topLeft);
  cell.X = std::clamp(cell.X, fixedCols_, ColCount() - 1);
  cell.Y = std::clamp(cell.Y, fixedRows_, RowCount() - 1);
  MoveCurrent(cell);
}

bool TCustomGrid::DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos) {
  if (TCustomControl::DoMouseWheelDown(Shift, MousePos)) return true;
  if (Row() < RowCount() - 1) SetRow(Row() + 1);
  return true;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState Shift, const TPoint& MousePos) {
  if (TCustomControl::DoMouseWheelUp(Shift, MousePos)) return true;
  if (Row() > fixedRows_) SetRow(Row() - 1);
  return true;
}

}  // namespace vcl
