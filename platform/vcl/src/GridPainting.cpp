// How the base grid paints: every cell in the update area through DrawCell, with the grid lines
// between the cells, the grid's colour beyond the last ones, and the mark of a drag under way.
#include <algorithm>

#include "GridAxis.h"
#include "vcl/DrawingCalls.h"
#include "vcl/Grids.h"

namespace vcl {

namespace {

bool Overlap(int start, int end, int clipStart, int clipEnd) { return start < clipEnd && end > clipStart; }

// The colours of a grid line in the fixed area and among the scrolling cells.
constexpr TColor kFixedLineColor = clBlack;
constexpr TColor kLineColor = clSilver;

}  // namespace

void TCustomGrid::Paint() {
  TCanvas& canvas = *Canvas();
  const TRect clip = canvas.ClipRect();
  const detail::GridAxis columns = Columns();
  const detail::GridAxis rows = Rows();
  const std::vector<detail::GridAxis::Shown> shownColumns = columns.ShownCells();
  const std::vector<detail::GridAxis::Shown> shownRows = rows.ShownCells();
  for (const detail::GridAxis::Shown& row : shownRows) {
    if (!Overlap(row.start, row.start + row.size, clip.Top, clip.Bottom)) continue;
    for (const detail::GridAxis::Shown& column : shownColumns) {
      if (!Overlap(column.start, column.start + column.size, clip.Left, clip.Right)) continue;
      PaintCell(column.index, row.index,
                Rect(column.start, row.start, column.start + column.size, row.start + row.size));
    }
  }
  PaintLines(columns, rows);
  // Beyond the last column and below the last row.
  const int right = columns.DrawnExtent();
  const int bottom = rows.DrawnExtent();
  canvas.Brush()->SetColor(Color());
  canvas.Brush()->SetStyle(bsSolid);
  canvas.FillRect(Rect(right, 0, ClientWidth(), ClientHeight()));
  canvas.FillRect(Rect(0, bottom, right, ClientHeight()));
  PaintDragMark();
}

TGridDrawState TCustomGrid::CellState(int ACol, int ARow) const {
  TGridDrawState state;
  if (ACol < fixedCols_ || ARow < fixedRows_) return state.Include(gdFixed);
  const bool current = ACol == current_.X && ARow == current_.Y;
  if (current || (options_.Contains(goRowSelect) && ARow == current_.Y)) state.Include(gdSelected);
  if (current && Focused()) state.Include(gdFocused);
  return state;
}

void TCustomGrid::PaintCell(int ACol, int ARow, const TRect& Rect) {
  TCanvas& canvas = *Canvas();
  const TGridDrawState state = CellState(ACol, ARow);
  canvas.Font()->Assign(Font());
  canvas.Brush()->SetStyle(bsSolid);
  if (state.Contains(gdFixed)) {
    canvas.Brush()->SetColor(fixedColor_);
  } else if (state.Contains(gdSelected) &&
             (!state.Contains(gdFocused) || options_.Contains(goDrawFocusSelected) || options_.Contains(goRowSelect))) {
    canvas.Brush()->SetColor(clHighlight);
    canvas.Font()->SetColor(clHighlightText);
  } else {
    canvas.Brush()->SetColor(Color());
  }
  if (defaultDrawing_) canvas.FillRect(Rect);
  DrawCell(ACol, ARow, Rect, state);
  if (!defaultDrawing_) return;
  if (state.Contains(gdFixed)) {
    // The raised edge of a fixed cell, on the sides its lines are drawn.
    QPainter& painter = canvas.Painter();
    const QRect cell = ToQRect(Rect);
    if (options_.Contains(goFixedVertLine)) {
      painter.fillRect(cell.left(), cell.top(), 1, cell.height(), ColorToQColor(clBtnHighlight));
      painter.fillRect(cell.right(), cell.top(), 1, cell.height(), ColorToQColor(clBtnShadow));
    }
    if (options_.Contains(goFixedHorzLine)) {
      painter.fillRect(cell.left(), cell.top(), cell.width(), 1, ColorToQColor(clBtnHighlight));
      painter.fillRect(cell.left(), cell.bottom(), cell.width(), 1, ColorToQColor(clBtnShadow));
    }
  }
  if (state.Contains(gdFocused) && !options_.Contains(goRowSelect) &&
      !(options_.Contains(goEditing) && options_.Contains(goAlwaysShowEditor))) {
    DrawFocusRect(canvas, Rect);
  }
}

void TCustomGrid::PaintLines(const detail::GridAxis& columns, const detail::GridAxis& rows) {
  QPainter& painter = Canvas()->Painter();
  const int fixedWidth = std::min(columns.FixedExtent(), ClientWidth());
  const int fixedHeight = std::min(rows.FixedExtent(), ClientHeight());
  const int right = columns.DrawnExtent();
  const int bottom = rows.DrawnExtent();
  // A line in the fixed area is drawn when the fixed lines are asked for, one among the
  // scrolling cells when their lines are; else it is the background of its area.
  const auto lineColor = [&](bool fixed, TGridOption option, TGridOption fixedOption) {
    if (fixed) return ColorToQColor(options_.Contains(fixedOption) ? kFixedLineColor : fixedColor_);
    return ColorToQColor(options_.Contains(option) ? kLineColor : Color());
  };
  if (columns.line > 0) {
    for (const detail::GridAxis::Shown& column : columns.ShownCells()) {
      const int x = column.start + column.size;
      const bool fixedColumn = column.index < columns.fixed;
      painter.fillRect(x, 0, columns.line, fixedHeight, lineColor(true, goVertLine, goFixedVertLine));
      painter.fillRect(x, fixedHeight, columns.line, bottom - fixedHeight,
                       lineColor(fixedColumn, goVertLine, goFixedVertLine));
    }
  }
  if (rows.line > 0) {
    for (const detail::GridAxis::Shown& row : rows.ShownCells()) {
      const int y = row.start + row.size;
      const bool fixedRow = row.index < rows.fixed;
      painter.fillRect(0, y, fixedWidth, rows.line, lineColor(true, goHorzLine, goFixedHorzLine));
      painter.fillRect(fixedWidth, y, right - fixedWidth, rows.line, lineColor(fixedRow, goHorzLine, goFixedHorzLine));
    }
  }
}

int TCustomGrid::DragMarkPosition() const {
  if (state_ == gsColSizing) return dragPosition_;
  // Moving: the border the column would be put beside.
  const TRect target = CellRect(dragPosition_, 0);
  return dragPosition_ > dragIndex_ ? target.Right : target.Left;
}

void TCustomGrid::PaintDragMark() {
  if (state_ == gsNormal) return;
  Canvas()->Painter().fillRect(DragMarkPosition(), 0, std::max(1, gridLineWidth_), ClientHeight(),
                               ColorToQColor(clBlack));
}

}  // namespace vcl
