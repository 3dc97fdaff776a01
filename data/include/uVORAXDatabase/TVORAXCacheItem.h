// TVORAXCacheItem: one field's share of the row cache: the value buffer of the current row with
// its length-or-NULL indicator, the row slots of the window with theirs, and the write path that
// the field components use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vorax {

class TVORAXCache;

class TVORAXCacheItem {
 public:
  TVORAXCacheItem(std::int16_t BufferType, std::int16_t SQLType, std::int16_t ColumnIndex, std::int32_t ColumnSize,
                  std::int32_t SlotCount, TVORAXCache* Cache, std::string FieldName, std::int32_t FieldIndex);
  TVORAXCacheItem(const TVORAXCacheItem&) = delete;
  TVORAXCacheItem& operator=(const TVORAXCacheItem&) = delete;

  // ColumnSize + 1 for character data (room for the driver's terminator), ColumnSize for the
  // rest, but never less than the value layout of BufferType, which the fields read whole.
  std::int32_t BufferSize() const;

  // The fields' write path: an inactive dataset opens (AutoOpen) or refuses with -70020; a
  // browsing one starts Edit or Insert (AutoEdit) or refuses with -70026. A null Source ends
  // there. Otherwise at most ColumnSize bytes are copied into Value and Indicator becomes the
  // length (a negative Length copies nothing and is stored as it is); the cache has a row.
  void SetData(const void* Source, std::int32_t Length);

  std::uint8_t* Value() const { return value_.get(); }
  // Byte length of the value, -1 NULL.
  std::int32_t Indicator = -1;

  TVORAXCache* Cache() const { return cache_; }
  std::int16_t BufferType() const { return bufferType_; }
  std::int16_t SQLType() const { return sqlType_; }
  std::int16_t ColumnIndex() const { return columnIndex_; }
  std::int32_t ColumnSize() const { return columnSize_; }
  std::int32_t SlotCount() const { return slotCount_; }
  const std::string& FieldName() const { return fieldName_; }
  std::int32_t FieldIndex() const { return fieldIndex_; }
  bool IsCharacter() const { return isCharacter_; }

 private:
  void AllocBuffers();

  std::unique_ptr<std::uint8_t[]> value_;
  std::unique_ptr<std::uint8_t[]> rows_;
  std::unique_ptr<std::int32_t[]> rowIndicators_;
  std::int32_t slotCount_;
  std::int32_t columnSize_;
  std::int16_t bufferType_;
  std::int16_t sqlType_;
  std::string fieldName_;
  std::int16_t columnIndex_;
  TVORAXCache* cache_;
  std::int32_t fieldIndex_;
  bool isCharacter_;
};

}  // namespace vorax
