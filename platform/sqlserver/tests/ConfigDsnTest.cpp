// The installer entry: SQLConfigDataSource adds, changes and removes the driver's data sources.
#include <odbcinst.h>

#include <fstream>
#include <sstream>

#include "StandInFixture.h"
#include "sqlserver/testing/TestDataSource.h"

namespace sqlserver::testing {
namespace {

using ConfigDsnTest = StandInTest;

// A file that cannot be opened gives an empty string, not an error, so a search in the result then
// finds nothing.
std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One data source goes through its whole life: it is added, connected to, changed so that the same
// login is refused, and removed.
TEST_F(ConfigDsnTest, AddsChangesAndRemovesDataSourcesWithHashedPasswords) {
  std::string dsn = dsn_ + "x";
  // Each attribute ends with a null character and one more null ends the list. The nulls are
  // appended one by one because a literal would be cut at the first.
  std::string attributes = "DSN=" + dsn + '\0' + "DataFolder=" + dataFolder_ + '\0' + "Database=shop" + '\0' +
                           "Login_builder=Jelszo-9" + '\0' + '\0';
  ASSERT_TRUE(SQLConfigDataSource(nullptr, ODBC_ADD_DSN, kDriverName, attributes.c_str()));
  std::string ini = FileText(std::string(std::getenv("ODBCINI")));
  EXPECT_NE(std::string::npos, ini.find("[" + dsn + "]"));
  EXPECT_EQ(std::string::npos, ini.find("Jelszo-9")) << "the password is written in the clear";

  SQLHDBC dbc = SQL_NULL_HDBC;
  ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc)));
  connections_.push_back(dbc);
  std::string in = "DSN=" + dsn + ";UID=builder;PWD=Jelszo-9";
  ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(in.data()), SQL_NTS, nullptr, 0,
                                             nullptr, SQL_DRIVER_NOPROMPT)))
      << StateOf(SQL_HANDLE_DBC, dbc);
  EXPECT_EQ("shop", CurrentCatalog(dbc));
  // The handle must be disconnected before the same connection string can be tried on it again.
  SQLDisconnect(dbc);

  // The change names just the new attribute. The refusal below has state 42000, not the 28000 of a
  // failed login, so the stored login and password are still in force.
  std::string change = "DSN=" + dsn + '\0' + "Deny_builder=shop" + '\0' + '\0';
  ASSERT_TRUE(SQLConfigDataSource(nullptr, ODBC_CONFIG_DSN, kDriverName, change.c_str()));
  SQLRETURN rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(in.data()), SQL_NTS, nullptr, 0, nullptr,
                                  SQL_DRIVER_NOPROMPT);
  EXPECT_EQ(SQL_ERROR, rc);
  EXPECT_EQ("42000", StateOf(SQL_HANDLE_DBC, dbc).substr(0, 5));

  std::string remove = "DSN=" + dsn + '\0' + '\0';
  ASSERT_TRUE(SQLConfigDataSource(nullptr, ODBC_REMOVE_DSN, kDriverName, remove.c_str()));
  EXPECT_EQ(std::string::npos, FileText(std::string(std::getenv("ODBCINI"))).find("[" + dsn + "]"));
}

// The three refusals are an unknown driver, a change to a data source that was not added, and an
// addition without a DSN.
TEST_F(ConfigDsnTest, RefusesUnknownDriversAndDataSources) {
  std::string attributes = "DSN=" + dsn_ + "y" + '\0' + '\0';
  EXPECT_FALSE(SQLConfigDataSource(nullptr, ODBC_ADD_DSN, "No Such Driver", attributes.c_str()));
  EXPECT_FALSE(SQLConfigDataSource(nullptr, ODBC_CONFIG_DSN, kDriverName, attributes.c_str()));
  // The explicit std::string matters: adding '\0' to a bare literal would be pointer arithmetic
  // and append nothing.
  std::string nameless = std::string("DataFolder=/tmp") + '\0' + '\0';
  EXPECT_FALSE(SQLConfigDataSource(nullptr, ODBC_ADD_DSN, kDriverName, nameless.c_str()));
}

}  // namespace
}  // namespace sqlserver::testing
