#include "SqliteDataSource.h"

#include <gtest/gtest.h>

#include "support/WorkFolder.h"

namespace vorax::testing {

std::filesystem::path SqliteDatabaseFile() { return odbctest::ProcessFolder() / "vorax.db"; }

namespace {

// The driver manager reads its configuration once per process: install it before any test.
class SqliteEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    odbctest::InstallOdbcConfiguration(
        {"[SQLite3]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n",
         std::string("[") + kSqliteAlias + "]\nDriver=SQLite3\nDatabase=" + SqliteDatabaseFile().string() + "\n"});
  }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new SqliteEnvironment);

}  // namespace
}  // namespace vorax::testing
