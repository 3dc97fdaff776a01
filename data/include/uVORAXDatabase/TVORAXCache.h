// TVORAXCache: the row cache of a prepared SELECT: a window of Size rows and one item per
// field, in field-list order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "uVORAXDatabase/TVORAXCacheItem.h"

namespace vorax {

class TVORAXDataset;

class TVORAXCache {
 public:
  // Size is the dataset's CacheSize (at least 1).
  TVORAXCache(TVORAXDataset* Dataset, std::int32_t Size);
  TVORAXCache(const TVORAXCache&) = delete;
  TVORAXCache& operator=(const TVORAXCache&) = delete;

  TVORAXDataset* Dataset() const { return dataset_; }
  std::int32_t Size() const { return size_; }
  int ItemCount() const { return static_cast<int>(items_.size()); }
  // rtl::EListError for an index outside the list.
  TVORAXCacheItem& Items(int Index) const;

  // 1-based slot of the current row.
  std::int32_t CurrentRow = 1;
  // The current row exists.
  bool HasRow = false;

 private:
  // One item per field of the dataset.
  void InitItems();

  TVORAXDataset* dataset_;
  std::int32_t size_;
  std::unique_ptr<std::uint8_t[]> rowValid_;
  std::vector<std::unique_ptr<TVORAXCacheItem>> items_;
};

}  // namespace vorax
