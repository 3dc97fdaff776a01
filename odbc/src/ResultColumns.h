// The library-owned buffers of a statement's result columns: describing and binding them,
// releasing them, and copying the current row into the caller's registered targets.
#pragma once

#include "StatementRecord.h"

namespace voraxodbc {

// Describes the forward statement's result and binds a buffer per column on both statements.
ResultCode DescribeAndBindColumns(StatementRecord& record);
// Unbinds and frees the column buffers; on an ODBC refusal everything stays in place.
ResultCode ReleaseColumns(StatementRecord& record);
// Copies the current row of the current side into every column's registered target.
ResultCode CopyCurrentRow(StatementRecord& record);

}  // namespace voraxodbc
