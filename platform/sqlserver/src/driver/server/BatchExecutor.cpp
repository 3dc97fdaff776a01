#include "driver/server/BatchExecutor.h"

#include <fstream>
#include <map>
#include <memory>
#include <iterator>
#include <sstream>

#include "driver/server/CanonicalValues.h"
#include "driver/server/Database.h"
#include "driver/server/IdentityColumns.h"
#include "driver/server/NativeBulkFile.h"
#include "driver/server/ObjectCatalog.h"
#include "driver/server/QueryDescription.h"
#include "driver/server/Savepoint.h"
#include "driver/server/SqliteStatement.h"
#include "driver/server/TableColumns.h"
#include "driver/sql/CreateTable.h"
#include "driver/sql/Rewrite.h"
#include "driver/sql/TableCommands.h"
#include "rtl/PathResolver.h"
#include "win/Settings.h"

namespace sqlserver {

namespace {

using sql::CommandKind;

void BindMarkers(SqliteStatement& statement, const sql::Command& command, const std::vector<Value>& parameters) {
  for (int i = 0; i < command.markerCount; ++i) {
    statement.Bind(i + 1, parameters.at(static_cast<std::size_t>(command.firstMarker + i)));
  }
}

StatementResult RunQuery(sqlite3* db, const sql::Command& command, const std::vector<Value>& parameters) {
  SqliteStatement statement(db, sql::ToSqlite(command.tokens));
  BindMarkers(statement, command, parameters);
  StatementResult result;
  result.hasResultSet = true;
  result.columns = DescribeResultColumns(db, statement.Handle(), command);
  while (statement.Step()) {
    Row row;
    for (int i = 0; i < statement.ColumnCount(); ++i) row.push_back(statement.Column(i));
    result.rows.push_back(std::move(row));
  }
  return result;
}

StatementResult RunChange(sqlite3* db, const sql::Command& command, const std::vector<Value>& parameters) {
  SqliteStatement statement(db, sql::ToSqlite(command.tokens));
  BindMarkers(statement, command, parameters);
  while (statement.Step()) {}
  StatementResult result;
  result.rowCount = static_cast<SQLLEN>(sqlite3_changes64(db));
  result.touchedNothing = result.rowCount == 0 && command.kind != CommandKind::Insert;
  return result;
}

void RunOther(sqlite3* db, const sql::Command& command, const std::vector<Value>& parameters) {
  SqliteStatement statement(db, sql::ToSqlite(command.tokens));
  BindMarkers(statement, command, parameters);
  while (statement.Step()) {}
}

void RunCreateTable(sqlite3* db, const sql::Command& command) {
  sql::CreateTablePlan plan = sql::PlanCreateTable(command.tokens);
  Savepoint unit(db);
  ExecuteSqlite(db, plan.sqliteText);
  if (plan.identity) RegisterIdentity(db, plan.table, *plan.identity);
  KeepColumnsCanonical(db, plan.table);
  unit.Release();
}

void RunDropTable(sqlite3* db, const sql::Command& command) {
  std::vector<std::string> tables = sql::DropTargets(command.tokens);
  Savepoint unit(db);
  ExecuteSqlite(db, sql::ToSqlite(command.tokens));
  for (const std::string& table : tables) ForgetIdentity(db, table);
  unit.Release();
}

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
  if (file.bad())
    throw ServerError("42000", 4861, "Cannot bulk load because the file \"" + windowsPath + "\" could not be read.");
  return content.str();
}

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
    for (std::size_t i = 0; i < columns.size(); ++i) present[i] = !columns[i].identity && !row[i].IsNull();
    auto& insert = inserts[present];
    if (!insert) {
      std::string names, markers;
      for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!present[i]) continue;
        names += (names.empty() ? "" : ", ") + sql::QuoteName(columns[i].name);
        markers += markers.empty() ? "?" : ", ?";
      }
      std::string text = "INSERT INTO " + sql::QuoteName(object->name) +
                         (names.empty() ? " DEFAULT VALUES" : " (" + names + ") VALUES (" + markers + ")");
      insert = std::make_unique<SqliteStatement>(db, text);
    }
    int marker = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (present[i]) insert->Bind(++marker, row[i]);
    }
    insert->Step();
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
  if (words.size() == 3 && words[1]->IsWord("NOCOUNT") && (words[2]->IsWord("ON") || words[2]->IsWord("OFF"))) {
    options.noCount = words[2]->IsWord("ON");
  }
}

}  // namespace

std::vector<StatementResult> BatchExecutor::Run(const sql::Batch& batch, const std::vector<Value>& parameters) {
  sqlite3* db = database_.Handle();
  std::vector<StatementResult> results;
  for (const sql::Command& command : batch.commands) {
    switch (command.kind) {
      case CommandKind::Query: results.push_back(RunQuery(db, command, parameters)); break;
      case CommandKind::Insert:
      case CommandKind::Update:
      case CommandKind::Delete: {
        StatementResult result = RunChange(db, command, parameters);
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
      case CommandKind::OtherSql: RunOther(db, command, parameters); break;
    }
  }
  return results;
}

}  // namespace sqlserver
