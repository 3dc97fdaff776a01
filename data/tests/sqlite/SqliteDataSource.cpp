#include "SqliteDataSource.h"

#include <gtest/gtest.h>

#include "odbc/testing/SqliteDataSource.h"
#include "odbc/testing/WorkFolder.h"

namespace vorax::testing {
namespace {

// The driver manager reads its configuration once per process: install it before any test.
class SqliteEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { odbc::testing::InstallOdbcConfiguration(source_.Configure(kSqliteAlias)); }

 private:
  odbc::testing::SqliteDataSource source_;
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new SqliteEnvironment);

}  // namespace
}  // namespace vorax::testing
