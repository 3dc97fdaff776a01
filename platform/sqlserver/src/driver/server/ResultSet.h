// The outcome of one statement of a batch: a result set (kept whole, so that every cursor
// type scrolls and the connection is free for other work) or a row count.
#pragma once

#include <sql.h>

#include <string>
#include <vector>

#include "driver/values/ServerType.h"
#include "driver/Value.h"

namespace sqlserver {

struct ColumnDescription {
  std::string name;
  ServerType type;
  SQLSMALLINT nullable = SQL_NULLABLE;
};

using Row = std::vector<Value>;

struct StatementResult {
  bool hasResultSet = false;
  std::vector<ColumnDescription> columns;
  std::vector<Row> rows;
  SQLLEN rowCount = -1;
  bool touchedNothing = false;  // a searched UPDATE or DELETE without a row: SQL_NO_DATA
};

}  // namespace sqlserver
