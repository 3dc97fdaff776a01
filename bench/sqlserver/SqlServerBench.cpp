// What the stand-in costs over SQLite itself: a prepared INSERT executed N times in one
// transaction, and a prepared SELECT of one row by its key executed N times (a forward-only
// cursor: execute, fetch, close), through the driver manager and the stand-in, against the same
// statements on SQLite's C API on a database file of the same settings (write-ahead log,
// synchronous FULL). At the end the program prints the stand-in's median time over SQLite's.
#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "odbc/testing/WorkFolder.h"
#include "sqlserver/testing/OdbcSession.h"
#include "sqlserver/testing/TestDataSource.h"

namespace {

using bench::Check;
using sqlserver::testing::OdbcSession;

constexpr const char* kConnection = "DSN=VoraxBenchStandIn;UID=sa;PWD=bench;";
constexpr std::int64_t kExecutions = 10'000;
constexpr const char* kCreateInserted = "CREATE TABLE inserted (id int, name varchar(40), amount float)";
constexpr const char* kCreateSelected = "CREATE TABLE selected (id int PRIMARY KEY, name varchar(40), amount float)";
constexpr const char* kFillSelected =
    "INSERT INTO selected WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 10000) "
    "SELECT x, printf('%040d', x), x * 0.25 FROM n";
constexpr const char* kInsert = "INSERT INTO inserted (id, name, amount) VALUES (?, ?, ?)";
constexpr const char* kSelect = "SELECT id, name, amount FROM selected WHERE id = ?";

std::string sqliteFile;

SQLCHAR* Text(const char* sql) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)); }

void Exec(sqlite3* db, const char* sql) {
  Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, std::string(sql) + ": " + sqlite3_errmsg(db));
}

// A connection of SQLite's C API to the reference database.
class SqliteConnection {
 public:
  SqliteConnection() {
    Check(sqlite3_open(sqliteFile.c_str(), &db_) == SQLITE_OK, "cannot open " + sqliteFile);
    Exec(db_, "PRAGMA journal_mode = WAL");
    Exec(db_, "PRAGMA synchronous = FULL");
  }
  ~SqliteConnection() { sqlite3_close(db_); }
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;
  sqlite3* Handle() const { return db_; }
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK, sql);
    return statement;
  }

 private:
  sqlite3* db_ = nullptr;
};

// A statement of the session with `sql` prepared.
SQLHSTMT Prepared(const OdbcSession& session, const char* sql) {
  SQLHSTMT statement = SQL_NULL_HSTMT;
  SQLAllocHandle(SQL_HANDLE_STMT, session.Handle(), &statement);
  Check(SQL_SUCCEEDED(SQLPrepare(statement, Text(sql), SQL_NTS)), std::string("prepare ") + sql);
  return statement;
}

void InsertStandIn(benchmark::State& state) {
  OdbcSession session(kConnection);
  SQLHSTMT statement = Prepared(session, kInsert);
  SQLINTEGER id = 0;
  char name[41] = "0000000000000000000000000000000000000000";
  double amount = 0;
  SQLLEN nameLength = SQL_NTS;
  SQLBindParameter(statement, 1, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 0, 0, &id, 0, nullptr);
  SQLBindParameter(statement, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 40, 0, name, sizeof name, &nameLength);
  SQLBindParameter(statement, 3, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_FLOAT, 0, 0, &amount, 0, nullptr);
  SQLSetConnectAttr(session.Handle(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
  for (auto _ : state) {
    state.PauseTiming();
    session.Execute("DELETE FROM inserted");
    SQLEndTran(SQL_HANDLE_DBC, session.Handle(), SQL_COMMIT);
    state.ResumeTiming();
    for (id = 1; id <= kExecutions; ++id) {
      amount = id * 0.25;
      Check(SQL_SUCCEEDED(SQLExecute(statement)), "insert");
    }
    Check(SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, session.Handle(), SQL_COMMIT)), "commit");
  }
  state.SetItemsProcessed(state.iterations() * kExecutions);
  SQLFreeHandle(SQL_HANDLE_STMT, statement);
}

void InsertSqlite(benchmark::State& state) {
  SqliteConnection connection;
  sqlite3_stmt* insert = connection.Prepare(kInsert);
  const std::string name = "0000000000000000000000000000000000000000";
  for (auto _ : state) {
    state.PauseTiming();
    Exec(connection.Handle(), "DELETE FROM inserted");
    state.ResumeTiming();
    Exec(connection.Handle(), "BEGIN");
    for (int id = 1; id <= kExecutions; ++id) {
      sqlite3_reset(insert);
      sqlite3_bind_int(insert, 1, id);
      sqlite3_bind_text(insert, 2, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
      sqlite3_bind_double(insert, 3, id * 0.25);
      Check(sqlite3_step(insert) == SQLITE_DONE, "insert");
    }
    Exec(connection.Handle(), "COMMIT");
  }
  state.SetItemsProcessed(state.iterations() * kExecutions);
  sqlite3_finalize(insert);
}

void SelectStandIn(benchmark::State& state) {
  OdbcSession session(kConnection);
  SQLHSTMT statement = Prepared(session, kSelect);
  SQLINTEGER key = 0;
  SQLBindParameter(statement, 1, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 0, 0, &key, 0, nullptr);
  SQLINTEGER id = 0;
  char name[41] = {};
  double amount = 0;
  SQLLEN indicators[3] = {};
  SQLBindCol(statement, 1, SQL_C_LONG, &id, 0, &indicators[0]);
  SQLBindCol(statement, 2, SQL_C_CHAR, name, sizeof name, &indicators[1]);
  SQLBindCol(statement, 3, SQL_C_DOUBLE, &amount, 0, &indicators[2]);
  for (auto _ : state) {
    for (key = 1; key <= kExecutions; ++key) {
      Check(SQL_SUCCEEDED(SQLExecute(statement)), "select");
      Check(SQL_SUCCEEDED(SQLFetch(statement)) && id == key, "the row");
      SQLFreeStmt(statement, SQL_CLOSE);
    }
  }
  state.SetItemsProcessed(state.iterations() * kExecutions);
  SQLFreeHandle(SQL_HANDLE_STMT, statement);
}

void SelectSqlite(benchmark::State& state) {
  SqliteConnection connection;
  sqlite3_stmt* select = connection.Prepare(kSelect);
  std::string name;
  for (auto _ : state) {
    for (int key = 1; key <= kExecutions; ++key) {
      sqlite3_reset(select);
      sqlite3_bind_int(select, 1, key);
      Check(sqlite3_step(select) == SQLITE_ROW && sqlite3_column_int(select, 0) == key, "the row");
      name.assign(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                  static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
      benchmark::DoNotOptimize(sqlite3_column_double(select, 2));
    }
  }
  state.SetItemsProcessed(state.iterations() * kExecutions);
  sqlite3_finalize(select);
}

BENCHMARK(InsertStandIn)->Unit(benchmark::kMillisecond);
BENCHMARK(InsertSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectStandIn)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectSqlite)->Unit(benchmark::kMillisecond);

// The stand-in's median time over SQLite's for each statement.
class StatementRatios : public bench::RatioReporter {
 protected:
  void PrintRatios(const bench::RunTimes& Times) override {
    for (const char* statement : {"Insert", "Select"}) {
      const double standIn = Times.Median(std::string(statement) + "StandIn");
      const double sqlite = Times.Median(std::string(statement) + "Sqlite");
      if (standIn > 0 && sqlite > 0) std::printf("%s: stand-in / SQLite %.2f\n", statement, standIn / sqlite);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  try {
    const auto folder = odbc::testing::ProcessFolder();
    const std::string data = (folder / "standin").string();
    odbc::testing::InstallOdbcConfiguration({"", ""});
    sqlserver::testing::CreateDatabase(data, "Bench");
    sqlserver::testing::AddDriverEntry(folder.string());
    sqlserver::testing::AppendDataSource((folder / "odbc.ini").string(),
                                         {"VoraxBenchStandIn", data, "Bench", {{"sa", "bench", {}}}});
    {
      OdbcSession loader(kConnection);
      for (const char* sql : {kCreateInserted, kCreateSelected, kFillSelected}) loader.Execute(sql);
    }
    sqliteFile = (folder / "reference.sqlite").string();
    {
      SqliteConnection loader;
      for (const char* sql : {kCreateInserted, kCreateSelected, kFillSelected}) Exec(loader.Handle(), sql);
    }
    StatementRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } catch (const std::exception& failure) {
    std::cerr << failure.what() << "\n";
    return 1;
  }
  benchmark::Shutdown();
  return 0;
}
