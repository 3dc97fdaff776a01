// Runs the statements of a batch on one database, in order. The first failure ends the
// batch; the statements before it stay done, as on SQL Server.
#pragma once

#include <vector>

#include "driver/ResultSet.h"
#include "driver/Value.h"
#include "driver/sql/Batch.h"

namespace sqlserver {

class Database;

class BatchExecutor {
 public:
  explicit BatchExecutor(Database& database) : database_(database) {}

  // One result per statement that yields one (queries, INSERT/UPDATE/DELETE, BULK INSERT);
  // `parameters` holds a value for every marker of the batch.
  std::vector<StatementResult> Run(const sql::Batch& batch, const std::vector<Value>& parameters);

 private:
  Database& database_;
};

}  // namespace sqlserver
