/*
 * Turns a column's SQL type and size into the C type and byte count of the library's buffer.
 * Result columns and key parameters have a table each, because the two disagree on some sizes and
 * on which types they accept. Both send text and binary types through one helper that adds a byte
 * to the column size, and both give back nothing for a type or size they do not take, which
 * callers must test before using the layout.
 */
#include "BufferTypes.h"

#include <cstdint>
#include <limits>

namespace voraxodbc {

namespace {

// The comparisons against this limit are not alike: a result SQL_VARCHAR of exactly 64000 is
// accepted and gets 64001 bytes, while a key SQL_VARCHAR stops at 63999.
constexpr SQLULEN largestBufferedText = 64000;

// A text or binary element: the value plus a terminator, as long as the size stays an int32.
std::optional<BufferLayout> Sized(SQLSMALLINT cType, SQLULEN columnSize) {
  // The largest size accepted is 2147483646, which becomes 2147483647 with the added byte. One
  // more would no longer fit an int32. The type is unsigned, so a negative size converted to it
  // counts as huge and is refused as well.
  if (columnSize >= static_cast<SQLULEN>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
  return BufferLayout{cType, static_cast<SQLLEN>(columnSize) + 1};
}

}  // namespace

std::optional<BufferLayout> ResultColumnLayout(SQLSMALLINT sqlType, SQLULEN columnSize) {
  switch (sqlType) {
    case SQL_CHAR: return Sized(SQL_C_CHAR, columnSize);
    case SQL_VARCHAR:
    case SQL_WVARCHAR:
      if (columnSize > largestBufferedText) return std::nullopt;
      return Sized(SQL_C_CHAR, columnSize);
    // Unlike SQL_VARCHAR, an oversized long text is not refused. Size 64000 gets 64001 bytes,
    // while anything above gets 64000 with the terminator included, so at most 63999 bytes of text
    // arrive.
    case SQL_LONGVARCHAR:
      // Longer values arrive cut to the buffer.
      if (columnSize > largestBufferedText) return BufferLayout{SQL_C_CHAR, largestBufferedText};
      return Sized(SQL_C_CHAR, columnSize);
    case SQL_BINARY:
    case SQL_VARBINARY:
      if (columnSize > largestBufferedText) return std::nullopt;
      return Sized(SQL_C_BINARY, columnSize);
    case SQL_INTEGER: return BufferLayout{SQL_C_LONG, 4};
    case SQL_SMALLINT: return BufferLayout{SQL_C_SHORT, 2};
    case SQL_FLOAT:
    case SQL_DOUBLE: return BufferLayout{SQL_C_DOUBLE, 8};
    // The callers size their buffers by these wider elements; the driver fills the front.
    case SQL_REAL: return BufferLayout{SQL_C_FLOAT, 8};
    case SQL_TYPE_DATE: return BufferLayout{SQL_C_TYPE_DATE, 6};
    case SQL_TYPE_TIME: return BufferLayout{SQL_C_TYPE_TIME, 6};
    case SQL_TYPE_TIMESTAMP: return BufferLayout{SQL_C_TYPE_TIMESTAMP, 23};
    case SQL_GUID: return BufferLayout{SQL_C_GUID, 16};
    default: return std::nullopt;
  }
}

// SQL_REAL takes 4 bytes and a timestamp 16 here, against 8 and 23 in the result table, so one
// table's sizes cannot stand in for the other's. SQL_LONGVARCHAR has no case and is refused as a
// key.
std::optional<BufferLayout> KeyParameterLayout(SQLSMALLINT sqlType, SQLULEN columnSize) {
  switch (sqlType) {
    case SQL_INTEGER: return BufferLayout{SQL_C_LONG, 4};
    case SQL_SMALLINT: return BufferLayout{SQL_C_SHORT, 2};
    case SQL_FLOAT:
    case SQL_DOUBLE: return BufferLayout{SQL_C_DOUBLE, 8};
    case SQL_REAL: return BufferLayout{SQL_C_FLOAT, 4};
    case SQL_CHAR:
    case SQL_WVARCHAR: return Sized(SQL_C_CHAR, columnSize);
    case SQL_VARCHAR:
      if (columnSize >= largestBufferedText) return std::nullopt;
      return Sized(SQL_C_CHAR, columnSize);
    case SQL_BINARY:
    case SQL_VARBINARY:
      if (columnSize > largestBufferedText) return std::nullopt;
      return Sized(SQL_C_BINARY, columnSize);
    case SQL_TYPE_DATE: return BufferLayout{SQL_C_TYPE_DATE, 6};
    case SQL_TYPE_TIME: return BufferLayout{SQL_C_TYPE_TIME, 6};
    case SQL_TYPE_TIMESTAMP: return BufferLayout{SQL_C_TYPE_TIMESTAMP, 16};
    case SQL_GUID: return BufferLayout{SQL_C_GUID, 16};
    default: return std::nullopt;
  }
}

}  // namespace voraxodbc
