// A unit of work inside whatever transaction is open: undone unless released, so a failing
// CREATE TABLE, TRUNCATE or BULK INSERT leaves nothing half done.
#pragma once

#include <sqlite3.h>

#include <string>

#include "driver/server/SqliteStatement.h"

namespace sqlserver {

class Savepoint {
 public:
  explicit Savepoint(sqlite3* db) : db_(db) { ExecuteSqlite(db_, "SAVEPOINT vorax_unit"); }
  ~Savepoint() {
    if (open_) {
      sqlite3_exec(db_, "ROLLBACK TO vorax_unit", nullptr, nullptr, nullptr);
      sqlite3_exec(db_, "RELEASE vorax_unit", nullptr, nullptr, nullptr);
    }
  }
  Savepoint(const Savepoint&) = delete;
  Savepoint& operator=(const Savepoint&) = delete;

  void Release() {
    ExecuteSqlite(db_, "RELEASE vorax_unit");
    open_ = false;
  }

 private:
  sqlite3* db_;
  bool open_ = true;
};

}  // namespace sqlserver
