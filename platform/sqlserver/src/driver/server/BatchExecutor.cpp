/*
 * Carries out the commands of a prepared batch in order and collects the results the application
 * will see. Changes and table commands run on the session's own database connection, and those
 * made of several steps are wrapped in a savepoint. A query is either read completely into memory
 * there or, if it stands alone outside a transaction, opened as a cursor on the batch's separate
 * reader connection, which delivers rows as they are fetched. Such a cursor keeps using statements
 * owned by the batch, so the batch must outlive the results.
 */
#include "driver/server/BatchExecutor.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <iterator>
#include <sstream>

#include "driver/server/CanonicalValues.h"
#include "driver/server/Database.h"
#include "driver/server/KeysetRows.h"
#include "driver/server/PreparedBatch.h"
#include "driver/server/StaticRows.h"
#include "driver/server/SteppedRows.h"
#include "driver/server/IdentityColumns.h"
#include "driver/server/NativeBulkFile.h"
#include "driver/server/ObjectCatalog.h"
#include "driver/server/Savepoint.h"
#include "driver/server/SqliteStatement.h"
#include "driver/server/TableColumns.h"
#include "driver/sql/CreateTable.h"
#include "driver/sql/KeysetQuery.h"
#include "driver/sql/Rewrite.h"
#include "driver/sql/TableCommands.h"
#include "rtl/PathResolver.h"
#include "win/Settings.h"

namespace sqlserver {

namespace {

using sql::CommandKind;

// The rows a dynamic cursor keeps behind the one it reached, so that moving back a window's
// worth of rows (a grid's page, a dataset's row cache) reads nothing again.
constexpr std::size_t kDynamicRowsKept = 1024;

// The first `count` markers of the command (all when negative).
void BindMarkers(SqliteStatement& statement, const sql::Command& command, const std::vector<Value>& parameters,
                 int count = -1) {
  // Markers are numbered through the whole batch but bound per command: one with firstMarker 2 and
  // markerCount 3 takes parameters[2] to parameters[4] for its own markers 1 to 3.
  for (int i = 0; i < command.markerCount && (count < 0 || i < count); ++i) {
    statement.Bind(i + 1, parameters.at(static_cast<std::size_t>(command.firstMarker + i)));
  }
}

// The plan is made before the savepoint, so a command that cannot be planned touches nothing. The
// identity and column steps refer to the table and must follow its creation. Release comes last,
// so it is reached only when every step has succeeded.
void RunCreateTable(sqlite3* db, const sql::Command& command) {
  sql::CreateTablePlan plan = sql::PlanCreateTable(command.tokens);
  Savepoint unit(db);
  ExecuteSqlite(db, plan.sqliteText);
  if (plan.identity) RegisterIdentity(db, plan.table, *plan.identity);
  KeepColumnsCanonical(db, plan.table);
  unit.Release();
}

// The names are taken from the command itself, because the identity records are removed after the
// tables are gone.
void RunDropTable(sqlite3* db, const sql::Command& command) {
  std::vector<std::string> tables = sql::DropTargets(command.tokens);
  Savepoint unit(db);
  ExecuteSqlite(db, sql::ToSqlite(command.tokens));
  for (const std::string& table : tables) ForgetIdentity(db, table);
  unit.Release();
}

// Returns the name as the catalog has it, which the caller then uses in place of the one written
// in the command. Objects other than user tables ("U") are reported as missing.
std::string ExistingUserTable(sqlite3* db, const std::string& name) {
  auto object = FindObject(db, name);
  if (!object || object->xtype != "U") {
    throw ServerError(
        "42S02", 4701,
        "Cannot find the object \"" + name + "\" because it does not exist or you do not have permissions.");
  }
  return object->name;
}

void RunTruncate(sqlite3* db, const sql::Command& command) {
  std::string table = ExistingUserTable(db, sql::TruncateTarget(command.tokens));
  Savepoint unit(db);
  // SQLite has no TRUNCATE, so all rows are deleted; restarting the identity numbering is a step
  // of its own, under the same savepoint.
  ExecuteSqlite(db, "DELETE FROM " + sql::QuoteName(table));
  ResetIdentity(db, table);
  unit.Release();
}

std::string ReadDataFile(const std::string& windowsPath) {
  // The server sees the file under the program's path: the drive table of the same settings.
  win::CurrentSettings();
  std::string hostPath = rtl::CurrentPathResolver().ToHost(windowsPath);
  std::ifstream file(hostPath, std::ios::binary);
  if (!file) {
    throw ServerError("42000", 4860, "Cannot bulk load. The file \"" + windowsPath + "\" does not exist.");
  }
  std::ostringstream content;
  content << file.rdbuf();
  // Only a real read error counts. An empty file sets the fail bit of `content`, not of `file`,
  // and comes back as an empty string.
  if (file.bad())
    throw ServerError("42000", 4861, "Cannot bulk load because the file \"" + windowsPath + "\" could not be read.");
  return content.str();
}

// The file is read and decoded completely before the savepoint opens, so a missing or malformed
// file changes nothing in the table.
StatementResult RunBulkInsert(sqlite3* db, const sql::Command& command) {
  sql::BulkInsertPlan plan = sql::PlanBulkInsert(command.tokens);
  auto object = FindObject(db, plan.table);
  if (!object || object->xtype != "U") throw ServerError("42S02", 208, "Invalid object name '" + plan.table + "'.");
  std::vector<TableColumn> columns = ReadTableColumns(db, object->name);
  std::vector<Row> rows = ReadNativeRows(ReadDataFile(plan.path), columns);

  // A NULL field leaves its column out of the row's INSERT, so that a column default applies
  // (BULK INSERT without KEEPNULLS); the identity column is always left to the numbering
  // (without KEEPIDENTITY). One statement serves every row with the same fields present.
  Savepoint unit(db);
  std::map<std::vector<bool>, std::unique_ptr<SqliteStatement>> inserts;
  for (const Row& row : rows) {
    std::vector<bool> present(columns.size());
    // The pattern of present fields is the key of the statement map. For columns id (identity),
    // name and qty, the row (7, "a", NULL) gives only name and uses INSERT ... (name) VALUES (?),
    // while (8, "b", 5) needs a second statement with name and qty.
    for (std::size_t i = 0; i < columns.size(); ++i) present[i] = !columns[i].identity && !row[i].IsNull();
    auto& insert = inserts[present];
    if (!insert) {
      std::string names, markers;
      for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!present[i]) continue;
        names += (names.empty() ? "" : ", ") + sql::QuoteName(columns[i].name);
        markers += markers.empty() ? "?" : ", ?";
      }
      // A row with no field to insert still has to become a row, and SQLite accepts no empty
      // column list.
      std::string text = "INSERT INTO " + sql::QuoteName(object->name) +
                         (names.empty() ? " DEFAULT VALUES" : " (" + names + ") VALUES (" + markers + ")");
      insert = std::make_unique<SqliteStatement>(db, text);
    }
    int marker = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (present[i]) insert->Bind(++marker, row[i]);
    }
    insert->Step();
    // SQLite refuses to bind to a statement that has been stepped and not reset. The old values
    // need no clearing, since the next row with this pattern binds every marker again.
    sqlite3_reset(insert->Handle());
  }
  unit.Release();
  StatementResult result;
  result.rowCount = static_cast<SQLLEN>(rows.size());
  return result;
}

// SET NOCOUNT ON|OFF; every other SET option is accepted without effect.
void ApplySet(const sql::Command& command, SessionOptions& options) {
  std::vector<const sql::Token*> words;
  for (const sql::Token& t : command.tokens) {
    if (t.IsSignificant()) words.push_back(&t);
  }
  // Compares whole words: SET NOCOUNT ON has exactly three. The option affects the commands after
  // it, as Run looks at it after each change.
  if (words.size() == 3 && words[1]->IsWord("NOCOUNT") && (words[2]->IsWord("ON") || words[2]->IsWord("OFF"))) {
    options.noCount = words[2]->IsWord("ON");
  }
}

}  // namespace

// Chooses between a cursor on the reader and a complete read on the session's connection. Inside a
// transaction only the latter sees uncommitted changes, and with further commands in the batch the
// rows must be fixed before those run. Statement::Run opens a transaction when autocommit is off,
// so queries are then read completely.
StatementResult BatchExecutor::RunQuery(std::size_t index, const std::vector<Value>& parameters,
                                        const CursorRequest& cursor) {
  const sql::Command& command = batch_.Commands().commands[index];
  SqliteStatement& statement = batch_.OnDatabase(batch_.Text(index));
  if (batch_.Commands().commands.size() == 1 && statement.IsReadOnly() && !batch_.GetDatabase().InTransaction()) {
    if (auto result = OpenCursor(index, parameters, cursor)) return std::move(*result);
  }
  // The batch keeps its compiled statements between executions, so this one may still stand where
  // its last run ended; it must be reset before binding.
  statement.Reset();
  BindMarkers(statement, command, parameters);
  std::vector<Row> rows;
  while (statement.Step()) {
    rows.emplace_back();
    statement.ReadRow(rows.back());
  }
  return WholeResult(batch_.Columns(index, statement, batch_.GetDatabase().Handle()), std::move(rows));
}

// Opens the query on the reader connection, with the way of reading rows chosen by the cursor
// type. An empty return is not an error: RunQuery then reads the query on the session's
// connection.
std::optional<StatementResult> BatchExecutor::OpenCursor(std::size_t index, const std::vector<Value>& parameters,
                                                         const CursorRequest& cursor) {
  const sql::Command& command = batch_.Commands().commands[index];
  const std::string& text = batch_.Text(index);
  SqliteStatement* read = nullptr;
  try {
    read = &batch_.OnReader(text);
  } catch (const SqlError&) {
    return std::nullopt;  // it names what only the session's connection sees
  }
  sqlite3* reader = batch_.Reader().Handle();
  StatementResult result;
  result.hasResultSet = true;
  if (cursor.type == SQL_CURSOR_KEYSET_DRIVEN) {
    // Without a plan, or when Open returns nothing, a keyset request continues below and is served
    // like a static cursor.
    if (auto plan = sql::PlanKeyset(command.tokens)) {
      PreparedBatch& batch = batch_;
      auto keyset = KeysetRows::Open(
          batch_.Reader(), *plan, [&batch](const std::string& sql) -> SqliteStatement& { return batch.OnReader(sql); },
          [&](SqliteStatement& statement, int count) { BindMarkers(statement, command, parameters, count); });
      if (keyset) {
        // The last column of the key statement is left out of the description. This must come
        // before the move in the next line, which empties `keyset`.
        result.columns = batch_.Columns(index, keyset->Keys(), reader, keyset->Keys().ColumnCount() - 1);
        result.rows = std::move(keyset);
        return result;
      }
    }
  }
  read->Reset();
  BindMarkers(*read, command, parameters);
  if (cursor.type == SQL_CURSOR_STATIC || cursor.type == SQL_CURSOR_KEYSET_DRIVEN) {
    // Counted inside the same read of the database, while the cursor's statement is open.
    auto count = [&batch = batch_, &command, text = "SELECT count(*) FROM (" + text + "\n)", parameters]() {
      // May run long after OpenCursor has returned, when the size is first asked for, so it holds
      // its own copy of the parameters; the batch and the command live as long as the result. The
      // line break before the closing bracket keeps a trailing "--" comment in the query from
      // swallowing it.
      SqliteStatement& counter = batch.OnReader(text);
      counter.Reset();
      BindMarkers(counter, command, parameters);
      counter.Step();
      const auto rows = static_cast<std::size_t>(sqlite3_column_int64(counter.Handle(), 0));
      // The number has been copied out, so the counting statement can end its read at once.
      counter.Reset();
      return rows;
    };
    result.rows = std::make_unique<StaticRows>(*read, count);
  } else {
    // At least a whole rowset must be kept, because FetchScroll looks ahead to its last row before
    // the first is copied out. With a rowset of 50, a forward-only cursor keeps 50 rows and a
    // dynamic one 1024.
    const std::size_t keep = cursor.type == SQL_CURSOR_DYNAMIC ? kDynamicRowsKept : 0;
    result.rows = std::make_unique<SteppedRows>(*read, std::max(keep, cursor.rowsetSize));
  }
  result.columns = batch_.Columns(index, *read, reader);
  return result;
}

StatementResult BatchExecutor::RunChange(std::size_t index, const std::vector<Value>& parameters) {
  const sql::Command& command = batch_.Commands().commands[index];
  SqliteStatement& statement = batch_.OnDatabase(batch_.Text(index));
  statement.Reset();
  BindMarkers(statement, command, parameters);
  // Steps to the end so that the change is complete; any rows the statement returns are dropped.
  while (statement.Step()) {}
  sqlite3* db = batch_.GetDatabase().Handle();
  StatementResult result;
  // SQLite reports the count of the latest change on the connection, so it must be read before
  // another command runs there.
  result.rowCount = static_cast<SQLLEN>(sqlite3_changes64(db));
  // ShowFirstResult turns this into SQL_NO_DATA. An UPDATE that matches no row is reported so,
  // while an INSERT ... SELECT that finds no rows succeeds with a count of 0.
  result.touchedNothing = result.rowCount == 0 && command.kind != CommandKind::Insert;
  return result;
}

// Runs a statement for its effect only: rows are discarded and no result is added, not even a
// count.
void BatchExecutor::RunOther(std::size_t index, const std::vector<Value>& parameters) {
  SqliteStatement& statement = batch_.OnDatabase(batch_.Text(index));
  statement.Reset();
  BindMarkers(statement, batch_.Commands().commands[index], parameters);
  while (statement.Step()) {}
}

// An exception from one command ends the batch: later commands do not run, and the results
// collected so far are lost with it.
std::vector<StatementResult> BatchExecutor::Run(const std::vector<Value>& parameters, const CursorRequest& cursor) {
  sqlite3* db = batch_.GetDatabase().Handle();
  std::vector<StatementResult> results;
  const std::vector<sql::Command>& commands = batch_.Commands().commands;
  for (std::size_t index = 0; index < commands.size(); ++index) {
    const sql::Command& command = commands[index];
    switch (command.kind) {
      case CommandKind::Query: results.push_back(RunQuery(index, parameters, cursor)); break;
      case CommandKind::Insert:
      case CommandKind::Update:
      case CommandKind::Delete: {
        StatementResult result = RunChange(index, parameters);
        // NOCOUNT hides only the counts of changes, not the results of queries. The command has
        // run either way.
        if (!options_.noCount) results.push_back(std::move(result));
        break;
      }
      case CommandKind::CreateTable: RunCreateTable(db, command); break;
      case CommandKind::DropTable: RunDropTable(db, command); break;
      case CommandKind::Truncate: RunTruncate(db, command); break;
      case CommandKind::Ignored: ApplySet(command, options_); break;
      case CommandKind::BulkInsert: {
        StatementResult result = RunBulkInsert(db, command);
        if (!options_.noCount) results.push_back(std::move(result));
        break;
      }
      case CommandKind::BeginTransaction: ExecuteSqlite(db, "BEGIN"); break;
      case CommandKind::Commit: ExecuteSqlite(db, "COMMIT"); break;
      case CommandKind::Rollback: ExecuteSqlite(db, "ROLLBACK"); break;
      case CommandKind::OtherSql: RunOther(index, parameters); break;
    }
  }
  return results;
}

}  // namespace sqlserver
