/*
 * Takes a connection component through its whole life on a real SQLite data source: opening,
 * closing, refused changes, transactions, its list of datasets, destruction and loading from a
 * form resource. The fixture's event handlers write to a journal, so a test can check which events
 * fired and in what order, beside the state itself. Datasets attached to the connection show what
 * closing, a catalog switch or destruction does to statements, fields and caches. Statement
 * handles are copied before such a step and looked up in the library after it, since the dataset
 * may no longer hold them or even exist.
 */
#include "uVORAXDatabase/TVORAXDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TemporaryErrorLog.h"
#include "RaisedError.h"
#include "RunSql.h"
#include "SqliteDataSource.h"
#include "odbc/testing/WorkFolder.h"
#include "rtl/ClassBuilder.h"
#include "rtl/ClassRegistry.h"
#include "rtl/Cp1250.h"
#include "rtl/Format.h"
#include "rtl/FormReader.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TVORAXSQL.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {
namespace {

using testing::kSqliteAlias;
using testing::Raised;
using testing::RunSql;
using testing::TemporaryErrorLog;
using Journal = std::vector<std::string>;

// True while the library still knows the statement handle.
bool StatementAlive(SQLHSTMT statement) {
  std::int16_t count = 0;
  // Only this one code means that the handle is gone. A statement without any text may give
  // another error here and still counts as alive, which the tests need because they ask about
  // statements that were only created.
  return VORAXNumResultCols(&statement, &count) != VORAX_ERR_NO_SUCH_STATEMENT;
}

// Holds a closed connection named dbMain, without an alias, so that each test decides when and
// with what settings to open it.
class DatabaseTest : public ::testing::Test {
 protected:
  DatabaseTest() {
    owner_->SetName("Module");
    db_->SetName("dbMain");
    db_->BeforeOpen = [this](TVORAXDatabase* d) { Record("BeforeOpen", d); };
    db_->AfterOpen = [this](TVORAXDatabase* d) { Record("AfterOpen", d); };
    db_->BeforeClose = [this](TVORAXDatabase* d) { Record("BeforeClose", d); };
    db_->AfterClose = [this](TVORAXDatabase* d) { Record("AfterClose", d); };
  }
  // Adds the event's name to the journal after checking that the handler was given this very
  // connection as its sender.
  void Record(const char* event, TVORAXDatabase* sender) {
    EXPECT_EQ(sender, db_);
    journal_.push_back(event);
  }
  // The dataset belongs to the module from the start but is not attached to a connection; a test
  // does that with SetDatabase.
  TVORAXDataset* NewDataset(const std::string& name) {
    auto* dataset = new TVORAXDataset(owner_.get());
    dataset->SetName(name);
    return dataset;
  }

  TemporaryErrorLog log_;
  Journal journal_;  // before the owner: the events of the connection's destruction reach it
  std::unique_ptr<rtl::TComponent> owner_ = std::make_unique<rtl::TComponent>(nullptr);
  TVORAXDatabase* db_ = new TVORAXDatabase(owner_.get());
};

TEST_F(DatabaseTest, NewComponentHasHandlesAndIsClosed) {
  // Both handles are made with the component and do not wait for Open.
  EXPECT_TRUE(db_->EnvironmentHandle() != SQL_NULL_HENV);
  EXPECT_TRUE(db_->ConnectionHandle() != SQL_NULL_HDBC);
  EXPECT_FALSE(db_->GetConnected());
  EXPECT_EQ(db_->TransIsolation(), tiReadCommitted);
  EXPECT_EQ(db_->Params()->Count(), 0);
  EXPECT_TRUE(db_->AliasName().empty());
  EXPECT_TRUE(db_->CurrentCatalog().empty());
  EXPECT_TRUE(db_->Datasets().empty());
}

TEST_F(DatabaseTest, OpenAndCloseFireTheirEventsOnlyOnAChange) {
  db_->SetAliasName(kSqliteAlias);
  db_->Open();
  EXPECT_TRUE(db_->GetConnected());
  db_->Open();
  db_->Close();
  EXPECT_FALSE(db_->GetConnected());
  db_->Close();
  // The second Open and the second Close each fire their Before event again, and only the After
  // event depends on a real change. Six calls of handlers therefore come from four calls of the
  // methods.
  EXPECT_EQ(journal_, (Journal{"BeforeOpen", "AfterOpen", "BeforeOpen", "BeforeClose", "AfterClose", "BeforeClose"}));
}

TEST_F(DatabaseTest, ConnectedSwitchOpensAndCloses) {
  db_->SetAliasName(kSqliteAlias);
  db_->SetConnected(true);
  EXPECT_TRUE(db_->GetConnected());
  db_->SetConnected(true);
  db_->SetConnected(false);
  EXPECT_FALSE(db_->GetConnected());
  // Unlike Open, the switch compares the value first: setting True on an open connection does not
  // even fire BeforeOpen.
  EXPECT_EQ(journal_, (Journal{"BeforeOpen", "AfterOpen", "BeforeClose", "AfterClose"}));
}

TEST_F(DatabaseTest, EmptyAliasRaisesMinus70002NamingTheComponent) {
  const EVORAXError e = Raised([&] { db_->Open(); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERR_EMPTY_ALIAS);
  // The message has the formatted text, then a line with the component's name and the calling
  // method. The number after ">" tells apart the places within one method that can raise: an empty
  // alias is 1 in Open, a failed connect is 2.
  EXPECT_EQ(e.Message(), rtl::Format(VORAXMessage(VORAX_ERR_EMPTY_ALIAS), "dbMain") + "\r\nKomponens: dbMain" +
                             rtl::W(" Hívó: ") + "TVORAXDatabase.Open>1");
  EXPECT_FALSE(db_->GetConnected());
  // BeforeOpen runs before the alias is checked, so a handler still has the chance to set it.
  EXPECT_EQ(journal_, (Journal{"BeforeOpen"}));
  EXPECT_NE(log_.Read().find("-70002 "), std::string::npos);
}

TEST_F(DatabaseTest, FailedConnectStaysClosedWithoutAfterOpen) {
  db_->SetAliasName("NoSuchVoraxSource");
  const EVORAXError e = Raised([&] { db_->Open(); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERROR);
  // The state the driver manager gives for an unknown data source name. The component's code is
  // the general error here, so only the text tells the cause.
  EXPECT_NE(e.Message().find("[IM002]"), std::string::npos);
  EXPECT_NE(e.Message().find("TVORAXDatabase.Open>2"), std::string::npos);
  EXPECT_FALSE(db_->GetConnected());
  EXPECT_EQ(journal_, (Journal{"BeforeOpen"}));
  // The component can still connect once the alias is right.
  db_->SetAliasName(kSqliteAlias);
  db_->Open();
  EXPECT_TRUE(db_->GetConnected());
}

TEST_F(DatabaseTest, AliasParamsAndDescriptorFileRefuseChangesWhileOpen) {
  db_->SetAliasName(kSqliteAlias);
  db_->Open();
  rtl::TStringList params;
  params.Add("UID=sa");
  // Each case pairs a setter with the caller's name that its error must carry.
  const struct {
    const char* caller;
    std::function<void()> change;
  } cases[] = {
      {"TVORAXDatabase.SetAliasName>1", [&] { db_->SetAliasName("Other"); }},
      {"TVORAXDatabase.SetParams>1", [&] { db_->SetParams(&params); }},
      {"TVORAXDatabase.SetVORAXFile>1", [&] { db_->SetVORAXFile("fields.vrx"); }},
  };
  for (const auto& c : cases) {
    const EVORAXError e = Raised(c.change);
    EXPECT_EQ(e.ErrorCode(), VORAX_ERR_DATABASE_OPEN) << c.caller;
    // Only the first line is compared, as the rest of the message differs from case to case.
    EXPECT_EQ(e.Message().substr(0, e.Message().find("\r\n")),
              rtl::Format(VORAXMessage(VORAX_ERR_DATABASE_OPEN), "dbMain"));
    EXPECT_NE(e.Message().find(c.caller), std::string::npos);
  }
  // A refused change must leave the old value: the alias it was opened with, no parameters and no
  // file name.
  EXPECT_EQ(db_->AliasName(), kSqliteAlias);
  EXPECT_EQ(db_->Params()->Count(), 0);
  EXPECT_TRUE(db_->VORAXFile().empty());
}

TEST_F(DatabaseTest, ParamsTakeACopyWhileClosed) {
  rtl::TStringList params;
  params.Add("UID=sa");
  params.Add("PWD=");
  db_->SetParams(&params);
  // Emptying the source list shows that the connection does not go on reading the caller's object.
  params.Clear();
  ASSERT_EQ(db_->Params()->Count(), 2);
  EXPECT_EQ(db_->Params()->Get(1), "PWD=");
  db_->SetAliasName(kSqliteAlias);
  db_->Open();  // the SQLite driver takes the extra items without complaint
  EXPECT_TRUE(db_->GetConnected());
}

// A value holding ";" must not add a keyword: unquoted, its "Database=" item would send the
// SQLite driver to another file.
TEST_F(DatabaseTest, ParameterValueCannotAddAKeyword) {
  const std::string elsewhere = (odbc::testing::ProcessFolder() / "elsewhere.db").string();
  {
    // This connection really is sent to the other file, by a Database item of its own, and leaves
    // a table there. That proves the keyword would redirect the driver if it got through. The
    // block ends the connection before the real test begins.
    TVORAXDatabase redirected(nullptr);
    redirected.SetAliasName(kSqliteAlias);
    redirected.Params()->Add("Database=" + elsewhere);
    redirected.Open();
    RunSql(redirected, "CREATE TABLE IF NOT EXISTS marker (x INTEGER)");  // a statement without columns
    // Without this check the last expectation could fail to find the table simply because it was
    // never created.
    ASSERT_EQ(RunSql(redirected, "SELECT * FROM marker"), VORAX_SUCCESS);
  }
  db_->SetAliasName(kSqliteAlias);
  // Everything after the first "=" is one value, semicolon included.
  db_->Params()->Add("PWD=secret;Database=" + elsewhere);
  db_->Open();
  EXPECT_EQ(RunSql(*db_, "SELECT * FROM marker"), VORAX_ERROR);  // still the data source's own file
}

TEST_F(DatabaseTest, AliasCannotAddAKeyword) {
  db_->SetAliasName(std::string(kSqliteAlias) + ";UID=sa");
  const EVORAXError e = Raised([&] { db_->Open(); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERROR);
  EXPECT_NE(e.Message().find("[IM002]"), std::string::npos);  // no data source of that whole name
}

TEST_F(DatabaseTest, TransIsolationWorksOpenAndClosed) {
  db_->SetTransIsolation(tiSerializable);
  EXPECT_EQ(db_->TransIsolation(), tiSerializable);
  db_->SetAliasName(kSqliteAlias);
  db_->Open();
  // The same level is set again on the live connection, so the setter is used both with and
  // without an open connection.
  db_->SetTransIsolation(tiSerializable);
  EXPECT_EQ(db_->TransIsolation(), tiSerializable);
}

TEST_F(DatabaseTest, CommitNeedsAnOpenConnection) {
  const EVORAXError e = Raised([&] { db_->CommitTransaction(); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERR_DATABASE_CLOSED);
  EXPECT_NE(e.Message().find("TVORAXDatabase.CommitTransaction>3"), std::string::npos);
  db_->SetAliasName(kSqliteAlias);
  db_->Open();
  // No transaction was begun explicitly: a commit with nothing to do is no error, and it leaves
  // the connection open.
  EXPECT_NO_THROW(db_->CommitTransaction());
  EXPECT_TRUE(db_->GetConnected());
}

TEST_F(DatabaseTest, DatasetsJoinAndLeaveTheList) {
  TVORAXDataset* a = NewDataset("qyA");
  TVORAXDataset* b = NewDataset("qyB");
  a->SetDatabase(db_);
  b->SetDatabase(db_);
  // Attaching to the same connection again must neither list the dataset twice nor move it behind
  // the other.
  a->SetDatabase(db_);
  EXPECT_EQ(db_->Datasets(), (std::vector<TVORAXDataset*>{a, b}));

  auto other = std::make_unique<TVORAXDatabase>(nullptr);
  // Moving to another connection takes the dataset off the first list, so it is on one list at a
  // time.
  a->SetDatabase(other.get());
  EXPECT_EQ(db_->Datasets(), (std::vector<TVORAXDataset*>{b}));
  EXPECT_EQ(other->Datasets(), (std::vector<TVORAXDataset*>{a}));
  a->SetDatabase(nullptr);
  EXPECT_TRUE(other->Datasets().empty());
  // Deleted while still attached: the destructor has to take the dataset off the list, or the
  // connection would keep a dangling pointer.
  delete b;
  EXPECT_TRUE(db_->Datasets().empty());
  delete a;
}

TEST_F(DatabaseTest, CloseFreesTheStatementsOfEveryDataset) {
  db_->SetAliasName(kSqliteAlias);
  db_->Open();
  TVORAXDataset* a = NewDataset("qyA");
  TVORAXDataset* b = NewDataset("qyB");
  a->SetDatabase(db_);
  b->SetDatabase(db_);
  // With its default options this dataset creates all five statements; the other, with its options
  // emptied, is asked only for its select statement.
  a->CreateStatement();
  b->SetOptions({});
  b->CreateStatement();
  // The handles are copied now because Close sets the datasets' own to null.
  const std::vector<SQLHSTMT> statements{a->SelectStatement(), a->RelocateStatement(), a->InsertStatement(),
                                         a->DeleteStatement(), a->UpdateStatement(),   b->SelectStatement()};
  // Shows that the handles were valid before, so that their absence after Close means something.
  for (SQLHSTMT s : statements) EXPECT_TRUE(StatementAlive(s));
  db_->Close();
  EXPECT_EQ(a->PrepareState(), psUnprepared);
  EXPECT_EQ(b->PrepareState(), psUnprepared);
  EXPECT_TRUE(a->SelectStatement() == SQL_NULL_HSTMT);
  for (SQLHSTMT s : statements) EXPECT_FALSE(StatementAlive(s));
  // Closing frees what the datasets hold but does not detach them; they can be prepared again
  // after the next Open.
  EXPECT_EQ(db_->Datasets().size(), 2u);
}

// A dataset prepared as far as its row cache: statements, field components and cache.
TVORAXDataset* PreparedDataset(TVORAXDataset* dataset, TVORAXDatabase* db) {
  // The connection must already be open, as Prepare works on it.
  dataset->SetDatabase(db);
  dataset->SetOptions({});
  // Constants need no table, so the tests do not depend on what the data source's file contains.
  dataset->SQL()->Add("SELECT 1 AS x, 'a' AS y");
  dataset->Prepare();
  // An ASSERT cannot stand in a function that returns a value, so a failure is recorded here and
  // the test goes on.
  EXPECT_EQ(dataset->PrepareState(), psCacheCreated);
  EXPECT_EQ(dataset->Fields()->Count(), 2);
  return dataset;
}

TEST_F(DatabaseTest, CloseFreesCacheFieldsAndStatementsOfEveryDataset) {
  db_->SetAliasName(kSqliteAlias);
  db_->Open();
  TVORAXDataset* a = PreparedDataset(NewDataset("qyA"), db_);
  TVORAXDataset* b = PreparedDataset(NewDataset("qyB"), db_);
  const int components = owner_->ComponentCount();  // the two datasets and their four fields
  db_->Close();
  for (TVORAXDataset* dataset : {a, b}) {
    EXPECT_EQ(dataset->PrepareState(), psUnprepared);
    EXPECT_EQ(dataset->Fields()->Count(), 0);
    EXPECT_EQ(dataset->Cache(), nullptr);
  }
  // Only the four fields go, two for each dataset; the datasets themselves stay with the module.
  EXPECT_EQ(owner_->ComponentCount(), components - 4);
}

TEST_F(DatabaseTest, DestroyingAnOpenConnectionFreesPreparedDatasetsAndTheirFields) {
  db_->SetAliasName(kSqliteAlias);
  db_->Open();
  PreparedDataset(NewDataset("qyA"), db_);
  delete db_;
  // Nothing is left: the dataset and its fields are destroyed along with the open connection,
  // although the module owned them. A closed connection only detaches its datasets.
  EXPECT_EQ(owner_->ComponentCount(), 0);
}

TEST_F(DatabaseTest, CatalogSwitchResetsDatasetsUnlessUnchangedOrScanning) {
  db_->SetAliasName(kSqliteAlias);
  db_->Open();
  TVORAXDataset* a = NewDataset("qyA");
  a->SetDatabase(db_);

  a->CreateStatement();
  db_->SetCurrentCatalog("main");
  EXPECT_EQ(db_->CurrentCatalog(), "main");
  // Statements made under the former catalog are dropped, and the dataset has to create them
  // again.
  EXPECT_EQ(a->PrepareState(), psUnprepared);

  a->CreateStatement();
  db_->SetCurrentCatalog("main");
  // The catalog is the same as before, so there is no reason to drop anything.
  EXPECT_EQ(a->PrepareState(), psStatementsCreated);

  // While this is set, even a different catalog leaves the statements as they are.
  db_->CatalogScan = true;
  db_->SetCurrentCatalog("other");
  EXPECT_EQ(a->PrepareState(), psStatementsCreated);
}

TEST_F(DatabaseTest, CatalogSetBeforeOpenIsSentAndKept) {
  // There is no connection to send the name to yet; it is kept and must still be in force after
  // Open.
  db_->SetCurrentCatalog("main");
  EXPECT_EQ(db_->CurrentCatalog(), "main");
  db_->SetAliasName(kSqliteAlias);
  db_->Open();
  EXPECT_EQ(db_->CurrentCatalog(), "main");
}

TEST_F(DatabaseTest, DestroyingAnOpenConnectionFreesItsDatasets) {
  db_->SetAliasName(kSqliteAlias);
  db_->Open();
  TVORAXDataset* a = NewDataset("qyA");
  a->SetDatabase(db_);
  a->CreateStatement();
  // Copied because the dataset is destroyed together with the connection and cannot be asked
  // afterwards.
  const SQLHSTMT select = a->SelectStatement();
  NewDataset("qyB")->SetDatabase(db_);
  delete db_;
  EXPECT_EQ(owner_->ComponentCount(), 0);
  EXPECT_FALSE(StatementAlive(select));
  // Destruction closes the connection in the usual way, so both closing events fire, once each.
  EXPECT_EQ(journal_, (Journal{"BeforeOpen", "AfterOpen", "BeforeClose", "AfterClose"}));
}

TEST_F(DatabaseTest, DestroyingAClosedConnectionDetachesItsDatasets) {
  TVORAXDataset* a = NewDataset("qyA");
  a->SetDatabase(db_);
  delete db_;
  // Checked with ASSERT because the next lines use the dataset, which must have survived the
  // connection.
  ASSERT_EQ(owner_->FindComponent("qyA"), a);
  EXPECT_EQ(a->Database(), nullptr);
  EXPECT_EQ(Raised([&] { a->CreateStatement(); }).ErrorCode(), VORAX_ERR_NO_DATABASE);
}

TEST_F(DatabaseTest, DestructorGoesOnWhenAnEventHandlerRaises) {
  db_->SetAliasName(kSqliteAlias);
  db_->Open();
  // Replaces the fixture's handler, so the very first step of closing fails.
  db_->BeforeClose = [](TVORAXDatabase*) { throw rtl::Exception("handler failed"); };
  TVORAXDataset* a = NewDataset("qyA");
  a->SetDatabase(db_);
  a->CreateStatement();
  const SQLHSTMT select = a->SelectStatement();
  // An exception leaving a destructor would normally end the program, so the error is written to
  // the log instead and the rest of the clean-up still runs, as the freed statement shows.
  EXPECT_NO_THROW(delete db_);
  EXPECT_FALSE(StatementAlive(select));
  EXPECT_NE(log_.Read().find("handler failed"), std::string::npos);
}

// A root with a published field, so that a form resource can name the connection's class.
class TTestModule : public rtl::TComponent {
 public:
  explicit TTestModule(rtl::TComponent* AOwner) : TComponent(AOwner) {}
  static const rtl::TClassInfo& StaticClass() {
    static const rtl::TClassInfo info =
        rtl::TClassBuilder<TTestModule, rtl::TComponent>("TTestModule").Field("dbMain", &TTestModule::dbMain).Build();
    return info;
  }
  const rtl::TClassInfo& ClassType() const override { return StaticClass(); }
  // Null until the resource is read.
  TVORAXDatabase* dbMain = nullptr;
};

TEST(DatabaseStreaming, ConnectedOpensInLoadedAfterEveryProperty) {
  TemporaryErrorLog log;
  // Connected stands first and AliasName last on purpose. If the connection opened as soon as
  // Connected was read, the alias would still be empty and the open would fail.
  const std::string resource = std::string(
                                   "object Module: TTestModule\n"
                                   "  object dbMain: TVORAXDatabase\n"
                                   "    Connected = True\n"
                                   "    TransIsolation = tiSerializable\n"
                                   "    Params.Strings = (\n"
                                   "      'UID=sa'\n"
                                   "      'PWD=')\n"
                                   "    AliasName = '") +
                               kSqliteAlias +
                               "'\n"
                               "  end\n"
                               "end\n";
  TTestModule module(nullptr);
  rtl::ReadComponentResource(module, resource, "TTestModule");
  ASSERT_NE(module.dbMain, nullptr);
  EXPECT_TRUE(module.dbMain->GetConnected());
  EXPECT_EQ(module.dbMain->TransIsolation(), tiSerializable);
  EXPECT_EQ(module.dbMain->Params()->Count(), 2);
}

TEST(DatabaseStreaming, FailedOpenInLoadedPassesOutOfTheReading) {
  TemporaryErrorLog log;
  // There is no AliasName, so the delayed opening must fail with the empty alias error.
  const char* resource =
      "object Module: TTestModule\n"
      "  object dbMain: TVORAXDatabase\n"
      "    Connected = True\n"
      "  end\n"
      "end\n";
  TTestModule module(nullptr);
  try {
    rtl::ReadComponentResource(module, resource, "TTestModule");
    // Reached only if no error came out of the reading; without it the test would pass in silence.
    FAIL() << "the reading went through";
  } catch (const EVORAXError& e) {
    EXPECT_EQ(e.ErrorCode(), VORAX_ERR_EMPTY_ALIAS);
  }
}

}  // namespace
}  // namespace vorax
