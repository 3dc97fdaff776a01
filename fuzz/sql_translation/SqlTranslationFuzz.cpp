// The stand-in's reading of a T-SQL batch: its statements cut apart, the plans of the ones it
// carries out itself and the SQLite text of each, which then runs on a database of its own in
// memory under the guards every database of the stand-in gets. Nothing may attach another
// database or create a file, and no table is created under a schema other than dbo.
#include <unistd.h>

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "driver/Diagnostics.h"
#include "driver/server/Confinement.h"
#include "driver/sql/Batch.h"
#include "driver/sql/CreateTable.h"
#include "driver/sql/Rewrite.h"
#include "driver/sql/TableCommands.h"
#include "rtl/Cp1250.h"
#include "win/testing/TemporaryDrives.h"

namespace {

namespace sql = sqlserver::sql;

// The working folder, where relative file names of the statements would land: a fresh one.
const std::filesystem::path& WorkFolder() {
  static win::testing::TemporaryDrives tree;
  static const std::filesystem::path folder = tree.AddDrive('W', win::DriveType::Fixed);
  static const bool entered = chdir(folder.c_str()) == 0;
  if (!entered) std::abort();
  return folder;
}

// The names written before the created table's own ("e" in CREATE TABLE e.t (...)).
std::vector<std::string> WrittenQualifiers(const sql::Tokens& tokens) {
  std::vector<std::string> parts;
  std::size_t i = sql::SkipBlanks(tokens, sql::SkipBlanks(tokens, sql::SkipBlanks(tokens, 0) + 1) + 1);
  while (i < tokens.size() && tokens[i].IsName()) {
    parts.push_back(tokens[i].Name());
    if (i + 2 >= tokens.size() || !tokens[i + 1].IsSymbol(".")) break;
    i += 2;
  }
  if (!parts.empty()) parts.pop_back();
  return parts;
}

// The SQLite text the stand-in would run for the command; empty for what it does without one.
std::string SqliteText(const sql::Command& command) {
  switch (command.kind) {
    case sql::CommandKind::CreateTable: {
      const sql::CreateTablePlan plan = sql::PlanCreateTable(command.tokens);
      const std::vector<std::string> qualifiers = WrittenQualifiers(command.tokens);
      if (!qualifiers.empty() && !(qualifiers.size() == 1 && rtl::SameText(qualifiers[0], "dbo"))) std::abort();
      return plan.sqliteText;
    }
    case sql::CommandKind::DropTable: sql::DropTargets(command.tokens); return sql::ToSqlite(command.tokens);
    case sql::CommandKind::Truncate: sql::TruncateTarget(command.tokens); return {};
    case sql::CommandKind::BulkInsert: sql::PlanBulkInsert(command.tokens); return {};
    case sql::CommandKind::Query:
    case sql::CommandKind::Insert:
    case sql::CommandKind::Update:
    case sql::CommandKind::Delete:
    case sql::CommandKind::OtherSql: return sql::ToSqlite(command.tokens);
    default: return {};
  }
}

// Long-running statements (a recursive query without end) are cut off.
int StopAfterEnoughSteps(void* steps) { return ++*static_cast<int*>(steps) > 1000 ? 1 : 0; }

void RunConfined(const std::vector<std::string>& texts) {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) std::abort();
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1 << 20);
  int steps = 0;
  sqlite3_progress_handler(db, 100, StopAfterEnoughSteps, &steps);
  sqlserver::ConfineToDatabase(db);
  for (const std::string& text : texts) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &statement, nullptr) == SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW) {}
    }
    sqlite3_finalize(statement);
  }
  // Only the database's own schemas, as the guards allow.
  sqlite3_stmt* list = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_database_list", -1, &list, nullptr) != SQLITE_OK) std::abort();
  while (sqlite3_step(list) == SQLITE_ROW) {
    const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
    if (name != "main" && name != "temp") std::abort();
  }
  sqlite3_finalize(list);
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& folder = WorkFolder();
  std::vector<std::string> texts;
  try {
    const sql::Batch batch = sql::ParseBatch(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const sql::Command& command : batch.commands) {
      try {
        if (std::string text = SqliteText(command); !text.empty()) texts.push_back(std::move(text));
      } catch (const sqlserver::SqlError&) {
        // The stand-in refuses the statement.
      }
    }
  } catch (const sqlserver::SqlError&) {
    // Not a batch: an unterminated literal, name or comment.
  }
  RunConfined(texts);
  if (!std::filesystem::is_empty(folder)) std::abort();
  return 0;
}
