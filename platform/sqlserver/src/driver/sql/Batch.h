// A T-SQL batch cut into its statements, each classified by what the stand-in does with it.
#pragma once

#include <string_view>
#include <vector>

#include "driver/sql/Token.h"

namespace sqlserver::sql {

enum class CommandKind {
  Query,        // SELECT: a result set
  Insert,       // INSERT: a row count
  Update,       // UPDATE: a row count, no data when nothing was touched
  Delete,       // DELETE: likewise
  CreateTable,  // IDENTITY columns need bookkeeping
  DropTable,
  Truncate,
  Ignored,  // SET options that have no meaning here
  BulkInsert,
  BeginTransaction,
  Commit,
  Rollback,
  OtherSql,  // handed to SQLite as written (after the common rewrites)
};

struct Command {
  CommandKind kind = CommandKind::OtherSql;
  Tokens tokens;        // the statement's tokens without surrounding blanks or ";"
  int firstMarker = 0;  // batch-wide 0-based number of its first "?"
  int markerCount = 0;
};

struct Batch {
  std::vector<Command> commands;
  int markerCount = 0;
};

// Cuts a batch at ";" and where a new statement begins at parenthesis depth 0, as the
// server does for batches whose statements are separated only by blanks.
Batch ParseBatch(std::string_view text);

}  // namespace sqlserver::sql
