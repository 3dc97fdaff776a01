// TVORAXCache: the row cache of a prepared SELECT: a window of Size consecutive rows of the
// result and one item per field, in field-list order. The dataset moves inside the window
// without fetching; a move past an edge fetches one row and slides the window. The statement's
// cursor always stands on the row at one edge of the window (FillDirection says which), and is
// carried to the other edge when the direction of movement changes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "uVORAXDatabase/TVORAXCacheItem.h"

namespace vorax {

class TVORAXDataset;

class TVORAXCache {
 public:
  // Size is the dataset's CacheSize (at least 1). Builds one item per field with its bindings
  // and sets up the primary key: -70013 when PrimaryKey names no field, -70039 or -70017 for a
  // key type that a relocation cannot use.
  TVORAXCache(TVORAXDataset* Dataset, std::int32_t Size);
  TVORAXCache(const TVORAXCache&) = delete;
  TVORAXCache& operator=(const TVORAXCache&) = delete;

  TVORAXDataset* Dataset() const { return dataset_; }
  std::int32_t Size() const { return size_; }
  int ItemCount() const { return static_cast<int>(items_.size()); }
  // rtl::EListError for an index outside the list. Inline: every field read finds its item.
  TVORAXCacheItem& Items(int Index) const {
    if (Index < 0 || Index >= ItemCount()) RaiseIndexError(Index);
    return *items_[static_cast<std::size_t>(Index)];
  }

  // 1-based slot of the current row.
  std::int32_t CurrentRow = 1;
  // The current row exists.
  bool HasRow = false;
  // Slot Row (from 1) holds a row; the valid slots always form a prefix of the window.
  bool RowValid(std::int32_t Row) const { return rowValid_[Row - 1] != 0; }
  // 0 before the first fill, 1 the cursor stands on slot 1's row, 2 on the last valid slot's.
  std::int32_t FillDirection() const { return fillDirection_; }

  // Position of the PrimaryKey field in the field list, -1 none.
  std::int32_t PKIndex() const { return pkIndex_; }
  // The key of a posted new row, bound as the relocate statement's equality parameter; null
  // without dsoInsertable. A character key has room for its terminator.
  std::uint8_t* PKBuffer() const { return pkBuffer_.get(); }
  // Indicator of PKBuffer: byte length, -1 NULL.
  std::int32_t PKLength = -1;

  // The number of "?" markers outside quoted text in SelectFrom followed by WhereClause.
  std::int32_t CountParams() const;
  // Binds the master's value buffer of MasterField as the detail's last text parameter and
  // returns the number after it. -70013, -70043, or -70056 for a master without a row cache.
  std::int32_t BindMasterSource();

  // The current row becomes a new row: every item's value from its field's default, or NULL.
  void InitInsertRow();
  // Keeps the current row's key as the one the UPDATE identifies its row by, so that editing
  // the key column itself changes that row and no other.
  void KeepEditKey();
  // Every slot of the window marked empty.
  void ClearWindow() { ClearRowValid(); }

  // Fills the window from the row in the value buffers: forward (1) from it, backward (2) up to
  // it. Other directions do nothing.
  void FillCache(std::int32_t Direction);
  // Positions on the first or the last row and fills the window; a static cursor of a
  // positioned dataset is executed again first.
  void First();
  void Last();
  // One row on or back; true when the current row changed.
  bool Next();
  bool Prior();
  // Carries the cursor to the window's top (1) or bottom (2) edge, and refills the window when
  // the key of the row found there is not the key of the edge slot.
  void SynchronizeCache(std::int32_t Direction);

  // The item operations of the same name on every item.
  void StoreRow(std::int32_t Row);
  void LoadRow(std::int32_t Row);
  void ShiftRows(std::int32_t From, std::int32_t To);
  void ShiftRowsBack(std::int32_t At);

 private:
  void InitItems();
  // PKIndex, PKBuffer and the key's parameter bindings.
  void InitPrimaryKey(std::int32_t RelocateKeyNumber);
  // One fetch on the dataset's current statement; true when it brought a row.
  bool Fetch(std::int16_t Orientation, const char* Caller);
  // Close and execute again, for a static cursor of a positioned dataset.
  void ReexecuteStatic(const char* CloseCaller, const char* ExecuteCaller);
  void ClearRowValid();
  // The last valid slot, 0 when none.
  std::int32_t LastValidRow() const;
  // The key in the value buffers equals the key stored in slot Row (same length, same bytes).
  bool KeyMatchesSlot(std::int32_t Row) const;

  [[noreturn]] static void RaiseIndexError(int Index);

  TVORAXDataset* dataset_;
  std::int32_t size_;
  std::unique_ptr<std::uint8_t[]> rowValid_;
  std::vector<std::unique_ptr<TVORAXCacheItem>> items_;
  std::int32_t fillDirection_ = 0;
  std::int32_t pkIndex_ = -1;
  std::unique_ptr<std::uint8_t[]> pkBuffer_;
  // The key of the row being edited and its indicator, bound as the UPDATE's key parameter.
  std::unique_ptr<std::uint8_t[]> editKey_;
  std::int32_t editKeyLength_ = -1;
};

}  // namespace vorax
