// The outcome of one statement of a batch: a result set or a row count.
#pragma once

#include <sql.h>

#include <memory>
#include <string>
#include <vector>

#include "driver/server/ResultRows.h"
#include "driver/values/ServerType.h"

namespace sqlserver {

struct ColumnDescription {
  std::string name;
  ServerType type;
  SQLSMALLINT nullable = SQL_NULLABLE;
};

struct StatementResult {
  bool hasResultSet = false;
  std::vector<ColumnDescription> columns;
  std::unique_ptr<ResultRows> rows;  // with a result set
  SQLLEN rowCount = -1;
  bool touchedNothing = false;  // a searched UPDATE or DELETE without a row: SQL_NO_DATA
};

// A result set read whole.
inline StatementResult WholeResult(std::vector<ColumnDescription> columns, std::vector<Row> rows) {
  StatementResult result;
  result.hasResultSet = true;
  result.columns = std::move(columns);
  result.rows = std::make_unique<WholeRows>(std::move(rows));
  return result;
}

}  // namespace sqlserver
