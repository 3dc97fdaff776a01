#include "uVORAXDatabase/TVORAXCache.h"

#include <algorithm>
#include <string>

#include "rtl/Exceptions.h"
#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/TVORAXField.h"

namespace vorax {

TVORAXCache::TVORAXCache(TVORAXDataset* Dataset, std::int32_t Size) : dataset_(Dataset), size_(std::max(Size, 1)) {
  InitItems();
}

TVORAXCacheItem& TVORAXCache::Items(int Index) const {
  if (Index < 0 || Index >= ItemCount()) {
    throw rtl::EListError("List index out of bounds (" + std::to_string(Index) + ")");
  }
  return *items_[static_cast<std::size_t>(Index)];
}

void TVORAXCache::InitItems() {
  rowValid_ = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(size_));
  const TFieldList* fields = dataset_->Fields();
  for (int k = 0; fields != nullptr && k < fields->Count(); ++k) {
    const TVORAXField& field = *fields->Items(k);
    items_.push_back(std::make_unique<TVORAXCacheItem>(field.DataType(), field.SQLType(), field.ColumnIndex(),
                                                       field.Size(), size_, this, field.FieldName(), k));
  }
}

}  // namespace vorax
