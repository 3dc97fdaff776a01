// A prepared SQLite statement that finalizes itself; failures become the server's diagnostics.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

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
  int ColumnCount() const { return sqlite3_column_count(statement_); }
  Value Column(int index) const;  // 0-based
  std::string Text(int index) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

// Runs statements that return no rows.
void ExecuteSqlite(sqlite3* db, const std::string& sql);

// The SQL Server diagnostic for SQLite's last failure on `db`.
SqlError TranslateSqliteError(sqlite3* db, int rc);

}  // namespace sqlserver
