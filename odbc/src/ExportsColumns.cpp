// Exports that describe the result columns and register the caller's targets for them.
#include <algorithm>
#include <cstring>
#include <limits>

#include "CallerHandles.h"
#include "StatementAccess.h"

using namespace voraxodbc;

namespace {

// The checks every column export makes first, in this order.
ResultCode CheckDescribed(const StatementRecord* record) {
  // This test has to come first, since the two after it read the record.
  if (!record) return VORAX_ERR_NO_SUCH_STATEMENT;
  if (!record->AtLeast(StatementState::Prepared)) return VORAX_ERR_NOT_PREPARED;
  if (!record->bound) return VORAX_ERR_INTERNAL;
  return VORAX_SUCCESS;
}

// Columns count from 1. Zero and negative numbers are refused here, before the exports subtract 1
// to get an index.
bool ColumnExists(const StatementRecord& record, int16_t column) { return column >= 1 && column <= record.columnCount; }

// A null destination is skipped, so callers may leave out any output they do not need. T is
// deduced from both arguments, which is why some values are cast to the destination's exact type
// first.
template <typename T>
void Put(T* destination, T value) {
  if (destination) *destination = value;
}

}  // namespace

extern "C" {

ResultCode VORAXNumResultCols(SQLHSTMT* statement, int16_t* count) {
  StatementRecord* record = UseStatement(statement);
  const ResultCode checked = CheckDescribed(record);
  if (checked != VORAX_SUCCESS) return checked;
  Put(count, record->columnCount);
  return VORAX_SUCCESS;
}

ResultCode VORAXDescribeCol(SQLHSTMT* statement, int16_t column, char* name, int16_t nameSize, int16_t* nameLength,
                            int16_t* sqlType, int32_t* elementSize, int16_t* decimalDigits, int16_t* nullable) {
  StatementRecord* record = UseStatement(statement);
  const ResultCode checked = CheckDescribed(record);
  if (checked != VORAX_SUCCESS) return checked;
  if (!ColumnExists(*record, column)) return VORAX_ERR_NO_SUCH_COLUMN;
  const ResultColumn& described = record->forwardSide.columns[static_cast<std::size_t>(column - 1)];
  const std::size_t length = std::strlen(described.name.data());
  if (name && nameSize > 0) {
    // One byte is kept for the terminator: a name of 8 characters with nameSize 5 is copied as 4
    // characters and a zero.
    const std::size_t copied = std::min(length, static_cast<std::size_t>(nameSize - 1));
    std::memcpy(name, described.name.data(), copied);
    name[copied] = '\0';
  }
  // Reports the room the full name needs, terminator included, even when the copy was cut: 9 for a
  // name of 8 characters. A value above nameSize therefore tells the caller that the name was
  // shortened.
  Put(nameLength, static_cast<int16_t>(std::min<std::size_t>(length + 1, std::numeric_limits<int16_t>::max())));
  Put(sqlType, described.sqlType);
  Put(elementSize, static_cast<int32_t>(described.elementSize));
  Put(decimalDigits, described.decimalDigits);
  Put(nullable, described.nullable);
  return VORAX_SUCCESS;
}

// Keeps the two pointers and copies no data yet. Later fetches and locates write through them, so
// the caller's buffer and indicator must stay valid as long as the column is registered.
ResultCode VORAXBindCol(SQLHSTMT* statement, int16_t column, int16_t cType, void* target, int32_t bufferLength,
                        int32_t* indicator) {
  StatementRecord* record = UseStatement(statement);
  const ResultCode checked = CheckDescribed(record);
  if (checked != VORAX_SUCCESS) return checked;
  if (!ColumnExists(*record, column)) return VORAX_ERR_NO_SUCH_COLUMN;
  const auto index = static_cast<std::size_t>(column - 1);
  ResultColumn& forward = record->forwardSide.columns[index];
  if (cType != forward.cType) return VORAX_ERR_TYPE_MISMATCH;
  // The length must equal the element size that VORAXDescribeCol reports; a larger buffer is
  // refused too.
  if (bufferLength != forward.elementSize) return VORAX_ERR_LENGTH_MISMATCH;
  if (!target || !indicator) return VORAX_ERR_NULL_TARGET;
  forward.target = target;
  forward.targetIndicator = indicator;
  // Rows of a two-way statement can come from either side, so both write to the same target and
  // the caller need not know which one delivered the row.
  if (record->TwoWay()) {
    record->reverseSide.columns[index].target = target;
    record->reverseSide.columns[index].targetIndicator = indicator;
  }
  return VORAX_SUCCESS;
}

}  // extern "C"
