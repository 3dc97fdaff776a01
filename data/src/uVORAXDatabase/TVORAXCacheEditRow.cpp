// The row cache's side of editing: the values of a new row, and the key that an UPDATE finds
// its row by.
#include <cstring>

#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXCacheItem.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/TVORAXField.h"

namespace vorax {

void TVORAXCacheItem::InitValue(std::int32_t FieldIndex) {
  TVORAXField& field = *cache_->Dataset()->Fields()->Items(FieldIndex);
  if (!field.DefaultExpression.empty()) {
    field.SetAsString(field.DefaultExpression);
    return;
  }
  std::memset(value_.get(), 0, static_cast<std::size_t>(BufferSize()));
  Indicator = -1;
}

void TVORAXCache::InitInsertRow() {
  HasRow = true;
  for (int k = 0; k < ItemCount(); ++k) items_[static_cast<std::size_t>(k)]->InitValue(k);
}

void TVORAXCache::KeepEditKey() {
  if (editKey_ == nullptr) return;
  const TVORAXCacheItem& key = Items(pkIndex_);
  std::memcpy(editKey_.get(), key.Value(), static_cast<std::size_t>(key.BufferSize()));
  editKeyLength_ = key.Indicator;
}

}  // namespace vorax
