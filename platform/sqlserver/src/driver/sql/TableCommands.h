// The statements that name a table and that the stand-in carries out itself:
// TRUNCATE TABLE, DROP TABLE (for its bookkeeping) and BULK INSERT.
#pragma once

#include <string>
#include <vector>

#include "driver/sql/Token.h"

namespace sqlserver::sql {

std::string TruncateTarget(const Tokens& tokens);
std::vector<std::string> DropTargets(const Tokens& tokens);

struct BulkInsertPlan {
  std::string table;
  std::string path;  // as written in the statement: a Windows-form path
};

// BULK INSERT t FROM 'path' WITH (DataFileType = 'native'): the only data file type the
// stand-in reads is 'native'; any other option is refused rather than silently ignored.
BulkInsertPlan PlanBulkInsert(const Tokens& tokens);

}  // namespace sqlserver::sql
