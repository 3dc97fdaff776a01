#include "uVORAXDatabase/TVORAXCacheItem.h"

#include <algorithm>
#include <cstring>

#include "TarvikUtil.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/TVORAXField.h"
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
      isCharacter_(BufferType == 1 || BufferType == 12 || BufferType == -1),
      bufferSize_(isCharacter_ ? ColumnSize + 1 : std::max(ColumnSize, ValueLayoutSize(BufferType))) {
  AllocBuffers();
  Bind();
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
  if (dataset.DataMode() == dsInactive) {
    if (!dataset.AutoOpen) {
      RaiseVORAXErrorFmt(VORAX_ERR_DATASET_CLOSED, VORAXMessage(VORAX_ERR_DATASET_CLOSED), dataset.Name(),
                         "TVORAXCacheItem.SetData>1", dataset.Name());
    }
    dataset.Open();
  }
  if (dataset.DataMode() == dsBrowse) {
    if (!dataset.AutoEdit) {
      RaiseVORAXErrorFmt(VORAX_ERR_NOT_EDITING, VORAXMessage(VORAX_ERR_NOT_EDITING), dataset.Name() + " (Item.SetData)",
                         "TVORAXCacheItem.SetData>2", dataset.Name());
    }
    if (dataset.IsEmpty()) {
      dataset.Insert();
    } else {
      dataset.Edit();
    }
  }
  if (Source == nullptr) return;
  // Character data keeps the byte after the value for its terminator.
  if (Length > ValueRoom()) Length = ValueRoom();
  cache_->HasRow = true;
  if (Length > 0) std::memcpy(value_.get(), Source, static_cast<std::size_t>(Length));
  Indicator = Length;
}

void TVORAXCacheItem::Bind() {
  const TVORAXDataset& dataset = *cache_->Dataset();
  const std::string& component = dataset.Name();
  const std::int16_t column = static_cast<std::int16_t>(columnIndex_ + 1);
  if (SQLHSTMT statement = dataset.SelectStatement(); statement != SQL_NULL_HSTMT) {
    CheckVORAXResult(htStatement, &statement,
                     VORAXBindCol(&statement, column, bufferType_, value_.get(), BufferSize(), &Indicator),
                     "TVORAXCacheItem.Bind>1", component);
  }
  if (SQLHSTMT statement = dataset.RelocateStatement(); statement != SQL_NULL_HSTMT && dataset.RelocatePrepared()) {
    CheckVORAXResult(htStatement, &statement,
                     VORAXBindCol(&statement, column, bufferType_, value_.get(), BufferSize(), &Indicator),
                     "TVORAXCacheItem.Bind>2", component);
  }
  const std::int32_t identity = dataset.IdentityColumn();
  const bool identityBefore = dataset.HasIdentity() && identity >= 1 && identity < column;
  if (identity == column) return;  // the server gives the identity column its value
  const auto bindParameter = [&](SQLHSTMT statement, std::int32_t number, const char* caller) {
    CheckVORAXResult(
        htStatement, &statement,
        VORAXBindParameter(&statement, static_cast<std::int16_t>(number), SQL_PARAM_INPUT, bufferType_, sqlType_,
                           static_cast<std::uint32_t>(BufferSize()), 0, value_.get(), BufferSize(), &Indicator, 1),
        caller, component);
  };
  if (SQLHSTMT statement = dataset.InsertStatement(); statement != SQL_NULL_HSTMT) {
    bindParameter(statement, column - (identityBefore ? 1 : 0), "TVORAXCacheItem.Bind>3");
  }
  if (SQLHSTMT statement = dataset.UpdateStatement(); statement != SQL_NULL_HSTMT) {
    const std::string key = UpperLastSegment(dataset.PrimaryKey);
    if (UpperLastSegment(fieldName_) == key) return;  // bound as the key after every assignment
    const TVORAXField* keyField = dataset.FindField(dataset.PrimaryKey);
    const bool keyBefore = keyField != nullptr && keyField->ColumnIndex() < columnIndex_;
    bindParameter(statement, column - (identityBefore ? 1 : 0) - (keyBefore ? 1 : 0), "TVORAXCacheItem.Bind>4");
  }
}

std::uint8_t* TVORAXCacheItem::RowData(std::int32_t Row) const {
  if (Row > slotCount_) {
    RaiseVORAXError(VORAX_ERR_ROW_BEYOND_CACHE, VORAXMessage(VORAX_ERR_ROW_BEYOND_CACHE), "TVORAXCacheItem.RowData>1",
                    cache_->Dataset()->Name());
  }
  return rows_.get() + Stored(Row) * static_cast<std::size_t>(BufferSize());
}

std::size_t TVORAXCacheItem::StoredBytes(std::int32_t Length) const {
  const std::int32_t bytes = isCharacter_ ? Length + 1 : Length;
  return static_cast<std::size_t>(std::min(bytes, BufferSize()));
}

void TVORAXCacheItem::StoreRow(std::int32_t Row) {
  TVORAXCache& cache = *cache_;
  if (cache.HasRow) {
    if (Indicator > ValueRoom()) Indicator = ValueRoom();
    if (Indicator >= 0) std::memcpy(RowData(Row), value_.get(), StoredBytes(Indicator));
    rowIndicators_[Stored(Row)] = Indicator;
  }
}

void TVORAXCacheItem::LoadRow(std::int32_t Row) {
  if (!cache_->RowValid(Row)) return;
  Indicator = rowIndicators_[Stored(Row)];
  if (Indicator >= 0) std::memcpy(value_.get(), RowData(Row), StoredBytes(Indicator));
}

void TVORAXCacheItem::CopySlot(std::int32_t From, std::int32_t To) {
  std::memcpy(RowData(To), RowData(From), static_cast<std::size_t>(BufferSize()));
  rowIndicators_[Stored(To)] = rowIndicators_[Stored(From)];
}

void TVORAXCacheItem::ShiftRows(std::int32_t From, std::int32_t To) {
  const std::int32_t turn = From - To;
  if (turn <= 0) return;
  // turn is below slotCount_: the ring wraps at most once (no division on every step).
  firstSlot_ += turn;
  if (firstSlot_ >= slotCount_) firstSlot_ -= slotCount_;
  // The rows of slots 1..To - 1 now lie `turn` slots back in the ring: copied forward, the
  // highest first, as a move of overlapping memory goes.
  for (std::int32_t row = To - 1; row >= 1; --row) {
    CopySlot(row > turn ? row - turn : row - turn + slotCount_, row);
  }
}

void TVORAXCacheItem::ShiftRowsBack(std::int32_t At) {
  const std::int32_t turn = (At - 1) % slotCount_;
  firstSlot_ = (firstSlot_ + slotCount_ - turn) % slotCount_;
}

}  // namespace vorax
