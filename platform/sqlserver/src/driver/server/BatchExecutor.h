// Runs the statements of a batch on one database, in order. The first failure ends the
// batch; the statements before it stay done, as on SQL Server.
#pragma once

#include <sqlext.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "driver/server/ResultSet.h"
#include "driver/Value.h"
#include "driver/sql/Batch.h"

namespace sqlserver {

class PreparedBatch;

// The SET options of a connection that change what the server answers.
struct SessionOptions {
  bool noCount = false;  // SET NOCOUNT ON: changes report no row count
};

// How the statement wants a query's result: its cursor type and its rowset size.
struct CursorRequest {
  SQLULEN type = SQL_CURSOR_FORWARD_ONLY;
  std::size_t rowsetSize = 1;
};

class BatchExecutor {
 public:
  BatchExecutor(PreparedBatch& batch, SessionOptions& options) : batch_(batch), options_(options) {}

  // One result per statement that yields one (queries; INSERT/UPDATE/DELETE and BULK INSERT
  // unless NOCOUNT is on); `parameters` holds a value for every marker of the batch.
  //
  // A query that is the batch's only statement is read through a cursor of the requested
  // type on the batch's reader, as far as the cursor goes: forward-only and dynamic cursors
  // step through the result keeping the rows near the cursor, a static cursor keeps every row
  // it read, a keyset cursor keeps the keys of the rows. A query among other statements, or
  // inside a transaction (whose changes only the session's connection sees), is read whole.
  std::vector<StatementResult> Run(const std::vector<Value>& parameters, const CursorRequest& cursor);

 private:
  StatementResult RunQuery(std::size_t index, const std::vector<Value>& parameters, const CursorRequest& cursor);
  std::optional<StatementResult> OpenCursor(std::size_t index, const std::vector<Value>& parameters,
                                            const CursorRequest& cursor);
  StatementResult RunChange(std::size_t index, const std::vector<Value>& parameters);
  void RunOther(std::size_t index, const std::vector<Value>& parameters);

  PreparedBatch& batch_;
  SessionOptions& options_;
};

}  // namespace sqlserver
