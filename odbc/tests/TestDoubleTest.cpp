// What no real driver produces, through the spy in front of the driver manager (over the SQLite
// ODBC driver) and a driver setup library registered in the test odbcinst.ini.
#include <cstring>

#include <odbcinst.h>

#include "odbc/testing/Drivers.h"
#include "odbc/testing/OdbcCaseFixture.h"
#include "odbc/testing/OdbcSpy.h"
#include "odbc/testing/SqliteDataSource.h"

namespace odbc::testing {

namespace {

class TestDoubleDataSource : public SqliteDataSource {
 public:
  OdbcConfiguration Configure(const std::string& dsn) override {
    OdbcConfiguration configuration = SqliteDataSource::Configure(dsn);
    // The section header has to start a line, so the text from the base class must end in a
    // newline.
    configuration.odbcinstIni +=
        "[VoraxSetupDouble]\nDriver=" + SqliteDriverPath() + "\nSetup=" VORAX_TEST_SETUP_LIBRARY "\n";
    return configuration;
  }
};

std::unique_ptr<DataSource> MakeTestDouble() { return std::make_unique<TestDoubleDataSource>(); }

}  // namespace

class TestDouble : public OdbcCaseFixture {
 protected:
  // Returns the statement executed but not yet fetched, so the caller can still attach a
  // TargetRow. ORDER BY makes (1, 'A') the first row.
  SQLHSTMT SelectLetters() {
    Run("CREATE TABLE letters (id INTEGER, name VARCHAR(20))");
    Run("INSERT INTO letters VALUES (1, 'A')");
    Run("INSERT INTO letters VALUES (2, 'B')");
    SQLHSTMT statement = NewStatement();
    EXPECT_EQ(VORAXExecDirect(&statement, "SELECT id, name FROM letters ORDER BY id"), VORAX_SUCCESS);
    return statement;
  }
};

INSTANTIATE_TEST_SUITE_P(TestDouble, TestDouble,
                         ::testing::Values(DataSourceMaker{"SqliteOdbcWithSpy", &MakeTestDouble}), DataSourceName);

TEST_P(TestDouble, ARowMarkedAsErrorIsNotCopied) {
  SQLHSTMT statement = SelectLetters();
  TargetRow row(statement);
  // This fetch fills the targets with 1 and "A". If the refused second fetch copied its row all
  // the same, they would hold 2 and "B".
  ASSERT_EQ(VORAXFetch(&statement, SQL_FETCH_NEXT, 0), VORAX_SUCCESS);
  spy::MarkFetchedRowsAsErrors();
  EXPECT_EQ(VORAXFetch(&statement, SQL_FETCH_NEXT, 0), VORAX_ERR_ROW_ERROR);
  EXPECT_EQ(row.Int(1), 1);
  EXPECT_EQ(row.Text(2), "A");
  // Starts at -1 so that a flag the export never wrote cannot pass for 0.
  int32_t eof = -1;
  EXPECT_EQ(VORAXEOF(&statement, &eof), VORAX_SUCCESS);
  EXPECT_EQ(eof, 0);
}

TEST_P(TestDouble, RefusedStatementAllocationsLeaveNothingBehind) {
  const int live = spy::LiveStatements();
  struct Case {
    int16_t twoWay;
    int successes;  // allocations let through before the refusal
  };
  // The first two cases refuse the first allocation of a one-way and of a two-way statement. The
  // third lets one through and refuses the second, so the one already allocated has to be freed
  // again for the live count to match.
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{1, 1}}) {
    SCOPED_TRACE("two-way " + std::to_string(c.twoWay) + ", successes " + std::to_string(c.successes));
    spy::RefuseStatementAllocationsAfter(c.successes);
    SQLHSTMT statement = SQL_NULL_HSTMT;
    EXPECT_EQ(VORAXCreateStatement(&connection_, &statement, c.twoWay), VORAX_ERROR);
    EXPECT_EQ(spy::LiveStatements(), live);
    EXPECT_EQ(VORAXFreeStatement(statement), VORAX_ERR_NO_SUCH_STATEMENT);
  }
}

TEST_P(TestDouble, BuffersBeyondMemoryGiveOutOfMemory) {
  Run("CREATE TABLE letters (id INTEGER)");
  SQLHSTMT statement = NewStatement();
  // The largest SQLULEN: buffers for that many rows of a 4-byte column exceed any address space.
  spy::ReportRowArraySize(~SQLULEN{0});
  EXPECT_EQ(VORAXExecDirect(&statement, "SELECT id FROM letters"), VORAX_ERR_OUT_OF_MEMORY);
  int16_t count = 0;
  // With no buffers the columns are not there to count, and the statement says so with an internal
  // error.
  EXPECT_EQ(VORAXNumResultCols(&statement, &count), VORAX_ERR_INTERNAL);
}

// ODBC writes lengths and indicators as SQLLEN; the spy touches each at that width, so under
// AddressSanitizer a caller's 4-byte field in its place would be reported.
TEST_P(TestDouble, OdbcWritesItsLengthsIntoFieldsOfItsOwnWidth) {
  Run("CREATE TABLE letters (id INTEGER, name VARCHAR(20))");
  SQLHSTMT insert = NewStatement(false, false);
  ASSERT_EQ(VORAXPrepare(&insert, "INSERT INTO letters VALUES (?, ?)", nullptr, nullptr, nullptr, nullptr, 0, nullptr,
                         nullptr),
            VORAX_SUCCESS);
  // Each field is a heap block of exactly the caller's size, so an eight-byte access would run
  // past its end.
  auto id = std::make_unique<int32_t>(5);
  auto idIndicator = std::make_unique<int32_t>(4);
  auto name = std::make_unique<char[]>(8);
  std::strcpy(name.get(), "five");
  // SQL_NTS has the length taken from the terminator; "five" must come back below with an
  // indicator of 4.
  auto nameIndicator = std::make_unique<int32_t>(SQL_NTS);
  ASSERT_EQ(
      VORAXBindParameter(&insert, 1, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 0, 0, id.get(), 4, idIndicator.get(), 0),
      VORAX_SUCCESS);
  ASSERT_EQ(VORAXBindParameter(&insert, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 20, 0, name.get(), 8,
                               nameIndicator.get(), 0),
            VORAX_SUCCESS);
  const long before = spy::WidthProbes();
  ASSERT_EQ(VORAXExecute(&insert), VORAX_SUCCESS);
  auto rows = std::make_unique<int32_t>(0);
  ASSERT_EQ(VORAXRowCount(&insert, rows.get()), VORAX_SUCCESS);
  EXPECT_EQ(*rows, 1);
  // Two indicators and the row count are the fields in play. Without this check the test would
  // also pass if the spy had touched nothing.
  EXPECT_GE(spy::WidthProbes() - before, 3);

  SQLHSTMT select = NewStatement();
  ASSERT_EQ(VORAXExecDirect(&select, "SELECT id, name FROM letters"), VORAX_SUCCESS);
  TargetRow row(select);
  ASSERT_EQ(VORAXFetch(&select, SQL_FETCH_NEXT, 0), VORAX_SUCCESS);
  EXPECT_EQ(row.Int(1), 5);
  EXPECT_EQ(row.Text(2), "five");
  EXPECT_EQ(row.Indicator(2), 4);
}

TEST_P(TestDouble, ConfigDataSourceReachesTheDriversSetupLibrary) {
  // The written \0 and the literal's own terminator together make the double zero that ends an
  // ODBC attribute list.
  EXPECT_EQ(VORAXConfigDataSource(ODBC_ADD_DSN, "VoraxSetupDouble", "DSN=VoraxAdded\0"), VORAX_SUCCESS);
  // The two refusals show that the success above is no blanket answer: one asks the same driver
  // for another request, the other names a driver that is not registered.
  EXPECT_EQ(VORAXConfigDataSource(ODBC_CONFIG_DSN, "VoraxSetupDouble", "DSN=VoraxAdded\0"), VORAX_ERROR);
  EXPECT_EQ(VORAXConfigDataSource(ODBC_ADD_DSN, "NoSuchDriver", "DSN=VoraxAdded\0"), VORAX_ERROR);
}

}  // namespace odbc::testing
