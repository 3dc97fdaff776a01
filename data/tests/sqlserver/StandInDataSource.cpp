/*
 * Prepares the ODBC setup that the tests of this program connect through. Before the first test it
 * creates the databases in the process's folder, writes a driver entry and a data source with two
 * logins, and points ODBCSYSINI and ODBCINI there.
 */
#include "StandInDataSource.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "sqlserver/testing/TestDataSource.h"
#include "odbc/testing/WorkFolder.h"

namespace vorax::testing {
namespace {

// The driver manager reads its configuration once per process: install it before any test.
class StandInEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const auto folder = odbc::testing::ProcessFolder();
    const std::string data = (folder / "data").string();
    for (const char* name : {kFirstDatabase, kSecondDatabase, kRefusedDatabase}) {
      sqlserver::testing::CreateDatabase(data, name);
    }
    sqlserver::testing::AddDriverEntry(folder.string());
    sqlserver::testing::AppendDataSource(
        (folder / "odbc.ini").string(),
        {kStandInAlias, data, "", {{"sa", kSaPassword, {}}, {"vorax", kVoraxPassword, {kRefusedDatabase}}}});
    setenv("ODBCSYSINI", folder.c_str(), 1);
    setenv("ODBCINI", (folder / "odbc.ini").c_str(), 1);
  }
};

// The variable exists only so that its initializer registers the environment before main runs the
// tests. Googletest takes ownership, so nothing here may delete it.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new StandInEnvironment);

}  // namespace
}  // namespace vorax::testing
