// The two-way cases on psqlODBC against a PostgreSQL server of this test program's own, started
// on loopback before the first test and stopped after the last.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TwoWayFixture.h"
#include "odbc/testing/DataSource.h"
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
    // The ANSI driver passes the bytes through; the server converts them from Windows-1250.
    odbc::testing::InstallOdbcConfiguration(
        {"[PostgreSQL ANSI]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbca.so\n",
         std::string("[") + kPostgresAlias +
             "]\nDriver=PostgreSQL ANSI\nServername=127.0.0.1\nPort=" + std::to_string(server_->Port()) +
             "\nDatabase=postgres\nUsername=postgres\nPassword=\nSSLMode=disable\nTextAsLongVarchar=0\n"
             "ConnSettings=SET client_encoding TO 'WIN1250'\n"});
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
