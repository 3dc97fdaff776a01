// The shared one-way cases on the SQLite ODBC driver (Debian's libsqliteodbc), and what only
// this driver shows: values longer than their declared column.
#include "cases/SharedCases.h"
#include "odbc/testing/SqliteDataSource.h"

namespace odbc::testing {

namespace {

std::unique_ptr<DataSource> MakeSqlite() { return std::make_unique<SqliteDataSource>(); }

const DataSourceMaker sqlite{"SqliteOdbc", &MakeSqlite};

}  // namespace

INSTANTIATE_TEST_SUITE_P(SqliteOdbc, OneWayCases, ::testing::Values(sqlite), DataSourceName);

class SqliteOdbcOnly : public OdbcCaseFixture {};
INSTANTIATE_TEST_SUITE_P(SqliteOdbc, SqliteOdbcOnly, ::testing::Values(sqlite), DataSourceName);

// SQLite keeps values longer than their declared size, and TEXT columns are LONGVARCHAR with
// room for 64000 bytes; the driver cuts a longer value to the buffer and reports its full
// length, which must not reach the caller's indicator.
TEST_P(SqliteOdbcOnly, AValueCutToItsBufferReportsTheBytesCopied) {
  Run("CREATE TABLE cut (v VARCHAR(10), t TEXT)");
  Run("INSERT INTO cut VALUES ('abcdefghijklmnop', substr(replace(hex(zeroblob(35000)), '0', 'x'), 1, 70000))");
  SQLHSTMT statement = NewStatement();
  ASSERT_EQ(VORAXExecDirect(&statement, "SELECT v, t FROM cut"), VORAX_SUCCESS);
  TargetRow row(statement);
  ASSERT_EQ(row.ElementSize(1), 11);
  ASSERT_EQ(row.ElementSize(2), 64000);
  EXPECT_EQ(VORAXFetch(&statement, SQL_FETCH_NEXT, 0), VORAX_SUCCESS);
  EXPECT_EQ(row.Text(1), "abcdefghij");
  EXPECT_EQ(row.Indicator(1), 10);
  EXPECT_EQ(row.Text(2), std::string(63999, 'x'));
  EXPECT_EQ(row.Indicator(2), 63999);
}

}  // namespace odbc::testing
