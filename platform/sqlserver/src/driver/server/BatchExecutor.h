// Runs the statements of a batch on one database, in order. The first failure ends the
// batch; the statements before it stay done, as on SQL Server.
#pragma once

#include <vector>

#include "driver/server/ResultSet.h"
#include "driver/Value.h"
#include "driver/sql/Batch.h"

namespace sqlserver {

class Database;

// The SET options of a connection that change what the server answers.
struct SessionOptions {
  bool noCount = false;  // SET NOCOUNT ON: changes report no row count
};

class BatchExecutor {
 public:
  BatchExecutor(Database& database, SessionOptions& options) : database_(database), options_(options) {}

  // One result per statement that yields one (queries; INSERT/UPDATE/DELETE and BULK INSERT
  // unless NOCOUNT is on);
  // `parameters` holds a value for every marker of the batch.
  std::vector<StatementResult> Run(const sql::Batch& batch, const std::vector<Value>& parameters);

 private:
  Database& database_;
  SessionOptions& options_;
};

}  // namespace sqlserver
