// Reading an attribute or information value of unknown width: ODBC writes either a text of at
// most the buffer length or a fixed-size value that may be as wide as SQLULEN. The value lands in
// a library buffer first, and the caller gets no more bytes than its buffer holds.
#pragma once

#include <algorithm>
#include <cstring>
#include <vector>

#include "VoraxOdbc.h"

namespace voraxodbc {

// How many bytes the caller's buffer holds: its length when positive, else the fixed width
// the length code names (32-bit integers unless it names a pointer or a 16-bit integer).
inline std::size_t CallerValueWidth(SQLINTEGER bufferLength) {
  if (bufferLength > 0) return static_cast<std::size_t>(bufferLength);
  switch (bufferLength) {
    case SQL_IS_POINTER: return sizeof(SQLPOINTER);
    case SQL_IS_SMALLINT:
    case SQL_IS_USMALLINT: return sizeof(SQLSMALLINT);
    default: return sizeof(SQLINTEGER);
  }
}

// read(buffer) makes the ODBC call into the library buffer and returns its SQLRETURN.
template <typename Read>
SQLRETURN ReadValue(SQLPOINTER callerValue, SQLINTEGER bufferLength, Read read) {
  if (!callerValue) return read(nullptr);
  const std::size_t width = CallerValueWidth(bufferLength);
  std::vector<unsigned char> buffer(std::max(width, sizeof(SQLULEN)) + sizeof(SQLULEN), 0);
  const SQLRETURN rc = read(buffer.data());
  if (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO) std::memcpy(callerValue, buffer.data(), width);
  return rc;
}

}  // namespace voraxodbc
