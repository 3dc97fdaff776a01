// TCustomGrid: the class library's base grid, a window of cells painted by the descendant. It
// keeps the counts, the fixed (title) columns and rows, column widths and row heights, the
// current cell and the top-left scrolling cell, paints every cell in the update area through
// DrawCell, lets the user size columns by dragging their borders in the fixed rows and move
// columns by dragging their titles, and scrolls with its two scroll bars.
#pragma once

#include <functional>
#include <vector>

#include "rtl/Exceptions.h"
#include "rtl/Set.h"
#include "rtl/TypeInfo.h"
#include "vcl/CustomControl.h"
#include "vcl/Form.h"

namespace vcl {

namespace detail {
class GridWidget;
struct GridAxis;
}  // namespace detail

enum TGridOption : unsigned char {
  goFixedVertLine,
  goFixedHorzLine,
  goVertLine,
  goHorzLine,
  goRangeSelect,
  goDrawFocusSelected,
  goRowSizing,
  goColSizing,
  goRowMoving,
  goColMoving,
  goEditing,
  goTabs,
  goRowSelect,
  goAlwaysShowEditor,
  goThumbTracking
};
using TGridOptions = rtl::TSet<TGridOption>;

enum TGridDrawStateItem : unsigned char { gdSelected, gdFocused, gdFixed };
using TGridDrawState = rtl::TSet<TGridDrawStateItem>;

enum TScrollStyle : unsigned char { ssNone, ssHorizontal, ssVertical, ssBoth };

// What a press of the mouse has started.
enum TGridState : unsigned char { gsNormal, gsColSizing, gsColMoving };

// A cell: X the column, Y the row; -1 for none.
struct TGridCoord {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

using TDrawCellEvent = std::function<void(rtl::TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>;

// A count, an index or a fixed count that the grid cannot take.
class EInvalidGridOperation : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};

class TCustomGrid : public TCustomControl {
 public:
  ~TCustomGrid() override;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // At least 1. Fewer columns than fixed ones lower FixedCols to ColCount - 1; new columns get
  // DefaultColWidth. The same for rows. A change repaints the whole grid.
  int ColCount() const { return static_cast<int>(colWidths_.size()); }
  void SetColCount(int Value);
  int RowCount() const { return static_cast<int>(rowHeights_.size()); }
  void SetRowCount(int Value);
  // The fixed columns (rows) stay fewer than the columns (rows): EInvalidGridOperation
  // otherwise, and for a negative count.
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int Value);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int Value);

  // Setting a default gives every column (row) that width (height).
  int DefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(int Value);
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int Value);
  // EInvalidGridOperation for an index outside the counts.
  int ColWidths(int Index) const;
  void SetColWidths(int Index, int Value);
  int RowHeights(int Index) const;
  void SetRowHeights(int Index, int Value);
  // The lines between the cells, drawn where Options asks for them.
  int GridLineWidth() const { return gridLineWidth_; }
  void SetGridLineWidth(int Value);

  TGridOptions Options() const { return options_; }
  void SetOptions(TGridOptions Value);

  // The current cell; any cell within the counts (EInvalidGridOperation otherwise). Moving it
  // scrolls it into view.
  int Row() const { return current_.Y; }
  void SetRow(int Value);
  int Col() const { return current_.X; }
  void SetCol(int Value);
  // The first scrolling row (column) shown, kept between the fixed ones and the last one that
  // still fills the client area.
  int TopRow() const { return topLeft_.Y; }
  void SetTopRow(int Value);
  int LeftCol() const { return topLeft_.X; }
  void SetLeftCol(int Value);
  // The scrolling rows (columns) the client area shows whole.
  int VisibleRowCount() const;
  int VisibleColCount() const;

  TColor FixedColor() const { return fixedColor_; }
  void SetFixedColor(TColor Value);
  // The grid fills each cell and draws the fixed cells' edges and the focus frame around DrawCell.
  bool DefaultDrawing() const { return defaultDrawing_; }
  void SetDefaultDrawing(bool Value);
  // The bars the grid keeps for itself; they show only while there is something to scroll.
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle Value);
  // bsSingle (the sunken border) or bsNone.
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle Value);

  // The client area; the border and the scroll bars lie outside it.
  TRect ClientRect() const override;
  // The cell's rectangle without its grid line, in client pixels; empty when the client area
  // shows nothing of it.
  TRect CellRect(int ACol, int ARow) const;
  // The cell under a client point; -1, -1 outside every cell.
  TGridCoord MouseCoord(int X, int Y) const;
  void MouseToCell(int X, int Y, int& ACol, int& ARow) const;

  void WndProc(TMessage& Message) override;

 protected:
  // Five columns and five rows of 64 x 24 pixels, one of each fixed, lines everywhere, range
  // selection, both scroll bars, the sunken border.
  explicit TCustomGrid(rtl::TComponent* AOwner);

  // Paints one cell; the canvas holds the grid's font and the cell's colour as brush.
  virtual void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) = 0;
  // After the width of any column changed, by code or by the user's drag.
  virtual void ColWidthsChanged();
  // After the user dragged column FromIndex to ToIndex.
  virtual void ColumnMoved(int FromIndex, int ToIndex);
  // Whether the press at (X, Y) lies on a column border that can be dragged: gsColSizing or
  // gsNormal.
  TGridState CalcSizingState(int X, int Y) const;
  // Moves column FromIndex to ToIndex, its width with it, then ColumnMoved.
  void MoveColumn(int FromIndex, int ToIndex);
  // The grid edits no cell in place, so there is never an editor to hide.
  void HideEditor() {}

  void InvalidateGrid();
  void InvalidateRow(int ARow);
  void InvalidateCol(int ACol);
  void InvalidateCell(int ACol, int ARow);

  // Whether the grid's key handling takes Key: always, unless a descendant says otherwise.
  virtual bool CanGridAcceptKey(Word Key, TShiftState Shift);
  // OnKeyDown, then the base grid's navigation on the key as the handler left it: the arrows,
  // Page Up and Down, Home and End move the current cell (with Ctrl: the first or last cell,
  // the top or bottom row shown), Tab and Shift+Tab with goTabs the next or previous cell.
  void KeyDown(Word& Key, TShiftState Shift) override;
  // The second press of a double click goes to MouseDown alone, which runs DblClick.
  void ButtonPressed(TMouseButton Button, TShiftState Shift, int X, int Y,
                     const std::function<void()>& WidgetPress) override;
  // A left press: DblClick with ssDouble; else it starts sizing or moving a column or makes the
  // scrolling cell under it current. Then OnMouseDown.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // What OnMouseWheelDown (Up) leaves unhandled moves Row by one, within the scrolling rows;
  // the wheel counts as handled.
  bool DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, const TPoint& MousePos) override;

  void Paint() override;
  void ApplyBounds() override;

 private:
  detail::GridWidget& GridWidget() const;
  detail::GridAxis Columns() const;
  detail::GridAxis Rows() const;
  int ColumnLineWidth() const;
  int RowLineWidth() const;
  void CheckIndex(int Index, int Count) const;
  // What the column and row setters share: the count, a fixed count, one size.
  void ResizeAxis(std::vector<int>& Sizes, int Value, int Default, int& Current, void (TCustomGrid::*SetFixed)(int),
                  int Fixed);
  void SetFixedCount(int& Fixed, int Value, int Count, const char* TooMany);
  int SizeAt(const std::vector<int>& Sizes, int Index) const;
  bool SetSizeAt(std::vector<int>& Sizes, int Index, int Value);
  void MoveCurrent(TGridCoord Cell);
  // The current cell, or its row with goRowSelect.
  void InvalidateCurrent();
  void ScrollInView(TGridCoord Cell);
  void MoveTopLeft(TGridCoord TopLeft);
  // Counts, sizes, lines or the client area changed: the top-left cell back into its range,
  // then the scroll bars.
  void LayoutChanged();
  // Whether every cell would show, were the bars the grid keeps itself hidden: then it hides them,
  // which two bars needed only for each other's room would not do.
  bool FitsWithoutOwnBars() const;
  void UpdateScrollBar(int Bar, const detail::GridAxis& Axis, bool Wanted);
  void UpdateHorzScrollBar();
  void UpdateVertScrollBar();
  void Scroll(int Bar, int Code, int Pos);
  // The rectangle of the cells from Left/Top to Right/Bottom that the client area shows.
  TRect BoxRect(TGridCoord TopLeftCell, TGridCoord BottomRightCell) const;
  void InvalidateBox(TGridCoord TopLeftCell, TGridCoord BottomRightCell);
  TGridDrawState CellState(int ACol, int ARow) const;
  void PaintCell(int ACol, int ARow, const TRect& Rect);
  void PaintLines(const detail::GridAxis& columns, const detail::GridAxis& rows);
  void PaintDragMark();
  int DragMarkPosition() const;
  // The column a moved column would go to when let go at X.
  int MoveTarget(int X) const;
  // The cell Tab (Shift+Tab) goes to from the current one, through the rows and round.
  TGridCoord TabTarget(bool Backwards) const;

  std::vector<int> colWidths_;
  std::vector<int> rowHeights_;
  int fixedCols_ = 1;
  int fixedRows_ = 1;
  int defaultColWidth_ = 64;
  int defaultRowHeight_ = 24;
  int gridLineWidth_ = 1;
  TGridOptions options_{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
  TGridCoord current_{1, 1};
  TGridCoord topLeft_{1, 1};
  TColor fixedColor_ = clBtnFace;
  bool defaultDrawing_ = true;
  TScrollStyle scrollBars_ = ssBoth;
  TFormBorderStyle borderStyle_ = bsSingle;
  bool layingOut_ = false;
  bool layoutAgain_ = false;
  // The size message the grid sends itself, so that its vertical bar follows the rows, and
  // whether the grid's own handling heard it (a descendant may take the message and the bar).
  bool askingForVertScrollBar_ = false;
  bool vertScrollBarHeard_ = false;
  bool ownsVertScrollBar_ = true;
  // The drag the last press started: the column and where its border was grabbed, or the
  // column moved and where it would go.
  TGridState state_ = gsNormal;
  int dragIndex_ = 0;
  int dragOffset_ = 0;
  int dragPosition_ = 0;
};

}  // namespace vcl

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TGridOption>();
template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TScrollStyle>();
