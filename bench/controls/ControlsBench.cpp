// Browsing the article table of the browse demo (10^5 and 10^6 rows) in a window, offscreen, on
// the SQLite ODBC driver and on the SQL Server stand-in: the first painted screen of the opened
// query, the last row, and 1000 single steps down, with the peak growth of the resident memory.
// Each is measured for Qt's own choice for the job (a QTableView over a QSqlQueryModel on QODBC).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "ArticleTable.h"
#include "BenchSupport.h"
#include "Browser.h"
#include "QtBrowser.h"
#include "odbc/testing/Drivers.h"
#include "odbc/testing/WorkFolder.h"
#include "sqlserver/testing/OdbcSession.h"
#include "sqlserver/testing/TestDataSource.h"
#include "vcl/Application.h"
#include "vcl/testing/OffscreenPlatform.h"

namespace {

using bench::Check;
using bench::MemoryGrowth;
using namespace bench::controls;

struct Source {
  const char* name;
  const char* dsn;
  const char* user;  // empty: no login
  const char* password;
};

const Source sources[] = {{"sqlite", "VoraxBenchSqlite", "", ""}, {"standin", "VoraxBenchStandIn", "sa", "bench"}};
constexpr const char* kStandInDatabase = "Bench";
const std::vector<std::int64_t> sizes = {100'000, 1'000'000};
constexpr int kSteps = 1000;

std::string ConnectionText(const Source& source) {
  using sqlserver::testing::ConnectionItem;
  std::string text = ConnectionItem("DSN", source.dsn) + ";";
  if (*source.user != '\0') text += ConnectionItem("UID", source.user) + ";" + ConnectionItem("PWD", source.password);
  return text;
}
std::string Table(std::int64_t rows) { return std::string(vorax::browse::kArticleTable) + "_" + std::to_string(rows); }
// Every column, in the order of the article number, which is unique: the walks end on known rows.
std::string Select(std::int64_t rows) {
  using namespace vorax::browse;
  return std::string("SELECT ") + kArticleKey + ", " + kArticleNumber + ", " + kArticleName + ", " + kArticlePrice +
         ", " + kArticleTakenUp + ", " + kArticleInStock + " FROM " + Table(rows) + " ORDER BY " + kArticleNumber;
}

using BrowserMaker = std::function<std::unique_ptr<Browser>(const Source&, std::int64_t rows)>;

struct Way {
  const char* name;
  BrowserMaker make;
};

const Way ways[] = {{"Qt", [](const Source& source, std::int64_t rows) -> std::unique_ptr<Browser> {
                       return std::make_unique<QtBrowser>(source.dsn, source.user, source.password, Select(rows));
                     }}};

double Seconds(std::chrono::steady_clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

// The timed part of one iteration, after an untimed first screen where Prepared says so.
void Measure(benchmark::State& state, const Way& way, const Source& source, bool prepared,
             const std::function<void(Browser&)>& timed, const std::string& expectedKey) {
  const std::int64_t rows = state.range(0);
  const std::unique_ptr<Browser> browser = way.make(source, rows);
  const MemoryGrowth growth;
  for (auto _ : state) {
    if (prepared) browser->ShowFirstScreen();
    const auto start = std::chrono::steady_clock::now();
    timed(*browser);
    state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
    if (browser->CurrentKey() != expectedKey) {
      state.SkipWithError(("ended on " + browser->CurrentKey() + ", not " + expectedKey).c_str());
      break;
    }
  }
  state.counters["peak_growth_MB"] = growth.Megabytes();
}

void FirstScreen(benchmark::State& state, const Way* way, const Source* source) {
  Measure(
      state, *way, *source, false, [](Browser& browser) { browser.ShowFirstScreen(); }, "1");
}

void Last(benchmark::State& state, const Way* way, const Source* source) {
  Measure(
      state, *way, *source, true, [](Browser& browser) { browser.ShowLast(); }, std::to_string(state.range(0)));
}

void Steps(benchmark::State& state, const Way* way, const Source* source) {
  Measure(
      state, *way, *source, true,
      [](Browser& browser) {
        for (int i = 0; i < kSteps; ++i) browser.StepDown();
      },
      std::to_string(kSteps + 1));
}

void Load(const Source& source) {
  sqlserver::testing::OdbcSession loader(ConnectionText(source));
  for (std::int64_t rows : sizes) vorax::browse::CreateArticleTable(loader, rows, Table(rows));
}

void Configure() {
  const auto folder = odbc::testing::ProcessFolder();
  const std::string data = (folder / "standin").string();
  odbc::testing::InstallOdbcConfiguration(
      {odbc::testing::SqliteDriverEntry(), std::string("[") + sources[0].dsn +
                                               "]\nDriver=" + odbc::testing::kSqliteDriver +
                                               "\nDatabase=" + (folder / "bench.db").string() + "\n"});
  sqlserver::testing::CreateDatabase(data, kStandInDatabase);
  sqlserver::testing::AddDriverEntry(folder.string());
  sqlserver::testing::AppendDataSource(
      (folder / "odbc.ini").string(),
      {sources[1].dsn, data, kStandInDatabase, {{sources[1].user, sources[1].password, {}}}});
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  try {
    Configure();
    vcl::testing::UseOffscreenPlatform();
    vcl::TApplication application(nullptr);
    application.Initialize();
    for (const Source& source : sources) {
      Load(source);
      for (const Way& way : ways) {
        for (const auto& [name, run] :
             {std::pair{"FirstScreen", &FirstScreen}, std::pair{"Last", &Last}, std::pair{"Steps1000", &Steps}}) {
          auto* bench = benchmark::RegisterBenchmark((std::string(way.name) + "/" + name + "/" + source.name).c_str(),
                                                     run, &way, &source);
          for (std::int64_t rows : sizes) bench->Arg(rows);
          bench->Unit(benchmark::kMillisecond)->UseManualTime();
        }
      }
    }
    benchmark::RunSpecifiedBenchmarks();
  } catch (const std::exception& failure) {
    std::cerr << failure.what() << "\n";
    return 1;
  }
  benchmark::Shutdown();
  return 0;
}
