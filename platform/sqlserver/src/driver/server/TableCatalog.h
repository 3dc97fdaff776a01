// The catalog functions that describe tables of the current database, with the result columns
// SQL Server's driver gives: SQLColumns, SQLPrimaryKeys, SQLStatistics and SQLSpecialColumns,
// answered from SQLite's own table information.
#pragma once

#include <sqlext.h>

#include <optional>
#include <string>

#include "driver/server/ResultSet.h"

namespace sqlserver {

class Session;

// A table named by its parts; the schema is always "dbo".
struct TableRequest {
  std::optional<std::string> catalog;
  std::optional<std::string> schema;
  std::string table;
};

// `table` and `column` are search patterns (% and _, \ escapes); absent ones match everything.
struct ColumnsRequest {
  std::optional<std::string> catalog;
  std::optional<std::string> schema;
  std::optional<std::string> table;
  std::optional<std::string> column;
};

StatementResult ListColumns(Session& session, const ColumnsRequest& request);
StatementResult ListPrimaryKeys(Session& session, const TableRequest& request);
// `uniqueOnly` is SQL_INDEX_UNIQUE; `ensure` (SQL_ENSURE) counts the table's rows.
StatementResult ListStatistics(Session& session, const TableRequest& request, bool uniqueOnly, bool ensure);
// SQL_BEST_ROWID: the primary key's columns, else those of the first unique index; none when
// `nullable` is SQL_NO_NULLS and one of them may be NULL. SQL_ROWVER: none (no table has a
// timestamp column).
StatementResult ListSpecialColumns(Session& session, SQLUSMALLINT identifierType, const TableRequest& request,
                                   SQLUSMALLINT nullable);

}  // namespace sqlserver
