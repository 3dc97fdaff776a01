// The row cache's window: filling it, sliding it by one row when a move leaves it, and carrying
// the statement's cursor from one edge of the window to the other when the direction changes.
//
// A fetch that finds no row leaves the cursor on the row it stood on (the access library steps
// back), so the cursor is always on a row at one edge of the window.
#include <algorithm>
#include <cstring>

#include "uVORAXConsts.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {
namespace {

constexpr std::int16_t kFetchNext = 1;
constexpr std::int16_t kFetchFirst = 2;
constexpr std::int16_t kFetchLast = 3;
constexpr std::int16_t kFetchPrior = 4;

}  // namespace

bool TVORAXCache::Fetch(std::int16_t Orientation, const char* Caller) {
  SQLHSTMT statement = dataset_->CurrentStatement();
  const ResultCode result = VORAXFetch(&statement, Orientation, 0);
  // Tested here first: the check's own call costs more than the fetch's bookkeeping.
  if (result != VORAX_SUCCESS && result != VORAX_NO_DATA)
    CheckVORAXResult(htStatement, &statement, result, Caller, dataset_->Name());
  return result != VORAX_NO_DATA;
}

void TVORAXCache::ReexecuteStatic(const char* CloseCaller, const char* ExecuteCaller) {
  if (dataset_->CursorType() != ctStatic || dataset_->PrepareState() != psPositioned) return;
  SQLHSTMT statement = dataset_->CurrentStatement();
  CheckVORAXResult(htStatement, &statement, VORAXCloseCursor(&statement, VORAX_CLOSE_KEEP), CloseCaller,
                   dataset_->Name());
  CheckVORAXResult(htStatement, &statement, VORAXExecute(&statement), ExecuteCaller, dataset_->Name());
}

void TVORAXCache::ClearRowValid() { std::memset(rowValid_.get(), 0, static_cast<std::size_t>(size_)); }

std::int32_t TVORAXCache::LastValidRow() const {
  std::int32_t last = 0;
  while (last < size_ && rowValid_[last] != 0) ++last;
  return last;
}

void TVORAXCache::StoreRow(std::int32_t Row) {
  for (const auto& item : items_) item->StoreRow(Row);
  rowValid_[Row - 1] = HasRow ? 1 : 0;
}

void TVORAXCache::LoadRow(std::int32_t Row) {
  for (const auto& item : items_) item->LoadRow(Row);
  HasRow = RowValid(Row);
}

void TVORAXCache::ShiftRows(std::int32_t From, std::int32_t To) {
  for (const auto& item : items_) item->ShiftRows(From, To);
}

void TVORAXCache::ShiftRowsBack(std::int32_t At) {
  for (const auto& item : items_) item->ShiftRowsBack(At);
}

void TVORAXCache::FillCache(std::int32_t Direction) {
  if (Direction == 1) {
    for (std::int32_t i = 1; i <= size_; ++i) {
      StoreRow(i);
      if (i == size_) break;
      HasRow = Fetch(kFetchNext, "TVORAXCache.FillCache>1");
      if (!HasRow) break;
    }
    fillDirection_ = 2;
    CurrentRow = 1;
    LoadRow(1);
  } else if (Direction == 2) {
    std::int32_t last = size_;
    for (std::int32_t i = size_; i >= 1; --i) {
      StoreRow(i);
      if (i == 1) break;
      HasRow = Fetch(kFetchPrior, "TVORAXCache.FillCache>2");
      if (!HasRow) {
        // Fewer rows before the caller's row than the window has slots: the rows move up.
        last = size_ - i + 1;
        ShiftRows(i, 1);
        for (std::int32_t r = 1; r <= size_; ++r) rowValid_[r - 1] = r <= last ? 1 : 0;
        break;
      }
    }
    fillDirection_ = 1;
    CurrentRow = last;
    LoadRow(last);
  }
}

void TVORAXCache::First() {
  ReexecuteStatic("TVORAXCache.First>1", "TVORAXCache.First>2");
  for (const auto& item : items_) item->Indicator = -1;
  const bool found = Fetch(kFetchFirst, "TVORAXCache.First>3");
  ClearRowValid();
  dataset_->bof_ = true;
  if (found) {
    HasRow = true;
    dataset_->eof_ = false;
    FillCache(1);
  } else {
    dataset_->eof_ = true;
    CurrentRow = 1;
    HasRow = false;
  }
}

void TVORAXCache::Last() {
  ReexecuteStatic("TVORAXCache.Last>1", "TVORAXCache.Last>2");
  const bool found = Fetch(kFetchLast, "TVORAXCache.Last>3");
  ClearRowValid();
  dataset_->eof_ = true;
  if (found) {
    HasRow = true;
    dataset_->bof_ = false;
    FillCache(2);
  } else {
    dataset_->bof_ = true;
    CurrentRow = 1;
    HasRow = false;
  }
}

bool TVORAXCache::Next() {
  dataset_->bof_ = false;
  if (CurrentRow < size_) {
    if (!RowValid(CurrentRow + 1)) {
      dataset_->eof_ = true;
      return false;
    }
    ++CurrentRow;
    LoadRow(CurrentRow);
    return true;
  }
  if (dataset_->eof_) return false;
  if (fillDirection_ == 1) SynchronizeCache(2);
  if (!Fetch(kFetchNext, "TVORAXCache.Next>1")) {
    dataset_->eof_ = true;
    LoadRow(CurrentRow);  // the current row stays what it was
    return false;
  }
  if (size_ > 1) ShiftRows(2, 1);
  HasRow = true;
  CurrentRow = size_;
  StoreRow(size_);
  return true;
}

bool TVORAXCache::Prior() {
  if (CurrentRow > 1) {
    if (!RowValid(CurrentRow - 1)) {
      dataset_->bof_ = true;
      return false;
    }
    --CurrentRow;
    LoadRow(CurrentRow);
    dataset_->eof_ = false;
    return true;
  }
  if (dataset_->bof_) return false;
  if (fillDirection_ == 2) SynchronizeCache(1);
  dataset_->eof_ = false;
  if (!Fetch(kFetchPrior, "TVORAXCache.Prior>1")) {
    dataset_->bof_ = true;
    LoadRow(CurrentRow);
    return false;
  }
  const std::int32_t last = LastValidRow();
  if (last < size_) rowValid_[last] = 1;
  if (size_ > 1) ShiftRowsBack(2);
  HasRow = true;
  CurrentRow = 1;
  StoreRow(1);
  dataset_->bof_ = false;
  return true;
}

bool TVORAXCache::KeyMatchesSlot(std::int32_t Row) const {
  const TVORAXCacheItem& key = Items(pkIndex_);
  const std::int32_t length = std::min(key.Indicator, key.ValueRoom());
  return key.RowIndicator(Row) == length &&
         std::memcmp(key.Value(), key.RowData(Row), static_cast<std::size_t>(length)) == 0;
}

void TVORAXCache::SynchronizeCache(std::int32_t Direction) {
  const std::int32_t last = LastValidRow();
  const std::int32_t steps = last - 1;
  if (steps <= 0) {
    fillDirection_ = Direction;
    return;
  }
  const bool up = Direction == 1;
  bool onRow = true;
  for (std::int32_t i = 0; i < steps; ++i) {
    onRow =
        Fetch(up ? kFetchPrior : kFetchNext, up ? "TVORAXCache.SynchronizeCache>1" : "TVORAXCache.SynchronizeCache>4");
  }
  // Without a primary key there is nothing to compare: the rows are taken to be unchanged.
  if (pkIndex_ >= 0) {
    if (onRow && Items(pkIndex_).Indicator < 0) {
      RaiseVORAXError(VORAX_ERR_EMPTY_PRIMARY_KEY, VORAXMessage(VORAX_ERR_EMPTY_PRIMARY_KEY),
                      up ? "TVORAXCache.SynchronizeCache>3" : "TVORAXCache.SynchronizeCache>6", dataset_->Name());
    }
    if (!onRow || !KeyMatchesSlot(up ? 1 : last)) {
      // The rows changed under the window: back to the edge the cursor came from, and the
      // window is built again from there.
      for (std::int32_t i = 0; i < last - 1; ++i) {
        onRow = Fetch(up ? kFetchNext : kFetchPrior,
                      up ? "TVORAXCache.SynchronizeCache>2" : "TVORAXCache.SynchronizeCache>5");
      }
      HasRow = onRow;
      ClearRowValid();
      FillCache(up ? 2 : 1);
    }
  }
  fillDirection_ = Direction;
}

}  // namespace vorax
