// The SQLite ODBC driver (Debian's libsqliteodbc) over a database file of the process.
#pragma once

#include <filesystem>

#include "odbc/testing/DataSource.h"
#include "odbc/testing/Drivers.h"
#include "odbc/testing/WorkFolder.h"

namespace odbc::testing {

class SqliteDataSource : public DataSource {
 public:
  OdbcConfiguration Configure(const std::string& dsn) override {
    return {SqliteDriverEntry(), "[" + dsn + "]\nDriver=" + kSqliteDriver + "\nDatabase=" + database_.string() + "\n"};
  }

  // A missing file is no error here: remove just returns false, so the first test, which finds no
  // database yet, passes too. SetUp calls this before it connects, so the test's own connection
  // opens the path only after the old file has gone.
  void ForgetData() override { std::filesystem::remove(database_); }

  // The size counts for VarChar alone: 20 gives "VARCHAR(20)", while the other kinds ignore it.
  std::string TypeName(ColumnKind kind, int size) const override {
    switch (kind) {
      case ColumnKind::Integer: return "INTEGER";
      case ColumnKind::SmallInt: return "SMALLINT";
      case ColumnKind::Double: return "DOUBLE";
      case ColumnKind::Real: return "";  // the driver describes REAL columns as DOUBLE
      case ColumnKind::VarChar: return "VARCHAR(" + std::to_string(size) + ")";
      case ColumnKind::Timestamp: return "TIMESTAMP";
      case ColumnKind::Unbufferable: return "BIGINT";
    }
    return "";
  }

  bool ReportsFullColumnNameLength() const override { return false; }

 private:
  std::filesystem::path database_ = ProcessFolder() / "vorax.db";
};

}  // namespace odbc::testing
