// How the grid keeps the base grid's columns in line with its column collection: which grid
// column shows which column, the columns made from the dataset's fields, the layout bracket
// that holds the columns' reports back while the grid works on itself, and the widths, which
// travel from the columns into the grid and back when the user drags a border.
#include "Finally.h"
#include "controls/TVORAXGrid.h"
#include "rtl/Cp1250.h"
#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/TVORAXField.h"

namespace vorax {

int TVORAXGrid::VisibleColumnCount() const {
  int count = 0;
  for (int i = 0; i < columns_->Count(); ++i) {
    if (columns_->GetColumn(i)->Visible()) ++count;
  }
  return count;
}

int TVORAXGrid::ColumnIndexOfVisible(int Position) const {
  if (Position < 0) return 0;
  for (int i = 0, visible = 0; i < columns_->Count(); ++i) {
    if (!columns_->GetColumn(i)->Visible()) continue;
    if (visible == Position) return i;
    ++visible;
  }
  return 0;
}

int TVORAXGrid::VisibleIndexOfColumn(int Index) const {
  if (Index < 0 || Index >= columns_->Count()) return 0;
  int visible = 0;
  for (int i = 0; i <= Index; ++i) {
    if (columns_->GetColumn(i)->Visible()) ++visible;
  }
  return visible - 1;
}

TVORAXGridColumn* TVORAXGrid::FindColumn(const std::string& Name) const {
  for (int i = 0; i < columns_->Count(); ++i) {
    TVORAXGridColumn* column = columns_->GetColumn(i);
    if (rtl::AnsiSameText(column->FieldName(), Name)) return column;
  }
  return nullptr;
}

void TVORAXGrid::ClearColumns() { columns_->Clear(); }

void TVORAXGrid::RebuildColumns() {
  if (dataset_ == nullptr || !dataset_->GetActive()) {
    SetColCount(1);
    SetRowCount(FixedRows() > 0 ? FixedRows() + 1 : 1);
    return;
  }
  // The columns made for the first dataset that opened stay until the application changes them.
  if (columns_->Count() == 0) AddFieldColumns();
  if (columns_->Count() > 0) SetColCount(VisibleColumnCount() + FixedCols());
  ApplyColumnWidths();
  SyncRows();
  // The vertical bar shows where the record stands from the start, so that it can be used.
  UpdateScrollBar();
}

void TVORAXGrid::AddFieldColumns() {
  const int letterWidth = Canvas()->TextWidth("w");
  const TFieldList& fields = *dataset_->Fields();
  for (int i = 0; i < fields.Count(); ++i) {
    const TVORAXField& field = *fields.Items(i);
    if (!field.Visible) continue;
    auto* column = static_cast<TVORAXGridColumn*>(columns_->Add());
    column->SetAlignment(field.Alignment);
    column->DisplayMask = field.DisplayMask;
    column->DisplayLabel = field.DisplayLabel();
    column->DisplayWidth = field.DisplayWidth();
    column->SetFieldName(field.FieldName());
    column->SetWidth(letterWidth * field.DisplayWidth());
    column->SetVisible(true);
  }
}

void TVORAXGrid::BeginUpdate() { ++updateLock_; }

void TVORAXGrid::EndUpdate() {
  if (updateLock_ > 0) --updateLock_;
}

void TVORAXGrid::BeginLayout() {
  BeginUpdate();
  if (layoutLock_ == 0) columns_->BeginUpdate();
  ++layoutLock_;
}

void TVORAXGrid::EndLayout() {
  if (layoutLock_ == 0) return;
  detail::Finally(
      [&] {
        if (layoutLock_ == 1) detail::Finally([&] { InternalLayout(); }, [&] { columns_->EndUpdate(); });
      },
      [&] {
        --layoutLock_;
        EndUpdate();
      });
}

bool TVORAXGrid::BeginLayoutIfIdle() {
  if (updateLock_ != 0 || layoutLock_ != 0) return false;
  BeginLayout();
  return true;
}

void TVORAXGrid::LayoutChanged() {
  if (BeginLayoutIfIdle()) EndLayout();
}

void TVORAXGrid::InternalLayout() {
  if (IsBeingLoaded()) return;
  ForgetPaintFailures();
  SetColCount(VisibleColumnCount() + FixedCols());
  UpdateColumnWidths();
  InvalidateGrid();
}

void TVORAXGrid::UpdateColumnWidths() {
  for (int i = 0; i < columns_->Count(); ++i) {
    const TVORAXGridColumn& column = *columns_->GetColumn(i);
    if (column.Visible()) SetColWidths(VisibleIndexOfColumn(i) + FixedCols(), column.GetWidth());
  }
}

void TVORAXGrid::ApplyColumnWidths() {
  BeginLayout();
  detail::Finally(
      [&] {
        int gridColumn = FixedCols();
        for (int i = 0; i < columns_->Count(); ++i) {
          const TVORAXGridColumn& column = *columns_->GetColumn(i);
          if (column.Visible()) SetColWidths(gridColumn++, column.GetWidth());
        }
      },
      [&] { EndLayout(); });
  ColWidthsChanged();
}

void TVORAXGrid::ColWidthsChanged() {
  TCustomGrid::ColWidthsChanged();
  if (columns_->Count() == 0 || !BeginLayoutIfIdle()) return;
  detail::Finally(
      [&] {
        for (int c = FixedCols(); c < ColCount(); ++c) {
          columns_->GetColumn(ColumnIndexOfVisible(c - FixedCols()))->SetWidth(ColWidths(c));
        }
      },
      [&] { EndLayout(); });
}

void TVORAXGrid::ColumnMoved(int FromIndex, int ToIndex) {
  TVORAXGridColumn* moved = columns_->GetColumn(ColumnIndexOfVisible(FromIndex - FixedCols()));
  moved->SetIndex(ColumnIndexOfVisible(ToIndex - FixedCols()));
  Repaint();
}

}  // namespace vorax
