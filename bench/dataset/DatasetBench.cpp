// What the dataset costs over the fetch loops under it: N rows (integer, varchar(40), float,
// datetime) opened and walked through a TVORAXQuery, reading every field as text, against
// VORAXFetch and against a raw SQLBindCol/SQLFetchScroll loop that make the same texts from
// their buffers with the same conversions; on the SQLite ODBC driver and on the SQL Server
// stand-in. Each run also reports how far the resident memory grew while its loop ran.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "VoraxOdbc.h"
#include "rtl/Component.h"
#include "rtl/Conversions.h"
#include "rtl/Format.h"
#include "sqlserver/testing/TestDataSource.h"
#include "odbc/testing/Drivers.h"
#include "odbc/testing/WorkFolder.h"
#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/TVORAXQuery.h"
#include "uVORAXDatabase/TVORAXSQL.h"
#include "sqlserver/testing/OdbcSession.h"

namespace {

using bench::Check;
using bench::MemoryGrowth;
using sqlserver::testing::OdbcSession;

struct Source {
  const char* name;
  const char* dsn;
  // The login the data source wants, as connection-string items.
  std::vector<std::string> login;
};

const Source sources[] = {{"sqlite", "VoraxBenchSqlite", {}},
                          {"standin", "VoraxBenchStandIn", {"UID=sa", "PWD=bench"}}};
// The stand-in's data source connects to this database.
constexpr const char* kStandInDatabase = "Bench";
const std::vector<std::int64_t> sizes = {100'000, 1'000'000};

std::string Table(std::int64_t rows) { return "walk_" + std::to_string(rows); }
std::string Select(std::int64_t rows) { return "SELECT id, name, amount, stamp FROM " + Table(rows); }

std::string ConnectionText(const Source& source) {
  std::string text = std::string("DSN=") + source.dsn + ";";
  for (const std::string& item : source.login) text += item + ";";
  return text;
}

// The text of each value, as the fields make it.
std::string TimestampText(const SQL_TIMESTAMP_STRUCT& t) {
  return rtl::Format("%.4d.%.2d.%.2d. ", t.year, t.month, t.day) +
         rtl::Format("%.2d:%.2d:%.2d.%.3d", t.hour, t.minute, t.second, t.fraction / 1'000'000);
}

struct RowTexts {
  std::string id, name, amount, stamp;
};

void Load(const Source& source) {
  OdbcSession loader(ConnectionText(source));
  for (std::int64_t rows : sizes) {
    loader.Execute("CREATE TABLE " + Table(rows) + " (id int, name varchar(40), amount float, stamp datetime)");
    loader.Execute("INSERT INTO " + Table(rows) +
                   " WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < " + std::to_string(rows) +
                   ") SELECT x, printf('%040d', x), x * 0.25, datetime(1700000000 + x, 'unixepoch') FROM n");
  }
}

// The dataset: open, every field read as text on every row, close (the preparation stays).
void DatasetWalk(benchmark::State& state, const Source* source) {
  const std::int64_t rows = state.range(0);
  rtl::TComponent owner(nullptr);
  auto* db = new vorax::TVORAXDatabase(&owner);
  db->SetAliasName(source->dsn);
  for (const std::string& item : source->login) db->Params()->Add(item);
  db->Open();
  auto* query = new vorax::TVORAXQuery(&owner);
  query->SetOptions({});
  query->SetCursorType(vorax::ctStatic);
  query->SetDatabase(db);
  query->SQL()->Add(Select(rows));
  query->Prepare();
  const vorax::TFieldList& fields = *query->Fields();
  const MemoryGrowth growth;
  for (auto _ : state) {
    query->Open();
    std::int64_t walked = 0;
    for (; !query->Eof(); query->Next()) {
      for (int i = 0; i < fields.Count(); ++i) benchmark::DoNotOptimize(fields.Items(i)->GetAsString());
      ++walked;
    }
    query->Close();
    if (walked != rows) state.SkipWithError("not every row arrived");
  }
  state.counters["growth_MB"] = growth.Megabytes();
  state.SetItemsProcessed(state.iterations() * rows);
}

// VORAXFetch into the caller's buffers, each value made into text.
void VoraxFetchWalk(benchmark::State& state, const Source* source) {
  const std::int64_t rows = state.range(0);
  SQLHENV environment = SQL_NULL_HENV;
  SQLHDBC connection = SQL_NULL_HDBC;
  VORAXCreateEnvironment(&environment);
  VORAXCreateConnection(&environment, &connection);
  std::string text = ConnectionText(*source);
  std::vector<char> buffer(text.begin(), text.end());
  buffer.resize(1024, '\0');
  std::int16_t length = static_cast<std::int16_t>(buffer.size());
  const ResultCode connected = VORAXConnect(&connection, buffer.data(), &length, nullptr);
  Check(connected == VORAX_SUCCESS || connected == VORAX_SUCCESS_WITH_INFO, "connect");
  SQLHSTMT statement = SQL_NULL_HSTMT;
  VORAXCreateStatement(&connection, &statement, 0);
  VORAXSetStatementParameters(&statement, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC), 0);
  const std::string select = Select(rows);
  Check(VORAXPrepare(&statement, select.c_str(), nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr) ==
            VORAX_SUCCESS,
        "prepare");
  std::int32_t id = 0;
  char name[41] = {};
  double amount = 0;
  SQL_TIMESTAMP_STRUCT stamp{};
  std::int32_t indicators[4] = {};
  VORAXBindCol(&statement, 1, SQL_C_LONG, &id, 4, &indicators[0]);
  VORAXBindCol(&statement, 2, SQL_C_CHAR, name, 41, &indicators[1]);
  VORAXBindCol(&statement, 3, SQL_C_DOUBLE, &amount, 8, &indicators[2]);
  VORAXBindCol(&statement, 4, SQL_C_TYPE_TIMESTAMP, &stamp, 23, &indicators[3]);
  const MemoryGrowth growth;
  for (auto _ : state) {
    Check(VORAXExecute(&statement) == VORAX_SUCCESS, "execute");
    std::int64_t fetched = 0;
    while (VORAXFetch(&statement, SQL_FETCH_NEXT, 0) == VORAX_SUCCESS) {
      RowTexts texts{rtl::IntToStr(id), std::string(name, static_cast<std::size_t>(indicators[1])),
                     rtl::FloatToStr(amount), TimestampText(stamp)};
      benchmark::DoNotOptimize(texts);
      ++fetched;
    }
    VORAXCloseCursor(&statement, VORAX_CLOSE_KEEP);
    if (fetched != rows) state.SkipWithError("not every row arrived");
  }
  state.counters["growth_MB"] = growth.Megabytes();
  state.SetItemsProcessed(state.iterations() * rows);
  VORAXFreeStatement(statement);
  VORAXDisconnect(connection);
  VORAXFreeConnection(connection);
  VORAXFreeEnvironment(environment);
}

// The driver manager alone, each value made into text.
void RawWalk(benchmark::State& state, const Source* source) {
  const std::int64_t rows = state.range(0);
  OdbcSession connection(ConnectionText(*source));
  SQLHSTMT statement = SQL_NULL_HSTMT;
  SQLAllocHandle(SQL_HANDLE_STMT, connection.Handle(), &statement);
  SQLSetStmtAttr(statement, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC), 0);
  std::string select = Select(rows);
  Check(SQL_SUCCEEDED(SQLPrepare(statement, reinterpret_cast<SQLCHAR*>(select.data()), SQL_NTS)), "prepare");
  std::int32_t id = 0;
  char name[41] = {};
  double amount = 0;
  SQL_TIMESTAMP_STRUCT stamp{};
  SQLLEN indicators[4] = {};
  SQLBindCol(statement, 1, SQL_C_LONG, &id, 4, &indicators[0]);
  SQLBindCol(statement, 2, SQL_C_CHAR, name, 41, &indicators[1]);
  SQLBindCol(statement, 3, SQL_C_DOUBLE, &amount, 8, &indicators[2]);
  SQLBindCol(statement, 4, SQL_C_TYPE_TIMESTAMP, &stamp, sizeof stamp, &indicators[3]);
  const MemoryGrowth growth;
  for (auto _ : state) {
    Check(SQL_SUCCEEDED(SQLExecute(statement)), "execute");
    std::int64_t fetched = 0;
    while (SQL_SUCCEEDED(SQLFetchScroll(statement, SQL_FETCH_NEXT, 0))) {
      RowTexts texts{rtl::IntToStr(id), std::string(name, static_cast<std::size_t>(indicators[1])),
                     rtl::FloatToStr(amount), TimestampText(stamp)};
      benchmark::DoNotOptimize(texts);
      ++fetched;
    }
    SQLFreeStmt(statement, SQL_CLOSE);
    if (fetched != rows) state.SkipWithError("not every row arrived");
  }
  state.counters["growth_MB"] = growth.Megabytes();
  state.SetItemsProcessed(state.iterations() * rows);
  SQLFreeHandle(SQL_HANDLE_STMT, statement);
}

// For each driver and size, the dataset's and VORAXFetch's median time over the raw loop's, and
// the largest memory growth of each loop.
class WalkRatios : public bench::RatioReporter {
 protected:
  void PrintRatios(const bench::RunTimes& Times) override {
    for (const Source& source : sources) {
      for (std::int64_t rows : sizes) {
        const std::string suffix = std::string("/") + source.name + "/" + std::to_string(rows);
        const double dataset = Times.Median("Dataset" + suffix), fetch = Times.Median("VoraxFetch" + suffix),
                     raw = Times.Median("Raw" + suffix);
        if (dataset <= 0 || fetch <= 0 || raw <= 0) continue;
        std::printf(
            "%s, %lld rows: dataset / raw %.3f, VORAXFetch / raw %.3f, dataset / VORAXFetch %.3f; "
            "memory growth MB dataset %.1f, VORAXFetch %.1f, raw %.1f\n",
            source.name, static_cast<long long>(rows), dataset / raw, fetch / raw, dataset / fetch,
            Times.MaxCounter("Dataset" + suffix, "growth_MB"), Times.MaxCounter("VoraxFetch" + suffix, "growth_MB"),
            Times.MaxCounter("Raw" + suffix, "growth_MB"));
      }
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  try {
    const auto folder = odbc::testing::ProcessFolder();
    const std::string data = (folder / "standin").string();
    odbc::testing::InstallOdbcConfiguration(
        {odbc::testing::SqliteDriverEntry(), std::string("[") + sources[0].dsn +
                                                 "]\nDriver=" + odbc::testing::kSqliteDriver +
                                                 "\nDatabase=" + (folder / "bench.db").string() + "\n"});
    sqlserver::testing::CreateDatabase(data, kStandInDatabase);
    sqlserver::testing::AddDriverEntry(folder.string());
    sqlserver::testing::AppendDataSource((folder / "odbc.ini").string(),
                                         {sources[1].dsn, data, kStandInDatabase, {{"sa", "bench", {}}}});
    for (const Source& source : sources) {
      Load(source);
      for (const auto& [name, walk] :
           {std::pair{"Dataset", &DatasetWalk}, std::pair{"VoraxFetch", &VoraxFetchWalk}, std::pair{"Raw", &RawWalk}}) {
        auto* bench = benchmark::RegisterBenchmark((std::string(name) + "/" + source.name).c_str(), walk, &source);
        for (std::int64_t rows : sizes) bench->Arg(rows);
        bench->Unit(benchmark::kMillisecond);
      }
    }
    WalkRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } catch (const std::exception& failure) {
    std::cerr << failure.what() << "\n";
    return 1;
  }
  benchmark::Shutdown();
  return 0;
}
