// How the grid paints a cell: titles in bold with the sort mark on the dataset's search field,
// data cells in their column's font and colour, the current, selected and greyed rows in their
// colours, check-box columns as check boxes, then the owner-draw events. A cell that cannot be
// painted is reported once and painted empty until the grid is laid out again or its dataset
// reopens, so that the report does not come back with every repaint.
#include <algorithm>
#include <exception>

#include "controls/TVORAXGrid.h"
#include "rtl/Conversions.h"
#include "rtl/Cp1250.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/VORAXErrors.h"
#include "vcl/DrawingCalls.h"
#include "vcl/Form.h"

namespace vorax {

namespace {

// The brush of a selected row: teal where it is the current one, grey elsewhere.
constexpr vcl::TColor kSelectedCurrentRow = vcl::clTeal;
constexpr vcl::TColor kSelectedRow = vcl::clGray;

// The check box, 14 x 13 pixels.
constexpr int kCheckBoxWidth = 14;
constexpr int kCheckBoxHeight = 13;

}  // namespace

void TVORAXGrid::DrawCell(int ACol, int ARow, const vcl::TRect& ARect, vcl::TGridDrawState AState) {
  vcl::TCanvas& canvas = *Canvas();
  if (IsBeingLoaded()) {
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(ARect);
    return;
  }
  const int columnIndex = ColumnIndexOfVisible(ACol - FixedCols());
  if (columnIndex >= columns_->Count()) return;
  TVORAXGridColumn& column = *columns_->GetColumn(columnIndex);
  const bool fixed = AState.Contains(vcl::gdFixed);
  if (!fixed) {
    canvas.Font()->Assign(column.GetFont());
    canvas.Brush()->SetColor(column.GetColor());
  }
  if (fixed && ARow == 0) {
    DrawTitle(column, ARect);
    return;
  }
  if (dataset_ == nullptr || !dataset_->GetActive() || !dataset_->ControlsEnabled()) {
    canvas.FillRect(ARect);
    return;
  }
  try {
    DrawDataCellContents(ACol, ARow, ARect, AState, columnIndex);
  } catch (const rtl::Exception&) {
    // Every cell of a column whose field the dataset lacks fails alike: they stay empty.
    if (dataset_->FindField(column.FieldName()) == nullptr) failedColumns_.push_back(columnIndex);
    canvas.FillRect(ARect);
    ReportPaintFailure();
  }
  if (DefaultDrawing() && AState.Contains(vcl::gdSelected) && Focused() &&
      !ComponentState().Contains(rtl::csDesigning) && !Options().Contains(vcl::goRowSelect) && updateLock_ == 0) {
    const vcl::TCustomForm* form = vcl::GetParentForm(this);
    if (form != nullptr && form->ActiveControl() == this) vcl::DrawFocusRect(canvas, ARect);
  }
}

void TVORAXGrid::DrawTitle(const TVORAXGridColumn& Column, const vcl::TRect& ARect) {
  vcl::TCanvas& canvas = *Canvas();
  canvas.Font()->SetStyle(canvas.Font()->Style() + vcl::TFontStyles{vcl::fsBold});
  canvas.TextRect(ARect, ARect.Left + 2, ARect.Top + 2, Column.DisplayLabel);
  if (dataset_ != nullptr && rtl::AnsiSameText(Column.FieldName(), dataset_->SearchField())) DrawSortMark(ARect);
}

void TVORAXGrid::DrawSortMark(const vcl::TRect& ARect) {
  vcl::TCanvas& canvas = *Canvas();
  const int r = ARect.Right;
  const int t = ARect.Top;
  const int b = ARect.Bottom;
  canvas.Brush()->SetColor(FixedColor());
  canvas.FillRect(vcl::Rect(r - 15, t + 4, r - 5, b - 4));
  if (dataset_->SearchDirection() == sdAscending) {
    canvas.Pen()->SetColor(vcl::clWhite);
    canvas.Polygon({{r - 10, t + 4}, {r - 15, b - 4}, {r - 5, b - 4}});
    canvas.Pen()->SetColor(vcl::clBlack);
    canvas.MoveTo(r - 10, t + 4);
    canvas.LineTo(r - 15, b - 4);
  } else {
    canvas.Pen()->SetColor(vcl::clBlack);
    canvas.Polygon({{r - 10, b - 4}, {r - 15, t + 4}, {r - 5, t + 4}});
    canvas.Pen()->SetColor(vcl::clWhite);
    canvas.MoveTo(r - 5, t + 4);
    canvas.LineTo(r - 10, b - 4);
  }
  canvas.Pen()->SetColor(vcl::clBlack);
}

void TVORAXGrid::DrawDataCellContents(int ACol, int ARow, const vcl::TRect& ARect, vcl::TGridDrawState AState,
                                      int ColumnIndex) {
  vcl::TCanvas& canvas = *Canvas();
  TVORAXGridColumn& column = *columns_->GetColumn(ColumnIndex);
  const int row = ARow - FixedRows();
  // The row's colours come first, so that a cell that cannot be painted is left empty in them.
  if (multiSelect_ && IsRowSelected(row)) {
    canvas.Brush()->SetColor(ARow == Row() ? kSelectedCurrentRow : kSelectedRow);
  } else if (ARow == Row()) {
    canvas.Brush()->SetColor(vcl::clHighlight);
    canvas.Font()->SetColor(vcl::clHighlightText);
  }
  if (!IsRowEnabled(row)) canvas.Font()->SetColor(vcl::clGrayText);
  if (std::find(failedColumns_.begin(), failedColumns_.end(), ColumnIndex) != failedColumns_.end()) {
    canvas.FillRect(ARect);
    return;
  }
  const TVORAXCache& cache = *dataset_->Cache();
  const bool rowFilled = row >= 0 && row < cache.Size() && cache.RowValid(row + 1);
  const std::string text = dataset_->IsEmpty() || !rowFilled ? std::string() : GetCellText(ACol - FixedCols(), row);

  const TVORAXGridColCheck& check = *column.Check();
  if (check.CheckColumn && !dataset_->IsEmpty()) {
    canvas.FillRect(ARect);
    DrawCheckBox(ARect, text == check.ValueChecked ? 1 : text == check.ValueUnchecked ? 0 : 2);
  } else {
    const int textWidth = canvas.TextWidth(text);
    int x = ARect.Left + 2;
    if (column.GetAlignment() == faRight) {
      x = ARect.Right - textWidth - 2;
    } else if (column.GetAlignment() == faCenter) {
      x = ARect.Left + static_cast<int>(rtl::Round(ARect.Width() / 2.0 - textWidth / 2.0));
    }
    canvas.TextRect(ARect, x, ARect.Top + 2, text);
  }
  DrawDataCell(ARect, dataset_->FieldByName(column.FieldName()), text, ACol, ARow, AState);
  DrawColumnCell(ARect, ACol, &column, AState);
}

void TVORAXGrid::DrawCheckBox(const vcl::TRect& ARect, int State) {
  const int left = ARect.Left + (ARect.Width() - kCheckBoxWidth) / 2;
  // Centred as a square of 14: the box's top edge takes the width for the height too.
  const int top = ARect.Top + (ARect.Height() - kCheckBoxWidth) / 2;
  vcl::UINT flags = vcl::DFCS_BUTTONCHECK;
  if (State == 1) flags |= vcl::DFCS_CHECKED;
  if (State == 2) flags |= vcl::DFCS_CHECKED | vcl::DFCS_BUTTON3STATE;
  vcl::DrawFrameControl(*Canvas(), vcl::Rect(left, top, left + kCheckBoxWidth, top + kCheckBoxHeight), vcl::DFC_BUTTON,
                        flags);
}

void TVORAXGrid::DrawDataCell(const vcl::TRect& ARect, TVORAXField* Field, const std::string& FieldValue, int ACol,
                              int ARow, vcl::TGridDrawState AState) {
  if (OnDrawDataCell) OnDrawDataCell(this, ARect, Field, FieldValue, ACol, ARow, AState);
}

void TVORAXGrid::DrawColumnCell(const vcl::TRect& ARect, int DataCol, TVORAXGridColumn* Column,
                                vcl::TGridDrawState AState) {
  if (OnDrawColumnCell) OnDrawColumnCell(this, ARect, DataCol, Column, AState);
}

void TVORAXGrid::ReportPaintFailure() {
  if (paintFailure_ || paintFailureReported_) return;
  paintFailureReported_ = true;
  LogHandledException(Name(), "TVORAXGrid.DrawCell");
  // The error box waits for the paint to end.
  paintFailure_ = std::current_exception();
  win::PostMessage(Handle(), kPaintFailedMessage, 0, 0);
}

void TVORAXGrid::ForgetPaintFailures() {
  paintFailureReported_ = false;
  failedColumns_.clear();
}

}  // namespace vorax
