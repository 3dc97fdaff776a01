// What the library's row copying costs: N rows (integer, varchar(40), float, datetime) fetched
// through VORAXFetch and through a plain SQLBindCol/SQLFetchScroll loop on the same driver
// (the SQLite ODBC driver) and data, with the ratio of the two; and locating a key in the middle
// of an indexed table on psqlODBC against a PostgreSQL server of the benchmark's own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "VoraxOdbc.h"
#include "odbc/testing/Drivers.h"
#include "odbc/testing/PostgresServer.h"
#include "sqlserver/testing/TestDataSource.h"
#include "odbc/testing/WorkFolder.h"
#include "sqlserver/testing/OdbcSession.h"

namespace {

using bench::Check;
using sqlserver::testing::OdbcSession;

constexpr const char* sqliteDsn = "VoraxBenchSqlite";
constexpr const char* postgresDsn = "VoraxBenchPostgres";
// The same server, with psqlODBC reading results through server-side cursors a hundred rows at a
// time instead of taking the whole result at execution.
constexpr const char* postgresCursorDsn = "VoraxBenchPostgresCursor";
// The SQL Server stand-in, its login following as connection-string items.
constexpr const char* standInDsn = "VoraxBenchStandIn;UID=sa;PWD=bench";

// A connection through the library.
class VoraxConnection {
 public:
  explicit VoraxConnection(const std::string& dsn) {
    VORAXCreateEnvironment(&environment_);
    VORAXCreateConnection(&environment_, &connection_);
    std::string text = "DSN=" + dsn + ";";
    std::vector<char> buffer(text.begin(), text.end());
    buffer.resize(1024, '\0');
    int16_t length = static_cast<int16_t>(buffer.size());
    const ResultCode rc = VORAXConnect(&connection_, buffer.data(), &length, nullptr);
    Check(rc == VORAX_SUCCESS || rc == VORAX_SUCCESS_WITH_INFO, "cannot connect to " + dsn);
  }
  ~VoraxConnection() {
    for (SQLHSTMT statement : statements_) VORAXFreeStatement(statement);
    VORAXDisconnect(connection_);
    VORAXFreeConnection(connection_);
    VORAXFreeEnvironment(environment_);
  }

  SQLHSTMT Statement(bool twoWay) {
    SQLHSTMT statement = SQL_NULL_HSTMT;
    Check(VORAXCreateStatement(&connection_, &statement, twoWay ? 1 : 0) == VORAX_SUCCESS, "statement");
    VORAXSetStatementParameters(&statement, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC), 0);
    statements_.push_back(statement);
    return statement;
  }

 private:
  SQLHENV environment_ = SQL_NULL_HENV;
  SQLHDBC connection_ = SQL_NULL_HDBC;
  std::vector<SQLHSTMT> statements_;
};

// The caller's side of a row: integer, varchar(40), float and datetime.
struct Row {
  int32_t id = 0;
  char name[41] = {};
  double amount = 0;
  unsigned char stamp[23] = {};
  int32_t indicators[4] = {};
};

std::string FetchTable(int64_t rows) { return "fetch_" + std::to_string(rows); }
std::string KeyTable(int64_t rows) { return "keys_" + std::to_string(rows); }

const std::vector<int64_t> fetchSizes = {10'000, 100'000, 1'000'000};
const std::vector<int64_t> locateSizes = {10'000, 1'000'000};

void LoadSqlite() {
  OdbcSession loader(std::string("DSN=") + sqliteDsn + ";");
  for (int64_t rows : fetchSizes) {
    const std::string table = FetchTable(rows);
    loader.Execute("CREATE TABLE " + table + " (id INTEGER, name VARCHAR(40), amount DOUBLE, stamp TIMESTAMP)");
    loader.Execute("INSERT INTO " + table +
                   " WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < " + std::to_string(rows) +
                   ") SELECT x, printf('%040d', x), x * 0.25, datetime(1700000000 + x, 'unixepoch') FROM n");
  }
}

void LoadPostgres() {
  OdbcSession loader(std::string("DSN=") + postgresDsn + ";");
  for (int64_t rows : locateSizes) {
    const std::string table = KeyTable(rows);
    loader.Execute("CREATE TABLE " + table + " (id INTEGER PRIMARY KEY, name VARCHAR(40))");
    loader.Execute("INSERT INTO " + table + " SELECT x, lpad(x::text, 40, '0') FROM generate_series(1, " +
                   std::to_string(rows) + ") AS x");
    loader.Execute("ANALYZE " + table);
  }
}

void LoadStandIn() {
  OdbcSession loader(std::string("DSN=") + standInDsn + ";");
  for (int64_t rows : locateSizes) {
    const std::string table = KeyTable(rows);
    loader.Execute("CREATE TABLE " + table + " (id int PRIMARY KEY, name varchar(40))");
    loader.Execute("INSERT INTO " + table +
                   " WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < " + std::to_string(rows) +
                   ") SELECT x, printf('%040d', x) FROM n");
  }
}

void VoraxFetch(benchmark::State& state) {
  const int64_t rows = state.range(0);
  VoraxConnection connection(sqliteDsn);
  SQLHSTMT statement = connection.Statement(false);
  const std::string select = "SELECT id, name, amount, stamp FROM " + FetchTable(rows);
  Check(VORAXPrepare(&statement, select.c_str(), nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr) ==
            VORAX_SUCCESS,
        "prepare");
  Row row;
  VORAXBindCol(&statement, 1, SQL_C_LONG, &row.id, 4, &row.indicators[0]);
  VORAXBindCol(&statement, 2, SQL_C_CHAR, row.name, 41, &row.indicators[1]);
  VORAXBindCol(&statement, 3, SQL_C_DOUBLE, &row.amount, 8, &row.indicators[2]);
  VORAXBindCol(&statement, 4, SQL_C_TYPE_TIMESTAMP, row.stamp, 23, &row.indicators[3]);
  for (auto _ : state) {
    state.PauseTiming();
    VORAXCloseCursor(&statement, VORAX_CLOSE_KEEP);
    Check(VORAXExecute(&statement) == VORAX_SUCCESS, "execute");
    state.ResumeTiming();
    int64_t fetched = 0;
    while (VORAXFetch(&statement, SQL_FETCH_NEXT, 0) == VORAX_SUCCESS) ++fetched;
    benchmark::DoNotOptimize(row);
    if (fetched != rows) state.SkipWithError("not every row arrived");
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

// withRowStatus binds the row-status array and rows-fetched count the library binds too.
void PlainFetch(benchmark::State& state, bool withRowStatus) {
  const int64_t rows = state.range(0);
  OdbcSession connection(std::string("DSN=") + sqliteDsn + ";");
  SQLHSTMT statement = SQL_NULL_HSTMT;
  SQLAllocHandle(SQL_HANDLE_STMT, connection.Handle(), &statement);
  SQLSetStmtAttr(statement, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC), 0);
  std::string select = "SELECT id, name, amount, stamp FROM " + FetchTable(rows);
  Check(SQL_SUCCEEDED(SQLPrepare(statement, reinterpret_cast<SQLCHAR*>(select.data()), SQL_NTS)), "prepare");
  int32_t id = 0;
  char name[41] = {};
  double amount = 0;
  SQL_TIMESTAMP_STRUCT stamp{};
  SQLLEN indicators[4] = {};
  SQLBindCol(statement, 1, SQL_C_LONG, &id, 4, &indicators[0]);
  SQLBindCol(statement, 2, SQL_C_CHAR, name, 41, &indicators[1]);
  SQLBindCol(statement, 3, SQL_C_DOUBLE, &amount, 8, &indicators[2]);
  SQLBindCol(statement, 4, SQL_C_TYPE_TIMESTAMP, &stamp, sizeof stamp, &indicators[3]);
  SQLUSMALLINT rowStatus = 0;
  SQLULEN rowsFetched = 0;
  if (withRowStatus) {
    SQLSetStmtAttr(statement, SQL_ATTR_ROW_STATUS_PTR, &rowStatus, 0);
    SQLSetStmtAttr(statement, SQL_ATTR_ROWS_FETCHED_PTR, &rowsFetched, 0);
  }
  for (auto _ : state) {
    state.PauseTiming();
    SQLFreeStmt(statement, SQL_CLOSE);
    Check(SQL_SUCCEEDED(SQLExecute(statement)), "execute");
    state.ResumeTiming();
    int64_t fetched = 0;
    while (SQL_SUCCEEDED(SQLFetchScroll(statement, SQL_FETCH_NEXT, 0))) ++fetched;
    benchmark::DoNotOptimize(id);
    benchmark::DoNotOptimize(name);
    if (fetched != rows) state.SkipWithError("not every row arrived");
  }
  SQLFreeHandle(SQL_HANDLE_STMT, statement);
  state.SetItemsProcessed(state.iterations() * rows);
}

void VoraxLocate(benchmark::State& state, const char* dsn) {
  const int64_t rows = state.range(0);
  VoraxConnection connection(dsn);
  SQLHSTMT statement = connection.Statement(true);
  const std::string select = "SELECT id, name FROM " + KeyTable(rows);
  Check(VORAXPrepare(&statement, select.c_str(), nullptr, nullptr, "id", nullptr, 1, nullptr, nullptr) == VORAX_SUCCESS,
        "prepare");
  int32_t id = 0;
  char name[41] = {};
  int32_t indicators[2] = {};
  VORAXBindCol(&statement, 1, SQL_C_LONG, &id, 4, &indicators[0]);
  VORAXBindCol(&statement, 2, SQL_C_CHAR, name, 41, &indicators[1]);
  const int32_t key = static_cast<int32_t>(rows / 2);
  for (auto _ : state) {
    if (VORAXLocate(&statement, &key, sizeof key) != VORAX_SUCCESS || id != key) {
      state.SkipWithError("the key was not found");
      break;
    }
  }
}

BENCHMARK(VoraxFetch)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainFetch, bare, false)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainFetch, row_status, true)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(VoraxLocate, whole_result, postgresDsn)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(VoraxLocate, standin, standInDsn)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(VoraxLocate, server_cursor, postgresCursorDsn)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

// VORAXFetch's time over the plain loops' for each size, from the medians of the repetitions.
class FetchRatios : public bench::RatioReporter {
 protected:
  void PrintRatios(const bench::RunTimes& Times) override {
    for (int64_t rows : fetchSizes) {
      const std::string size = std::to_string(rows);
      const double library = Times.Median("VoraxFetch/" + size);
      const double plain = Times.Median("PlainFetch/bare/" + size);
      const double withStatus = Times.Median("PlainFetch/row_status/" + size);
      if (library > 0 && plain > 0 && withStatus > 0) {
        std::printf("%lld rows: VORAXFetch / plain loop %.3f, VORAXFetch / plain loop with row status %.3f\n",
                    static_cast<long long>(rows), library / plain, library / withStatus);
      }
    }
    for (const char* driver : {"whole_result", "server_cursor", "standin"}) {
      const std::string name = std::string("VoraxLocate/") + driver + "/";
      const double small = Times.Median(name + std::to_string(locateSizes.front()));
      const double large = Times.Median(name + std::to_string(locateSizes.back()));
      if (small > 0 && large > 0) std::printf("VORAXLocate %s: 10^6 rows / 10^4 rows %.2f\n", driver, large / small);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  try {
    const auto folder = odbc::testing::ProcessFolder();
    odbc::testing::PostgresServer server;
    const std::string postgres = odbc::testing::PostgresDataSourceKeys(server.Port());
    odbc::testing::InstallOdbcConfiguration(
        {odbc::testing::SqliteDriverEntry() + odbc::testing::PostgresDriverEntry(),
         std::string("[") + sqliteDsn + "]\nDriver=" + odbc::testing::kSqliteDriver +
             "\nDatabase=" + (folder / "bench.db").string() + "\n[" + postgresDsn + "]\n" + postgres + "[" +
             postgresCursorDsn + "]\n" + postgres + "UseDeclareFetch=1\nFetch=100\n"});
    const std::string standInData = (folder / "standin").string();
    sqlserver::testing::CreateDatabase(standInData, "Bench");
    sqlserver::testing::AddDriverEntry(folder.string());
    sqlserver::testing::AppendDataSource((folder / "odbc.ini").string(),
                                         {"VoraxBenchStandIn", standInData, "Bench", {{"sa", "bench", {}}}});
    LoadSqlite();
    LoadPostgres();
    LoadStandIn();
    FetchRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } catch (const std::exception& failure) {
    std::cerr << failure.what() << "\n";
    return 1;
  }
  benchmark::Shutdown();
  return 0;
}
