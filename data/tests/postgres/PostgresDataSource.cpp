// The two-way cases on psqlODBC against a PostgreSQL server of this test program's own, started
// on loopback before the first test and stopped after the last.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TwoWayFixture.h"
#include "odbc/testing/DataSource.h"
#include "odbc/testing/Drivers.h"
#include "odbc/testing/PostgresServer.h"
#include "odbc/testing/WorkFolder.h"

namespace vorax::testing {
namespace {

constexpr const char* kPostgresAlias = "PostgresTest";

// The driver manager reads its configuration once per process: install it before any test.
class PostgresEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    server_ = std::make_unique<odbc::testing::PostgresServer>();
    odbc::testing::InstallOdbcConfiguration(
        {odbc::testing::PostgresDriverEntry(),
         std::string("[") + kPostgresAlias + "]\n" + odbc::testing::PostgresDataSourceKeys(server_->Port())});
  }
  void TearDown() override { server_.reset(); }

 private:
  std::unique_ptr<odbc::testing::PostgresServer> server_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new PostgresEnvironment);

}  // namespace

void ConfigureTwoWayDatabase(TVORAXDatabase& Database) {
  Database.SetAliasName(kPostgresAlias);
  Database.Params()->Add("UID=postgres");
}

const TwoWayColumnTypes& TwoWayTypes() {
  static const TwoWayColumnTypes types{"timestamp", "uuid"};
  return types;
}

}  // namespace vorax::testing
