// The column type table and the key type table: the C type and size of the library's buffers.
#pragma once

#include <optional>

#include "VoraxOdbc.h"

namespace voraxodbc {

struct BufferLayout {
  SQLSMALLINT cType;
  SQLLEN size;
};

// The buffer for one row of a result column; nothing when the library cannot buffer the column.
std::optional<BufferLayout> ResultColumnLayout(SQLSMALLINT sqlType, SQLULEN columnSize);
// The buffer of a key or equality parameter; nothing for a type the library cannot search on.
std::optional<BufferLayout> KeyParameterLayout(SQLSMALLINT sqlType, SQLULEN columnSize);

}  // namespace voraxodbc
