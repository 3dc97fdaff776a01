// The update run of Setup on a package of V versions x 20 scripts x 5 batches and 5 data files
// of 10^4 rows, against the SQL Server stand-in: the whole run behind "&START" (UpdateRun/V)
// and the same batches and loads sent straight through VoraxOdbc in one loop (DirectLoop/V).
// Each iteration works on a fresh database; the peak memory growth of the run is reported.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "vcl/testing/DialogWatcher.h"
#include "vcl/testing/OffscreenPlatform.h"
#include "StartUp.h"
#include "VoraxOdbc.h"
#include "rtl/Cp1250.h"
#include "rtl/PathResolver.h"
#include "sqlserver/testing/NativeBulkWriter.h"
#include "sqlserver/testing/TestDataSource.h"
#include "odbc/testing/WorkFolder.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/TVORAXSQL.h"
#include "udmMain.h"
#include "ufmMain.h"
#include "vcl/Application.h"
#include "win/Settings.h"

namespace {

using bench::Check;
using bench::MemoryGrowth;

namespace fs = std::filesystem;
using namespace vorax::setup;

constexpr const char* kDataSource = "VoraxBenchUpdate";
constexpr const char* kPassword = "bench";
constexpr int kScriptsPerVersion = 20;
constexpr int kBatchesPerScript = 5;
constexpr int kDataFiles = 5;
constexpr int kRowsPerFile = 10'000;
const char* const kTable = "(Kod int NOT NULL, Nev varchar(40) NULL)";

// The stand-in's data source, a drive C in a folder of this process and the administrator
// password, all through the environment, so that the driver and Setup see the same drive table.
struct Machine {
  fs::path folder = odbc::testing::ProcessFolder();
  fs::path driveC = folder / "drive-C";

  Machine() {
    fs::create_directories(driveC / "Windows");
    odbc::testing::WriteTextFile(folder / "registry.reg", "Windows Registry Editor Version 5.00\n");
    odbc::testing::WriteTextFile(folder / "windows.conf", "[drives]\nC = fixed, " + driveC.string() +
                                                              "\n[folders]\nsystem = " + (driveC / "Windows").string() +
                                                              "\nregistry = " + (folder / "registry.reg").string() +
                                                              "\n");
    setenv("VORAX_WIN_SETTINGS", (folder / "windows.conf").c_str(), 1);
    sqlserver::testing::AddDriverEntry(folder.string());
    sqlserver::testing::AppendDataSource((folder / "odbc.ini").string(),
                                         {kDataSource, DataFolder(), "", {{"sa", kPassword, {}}}});
    sqlserver::testing::CreateDatabase(DataFolder(), "master");
    setenv("ODBCSYSINI", folder.c_str(), 1);
    setenv("ODBCINI", (folder / "odbc.ini").c_str(), 1);
    setenv("VORAX_SETUP_SA_PASSWORD", kPassword, 1);
    setenv("VORAX_SETUP_SETTINGS", (folder / "setup.conf").c_str(), 1);
    vcl::testing::UseOffscreenPlatform();
  }
  std::string DataFolder() const { return (folder / "sqlserver").string(); }

  // A fresh database with the tables the package fills.
  std::string NewDatabase() {
    const std::string name = "Bench_" + std::to_string(++databases_);
    sqlserver::testing::CreateDatabase(DataFolder(), name);
    std::string sql = "CREATE TABLE Naplo(Verzio int, Script int, Batch int)";
    for (int t = 1; t <= kDataFiles; ++t) sql += "\nCREATE TABLE T" + std::to_string(t) + kTable;
    DirectSession(name).Execute(sql);
    return name;
  }

  // One VoraxOdbc connection and statement.
  class DirectSession {
   public:
    explicit DirectSession(const std::string& database) {
      VORAXCreateEnvironment(&environment_);
      VORAXCreateConnection(&environment_, &connection_);
      std::string text = std::string("DSN=") + kDataSource + ";UID=sa;PWD=" + kPassword + ";DATABASE=" + database + ";";
      std::vector<char> buffer(text.begin(), text.end());
      buffer.resize(1024, '\0');
      std::int16_t length = static_cast<std::int16_t>(buffer.size());
      const ResultCode connected = VORAXConnect(&connection_, buffer.data(), &length, nullptr);
      Check(connected == VORAX_SUCCESS || connected == VORAX_SUCCESS_WITH_INFO, "connect");
      VORAXCreateStatement(&connection_, &statement_, 0);
    }
    ~DirectSession() {
      VORAXFreeStatement(statement_);
      VORAXDisconnect(connection_);
      VORAXFreeConnection(connection_);
      VORAXFreeEnvironment(environment_);
    }
    DirectSession(const DirectSession&) = delete;
    DirectSession& operator=(const DirectSession&) = delete;

    void Execute(const std::string& sql) {
      // A statement without a result has run when it reports no result columns.
      const ResultCode result = VORAXExecDirect(&statement_, sql.c_str());
      Check(result == VORAX_ERR_NO_RESULT_COLUMNS || result == VORAX_SUCCESS || result == VORAX_SUCCESS_WITH_INFO,
            "execute (" + std::to_string(result) + ") " + sql);
    }

   private:
    SQLHENV environment_ = SQL_NULL_HENV;
    SQLHDBC connection_ = SQL_NULL_HDBC;
    SQLHSTMT statement_ = SQL_NULL_HSTMT;
  };

 private:
  int databases_ = 0;
};

Machine& TheMachine() {
  static Machine machine;
  return machine;
}

// The package of V versions in C:\Csomag<V>\, written once.
struct Package {
  int versions;
  std::string exeDir;  // Windows form

  std::string Batch(int version, int script, int batch) const {
    return "INSERT INTO Naplo VALUES(" + std::to_string(version) + ", " + std::to_string(script) + ", " +
           std::to_string(batch) + ")";
  }
  std::string VersionFolder(int version) const { return "Ver 1.0." + std::to_string(version) + ".0"; }
  std::string DataFile(int file) const { return exeDir + "Data\\d" + std::to_string(file) + ".dat"; }
  std::string Host(const std::string& relative) const { return rtl::CurrentPathResolver().ToHost(exeDir + relative); }

  explicit Package(int v) : versions(v), exeDir("C:\\Csomag" + std::to_string(v) + "\\") {
    win::CurrentSettings();
    std::string ini =
        "[MAIN]\r\nAppTitle=Bench\r\nMainDB=Bench_\r\nODBCAlias=" + std::string(kDataSource) + "\r\n[DATA]\r\n";
    for (int f = 1; f <= kDataFiles; ++f)
      ini += "d" + std::to_string(f) + ".dat=TRUNCATE;T" + std::to_string(f) + "\r\n";
    Write("setup.ini", ini);
    for (int version = 1; version <= versions; ++version) {
      for (int script = 1; script <= kScriptsPerVersion; ++script) {
        std::string text = "-- script " + std::to_string(script) + "\r\n";
        for (int batch = 1; batch <= kBatchesPerScript; ++batch) text += Batch(version, script, batch) + "\r\nGO\r\n";
        Write("Scripts\\" + VersionFolder(version) + "\\" + std::to_string(script) + "_lepes.sql", text);
      }
    }
    for (int f = 1; f <= kDataFiles; ++f) {
      sqlserver::testing::NativeBulkWriter writer;
      for (int row = 0; row < kRowsPerFile; ++row) writer.Int(row, false).Chars("Cikk " + std::to_string(row));
      fs::create_directories(fs::path(Host("Data\\")));
      writer.Save(Host("Data\\d" + std::to_string(f) + ".dat"));
    }
  }

  void Write(const std::string& relative, const std::string& text) const {
    const fs::path path = Host(relative);
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
};

// The rows of a table of the database just updated, read through the program's own query.
int CountOf(const std::string& table) {
  vorax::TVORAXQuery& query = *dmMain->qySQL;
  query.Close();
  query.SQL()->Clear();
  query.SQL()->Add("SELECT COUNT(*) AS n FROM " + table);
  query.Open();
  const int count = std::stoi(query.FieldByName("n")->GetAsString());
  query.Close();
  return count;
}

void SetWork(benchmark::State& state, int versions) {
  state.counters["batches"] = versions * kScriptsPerVersion * kBatchesPerScript;
  state.counters["bulk_rows"] = kDataFiles * kRowsPerFile;
}

void UpdateRun(benchmark::State& state) {
  Machine& machine = TheMachine();
  const Package package(static_cast<int>(state.range(0)));
  vcl::TApplication application(nullptr);
  InitializeModules();
  ExeDir = package.exeDir;
  application.Initialize();
  vcl::testing::DialogWatcher answers;  // the final message
  application.CreateForm(dmMain);
  application.CreateForm(fmMain);
  Check(!application.Terminated(), "Setup did not start");
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fmMain->Databases->Clear();
    fmMain->Databases->Add(machine.NewDatabase());
    const MemoryGrowth growth;
    state.ResumeTiming();
    fmMain->SpeedButton_Start->Click();
    state.PauseTiming();
    peak = std::max(peak, growth.Megabytes());
    Check(CountOf("Naplo") == package.versions * kScriptsPerVersion * kBatchesPerScript, "a script failed");
    Check(CountOf("T5") == kRowsPerFile, "a bulk load failed");
    state.ResumeTiming();
  }
  Check(answers.Dialogs().size() == static_cast<std::size_t>(state.iterations()), "a run did not finish");
  state.counters["peak_growth_MB"] = peak;
  SetWork(state, package.versions);
  dmMain = nullptr;
  fmMain = nullptr;
}

void DirectLoop(benchmark::State& state) {
  Machine& machine = TheMachine();
  const Package package(static_cast<int>(state.range(0)));
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string database = machine.NewDatabase();
    const MemoryGrowth growth;
    state.ResumeTiming();
    Machine::DirectSession session(database);
    session.Execute("CREATE TABLE DBVerzio(dbVer varchar(20))");
    for (int version = 1; version <= package.versions; ++version) {
      for (int script = 1; script <= kScriptsPerVersion; ++script) {
        for (int batch = 1; batch <= kBatchesPerScript; ++batch) session.Execute(package.Batch(version, script, batch));
      }
    }
    session.Execute("INSERT INTO DBVerzio VALUES('1.0." + std::to_string(package.versions) + ".0')");
    for (int f = 1; f <= kDataFiles; ++f) {
      session.Execute("TRUNCATE TABLE T" + std::to_string(f));
      session.Execute("BULK INSERT T" + std::to_string(f) + " FROM '" + package.DataFile(f) +
                      "' WITH (DataFileType = 'native')");
    }
    state.PauseTiming();
    peak = std::max(peak, growth.Megabytes());
    state.ResumeTiming();
  }
  state.counters["peak_growth_MB"] = peak;
  SetWork(state, package.versions);
}

BENCHMARK(UpdateRun)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DirectLoop)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
