// The grid's rows over the dataset's cache window, and the rows recorded by their key text:
// the multi-selection and the rows the application wants greyed.
#include "controls/TVORAXGrid.h"
#include "rtl/Exceptions.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/TVORAXField.h"

namespace vorax {

void TVORAXGrid::SyncRows() {
  if (dataset_ == nullptr || dataset_->Cache() == nullptr) return;
  const TVORAXCache& cache = *dataset_->Cache();
  // The filled slots form a prefix of the window.
  int filled = 0;
  while (filled < cache.Size() && cache.RowValid(filled + 1)) ++filled;
  if (filled == 0) {
    SetRowCount(FixedRows() + 1);
    SetRow(FixedRows());
  } else {
    if (RowCount() != FixedRows() + filled) SetRowCount(FixedRows() + filled);
    const int current = cache.CurrentRow + FixedRows() - 1;
    if (Row() != current) SetRow(current);
  }
  // A slide of the window changes every row; it can only have happened at its edges.
  if (Row() == FixedRows() || Row() == RowCount() - FixedRows()) {
    InvalidateGrid();
  } else {
    InvalidateRow(Row());
  }
}

void TVORAXGrid::ClearSelection() {
  if (selectedKeys_->Count() == 0) return;
  selectedKeys_->Clear();
  InvalidateGrid();
}

void TVORAXGrid::ClearGreyedKeys() {
  greyedKeys_->Clear();
  InvalidateGrid();
}

bool TVORAXGrid::RowKeyText(int Row, std::string& Text) {
  if (dataset_ == nullptr) return false;
  const TVORAXField* key = dataset_->FindField(dataset_->PrimaryKey);
  if (key == nullptr) return false;
  // A key that cannot be formed leaves the row neither selected nor greyed.
  try {
    Text = GetFieldText(key->FieldIndex(), Row);
  } catch (const rtl::Exception&) {
    return false;
  }
  return true;
}

bool TVORAXGrid::IsRowSelected(int Row) {
  std::string key;
  return Row >= 0 && RowKeyText(Row, key) && selectedKeys_->IndexOf(key) >= 0;
}

bool TVORAXGrid::IsRowEnabled(int Row) {
  if (Row < 0) return false;
  std::string key;
  return !RowKeyText(Row, key) || greyedKeys_->IndexOf(key) < 0;
}

}  // namespace vorax
