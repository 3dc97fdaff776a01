/*
 * Keeps the base grid's sizes, fixed counts, current cell and scroll position, and turns a change
 * to them into a repaint and, where positions may shift, a layout pass. Positions are not stored:
 * Columns and Rows describe the two directions from the present state whenever a method needs
 * them. LayoutChanged clamps the scroll position and brings the scroll bars up to date, repeating
 * itself while the client area still changes. Scroll requests travel the other way, from the
 * widget's bars as window messages through WndProc to Scroll and MoveTopLeft. The vertical bar is
 * updated only in answer to WM_SIZE, so a descendant can keep that bar for itself.
 */
#include "vcl/Grids.h"

#include <QScrollBar>
#include <algorithm>
#include <string>

#include "GridAxis.h"
#include "GridWidget.h"
#include "Guard.h"
#include "WindowScrollBar.h"
#include "WindowScrollBars.h"
#include "rtl/ClassBuilder.h"
#include "vcl/ScrollBars.h"

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TGridOption>() {
  static const TEnumInfo info(
      "TGridOption", {"goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine", "goRangeSelect",
                      "goDrawFocusSelected", "goRowSizing", "goColSizing", "goRowMoving", "goColMoving", "goEditing",
                      "goTabs", "goRowSelect", "goAlwaysShowEditor", "goThumbTracking"});
  return info;
}

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TScrollStyle>() {
  static const TEnumInfo info("TScrollStyle", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"});
  return info;
}

namespace vcl {

namespace {

const char* const kIndexOutOfRange = "Grid index out of range";

}  // namespace

const rtl::TClassInfo& TCustomGrid::StaticClass() {
  static const rtl::TClassInfo info = rtl::TClassBuilder<TCustomGrid, TCustomControl>("TCustomGrid").Build();
  return info;
}

const rtl::TClassInfo& TCustomGrid::ClassType() const { return StaticClass(); }

// Starts with five columns of 64 pixels and five rows of 24; the lengths of these two vectors are
// the column and row counts.
TCustomGrid::TCustomGrid(rtl::TComponent* AOwner)
    : TCustomControl(AOwner, new detail::GridWidget), colWidths_(5, 64), rowHeights_(5, 24) {
  detail::GridWidget& widget = GridWidget();
  widget.SetPainting(*this, *Canvas(), [this] { Paint(); });
  SetClientWidget(widget.viewport());
  // A resize that arrives during a layout pass only asks LayoutChanged for another pass.
  widget.OnClientResized = [this] { detail::Guarded(this, [this] { LayoutChanged(); }); };
  // The request is sent as a message rather than straight to Scroll, so a descendant can handle it
  // first.
  widget.HorizontalBar().OnScroll = [this](int Code, int Pos) {
    detail::Guarded(this, [&] { Perform(WM_HSCROLL, ScrollMessageWParam(Code, Pos), 0); });
  };
  widget.VerticalBar().OnScroll = [this](int Code, int Pos) {
    detail::Guarded(this, [&] { Perform(WM_VSCROLL, ScrollMessageWParam(Code, Pos), 0); });
  };
  // UpdateScrollBar addresses the bars by this handle, so they are registered before ApplyBounds
  // runs the first layout.
  detail::RegisterScrollBars(Handle(), widget.HorizontalBar(), widget.VerticalBar());
  SetTabStop(true);
  // Virtual calls made during construction stop at TCustomGrid, so a descendant's overrides take
  // no part in this first layout.
  ApplyBounds();
}

// The callbacks hold a pointer to the grid and the widget is still there at this point, so they
// are cleared before the grid's own members go.
TCustomGrid::~TCustomGrid() {
  detail::UnregisterScrollBars(Handle());
  detail::GridWidget& widget = GridWidget();
  widget.OnClientResized = nullptr;
  widget.HorizontalBar().OnScroll = nullptr;
  widget.VerticalBar().OnScroll = nullptr;
}

// The cast holds because the constructor hands the base class a detail::GridWidget.
detail::GridWidget& TCustomGrid::GridWidget() const { return static_cast<detail::GridWidget&>(*Widget()); }

// One of the two options is enough to space all columns. With only goFixedVertLine and a line
// width of 1, the scrolling columns also stand one pixel apart, and PaintLines fills that gap with
// the background colour.
int TCustomGrid::ColumnLineWidth() const {
  return options_.Contains(goFixedVertLine) || options_.Contains(goVertLine) ? gridLineWidth_ : 0;
}

int TCustomGrid::RowLineWidth() const {
  return options_.Contains(goFixedHorzLine) || options_.Contains(goHorzLine) ? gridLineWidth_ : 0;
}

// Describes the columns as they are at the time of the call. After a change of scroll position or
// client size, a new axis must be asked for.
detail::GridAxis TCustomGrid::Columns() const {
  return {colWidths_, fixedCols_, topLeft_.X, ColumnLineWidth(), ClientWidth()};
}

detail::GridAxis TCustomGrid::Rows() const {
  return {rowHeights_, fixedRows_, topLeft_.Y, RowLineWidth(), ClientHeight()};
}

void TCustomGrid::ApplyBounds() {
  TCustomControl::ApplyBounds();
  // Qt lays out a hidden scroll area only when it is shown; the grid needs its client size now.
  GridWidget().LayOut();
  LayoutChanged();
}

// The viewport excludes the border and the shown scroll bars, so this is the area left for cells.
TRect TCustomGrid::ClientRect() const { return FromQRect(GridWidget().viewport()->rect()); }

void TCustomGrid::CheckIndex(int Index, int Count) const {
  if (Index < 0 || Index >= Count) throw EInvalidGridOperation(kIndexOutOfRange);
}

// Serves both directions: Sizes, Current and SetFixed belong either to the columns or to the rows.
// Fixed is a copy, used only to decide whether the fixed count must shrink.
void TCustomGrid::ResizeAxis(std::vector<int>& Sizes, int Value, int Default, int& Current,
                             void (TCustomGrid::*SetFixed)(int), int Fixed) {
  Value = std::max(Value, 1);
  if (Value == static_cast<int>(Sizes.size())) return;
  // The fixed count shrinks before the cells go, so it stays below the count throughout. Going
  // from 5 columns with 2 fixed to 2 columns first sets 1 fixed column, then drops three columns.
  // This also resets the current cell and the scroll position.
  if (Value <= Fixed) (this->*SetFixed)(Value - 1);
  // Cells that stay keep their sizes; added ones get the default.
  Sizes.resize(static_cast<std::size_t>(Value), Default);
  Current = std::min(Current, Value - 1);
  InvalidateGrid();
  LayoutChanged();
}

void TCustomGrid::SetColCount(int Value) {
  ResizeAxis(colWidths_, Value, defaultColWidth_, current_.X, &TCustomGrid::SetFixedCols, fixedCols_);
}

void TCustomGrid::SetRowCount(int Value) {
  ResizeAxis(rowHeights_, Value, defaultRowHeight_, current_.Y, &TCustomGrid::SetFixedRows, fixedRows_);
}

// Both checks come before any change, so a refused value leaves the grid as it was. Count must
// exceed Value, which leaves at least one scrolling cell in each direction.
void TCustomGrid::SetFixedCount(int& Fixed, int Value, int Count, const char* TooMany) {
  if (Value < 0) throw EInvalidGridOperation(kIndexOutOfRange);
  if (Value >= Count) throw EInvalidGridOperation(TooMany);
  // Fixed refers to fixedCols_ or fixedRows_, so it must be set before both are read below. The
  // reset covers both directions, even when only one count is set or the value is unchanged.
  Fixed = Value;
  // Scrolling and the current cell start again from the first scrolling cell.
  topLeft_ = current_ = {fixedCols_, fixedRows_};
  InvalidateGrid();
  LayoutChanged();
}

void TCustomGrid::SetFixedCols(int Value) {
  SetFixedCount(fixedCols_, Value, ColCount(), "Fixed column count must be less than column count");
}

void TCustomGrid::SetFixedRows(int Value) {
  SetFixedCount(fixedRows_, Value, RowCount(), "Fixed row count must be less than row count");
}

void TCustomGrid::SetDefaultColWidth(int Value) {
  defaultColWidth_ = Value;
  // Widths set one by one are overwritten too.
  std::fill(colWidths_.begin(), colWidths_.end(), Value);
  InvalidateGrid();
  LayoutChanged();
  ColWidthsChanged();
}

void TCustomGrid::SetDefaultRowHeight(int Value) {
  defaultRowHeight_ = Value;
  std::fill(rowHeights_.begin(), rowHeights_.end(), Value);
  InvalidateGrid();
  LayoutChanged();
}

int TCustomGrid::SizeAt(const std::vector<int>& Sizes, int Index) const {
  CheckIndex(Index, static_cast<int>(Sizes.size()));
  return Sizes[static_cast<std::size_t>(Index)];
}

// Returns whether the size changed, so that SetColWidths reports only real changes. The value is
// stored as given; CellRect treats a negative size as zero.
bool TCustomGrid::SetSizeAt(std::vector<int>& Sizes, int Index, int Value) {
  CheckIndex(Index, static_cast<int>(Sizes.size()));
  int& size = Sizes[static_cast<std::size_t>(Index)];
  if (size == Value) return false;
  size = Value;
  InvalidateGrid();
  LayoutChanged();
  return true;
}

int TCustomGrid::ColWidths(int Index) const { return SizeAt(colWidths_, Index); }

void TCustomGrid::SetColWidths(int Index, int Value) {
  if (SetSizeAt(colWidths_, Index, Value)) ColWidthsChanged();
}

int TCustomGrid::RowHeights(int Index) const { return SizeAt(rowHeights_, Index); }

void TCustomGrid::SetRowHeights(int Index, int Value) { SetSizeAt(rowHeights_, Index, Value); }

void TCustomGrid::SetGridLineWidth(int Value) {
  if (Value == gridLineWidth_) return;
  gridLineWidth_ = Value;
  InvalidateGrid();
  LayoutChanged();
}

void TCustomGrid::SetOptions(TGridOptions Value) {
  if (Value == options_) return;
  options_ = Value;
  InvalidateGrid();
  LayoutChanged();
}

// An index in the fixed rows passes the check as well; ScrollInView then leaves the vertical
// position alone.
void TCustomGrid::SetRow(int Value) {
  CheckIndex(Value, RowCount());
  MoveCurrent({current_.X, Value});
}

void TCustomGrid::SetCol(int Value) {
  CheckIndex(Value, ColCount());
  MoveCurrent({Value, current_.Y});
}

// With goRowSelect the whole current row is drawn selected, so one cell would not be enough.
void TCustomGrid::InvalidateCurrent() {
  if (options_.Contains(goRowSelect)) {
    InvalidateRow(current_.Y);
  } else {
    InvalidateCell(current_.X, current_.Y);
  }
}

// Repaints the old place before current_ changes and the new one after scrolling, because
// InvalidateCurrent works from the current cell and the scroll position of the moment.
void TCustomGrid::MoveCurrent(TGridCoord Cell) {
  if (Cell == current_) return;
  InvalidateCurrent();
  current_ = Cell;
  ScrollInView(Cell);
  InvalidateCurrent();
}

// Scrolls no further than needed. With the first row at 6, a move to row 4 makes 4 the first row,
// while a cell past the last whole one goes through FirstShowingWhole. Both directions are worked
// out on a copy and applied in one MoveTopLeft, so there is one layout. With goRowSelect the
// columns stay where they are.
void TCustomGrid::ScrollInView(TGridCoord Cell) {
  TGridCoord topLeft = topLeft_;
  const detail::GridAxis rows = Rows();
  if (Cell.Y >= fixedRows_) {
    if (Cell.Y < topLeft.Y) {
      topLeft.Y = Cell.Y;
    } else if (Cell.Y > rows.LastFullyVisible()) {
      topLeft.Y = rows.FirstShowingWhole(Cell.Y);
    }
  }
  const detail::GridAxis columns = Columns();
  if (Cell.X >= fixedCols_ && !options_.Contains(goRowSelect)) {
    if (Cell.X < topLeft.X) {
      topLeft.X = Cell.X;
    } else if (Cell.X > columns.LastFullyVisible()) {
      topLeft.X = columns.FirstShowingWhole(Cell.X);
    }
  }
  MoveTopLeft(topLeft);
}

void TCustomGrid::SetTopRow(int Value) { MoveTopLeft({topLeft_.X, Value}); }

void TCustomGrid::SetLeftCol(int Value) { MoveTopLeft({Value, topLeft_.Y}); }

// Takes any position and brings it into range, which Scroll relies on. std::clamp requires that
// MaxFirst is not below the fixed count.
void TCustomGrid::MoveTopLeft(TGridCoord TopLeft) {
  TopLeft.X = std::clamp(TopLeft.X, fixedCols_, Columns().MaxFirst());
  TopLeft.Y = std::clamp(TopLeft.Y, fixedRows_, Rows().MaxFirst());
  if (TopLeft == topLeft_) return;
  topLeft_ = TopLeft;
  InvalidateGrid();
  LayoutChanged();
}

// With row 3 first and row 7 the last whole one, this gives 5. The lower limit of 0 covers a
// client area too small for a whole row.
int TCustomGrid::VisibleRowCount() const { return std::max(0, Rows().LastFullyVisible() - topLeft_.Y + 1); }

int TCustomGrid::VisibleColCount() const { return std::max(0, Columns().LastFullyVisible() - topLeft_.X + 1); }

void TCustomGrid::SetFixedColor(TColor Value) {
  if (Value == fixedColor_) return;
  fixedColor_ = Value;
  InvalidateGrid();
}

void TCustomGrid::SetDefaultDrawing(bool Value) {
  if (Value == defaultDrawing_) return;
  defaultDrawing_ = Value;
  InvalidateGrid();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value) {
  if (Value == scrollBars_) return;
  scrollBars_ = Value;
  LayoutChanged();
}

void TCustomGrid::SetBorderStyle(TFormBorderStyle Value) {
  if (Value == borderStyle_) return;
  borderStyle_ = Value;
  GridWidget().SetBorder(Value != bsNone);
  LayoutChanged();
}

void TCustomGrid::LayoutChanged() {
  // Showing or hiding a bar changes the client area, which asks for another pass.
  if (layingOut_) {
    layoutAgain_ = true;
    return;
  }
  // Clears the flag on every way out, also when a message handler throws; otherwise later calls
  // would only ask for another pass and never lay out.
  struct Passes {
    TCustomGrid& grid;
    ~Passes() { grid.layingOut_ = false; }
  } passes{*this};
  layingOut_ = true;
  // A shown bar shrinks the client area and may call for the other bar, so one pass can be too
  // few. The limit ends a layout that does not settle.
  for (int pass = 0; pass < 3; ++pass) {
    layoutAgain_ = false;
    const TRect client = ClientRect();
    // Clamped here before the bars read the position. MoveTopLeft would call back into
    // LayoutChanged and force an extra pass.
    const TGridCoord topLeft{std::clamp(topLeft_.X, fixedCols_, Columns().MaxFirst()),
                             std::clamp(topLeft_.Y, fixedRows_, Rows().MaxFirst())};
    if (topLeft != topLeft_) {
      topLeft_ = topLeft;
      InvalidateGrid();
    }
    UpdateHorzScrollBar();
    // The vertical bar follows the rows in the size message, which a descendant may take.
    {
      // WndProc sets vertScrollBarHeard_ when the message reaches it. If a descendant keeps the
      // message, the flag stays false and the vertical bar counts as not the grid's own.
      askingForVertScrollBar_ = true;
      vertScrollBarHeard_ = false;
      struct Asked {
        TCustomGrid& grid;
        ~Asked() { grid.askingForVertScrollBar_ = false; }
      } asked{*this};
      // The height goes in the high word and the width in the low one: 300 by 200 is sent as 200 *
      // 65536 + 300 = 13107500.
      Perform(WM_SIZE, SIZE_RESTORED,
              static_cast<LPARAM>((client.Height() & 0xFFFF) << 16 | (client.Width() & 0xFFFF)));
      ownsVertScrollBar_ = vertScrollBarHeard_;
    }
    if (!layoutAgain_ && ClientRect() == client) break;
  }
}

// Tells whether all cells would fit with the grid's own bars hidden, by adding back the room they
// take. Otherwise a shown bar could be the only reason for itself: rows needing 110 pixels do fit
// a client height of 100 beside a 16 pixel bar, since 116 is free without it. A vertical bar that
// a descendant controls is not added back.
bool TCustomGrid::FitsWithoutOwnBars() const {
  const detail::GridWidget& widget = GridWidget();
  detail::GridAxis columns = Columns();
  detail::GridAxis rows = Rows();
  if (ownsVertScrollBar_) columns.client += widget.BarExtent(widget.VerticalBar());
  rows.client += widget.BarExtent(widget.HorizontalBar());
  return columns.MaxFirst() == fixedCols_ && rows.MaxFirst() == fixedRows_;
}

// Bar positions count from the first scrolling cell. With 20 rows, 1 fixed, MaxFirst 12 and first
// row 5, nMax is 18, nPage 8 and nPos 4; the furthest position is 18 - 8 + 1 = 11, which Scroll
// turns back into row 12.
void TCustomGrid::UpdateScrollBar(int Bar, const detail::GridAxis& Axis, bool Wanted) {
  TScrollInfo info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (Wanted && !FitsWithoutOwnBars()) {
    info.nMax = Axis.Count() - 1 - Axis.fixed;
    info.nPage = static_cast<UINT>(Axis.Count() - Axis.MaxFirst());
    info.nPos = Axis.first - Axis.fixed;
  }
  SetScrollInfo(Handle(), Bar, info, true);
}

void TCustomGrid::UpdateHorzScrollBar() {
  UpdateScrollBar(SB_HORZ, Columns(), scrollBars_ == ssHorizontal || scrollBars_ == ssBoth);
}

void TCustomGrid::UpdateVertScrollBar() {
  UpdateScrollBar(SB_VERT, Rows(), scrollBars_ == ssVertical || scrollBars_ == ssBoth);
}

void TCustomGrid::Scroll(int Bar, int Code, int Pos) {
  const bool vertical = Bar == SB_VERT;
  const detail::GridAxis axis = vertical ? Rows() : Columns();
  // At least 1, so that paging still moves when no whole cell fits.
  const int page = std::max(1, vertical ? VisibleRowCount() : VisibleColCount());
  int first = axis.first;
  switch (Code) {
    case SB_LINEUP: first -= 1; break;
    case SB_LINEDOWN: first += 1; break;
    case SB_PAGEUP: first -= page; break;
    case SB_PAGEDOWN: first += page; break;
    case SB_THUMBTRACK:
      // Without goThumbTracking the cells stay put during the drag and move at SB_THUMBPOSITION.
      if (!options_.Contains(goThumbTracking)) return;
      first = axis.fixed + Pos;
      break;
    case SB_THUMBPOSITION: first = axis.fixed + Pos; break;
    case SB_TOP: first = axis.fixed; break;
    case SB_BOTTOM: first = axis.MaxFirst(); break;
    default: return;
  }
  // Steps may have gone past either end; MoveTopLeft clamps them.
  MoveTopLeft(vertical ? TGridCoord{topLeft_.X, first} : TGridCoord{first, topLeft_.Y});
}

void TCustomGrid::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SIZE:
      // The grid's own request goes no further than its scroll bar.
      if (askingForVertScrollBar_) {
        vertScrollBarHeard_ = true;
      } else {
        TCustomControl::WndProc(Message);
      }
      UpdateVertScrollBar();
      break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      const TWMScroll scroll = ScrollMessageParts(Message);
      Scroll(Message.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ, scroll.ScrollCode, scroll.Pos);
      break;
    }
    case WM_GETDLGCODE:
      // The arrows are the grid's, and Tab too with goTabs, unless whole rows are selected.
      Message.Result = DLGC_WANTARROWS;
      if (options_.Contains(goTabs) && !options_.Contains(goRowSelect)) Message.Result |= DLGC_WANTTAB;
      break;
    case CM_ENTER:
    case CM_EXIT:
      // The focused cell looks different.
      TCustomControl::WndProc(Message);
      InvalidateCurrent();
      break;
    default: TCustomControl::WndProc(Message);
  }
}

// Called after the new widths are stored and laid out; the base grid itself does nothing here.
void TCustomGrid::ColWidthsChanged() {}

void TCustomGrid::ColumnMoved(int, int) {}

// Moves the width and the current column, then calls ColumnMoved last, when the new order is
// already laid out.
void TCustomGrid::MoveColumn(int FromIndex, int ToIndex) {
  CheckIndex(FromIndex, ColCount());
  CheckIndex(ToIndex, ColCount());
  if (FromIndex == ToIndex) return;
  const auto from = colWidths_.begin() + FromIndex;
  const auto to = colWidths_.begin() + ToIndex;
  // Rotating shifts the columns between by one place. For widths 10, 20, 30, 40, moving 0 to 2
  // gives 20, 30, 10, 40, and moving 2 to 0 gives 30, 10, 20, 40.
  if (FromIndex < ToIndex) {
    std::rotate(from, from + 1, to + 1);
  } else {
    std::rotate(to, from, from + 1);
  }
  // The current column travels with its column, the others between shift by one.
  int& col = current_.X;
  // After a move from 0 to 2, a current column of 0 becomes 2, 1 becomes 0 and 2 becomes 1.
  if (col == FromIndex) {
    col = ToIndex;
  } else if (FromIndex < ToIndex && col > FromIndex && col <= ToIndex) {
    --col;
  } else if (ToIndex < FromIndex && col >= ToIndex && col < FromIndex) {
    ++col;
  }
  InvalidateGrid();
  LayoutChanged();
  ColumnMoved(FromIndex, ToIndex);
}

// Gives an empty rectangle for a cell that has no start or starts beyond the client area. A cell
// cut off by the edge keeps its full size.
TRect TCustomGrid::CellRect(int ACol, int ARow) const {
  const detail::GridAxis columns = Columns();
  const detail::GridAxis rows = Rows();
  const std::optional<int> left = columns.Start(ACol);
  const std::optional<int> top = rows.Start(ARow);
  if (!left || !top || *left >= columns.client || *top >= rows.client) return {};
  return Rect(*left, *top, *left + std::max(0, colWidths_[static_cast<std::size_t>(ACol)]),
              *top + std::max(0, rowHeights_[static_cast<std::size_t>(ARow)]));
}

// A miss in either direction makes both coordinates -1, so callers need not handle a half-valid
// cell.
TGridCoord TCustomGrid::MouseCoord(int X, int Y) const {
  const int col = Columns().At(X);
  const int row = Rows().At(Y);
  if (col < 0 || row < 0) return {-1, -1};
  return {col, row};
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
  const TGridCoord cell = MouseCoord(X, Y);
  ACol = cell.X;
  ARow = cell.Y;
}

// Qt gathers such requests into a later paint event, so setters can call this repeatedly at little
// cost.
void TCustomGrid::InvalidateGrid() { GridWidget().viewport()->update(); }

void TCustomGrid::InvalidateCell(int ACol, int ARow) {
  const TRect cell = CellRect(ACol, ARow);
  if (cell == TRect{}) return;
  // The cell with its grid lines.
  GridWidget().viewport()->update(ToQRect(cell).adjusted(0, 0, ColumnLineWidth(), RowLineWidth()));
}

void TCustomGrid::InvalidateRow(int ARow) {
  const std::optional<int> top = Rows().Start(ARow);
  if (!top) return;
  GridWidget().viewport()->update(0, *top, ClientWidth(), Rows().Pitch(ARow));
}

void TCustomGrid::InvalidateCol(int ACol) {
  const std::optional<int> left = Columns().Start(ACol);
  if (!left) return;
  GridWidget().viewport()->update(*left, 0, Columns().Pitch(ACol), ClientHeight());
}

}  // namespace vcl
