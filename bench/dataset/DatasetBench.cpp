// What the dataset costs over the fetch loops under it: N rows (integer, varchar(40), float,
// datetime) opened and walked through a TVORAXQuery, reading every field as text, against
// VORAXFetch and a raw SQLBindCol/SQLFetchScroll loop that make the same texts from their
// buffers with the same conversions, against the raw loop alone (no texts), and against Qt's
// QSqlQuery making its texts; on the SQLite ODBC driver and on the SQL Server stand-in (the
// dataset there also with a keyset cursor). Each run also reports how far the resident
// memory grew while its loop ran.
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "VoraxOdbc.h"
#include "rtl/Component.h"
#include "rtl/Conversions.h"
#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"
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
const std::vector<std::int64_t> sizes = {10'000, 100'000, 1'000'000};

std::string Table(std::int64_t rows) { return "walk_" + std::to_string(rows); }
std::string Select(std::int64_t rows) { return "SELECT id, name, amount, stamp FROM " + Table(rows); }

std::string ConnectionText(const Source& source) {
  std::string text = std::string("DSN=") + source.dsn + ";";
  for (const std::string& item : source.login) text += item + ";";
  return text;
}

// The text of a date-time value as a field made from the result description makes it: the
// date in the short date format.
std::string DateText(const SQL_TIMESTAMP_STRUCT& t) {
  return rtl::FormatDateTime(rtl::FormatSettings().ShortDateFormat, rtl::EncodeDate(t.year, t.month, t.day));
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
void DatasetWalk(benchmark::State& state, const Source* source, vorax::TVORAXCursorType cursorType) {
  const std::int64_t rows = state.range(0);
  rtl::TComponent owner(nullptr);
  auto* db = new vorax::TVORAXDatabase(&owner);
  db->SetAliasName(source->dsn);
  for (const std::string& item : source->login) db->Params()->Add(item);
  db->Open();
  auto* query = new vorax::TVORAXQuery(&owner);
  query->SetOptions({});
  query->SetCursorType(cursorType);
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
                     rtl::FloatToStr(amount), DateText(stamp)};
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

// The driver manager alone, each value made into text; without them, the bare fetch loop.
void RawWalk(benchmark::State& state, const Source* source, bool texts) {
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
      if (texts) {
        RowTexts row{rtl::IntToStr(id), std::string(name, static_cast<std::size_t>(indicators[1])),
                     rtl::FloatToStr(amount), DateText(stamp)};
        benchmark::DoNotOptimize(row);
      } else {
        benchmark::DoNotOptimize(stamp);
      }
      ++fetched;
    }
    SQLFreeStmt(statement, SQL_CLOSE);
    if (fetched != rows) state.SkipWithError("not every row arrived");
  }
  state.counters["growth_MB"] = growth.Megabytes();
  state.SetItemsProcessed(state.iterations() * rows);
  SQLFreeHandle(SQL_HANDLE_STMT, statement);
}

// Qt's QSqlQuery over Qt's ODBC driver, every value read as text (a scrollable query, as the
// dataset's static cursor).
void QtWalk(benchmark::State& state, const Source* source) {
  const std::int64_t rows = state.range(0);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QODBC", "bench");
    db.setDatabaseName(source->dsn);
    Check(db.open(), "Qt cannot connect: " + db.lastError().text().toStdString());
    QSqlQuery query(db);
    Check(query.prepare(QString::fromStdString(Select(rows))), "Qt cannot prepare");
    const MemoryGrowth growth;
    for (auto _ : state) {
      Check(query.exec(), "Qt cannot execute");
      std::int64_t fetched = 0;
      while (query.next()) {
        for (int i = 0; i < 4; ++i) benchmark::DoNotOptimize(query.value(i).toString());
        ++fetched;
      }
      query.finish();
      if (fetched != rows) state.SkipWithError("not every row arrived");
    }
    state.counters["growth_MB"] = growth.Megabytes();
    state.SetItemsProcessed(state.iterations() * rows);
  }
  QSqlDatabase::removeDatabase("bench");
}

// For each driver and size, the dataset's speed as a share of the bare loop's, the dataset's and
// VORAXFetch's median time over the raw loop's, QSqlQuery's over the dataset's, and the largest
// memory growth of the loops.
class WalkRatios : public bench::RatioReporter {
 protected:
  void PrintRatios(const bench::RunTimes& Times) override {
    for (const Source& source : sources) {
      for (std::int64_t rows : sizes) {
        const std::string suffix = std::string("/") + source.name + "/" + std::to_string(rows);
        const double dataset = Times.Median("Dataset" + suffix), fetch = Times.Median("VoraxFetch" + suffix),
                     raw = Times.Median("Raw" + suffix), bare = Times.Median("Bare" + suffix),
                     qt = Times.Median("QSqlQuery" + suffix);
        if (dataset <= 0 || fetch <= 0 || raw <= 0 || bare <= 0) continue;
        std::printf(
            "%s, %lld rows: the dataset walks at %.3f of the bare loop's speed; dataset / raw %.3f, VORAXFetch / raw "
            "%.3f",
            source.name, static_cast<long long>(rows), bare / dataset, dataset / raw, fetch / raw);
        if (qt > 0) std::printf(", QSqlQuery / dataset %.2f", qt / dataset);
        std::printf("; memory growth MB dataset %.1f, keyset dataset %.1f, raw %.1f, QSqlQuery %.1f\n",
                    Times.MaxCounter("Dataset" + suffix, "growth_MB"),
                    Times.MaxCounter("DatasetKeyset" + suffix, "growth_MB"),
                    Times.MaxCounter("Raw" + suffix, "growth_MB"), Times.MaxCounter("QSqlQuery" + suffix, "growth_MB"));
      }
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Qt loads its SQL drivers as plugins, which needs the application object.
  QCoreApplication application(argc, argv);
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
    const Source& sqlite = sources[0];
    const Source& standIn = sources[1];
    std::vector<std::pair<std::string, std::function<void(benchmark::State&)>>> walks;
    for (const Source* source : {&sqlite, &standIn}) {
      Load(*source);
      const std::string name = source->name;
      walks.emplace_back("Dataset/" + name, [source](benchmark::State& s) { DatasetWalk(s, source, vorax::ctStatic); });
      if (source == &standIn) {
        walks.emplace_back("DatasetKeyset/" + name,
                           [source](benchmark::State& s) { DatasetWalk(s, source, vorax::ctKeysetDriven); });
      }
      walks.emplace_back("VoraxFetch/" + name, [source](benchmark::State& s) { VoraxFetchWalk(s, source); });
      walks.emplace_back("Raw/" + name, [source](benchmark::State& s) { RawWalk(s, source, true); });
      walks.emplace_back("Bare/" + name, [source](benchmark::State& s) { RawWalk(s, source, false); });
      if (source == &sqlite) {
        walks.emplace_back("QSqlQuery/" + name, [source](benchmark::State& s) { QtWalk(s, source); });
      }
    }
    for (const auto& [name, walk] : walks) {
      auto* bench = benchmark::RegisterBenchmark(name.c_str(), walk);
      for (std::int64_t rows : sizes) bench->Arg(rows);
      bench->Unit(benchmark::kMillisecond);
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
