// The connection component against the SQL Server stand-in: logins, catalogs, link failures and
// the SQLSTATEs that CheckVORAXResult turns into codes of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TemporaryErrorLog.h"
#include "RaisedError.h"
#include "RunSql.h"
#include "StandInDataSource.h"
#include "rtl/Cp1250.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {
namespace {

using testing::kFirstDatabase;
using testing::kRefusedDatabase;
using testing::kSaPassword;
using testing::kSecondDatabase;
using testing::kStandInAlias;
using testing::kVoraxPassword;
using testing::Raised;
using testing::RunSql;
using testing::TemporaryErrorLog;

// The catalog the connection is in, as the driver reports it.
std::string ConnectionCatalog(TVORAXDatabase& db) {
  // Zero-filled, so that a failed call, which EXPECT_EQ reports without stopping, still leaves an
  // empty string to return.
  char name[129] = {};
  std::int32_t length = 0;
  EXPECT_EQ(VORAXGetConnectionParameters(&db.ConnectionHandle(), SQL_ATTR_CURRENT_CATALOG, name, sizeof name, &length),
            VORAX_SUCCESS);
  return name;
}

// The closing line of a raised message: the component's name, which the fixture sets to dbMain,
// then the method and the number of the call in it that failed.
std::string Tail(const std::string& caller) { return "\r\nKomponens: dbMain" + rtl::W(" Hívó: ") + caller; }

// The fixture names the connection and sets its alias but leaves it closed, so that each test can
// add its login, catalog and link parameters before it calls Open.
class StandInTest : public ::testing::Test {
 protected:
  StandInTest() {
    db_->SetName("dbMain");
    db_->SetAliasName(kStandInAlias);
  }
  void Login(const std::string& user, const std::string& password) {
    db_->Params()->Add("UID=" + user);
    db_->Params()->Add("PWD=" + password);
  }
  TVORAXDataset* NewDataset() {
    auto* dataset = new TVORAXDataset(owner_.get());
    dataset->SetName("qySQL");
    dataset->SetDatabase(db_);
    return dataset;
  }

  // Declared first, so the log is in place before the components are built and goes away only
  // after them.
  TemporaryErrorLog log_;
  // Must stay above db_, whose initializer passes owner_.get(); members are initialized in the
  // order of their declaration.
  std::unique_ptr<rtl::TComponent> owner_ = std::make_unique<rtl::TComponent>(nullptr);
  TVORAXDatabase* db_ = new TVORAXDatabase(owner_.get());
};

TEST_F(StandInTest, PasswordWithSeparatorsAndBracesLogsIn) {
  Login("sa", kSaPassword);
  db_->Open();
  EXPECT_TRUE(db_->GetConnected());
  EXPECT_EQ(ConnectionCatalog(*db_), "master");
}

TEST_F(StandInTest, WrongPasswordRaisesMinus2WithTheServersMessage) {
  Login("sa", "wrong");
  const EVORAXError e = Raised([&] { db_->Open(); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERROR);
  // The message has three parts: the text of the code, the SQLSTATE in brackets with the server's
  // words, and the tail. The driver may add words of its own in the middle, so head, login
  // sentence and tail are checked separately.
  const std::string head = VORAXMessage(-2) + "\r[28000] ";
  EXPECT_EQ(e.Message().substr(0, head.size()), head);
  EXPECT_NE(e.Message().find("Login failed for user 'sa'."), std::string::npos);
  EXPECT_EQ(e.Message().substr(e.Message().size() - Tail("TVORAXDatabase.Open>2").size()),
            Tail("TVORAXDatabase.Open>2"));
  EXPECT_FALSE(db_->GetConnected());
  // The password never reaches the message or the log.
  EXPECT_EQ(e.Message().find("wrong"), std::string::npos);
  EXPECT_EQ(log_.Read().find("wrong"), std::string::npos);
}

TEST_F(StandInTest, EmptyPasswordIsRefusedToo) {
  Login("sa", "");
  EXPECT_EQ(Raised([&] { db_->Open(); }).ErrorCode(), VORAX_ERROR);
  // Login adds lines and replaces none. Without Clear the empty PWD line would still stand before
  // the right one.
  db_->Params()->Clear();
  Login("sa", kSaPassword);
  db_->Open();
  EXPECT_TRUE(db_->GetConnected());
}

TEST_F(StandInTest, CatalogSetBeforeOpenIsWhereTheConnectionStarts) {
  Login("sa", kSaPassword);
  db_->SetCurrentCatalog(kFirstDatabase);
  db_->Open();
  EXPECT_EQ(ConnectionCatalog(*db_), kFirstDatabase);
}

TEST_F(StandInTest, CatalogSwitchWhileOpenMovesTheConnectionAndResetsDatasets) {
  Login("sa", kSaPassword);
  db_->Open();
  TVORAXDataset* dataset = NewDataset();
  // Brings the dataset out of psUnprepared, so that the state checked after the switch can only
  // come from a reset.
  dataset->CreateStatement();
  db_->SetCurrentCatalog(kSecondDatabase);
  EXPECT_EQ(ConnectionCatalog(*db_), kSecondDatabase);
  EXPECT_EQ(dataset->PrepareState(), psUnprepared);
}

TEST_F(StandInTest, RefusedCatalogRaisesKeepsTheNameAndLeavesDatasets) {
  Login("vorax", kVoraxPassword);
  db_->SetCurrentCatalog(kFirstDatabase);
  db_->Open();
  TVORAXDataset* dataset = NewDataset();
  dataset->CreateStatement();
  const EVORAXError e = Raised([&] { db_->SetCurrentCatalog(kRefusedDatabase); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERROR);
  EXPECT_NE(e.Message().find("[42000] "), std::string::npos);
  // After a refusal the property and the connection differ: CurrentCatalog() gives the refused
  // name, while the driver still reports kFirstDatabase. The dataset keeps its statements, so a
  // reset belongs to a switch that succeeded.
  EXPECT_EQ(db_->CurrentCatalog(), kRefusedDatabase);
  EXPECT_EQ(dataset->PrepareState(), psStatementsCreated);
  EXPECT_EQ(ConnectionCatalog(*db_), kFirstDatabase);
}

TEST_F(StandInTest, LinkFailureRaisesMinus80003WithoutDiagnostics) {
  Login("sa", kSaPassword);
  db_->Params()->Add("LinkFailAfter=0");
  db_->Open();
  EXPECT_EQ(RunSql(*db_, "SELECT name FROM sysdatabases"), VORAX_ERROR);  // the link breaks here
  EXPECT_NO_THROW(db_->SetCurrentCatalog(db_->CurrentCatalog()));         // the same name sends nothing
  const EVORAXError e = Raised([&] { db_->SetCurrentCatalog(kFirstDatabase); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERR_LINK_FAILURE);
  // Compared whole: the tail follows the code's text directly, with no bracketed SQLSTATE between
  // them as there is after a refused login.
  EXPECT_EQ(e.Message(), VORAXMessage(VORAX_ERR_LINK_FAILURE) + Tail("TVORAXDatabase.SetCurrentCatalog>1"));
  const std::string log = log_.Read();
  EXPECT_NE(log.find("=-80003 " + rtl::W("A kapcsolat az adatbáziskezelővel megszakadt! Indítsa")), std::string::npos);
}

TEST_F(StandInTest, ConstraintViolationRaisesMinus80001WithTheOriginalMessage) {
  Login("sa", kSaPassword);
  db_->SetCurrentCatalog(kSecondDatabase);
  db_->Open();
  RunSql(*db_, "CREATE TABLE Partner (id int PRIMARY KEY, nev varchar(20))");
  // An INSERT yields no result columns, so this code is what a successful one returns here. ASSERT
  // stops the test otherwise, as the next INSERT violates the key only if row 1 exists.
  ASSERT_EQ(RunSql(*db_, "INSERT INTO Partner VALUES (1, 'a')"), VORAX_ERR_NO_RESULT_COLUMNS);
  SQLHSTMT statement = SQL_NULL_HSTMT;
  ASSERT_EQ(VORAXCreateStatement(&db_->ConnectionHandle(), &statement, 0), VORAX_SUCCESS);
  // Repeats key 1 through the low-level call, which only returns a result code and leaves the
  // handle open with the diagnostics on it.
  const ResultCode result = VORAXExecDirect(&statement, "INSERT INTO Partner VALUES (1, 'b')");
  // Must run before VORAXFreeStatement, since the SQLSTATE and the server's text are read from the
  // statement handle. The caller is just a text passed in; no dataset takes part.
  const EVORAXError e =
      Raised([&] { CheckVORAXResult(htStatement, &statement, result, "TVORAXDataset.Post>5", "dbMain"); });
  VORAXFreeStatement(statement);
  EXPECT_EQ(e.ErrorCode(), VORAX_ERR_INTEGRITY_VIOLATION);
  const std::string head = VORAXMessage(VORAX_ERR_INTEGRITY_VIOLATION) + "\r[23000] ";
  EXPECT_EQ(e.Message().substr(0, head.size()), head) << e.Message();
  // One character more than the tail is compared: the diagnostic line ends with its own carriage
  // return, and the tail begins with another line break, so the two meet as \r\r\n.
  EXPECT_EQ(e.Message().substr(e.Message().size() - Tail("TVORAXDataset.Post>5").size() - 1),
            "\r" + Tail("TVORAXDataset.Post>5"));
}

TEST_F(StandInTest, CommitAndIsolationOnAnOpenConnection) {
  Login("sa", kSaPassword);
  db_->Open();
  // The level is set on a connection that is already open, and the commit that follows has no
  // statement of this test before it; neither may raise.
  db_->SetTransIsolation(tiSerializable);
  EXPECT_EQ(db_->TransIsolation(), tiSerializable);
  EXPECT_NO_THROW(db_->CommitTransaction());
  db_->Close();
  EXPECT_FALSE(db_->GetConnected());
}

}  // namespace
}  // namespace vorax
