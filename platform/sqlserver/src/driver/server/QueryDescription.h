// How a SELECT's result columns and a statement's parameter markers are described: with the
// SQL Server types of the columns they come from, or of the expressions that make them.
#pragma once

#include <sqlite3.h>

#include <vector>

#include "driver/server/ResultSet.h"
#include "driver/sql/Batch.h"

namespace sqlserver {

// `prepared` is the command's SQLite statement; its first `count` columns (all when negative)
// are the result's.
std::vector<ColumnDescription> DescribeResultColumns(sqlite3* db, sqlite3_stmt* prepared, const sql::Command& command,
                                                     int count = -1);

struct ParameterDescription {
  ServerType type;
  SQLSMALLINT nullable = SQL_NULLABLE;
};

// One description per marker of the command: a marker compared with a column, assigned to
// one, or standing in an INSERT's VALUES list is described as that column; any other as
// varchar(8000).
std::vector<ParameterDescription> DescribeMarkers(sqlite3* db, const sql::Command& command);

}  // namespace sqlserver
