/*
 * Sets up the databases and the ODBC configuration in the process folder before the tests run, and
 * gives connections the matching login. A global test environment writes the configuration files,
 * then points the driver manager and the error log at that folder. The alias and login constants
 * serve both the written entries and the connection functions, so the two sides change together.
 */
#include "ControlsDataSources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "odbc/testing/Drivers.h"
#include "odbc/testing/PostgresServer.h"
#include "odbc/testing/WorkFolder.h"
#include "sqlserver/testing/TestDataSource.h"
#include "uVORAXDatabase/ErrorLog.h"
#include "uVORAXDatabase/TVORAXDatabase.h"

namespace vorax::testing {
namespace {

constexpr const char* kStandInAlias = "LocalServer";
constexpr const char* kPostgresAlias = "PostgresControls";
constexpr const char* kDatabase = "Vezerlok";
constexpr const char* kSaPassword = "vezerlo";

// Goes through PrintTo because GoogleTest prints a test's parameter with it, which makes the text
// comparable with value_param().
std::string ServerName(TServer Server) {
  std::ostringstream name;
  PrintTo(Server, &name);
  return name.str();
}

// Whether a test selected to run is one of Server's.
bool SelectedTestRunsOn(TServer Server) {
  const std::string name = ServerName(Server);
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  for (int i = 0; i < unit.total_test_suite_count(); ++i) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) {
      const ::testing::TestInfo& test = *suite.GetTestInfo(j);
      // should_run() reflects the test filter. A test without a parameter has a null value_param()
      // and does not count for a server.
      if (test.should_run() && test.value_param() != nullptr && name == test.value_param()) return true;
    }
  }
  return false;
}

class ControlsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const auto folder = odbc::testing::ProcessFolder();
    const std::string odbcIni = (folder / "odbc.ini").string();
    // The PostgreSQL entries first: their writer replaces both files, the stand-in's appends.
    if (SelectedTestRunsOn(TServer::Postgres)) {
      postgres_ = std::make_unique<odbc::testing::PostgresServer>();
      odbc::testing::InstallOdbcConfiguration({odbc::testing::PostgresDriverEntry() + "\n",
                                               std::string("[") + kPostgresAlias + "]\n" +
                                                   odbc::testing::PostgresDataSourceKeys(postgres_->Port()) + "\n"});
    }
    const std::string data = (folder / "data").string();
    sqlserver::testing::CreateDatabase(data, kDatabase);
    sqlserver::testing::AddDriverEntry(folder.string());
    sqlserver::testing::AppendDataSource(odbcIni, {kStandInAlias, data, kDatabase, {{"sa", kSaPassword, {}}}});
    // The 1 overwrites a value inherited from the surroundings, which would otherwise lead the
    // driver manager to other data sources.
    setenv("ODBCSYSINI", folder.c_str(), 1);
    setenv("ODBCINI", odbcIni.c_str(), 1);
    SetErrorLogFolder(folder.string() + "/");
  }
  void TearDown() override { postgres_.reset(); }

 private:
  std::unique_ptr<odbc::testing::PostgresServer> postgres_;
};

// The variable exists for its initialiser, which registers the environment before main starts the
// tests; GoogleTest takes ownership of the object.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ControlsEnvironment);

}  // namespace

void ConfigureDatabase(TVORAXDatabase& Database, TServer Server) {
  if (Server == TServer::StandIn) {
    Database.SetAliasName(kStandInAlias);
    Database.Params()->Add("UID=sa");
    Database.Params()->Add(std::string("PWD=") + kSaPassword);
  } else {
    Database.SetAliasName(kPostgresAlias);
    Database.Params()->Add("UID=postgres");
  }
}

std::string ConnectionTextOf(TServer Server) {
  if (Server == TServer::Postgres) return std::string("DSN=") + kPostgresAlias + ";UID=postgres;";
  // Names the same alias and login as ConfigureDatabase, so both kinds of connection reach the
  // same data.
  return std::string("DSN=") + kStandInAlias + ";UID=sa;PWD=" + kSaPassword + ";";
}

std::string ErrorLogText() {
  // A log that does not exist yet reads as an empty text, so its size counts as 0.
  std::ifstream in(odbc::testing::ProcessFolder() / "vorax_hiba.ini", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace vorax::testing
