// Browsing the article table of the browse demo (10^5 and 10^6 rows) in a window, offscreen, on
// the SQLite ODBC driver and on the SQL Server stand-in: the first painted screen of the opened
// query, the last row, and 1000 single steps down, with the peak growth of the resident memory.
// Each is measured for the data grid over a searchable dataset, and in the same run for Qt's own
// choice for the job (a QTableView over a QSqlQueryModel on QODBC).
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
#include "GridBrowser.h"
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
  // The driver prepares two-way statements (the SQLite ODBC driver describes no parameters).
  bool twoWay;
};

const Source sources[] = {{"sqlite", "VoraxBenchSqlite", "", "", false},
                          {"standin", "VoraxBenchStandIn", "sa", "bench", true}};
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
// Every column, the key first, in the order of the article number, which is unique, so that the
// walks end on known rows. A searchable dataset orders by its search field itself.
std::string Select(std::int64_t rows, bool ordered = true) {
  using namespace vorax::browse;
  return std::string("SELECT ") + kArticleKey + ", " + kArticleNumber + ", " + kArticleName + ", " + kArticlePrice +
         ", " + kArticleTakenUp + ", " + kArticleInStock + " FROM " + Table(rows) +
         (ordered ? std::string(" ORDER BY ") + kArticleNumber : "");
}
std::vector<std::string> Login(const Source& source) {
  if (*source.user == '\0') return {};
  return {std::string("UID=") + source.user, std::string("PWD=") + source.password};
}

using BrowserMaker = std::function<std::unique_ptr<Browser>(const Source&, std::int64_t rows)>;

struct Way {
  const char* name;
  BrowserMaker make;
};

const Way ways[] = {{"Grid",
                     [](const Source& source, std::int64_t rows) -> std::unique_ptr<Browser> {
                       return std::make_unique<GridBrowser>(source.dsn, Login(source), Select(rows, !source.twoWay),
                                                            source.twoWay ? vorax::browse::kArticleNumber : "");
                     }},
                    {"Qt", [](const Source& source, std::int64_t rows) -> std::unique_ptr<Browser> {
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

const char* const kBenchmarks[] = {"FirstScreen", "Last", "Steps1000"};

// For each benchmark, driver and size the grid's median time over Qt's, with how far each one's
// repetitions lay apart, and each one's peak memory growth.
class BrowseRatios : public bench::RatioReporter {
 protected:
  void PrintRatios(const bench::RunTimes& Times) override {
    for (const char* benchmark : kBenchmarks) {
      for (const Source& source : sources) {
        for (std::int64_t rows : sizes) {
          const std::string suffix =
              std::string("/") + benchmark + "/" + source.name + "/" + std::to_string(rows) + "/manual_time";
          const double grid = Times.Median("Grid" + suffix), qt = Times.Median("Qt" + suffix);
          if (grid <= 0 || qt <= 0) continue;
          std::printf(
              "%s, %s, %lld rows: grid / Qt %.3f (spread %.0f %% / %.0f %%); peak growth MB grid %.1f, Qt %.1f\n",
              benchmark, source.name, static_cast<long long>(rows), grid / qt, 100 * Times.Spread("Grid" + suffix),
              100 * Times.Spread("Qt" + suffix), Times.MaxCounter("Grid" + suffix, "peak_growth_MB"),
              Times.MaxCounter("Qt" + suffix, "peak_growth_MB"));
        }
      }
    }
  }
};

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
        for (const auto& [name, run] : {std::pair{kBenchmarks[0], &FirstScreen}, std::pair{kBenchmarks[1], &Last},
                                        std::pair{kBenchmarks[2], &Steps}}) {
          auto* bench = benchmark::RegisterBenchmark((std::string(way.name) + "/" + name + "/" + source.name).c_str(),
                                                     run, &way, &source);
          for (std::int64_t rows : sizes) bench->Arg(rows);
          bench->Unit(benchmark::kMillisecond)->UseManualTime();
        }
      }
    }
    BrowseRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } catch (const std::exception& failure) {
    std::cerr << failure.what() << "\n";
    return 1;
  }
  benchmark::Shutdown();
  return 0;
}
