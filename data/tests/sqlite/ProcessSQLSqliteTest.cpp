// ProcessSQL on the SQLite ODBC driver, which prepares the column probe but knows no
// OBJECTPROPERTY: the table's identity test fails, and every temporary statement is released.
#include "uVORAXDatabase/ProcessSQL.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RaisedError.h"
#include "RunSql.h"
#include "SqliteDataSource.h"
#include "TemporaryErrorLog.h"
#include "rtl/Cp1250.h"
#include "odbc/testing/OdbcSpy.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {
namespace {

using testing::kSqliteAlias;
using testing::Raised;
using testing::RunSql;
using testing::TemporaryErrorLog;

// Opens a connection and creates an empty ProbeCustomers table for each test, then clears the spy.
class ProcessSQLSqliteTest : public ::testing::Test {
 protected:
  ProcessSQLSqliteTest() {
    db_->SetName("dbMain");
    db_->SetAliasName(kSqliteAlias);
    db_->Open();
    // The result is ignored because on a first run there is no table to drop, and RunSql reports
    // that as a return code.
    RunSql(*db_, "DROP TABLE ProbeCustomers");
    EXPECT_EQ(RunSql(*db_, "CREATE TABLE ProbeCustomers (ID int, Name varchar(40))"), VORAX_ERR_NO_RESULT_COLUMNS);
    // Leaves the fixture's own statements out of the record that the test compares.
    odbc::testing::spy::Reset();
  }
  ~ProcessSQLSqliteTest() override { odbc::testing::spy::Reset(); }

  TemporaryErrorLog log_;
  std::unique_ptr<rtl::TComponent> owner_ = std::make_unique<rtl::TComponent>(nullptr);
  TVORAXDatabase* db_ = new TVORAXDatabase(owner_.get());
};

TEST_F(ProcessSQLSqliteTest, TheProbeIsPreparedAndTheFailedIdentityTestReleasesBothStatements) {
  TProcessSQLInput input;
  input.SQL = {"-- the customers", "SELECT ID,", "  Name", "FROM ProbeCustomers"};
  input.Insertable = true;
  input.Name = "qyCustomers";
  TProcessedSQL result;
  const EVORAXError error = Raised([&] { ProcessSQL(input, &db_->ConnectionHandle(), result); });
  EXPECT_EQ(error.ErrorCode(), VORAX_ERROR);
  EXPECT_TRUE(error.Message().ends_with(rtl::W(" Hívó: ") + "TVORAXDataset.ProcessSQL>11")) << error.Message();
  // The table name is filled in before the identity test runs, so it is there even though the call
  // raised an error.
  EXPECT_EQ(result.TableName, "ProbeCustomers");
  // The probe is the query rewritten: the leading comment moves behind SELECT, the first column
  // gets brackets, and the rest is in upper case except the table name. The comment keeps its line
  // break, without which it would hide the columns.
  EXPECT_EQ(odbc::testing::spy::PreparedTexts(),
            (std::vector<std::string>{
                "SELECT -- THE CUSTOMERS\r\n[ID],NAME\r\nFROM ProbeCustomers\r\n",
                "SELECT OBJECTPROPERTY(object_id('ProbeCustomers'), 'TableHasIdentity') AS TableHasIdentity"}));
  // The error leaves ProcessSQL by an exception, and both temporary statements must be freed on
  // that path too.
  EXPECT_EQ(odbc::testing::spy::LiveStatements(), 0);
}

}  // namespace
}  // namespace vorax
