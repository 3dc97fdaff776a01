// A prepared SQLite statement that finalizes itself; failures become the server's diagnostics.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "driver/Diagnostics.h"
#include "driver/Value.h"

namespace sqlserver {

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  sqlite3_stmt* Handle() const { return statement_; }
  void Bind(int index, const Value& value);  // 1-based
  // True while a row is available.
  bool Step();
  // Back to before the first row, keeping the bound values; ends the statement's read of the
  // database.
  void Reset() { sqlite3_reset(statement_); }
  int ColumnCount() const { return sqlite3_column_count(statement_); }
  Value Column(int index) const;  // 0-based
  std::string Text(int index) const;
  // The current row's values into `row`, reusing the room its values already have.
  void ReadRow(std::vector<Value>& row) const;
  // The statement changes nothing in the database.
  bool IsReadOnly() const { return sqlite3_stmt_readonly(statement_) != 0; }
  // How often SQLite compiled the statement again since, after a change of the schema.
  int Recompilations() const { return sqlite3_stmt_status(statement_, SQLITE_STMTSTATUS_REPREPARE, 0); }

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

// Runs statements that return no rows.
void ExecuteSqlite(sqlite3* db, const std::string& sql);

// The SQL Server diagnostic for SQLite's last failure on `db`.
SqlError TranslateSqliteError(sqlite3* db, int rc);

}  // namespace sqlserver
