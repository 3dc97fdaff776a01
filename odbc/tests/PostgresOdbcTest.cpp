// The shared one-way and two-way cases on psqlODBC against a PostgreSQL server of the test's
// own, and what only this driver shows.
#include <memory>

#include "cases/SharedCases.h"
#include "odbc/testing/Drivers.h"
#include "odbc/testing/PostgresServer.h"
#include "odbc/testing/WorkFolder.h"

namespace odbc::testing {

namespace {

class PostgresDataSource : public DataSource {
 public:
  OdbcConfiguration Configure(const std::string& dsn) override {
    server_ = std::make_unique<PostgresServer>();
    return {PostgresDriverEntry(), "[" + dsn + "]\n" + PostgresDataSourceKeys(server_->Port())};
  }

  std::vector<std::string> EmptyingStatements() const override {
    return {"DROP SCHEMA IF EXISTS public CASCADE", "CREATE SCHEMA public"};
  }

  std::string TypeName(ColumnKind kind, int size) const override {
    switch (kind) {
      case ColumnKind::Integer: return "INTEGER";
      case ColumnKind::SmallInt: return "SMALLINT";
      case ColumnKind::Double: return "DOUBLE PRECISION";
      case ColumnKind::Real: return "REAL";
      case ColumnKind::VarChar: return "VARCHAR(" + std::to_string(size) + ")";
      case ColumnKind::Timestamp: return "TIMESTAMP";
      case ColumnKind::Unbufferable: return "NUMERIC(10,2)";
    }
    return "";
  }

  std::string HungarianCollation() const override { return "\"hu-x-icu\""; }

 private:
  std::unique_ptr<PostgresServer> server_;
};

std::unique_ptr<DataSource> MakePostgres() { return std::make_unique<PostgresDataSource>(); }

const DataSourceMaker postgres{"PostgresOdbc", &MakePostgres};

}  // namespace

INSTANTIATE_TEST_SUITE_P(PostgresOdbc, OneWayCases, ::testing::Values(postgres), DataSourceName);
INSTANTIATE_TEST_SUITE_P(PostgresOdbc, TwoWayCases, ::testing::Values(postgres), DataSourceName);
INSTANTIATE_TEST_SUITE_P(PostgresOdbc, FailureCases, ::testing::Values(postgres), DataSourceName);

class PostgresOdbcOnly : public OdbcCaseFixture {};
INSTANTIATE_TEST_SUITE_P(PostgresOdbc, PostgresOdbcOnly, ::testing::Values(postgres), DataSourceName);

// Windows-1250 bytes cross in both directions; the server keeps the characters.
TEST_P(PostgresOdbcOnly, TextsTravelAsWindows1250) {
  const std::string hungarian = "\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p";  // Árvíztűrő tükörfúrógép
  Run("CREATE TABLE texts (v VARCHAR(40))");
  Run("INSERT INTO texts VALUES ('" + hungarian + "')");
  SQLHSTMT statement = NewStatement();
  ASSERT_EQ(VORAXExecDirect(&statement, "SELECT v, CHAR_LENGTH(v) FROM texts"), VORAX_SUCCESS);
  TargetRow row(statement);
  ASSERT_EQ(VORAXFetch(&statement, SQL_FETCH_NEXT, 0), VORAX_SUCCESS);
  EXPECT_EQ(row.Text(1), hungarian);
  EXPECT_EQ(row.Int(2), 22);
}

// TEXT columns come as VARCHAR of the driver's largest size; a longer value arrives cut, and the
// caller's indicator says how much arrived.
TEST_P(PostgresOdbcOnly, AValueCutToItsBufferReportsTheBytesCopied) {
  SQLHSTMT statement = NewStatement();
  ASSERT_EQ(VORAXExecDirect(&statement, "SELECT CAST(REPEAT('x', 300) AS TEXT)"), VORAX_SUCCESS);
  TargetRow row(statement);
  const int32_t copied = row.ElementSize(1) - 1;
  ASSERT_LT(copied, 300);
  ASSERT_EQ(VORAXFetch(&statement, SQL_FETCH_NEXT, 0), VORAX_SUCCESS);
  EXPECT_EQ(row.Text(1), std::string(static_cast<std::size_t>(copied), 'x'));
  EXPECT_EQ(row.Indicator(1), copied);
}

// psqlODBC describes a VARCHAR longer than its largest size as LONGVARCHAR, which gets 64000 bytes.
TEST_P(PostgresOdbcOnly, LongVarcharsGetTheLargestBuffer) {
  Run("CREATE TABLE wide (v VARCHAR(64001))");
  SQLHSTMT statement = NewStatement();
  ASSERT_EQ(VORAXExecDirect(&statement, "SELECT v FROM wide"), VORAX_SUCCESS);
  char name[8];
  int16_t nameLength = 0, sqlType = 0, digits = 0, nullable = 0;
  int32_t size = 0;
  ASSERT_EQ(VORAXDescribeCol(&statement, 1, name, sizeof name, &nameLength, &sqlType, &size, &digits, &nullable),
            VORAX_SUCCESS);
  EXPECT_EQ(sqlType, SQL_LONGVARCHAR);
  EXPECT_EQ(size, 64000);
}

}  // namespace odbc::testing
