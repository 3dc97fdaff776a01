// What a press of the mouse does on the grid: a double click on a row, the base grid's column
// sizing, a click near a title's right edge changing the dataset's order, and a click on a data
// cell moving the dataset there, toggling a check-box column and building the multi-selection.
// Grid column c always stands for the column at visible position c - FixedCols.
#include "Finally.h"
#include "controls/TVORAXGrid.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "vcl/Screen.h"

namespace vorax {

namespace {

// How near a title's right edge a click changes the order.
constexpr int kOrderZone = 20;

}  // namespace

void TVORAXGrid::MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) {
  if (!AcquireFocus()) return;
  const vcl::TGridCoord cell = MouseCoord(X, Y);
  if (Shift.Contains(vcl::ssDouble) && Button == vcl::mbLeft) {
    if (cell.Y >= FixedRows()) DblClick();
    return;
  }
  // The base grid sizes the column, and fires OnMouseDown.
  if (CalcSizingState(X, Y) == vcl::gsColSizing) {
    TCustomGrid::MouseDown(Button, Shift, X, Y);
    return;
  }
  if (cell.X < 0 || cell.Y < 0) return;
  if (cell.Y < FixedRows() && (ComponentState().Contains(rtl::csDesigning) || Options().Contains(vcl::goColSizing))) {
    if (EnableDirectionChange && dataset_ != nullptr && columns_->Count() > 0 &&
        X >= CellRect(cell.X, cell.Y).Right - kOrderZone) {
      ChangeOrder(*columns_->GetColumn(ColumnIndexOfVisible(cell.X - FixedCols())));
    }
    TCustomGrid::MouseDown(Button, Shift, X, Y);
    return;
  }
  if (dataset_ != nullptr && dataset_->GetActive()) PressDataCell(Button, Shift, cell);
  vcl::TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TVORAXGrid::ChangeOrder(const TVORAXGridColumn& Column) {
  BeginUpdate();
  const vcl::TCursor previous = vcl::Screen->Cursor();
  vcl::Screen->SetCursor(vcl::crHourGlass);
  // An active dataset reopens itself in the new order.
  detail::Finally(
      [&] {
        if (dataset_->SearchField() != Column.FieldName()) {
          dataset_->SetSearchField(Column.FieldName());
          dataset_->SetSearchDirection(sdAscending);
        } else {
          dataset_->SetSearchDirection(dataset_->SearchDirection() == sdAscending ? sdDescending : sdAscending);
        }
      },
      [&] {
        EndUpdate();
        vcl::Screen->SetCursor(previous);
      });
}

void TVORAXGrid::PressDataCell(vcl::TMouseButton Button, vcl::TShiftState Shift, vcl::TGridCoord Cell) {
  BeginUpdate();
  detail::Finally(
      [&] {
        HideEditor();
        if (Cell.Y >= FixedRows() && Cell.Y != Row() && Button == vcl::mbLeft) MoveToSlot(Cell.Y - FixedRows() + 1);
        // On the row that is current now: the clicked one after a move, else the one that was.
        if (columns_->Count() > 0) ToggleCheck(*columns_->GetColumn(ColumnIndexOfVisible(Cell.X - FixedCols())));
        if (Cell.X >= FixedCols()) SelectColumn(Cell.X);
        if (multiSelect_) ToggleSelection(Shift);
      },
      [&] { EndUpdate(); });
}

void TVORAXGrid::MoveToSlot(int Slot) {
  dataset_->DoBeforeScroll();
  if (dataset_->DataMode() == dsEdit || dataset_->DataMode() == dsInsert) dataset_->Post();
  TVORAXCache& cache = *dataset_->Cache();
  cache.CurrentRow = Slot;
  cache.LoadRow(Slot);
  dataset_->bof_ = false;
  dataset_->eof_ = false;
  dataset_->Resync();
  dataset_->DoAfterScroll();
}

void TVORAXGrid::ToggleCheck(const TVORAXGridColumn& Column) {
  const TVORAXGridColCheck& check = *Column.Check();
  if (!check.CheckColumn || dataset_->ReadOnly) return;
  TVORAXField& field = *dataset_->FieldByName(Column.FieldName());
  field.SetAsString(field.GetAsString() == check.ValueChecked ? check.ValueUnchecked : check.ValueChecked);
}

void TVORAXGrid::ToggleSelection(vcl::TShiftState Shift) {
  if (!Shift.Contains(vcl::ssCtrl)) {
    ClearSelection();
    return;
  }
  // The current row's repaint after a move shows the change; a Ctrl+click repaints nothing itself.
  const std::string key = dataset_->FieldByName(dataset_->PrimaryKey)->GetAsString();
  const int index = selectedKeys_->IndexOf(key);
  if (index >= 0) {
    selectedKeys_->Delete(index);
  } else {
    selectedKeys_->Add(key);
  }
}

}  // namespace vorax
