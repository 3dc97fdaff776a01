#include "uVORAXDatabase/TVORAXCacheItem.h"

#include <algorithm>
#include <cstring>

#include "uVORAXConsts.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {
namespace {

// The bytes that the field of a buffer type reads and writes as one value.
std::int32_t ValueLayoutSize(std::int16_t bufferType) {
  switch (bufferType) {
    case 4: return 4;     // 32-bit integer
    case 5: return 2;     // 16-bit integer
    case 7: return 4;     // single
    case 8: return 8;     // double
    case 9:               // a date is kept in the timestamp record too
    case 93: return 16;   // timestamp record
    case -11: return 16;  // GUID record
    default: return 0;
  }
}

}  // namespace

TVORAXCacheItem::TVORAXCacheItem(std::int16_t BufferType, std::int16_t SQLType, std::int16_t ColumnIndex,
                                 std::int32_t ColumnSize, std::int32_t SlotCount, TVORAXCache* Cache,
                                 std::string FieldName, std::int32_t FieldIndex)
    : slotCount_(SlotCount),
      columnSize_(ColumnSize),
      bufferType_(BufferType),
      sqlType_(SQLType),
      fieldName_(std::move(FieldName)),
      columnIndex_(ColumnIndex),
      cache_(Cache),
      fieldIndex_(FieldIndex),
      isCharacter_(BufferType == 1 || BufferType == 12 || BufferType == -1) {
  AllocBuffers();
}

std::int32_t TVORAXCacheItem::BufferSize() const {
  if (isCharacter_) return columnSize_ + 1;
  return std::max(columnSize_, ValueLayoutSize(bufferType_));
}

void TVORAXCacheItem::AllocBuffers() {
  const auto size = static_cast<std::size_t>(BufferSize());
  const auto slots = static_cast<std::size_t>(slotCount_);
  value_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  rows_ = std::make_unique_for_overwrite<std::uint8_t[]>(size * slots);
  rowIndicators_ = std::make_unique_for_overwrite<std::int32_t[]>(slots);
}

void TVORAXCacheItem::SetData(const void* Source, std::int32_t Length) {
  TVORAXDataset& dataset = *cache_->Dataset();
  if (dataset.DataMode() == 0) {
    if (!dataset.AutoOpen) {
      RaiseVORAXErrorFmt(-70020, VORAXMessage(-70020), dataset.Name(), "TVORAXCacheItem.SetData>1", dataset.Name());
    }
    dataset.Open();
  }
  if (dataset.DataMode() == 1) {
    if (!dataset.AutoEdit) {
      RaiseVORAXErrorFmt(-70026, VORAXMessage(-70026), dataset.Name() + " (Item.SetData)", "TVORAXCacheItem.SetData>2",
                         dataset.Name());
    }
    if (dataset.IsEmpty()) {
      dataset.Insert();
    } else {
      dataset.Edit();
    }
  }
  if (Source == nullptr) return;
  // Character data keeps the byte after the value for its terminator.
  const std::int32_t room = isCharacter_ ? columnSize_ : BufferSize();
  if (Length > room) Length = room;
  cache_->HasRow = true;
  if (Length > 0) std::memcpy(value_.get(), Source, static_cast<std::size_t>(Length));
  Indicator = Length;
}

}  // namespace vorax
