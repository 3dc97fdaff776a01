// TVORAXCacheItem: one field's share of the row cache: the value buffer of the current row with
// its length-or-NULL indicator, the row slots of the window with theirs, and the write path that
// the field components use. The value buffer and its indicator are bound to the dataset's
// statements for as long as the item lives: as result column of the select and relocate
// statements and as parameter of the INSERT and UPDATE statements.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vorax {

class TVORAXCache;

class TVORAXCacheItem {
 public:
  // Allocates the buffers and binds them to the statements of the cache's dataset that exist.
  TVORAXCacheItem(std::int16_t BufferType, std::int16_t SQLType, std::int16_t ColumnIndex, std::int32_t ColumnSize,
                  std::int32_t SlotCount, TVORAXCache* Cache, std::string FieldName, std::int32_t FieldIndex);
  TVORAXCacheItem(const TVORAXCacheItem&) = delete;
  TVORAXCacheItem& operator=(const TVORAXCacheItem&) = delete;

  // ColumnSize + 1 for character data (room for the driver's terminator), ColumnSize for the
  // rest, but never less than the value layout of BufferType, which the fields read whole.
  std::int32_t BufferSize() const { return bufferSize_; }
  // The most value bytes the buffer holds: ColumnSize for character data, else BufferSize.
  std::int32_t ValueRoom() const { return isCharacter_ ? columnSize_ : bufferSize_; }

  // The fields' write path: an inactive dataset opens (AutoOpen) or refuses with -70020; a
  // browsing one starts Edit or Insert (AutoEdit) or refuses with -70026. A null Source ends
  // there. Otherwise at most ColumnSize bytes are copied into Value and Indicator becomes the
  // length (a negative Length copies nothing and is stored as it is); the cache has a row.
  void SetData(const void* Source, std::int32_t Length);

  // The value of a new row: the field's DefaultExpression through its SetAsString, else zero
  // bytes and NULL.
  void InitValue(std::int32_t FieldIndex);

  // Slot Row (from 1) of the window; -70022 above SlotCount.
  std::uint8_t* RowData(std::int32_t Row) const;
  std::int32_t RowIndicator(std::int32_t Row) const { return rowIndicators_[Stored(Row)]; }
  // The current values into slot Row while the cache has a row; the slot's validity becomes
  // the cache's HasRow. An indicator beyond the buffer is cut to it first, so that nothing
  // later reads or sends more bytes than the buffer holds.
  void StoreRow(std::int32_t Row);
  // Slot Row into the current values when the slot is valid (a NULL slot leaves Value as it
  // is); the cache's HasRow becomes the slot's validity.
  void LoadRow(std::int32_t Row);
  // Slots From..SlotCount move to begin at slot To (To <= From); slots 1..To - 1 keep their rows.
  // The slots are a ring: a move turns it, and only the rows before To are copied.
  void ShiftRows(std::int32_t From, std::int32_t To);
  // Slots 1..SlotCount - At + 1 move to begin at slot At; the last ones drop out.
  void ShiftRowsBack(std::int32_t At);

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
  // The value buffer as result column and as INSERT and UPDATE parameter.
  void Bind();
  // The bytes of the current value a slot takes: the value and a character item's terminator.
  std::size_t StoredBytes(std::int32_t Length) const;
  // Where slot Row (from 1 to SlotCount) is kept in the ring of slots.
  std::size_t Stored(std::int32_t Row) const {
    const std::int32_t place = firstSlot_ + Row - 1;
    return static_cast<std::size_t>(place < slotCount_ ? place : place - slotCount_);
  }
  // Copies slot From into slot To, with its indicator.
  void CopySlot(std::int32_t From, std::int32_t To);

  std::unique_ptr<std::uint8_t[]> value_;
  std::unique_ptr<std::uint8_t[]> rows_;
  std::unique_ptr<std::int32_t[]> rowIndicators_;
  std::int32_t slotCount_;
  // The place in the ring of slot 1.
  std::int32_t firstSlot_ = 0;
  std::int32_t columnSize_;
  std::int16_t bufferType_;
  std::int16_t sqlType_;
  std::string fieldName_;
  std::int16_t columnIndex_;
  TVORAXCache* cache_;
  std::int32_t fieldIndex_;
  bool isCharacter_;
  std::int32_t bufferSize_;
};

}  // namespace vorax
