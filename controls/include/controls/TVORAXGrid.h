// TVORAXGrid: the data grid. It shows the rows of its dataset's row cache, one grid row per
// filled slot of the cache window and one grid column per visible column of its collection,
// without copying them: every paint reads the cache. It follows the dataset through the data
// events the dataset posts and sends, keeps the base grid's column count and widths in line
// with its columns, and records rows by the text of their primary key for the multi-selection
// and for rows drawn greyed. Its scroll bar, keys and clicks move the dataset's current record
// rather than its own rows; a click on a title changes the dataset's order.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/TMouseNotifying.h"
#include "controls/TVORAXGridColumns.h"
#include "rtl/Events.h"
#include "rtl/Strings.h"
#include "uVORAXDatabase/TVORAXDataControl.h"
#include "vcl/Grids.h"
#include "vcl/ScrollBars.h"

namespace vorax {

class TVORAXDataset;
class TVORAXField;
class TfmVORAXGridSetup;

// Owner drawing after the grid painted a data cell: the cell's field and text, and its grid
// coordinates with the fixed rows and columns counted.
using TDrawDataCellEvent =
    std::function<void(rtl::TObject* Sender, const vcl::TRect& Rect, TVORAXField* Field, const std::string& FieldValue,
                       int aCol, int aRow, vcl::TGridDrawState State)>;
// The same with the cell's column.
using TDrawColumnCellEvent = std::function<void(rtl::TObject* Sender, const vcl::TRect& Rect, int DataCol,
                                                TVORAXGridColumn* Column, vcl::TGridDrawState State)>;

class TVORAXGrid : public TMouseNotifying<vcl::TCustomGrid>, public TVORAXDataControl {
 public:
  // One fixed title row, one empty data row, no fixed column, rows of 18 pixels, whole rows
  // selected and column borders that the user can drag.
  explicit TVORAXGrid(rtl::TComponent* AOwner);
  ~TVORAXGrid() override;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // --- What the dataset sees ----------------------------------------------------------------

  win::HWND DataWindow() override { return Handle(); }
  TVORAXControlKind DataControlKind() const override { return TVORAXControlKind::Grid; }
  void RefreshControl() override { Repaint(); }
  bool Focused() const override { return TWinControl::Focused(); }

  // --- Properties ---------------------------------------------------------------------------

  TVORAXDataset* Dataset() const { return dataset_; }
  // Leaves the old dataset's controls, joins the new one's, then rebuilds the columns.
  void SetDataset(TVORAXDataset* Value);
  TVORAXGridColumns* Columns() const { return columns_.get(); }
  // The collection takes an assigned copy of every column of Value.
  void SetColumns(const TVORAXGridColumns* Value);
  // NULL cells show "<null>".
  bool NULLVisible() const { return nullVisible_; }
  void SetNULLVisible(bool Value);
  // Ctrl+click selects rows; switching it off empties the selection.
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool Value);
  // The key texts of the rows selected with Ctrl+click, and of the rows the application wants
  // drawn greyed; both compare without case.
  rtl::TStringList* SelectedKeys() const { return selectedKeys_.get(); }
  rtl::TStringList* GreyedKeys() const { return greyedKeys_.get(); }
  // Above 0 while the grid works on itself.
  std::uint8_t UpdateLock() const { return updateLock_; }
  // The nesting depth of BeginLayout.
  std::uint8_t LayoutLock() const { return layoutLock_; }

  // When loading ends, the popup menu gets the item that opens the column setup.
  bool AllowRightClickToSetup = false;
  // Navigation keys move the dataset.
  bool EnableKeyScroll = true;
  // Title clicks change the dataset's search field and direction.
  bool EnableDirectionChange = true;
  // Fired after the column setup was confirmed.
  rtl::TNotifyEvent AfterColumnsSetup;
  // Published for forms; the grid's painting does not fire it.
  vcl::TDrawCellEvent OnDrawCell;
  TDrawDataCellEvent OnDrawDataCell;
  TDrawColumnCellEvent OnDrawColumnCell;

  // --- Columns ------------------------------------------------------------------------------

  int VisibleColumnCount() const;
  // The collection index of the visible column at visible position Position; 0 when there is
  // none.
  int ColumnIndexOfVisible(int Position) const;
  // The visible position of column Index (of the last visible column before a hidden one, -1
  // when none); 0 for an index outside the collection.
  int VisibleIndexOfColumn(int Index) const;
  // The first column showing the field Name, without case; null when none does.
  TVORAXGridColumn* FindColumn(const std::string& Name) const;
  void ClearColumns();
  // Without an active dataset one column and one data row. Otherwise, when the collection is
  // empty, a column for every visible field; then the column count, the widths and the rows.
  void RebuildColumns();
  // The grid's rows follow the cache window: one per filled slot, the current slot's row current.
  void SyncRows();
  // Lets the user choose which columns show and in which order, in the column-setup dialog. After
  // OK the chosen columns come first, in the chosen order, the hidden ones after them in their old
  // order; the grid lays itself out again and fires AfterColumnsSetup.
  void ColumnsSetup();

  // --- Layout -------------------------------------------------------------------------------

  void BeginUpdate();
  void EndUpdate();
  // Layouts nest; the outermost EndLayout lays the grid out and lets the columns report again.
  void BeginLayout();
  void EndLayout();
  // BeginLayout only while the grid is not working on itself; whether it began one.
  bool BeginLayoutIfIdle();
  // A change of all columns: a layout pass, dropped while the grid works on itself.
  virtual void LayoutChanged();
  // The visible columns' widths into the grid columns.
  virtual void UpdateColumnWidths();
  // The columns' widths into the grid, then the grid's widths back into the columns.
  void ApplyColumnWidths();

  // --- Cell text ----------------------------------------------------------------------------

  // The text of field FieldIndex in cached row Row (0-based window slot), by the field's data
  // type and the display mask of the field's column; empty without a current row.
  std::string GetFieldText(int FieldIndex, int Row);
  // The text of the column at visible position VisiblePosition in cached row Row, as its
  // OnGetDisplayText leaves it.
  std::string GetCellText(int VisiblePosition, int Row);

  // --- Navigation -------------------------------------------------------------------------

  // Takes the focus where the grid can; whether it has it then (true while designed or when it
  // cannot take it).
  bool AcquireFocus();
  // The vertical bar shows the record position in five steps: 0 at the beginning of the data, 4
  // at its end, 2 between; written only where it differs.
  void UpdateScrollBar();
  // Makes grid column Column (kept within the scrolling columns) the current one.
  void SelectColumn(int Column);

  // --- Key lists ----------------------------------------------------------------------------

  void ClearSelection();
  void ClearGreyedKeys();
  // Whether the key text of cached row Row (0-based window slot) is selected, and is not greyed.
  bool IsRowSelected(int Row);
  bool IsRowEnabled(int Row);

  void WndProc(vcl::TMessage& Message) override;

 protected:
  void Loaded() override;
  void DrawCell(int ACol, int ARow, const vcl::TRect& ARect, vcl::TGridDrawState AState) override;
  // After the user dragged a column border: the new widths into the columns.
  void ColWidthsChanged() override;
  // After the user dragged a grid column: its column takes the other's place in the collection.
  void ColumnMoved(int FromIndex, int ToIndex) override;
  // OnKeyDown, then the navigation keys move the dataset; the base grid's own navigation does not
  // run.
  void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
  // A press moves the dataset to the clicked row, toggles a check-box column, selects rows with
  // Ctrl, or changes the order from a title.
  void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
  // State 0 not ticked, 1 ticked, 2 grey; a box of 14 x 13 in the middle of Rect.
  void DrawCheckBox(const vcl::TRect& ARect, int State);
  // Fire OnDrawDataCell and OnDrawColumnCell.
  virtual void DrawDataCell(const vcl::TRect& ARect, TVORAXField* Field, const std::string& FieldValue, int ACol,
                            int ARow, vcl::TGridDrawState AState);
  virtual void DrawColumnCell(const vcl::TRect& ARect, int DataCol, TVORAXGridColumn* Column,
                              vcl::TGridDrawState AState);

 private:
  friend class TVORAXGridColumns;

  // Posted to the grid itself: the error of a cell that could not be painted, shown once the
  // paint is over.
  static constexpr win::UINT kPaintFailedMessage = win::WM_USER + 350;

  void CreateColumns();
  void WMDataEvent(int Code);
  void WMVScroll(const vcl::TWMScroll& Scroll);
  // MouseDown's parts: a press on a title near its right edge, and a press on a data cell.
  void ChangeOrder(const TVORAXGridColumn& Column);
  void PressDataCell(vcl::TMouseButton Button, vcl::TShiftState Shift, vcl::TGridCoord Cell);
  // The dataset's current row becomes the one in slot Slot of the cache window.
  void MoveToSlot(int Slot);
  void ToggleCheck(const TVORAXGridColumn& Column);
  void ToggleSelection(vcl::TShiftState Shift);
  void InternalLayout();
  // Columns for the dataset's visible fields.
  void AddFieldColumns();
  // The popup menu's item that opens the column setup.
  void AddColumnsSetupItem();
  // The key text of cached row Row, or nothing when the dataset has no key field.
  bool RowKeyText(int Row, std::string& Text);
  bool IsBeingLoaded() const;
  void DrawTitle(const TVORAXGridColumn& Column, const vcl::TRect& ARect);
  void DrawSortMark(const vcl::TRect& ARect);
  // A data cell's text, colours, check box and owner drawing.
  void DrawDataCellContents(int ACol, int ARow, const vcl::TRect& ARect, vcl::TGridDrawState AState, int ColumnIndex);
  // The failure being handled goes to the error log and, after the paint, to the error box;
  // only the first one until ForgetPaintFailures.
  void ReportPaintFailure();
  void ForgetPaintFailures();

  TVORAXDataset* dataset_ = nullptr;
  std::unique_ptr<rtl::TStringList> selectedKeys_;
  std::unique_ptr<rtl::TStringList> greyedKeys_;
  bool nullVisible_ = false;
  bool multiSelect_ = false;
  std::unique_ptr<TVORAXGridColumns> columns_;
  std::uint8_t updateLock_ = 0;
  std::uint8_t layoutLock_ = 0;
  // Since the last layout or opening: whether a paint failure was reported, the one waiting for
  // its error box, and the columns (collection indexes) whose field the dataset lacks.
  bool paintFailureReported_ = false;
  std::exception_ptr paintFailure_;
  std::vector<int> failedColumns_;
  // The column-setup dialog while it runs.
  TfmVORAXGridSetup* setupDialog_ = nullptr;
};

}  // namespace vorax
