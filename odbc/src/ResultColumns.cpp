/*
 * Binds a statement's result columns to buffers owned by the record and copies fetched rows from
 * there to the caller's targets. Describing starts with a release of the old columns, then sizes,
 * allocates and binds a buffer set for the forward statement and, if two-way, a second one for the
 * reverse. Fetches fill these buffers, and CopyCurrentRow reads the side in use. ODBC holds raw
 * pointers into them, so they must be unbound before they are destroyed or resized.
 */
#include "ResultColumns.h"

#include <cstring>
#include <new>

#include "BufferTypes.h"
#include "ReturnCodes.h"

namespace voraxodbc {

namespace {

// Only a starting size; DescribeColumn enlarges the buffer for longer names.
constexpr SQLSMALLINT initialNameCapacity = 50;

// Thrown for a size that cannot be represented, and reported by DescribeAndBindColumns just like
// std::bad_alloc.
struct OutOfMemory {};

// A wrapped product would give a buffer far smaller than what ODBC writes: with 64-bit sizes, 2^62
// elements of 8 bytes come out as 0.
std::size_t CheckedSize(SQLULEN count, SQLULEN elementSize) {
  std::size_t bytes = 0;
  if (__builtin_mul_overflow(count, elementSize, &bytes)) throw OutOfMemory{};
  return bytes;
}

void ClearSide(StatementSide& side) {
  side.columns = {};
  side.rowStatus = {};
}

// Destroys the buffers, so ODBC must have let go of them first. The caller's targets are stored in
// the columns and are lost as well.
void ForgetColumns(StatementRecord& record) {
  ClearSide(record.forwardSide);
  ClearSide(record.reverseSide);
  record.bound = false;
}

// Row status and rows-fetched are written by every fetch into the record's own fields.
SQLRETURN BindRowStatus(SQLHSTMT statement, StatementSide& side) {
  SQLRETURN rc =
      Track(SQLSetStmtAttr(statement, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0));
  if (Succeeded(rc)) rc = Track(SQLSetStmtAttr(statement, SQL_ATTR_ROW_STATUS_PTR, side.rowStatus.data(), 0));
  if (Succeeded(rc)) rc = Track(SQLSetStmtAttr(statement, SQL_ATTR_ROWS_FETCHED_PTR, &side.rowsFetched, 0));
  return rc;
}

SQLRETURN DescribeColumn(SQLHSTMT statement, ResultColumn& column) {
  SQLSMALLINT nameLength = 0;
  auto describe = [&] {
    return Track(SQLDescribeCol(statement, column.number, reinterpret_cast<SQLCHAR*>(column.name.data()),
                                static_cast<SQLSMALLINT>(column.name.size()), &nameLength, &column.sqlType,
                                &column.columnSize, &column.decimalDigits, &column.nullable));
  };
  SQLRETURN rc = describe();
  // The reported length leaves out the terminator, so 50 bytes hold a name of 49. A name of 50 is
  // cut short, and the second call gets 51 bytes.
  if (Succeeded(rc) && nameLength >= static_cast<SQLSMALLINT>(column.name.size())) {
    column.name.assign(static_cast<std::size_t>(nameLength) + 1, '\0');
    rc = describe();
  }
  return rc;
}

// Each column has one data element and one indicator per row of the rowset. Neither vector may
// change size once BindBuffers has passed on its address.
void AllocateBuffers(ResultColumn& column, SQLULEN rowsetSize) {
  column.data.assign(CheckedSize(rowsetSize, static_cast<SQLULEN>(column.elementSize)), 0);
  column.indicators.assign(rowsetSize, 0);
}

SQLRETURN BindBuffers(SQLHSTMT statement, ResultColumn& column) {
  return Track(SQLBindCol(statement, column.number, column.cType, column.data.data(), column.elementSize,
                          column.indicators.data()));
}

// What the caller's indicator may say: never more than the bytes the element holds.
std::int32_t CopiedLength(const ResultColumn& column, SQLLEN indicator) {
  if (indicator == SQL_NULL_DATA) return SQL_NULL_DATA;
  // Character data keeps one byte for the terminator: an element of 11 bytes reports at most 10.
  // An indicator of 25, or an unknown total, is therefore given as 10.
  const SQLLEN capacity = column.cType == SQL_C_CHAR ? column.elementSize - 1 : column.elementSize;
  if (indicator == SQL_NO_TOTAL || indicator > capacity) return static_cast<std::int32_t>(capacity);
  return static_cast<std::int32_t>(indicator);
}

// Copies one element; the fixed sizes of the column type table are copied inline, since the
// row copy runs once per column for every row fetched.
void CopyElement(void* target, const unsigned char* source, std::size_t size) {
  switch (size) {
    case 2: std::memcpy(target, source, 2); break;
    case 4: std::memcpy(target, source, 4); break;
    case 6: std::memcpy(target, source, 6); break;
    case 8: std::memcpy(target, source, 8); break;
    case 16: std::memcpy(target, source, 16); break;
    case 23: std::memcpy(target, source, 23); break;
    default: std::memcpy(target, source, size); break;
  }
}

ResultCode DescribeAndBindAll(StatementRecord& record) {
  SQLSMALLINT count = 0;
  SQLRETURN rc = Track(SQLNumResultCols(record.forward, &count));
  if (!Succeeded(rc)) return MapAllocationReturn(rc);
  record.columnCount = count;
  if (count == 0) {
    // Having no columns counts as bound, so that closing the cursor works after a statement that
    // returns no rows.
    record.bound = true;
    return VORAX_ERR_NO_RESULT_COLUMNS;
  }

  // Columns are numbered from 1 as ODBC expects, while the vector index starts at 0.
  auto makeColumns = [count] {
    std::vector<ResultColumn> columns(static_cast<std::size_t>(count));
    for (SQLSMALLINT n = 1; n <= count; ++n) {
      columns[static_cast<std::size_t>(n - 1)].number = static_cast<SQLUSMALLINT>(n);
      columns[static_cast<std::size_t>(n - 1)].name.assign(initialNameCapacity, '\0');
    }
    return columns;
  };
  record.forwardSide.columns = makeColumns();
  if (record.TwoWay()) record.reverseSide.columns = makeColumns();

  SQLULEN rowsetSize = 0;
  // The forward statement's rowset size sets the length of the arrays on both sides.
  rc = Track(SQLGetStmtAttr(record.forward, SQL_ATTR_ROW_ARRAY_SIZE, &rowsetSize, 0, nullptr));
  if (!Succeeded(rc)) return MapSqlReturn(rc);
  record.rowsetSize = rowsetSize;
  // Called only for its overflow test; the row status arrays below are sized by row count.
  CheckedSize(rowsetSize, sizeof(SQLUSMALLINT));
  // Until a fetch fills in a status, a row reads as absent and CopyCurrentRow answers
  // VORAX_NO_DATA.
  record.forwardSide.rowStatus.assign(rowsetSize, SQL_ROW_NOROW);
  if (record.TwoWay()) record.reverseSide.rowStatus.assign(rowsetSize, SQL_ROW_NOROW);

  rc = BindRowStatus(record.forward, record.forwardSide);
  if (Succeeded(rc) && record.TwoWay()) rc = BindRowStatus(record.reverse, record.reverseSide);
  if (!Succeeded(rc)) return MapSqlReturn(rc);

  for (SQLSMALLINT n = 0; n < count; ++n) {
    ResultColumn& column = record.forwardSide.columns[static_cast<std::size_t>(n)];
    rc = DescribeColumn(record.forward, column);
    if (!Succeeded(rc)) return MapSqlReturn(rc);
    const auto layout = ResultColumnLayout(column.sqlType, column.columnSize);
    if (!layout) return VORAX_ERR_UNSUPPORTED_TYPE;
    column.cType = layout->cType;
    column.elementSize = layout->size;
    AllocateBuffers(column, rowsetSize);
    rc = BindBuffers(record.forward, column);
    if (!Succeeded(rc)) return MapSqlReturn(rc);
    // The reverse statement is not described itself: it takes over the forward description, so
    // both queries must return the same columns in the same order. Its buffers are its own, so a
    // fetch on one side leaves the other side's rows alone.
    if (record.TwoWay()) {
      ResultColumn& twin = record.reverseSide.columns[static_cast<std::size_t>(n)];
      twin.name = column.name;
      twin.sqlType = column.sqlType;
      twin.columnSize = column.columnSize;
      twin.decimalDigits = column.decimalDigits;
      twin.nullable = column.nullable;
      twin.cType = column.cType;
      twin.elementSize = column.elementSize;
      AllocateBuffers(twin, rowsetSize);
      rc = BindBuffers(record.reverse, twin);
      if (!Succeeded(rc)) return MapSqlReturn(rc);
    }
  }
  // Set only after every column on both sides has been bound.
  record.bound = true;
  return VORAX_SUCCESS;
}

}  // namespace

ResultCode DescribeAndBindColumns(StatementRecord& record) {
  const ResultCode released = ReleaseColumns(record);
  // If the old columns cannot be unbound, their buffers are kept and nothing new is described, as
  // ODBC may still point into them.
  if (released != VORAX_SUCCESS) return released;
  ResultCode result;
  try {
    result = DescribeAndBindAll(record);
  } catch (const std::bad_alloc&) {
    result = VORAX_ERR_OUT_OF_MEMORY;
  } catch (const OutOfMemory&) {
    result = VORAX_ERR_OUT_OF_MEMORY;
  }
  // The statement stays unbound. Whatever buffers ODBC already points into are kept until the
  // next release unbinds them: unbinding now would clear the failed call's diagnostics.
  if (result != VORAX_SUCCESS && result != VORAX_ERR_NO_RESULT_COLUMNS) record.bound = false;
  return result;
}

ResultCode ReleaseColumns(StatementRecord& record) {
  // Columns can exist while bound is false: a binding that failed halfway leaves its buffers
  // behind, and ODBC may already know some of them.
  if (record.bound || !record.forwardSide.columns.empty()) {
    const SQLRETURN rc = Track(SQLFreeStmt(record.forward, SQL_UNBIND));
    if (!Succeeded(rc)) return MapSqlReturn(rc);
    if (record.TwoWay()) Track(SQLFreeStmt(record.reverse, SQL_UNBIND));
  }
  ForgetColumns(record);
  return VORAX_SUCCESS;
}

// Copies from the side that made the last move. The row must have been fetched before, as nothing
// is read from ODBC here.
ResultCode CopyCurrentRow(StatementRecord& record) {
  const StatementSide& side = record.OnReverse() ? record.reverseSide : record.forwardSide;
  if (record.currentRow == 0 || record.currentRow > side.rowStatus.size()) return VORAX_ERR_INTERNAL;
  // currentRow counts from 1. Row 3 has index 2, so with 11-byte elements its data starts at byte
  // 22.
  const std::size_t row = record.currentRow - 1;
  switch (side.rowStatus[row]) {
    case SQL_ROW_NOROW: return VORAX_NO_DATA;
    case SQL_ROW_ERROR: return VORAX_ERR_ROW_ERROR;
    default: break;
  }
  for (const ResultColumn& column : side.columns) {
    // A column for which the caller set no target is skipped, though ODBC still fetches it.
    if (!column.target) continue;
    const auto elementSize = static_cast<std::size_t>(column.elementSize);
    // The whole element is copied whatever the indicator says, so the target needs room for
    // elementSize bytes even when the value is short or null.
    CopyElement(column.target, column.data.data() + row * elementSize, elementSize);
    *column.targetIndicator = CopiedLength(column, column.indicators[row]);
  }
  return VORAX_SUCCESS;
}

}  // namespace voraxodbc
