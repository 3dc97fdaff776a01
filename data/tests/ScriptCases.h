// Script and direct execution cases that every driver answers. A test program runs them on its
// data source with INSTANTIATE_TYPED_TEST_SUITE_P(<name>, ScriptCases, <Source>), where Source
// has `static void Connect(TVORAXDatabase&)` that sets the alias and login of that source.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RaisedError.h"
#include "RunSql.h"
#include "TemporaryErrorLog.h"
#include "odbc/testing/OdbcSpy.h"
#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/TVORAXQuery.h"
#include "uVORAXDatabase/TVORAXSQL.h"

namespace vorax::testing {

using Lines = std::vector<std::string>;

// A query as the update program uses it (no options, a static cursor, a one-row cache) on a
// connection to Source, with the table ScriptRows gone.
template <typename Source>
class ScriptCases : public ::testing::Test {
 protected:
  // The alias and login have to be set before Open. The spy is reset last, so a test starts
  // without the statements recorded during this set-up.
  ScriptCases() {
    owner_->SetName("dmMain");
    db_->SetName("dbMain");
    Source::Connect(*db_);
    db_->Open();
    // The result is ignored because the statement fails when no earlier test left the table
    // behind.
    RunSql(*db_, "DROP TABLE ScriptRows");
    query_->SetName("qySQL");
    query_->SetOptions({});
    query_->SetCursorType(ctStatic);
    query_->SetCacheSize(1);
    query_->SetDatabase(db_);
    odbc::testing::spy::Reset();
  }

  // Clear comes first, so a second call in the same test replaces the text instead of adding to
  // it.
  void SetText(const Lines& lines) {
    query_->SQL()->Clear();
    for (const std::string& line : lines) query_->SQL()->Add(line);
  }
  // Reads the lines back from the query itself, which lets a test compare them with the script and
  // see whether ExecuteScript put the whole text back after running single batches.
  Lines Text() const {
    Lines lines;
    for (int i = 0; i < query_->SQL()->Count(); ++i) lines.push_back(query_->SQL()->Get(i));
    return lines;
  }
  // The texts prepared since the last call, each line ended by CR LF as the dataset sends it.
  Lines Prepared() {
    // The list is copied before the reset, so each text is handed out once. Calling this just
    // before an action and dropping the result leaves only that action's texts for the next call.
    Lines texts = odbc::testing::spy::PreparedTexts();
    odbc::testing::spy::Reset();
    return texts;
  }
  // The first column of every row of Select, read through a query of its own.
  Lines Column(const std::string& select) {
    // A separate query keeps the text, state and row counts of query_ as the test left them. It
    // shares the connection and the spy, so tests that compare Prepared() do that before they call
    // Column.
    TVORAXQuery check(owner_.get());
    check.SetName("qyCheck");
    check.SetOptions({});
    check.SetDatabase(db_);
    check.SQL()->Add(select);
    check.Open();
    Lines values;
    while (!check.Eof()) {
      values.push_back(check.Fields()->Items(0)->GetAsString());
      check.Next();
    }
    check.Close();
    return values;
  }
  // The values are pasted into the SQL as they are, so they must be integer texts: "2" becomes the
  // row (2, 'r2'). The results are not checked; a failed insert shows up later as a missing row.
  void CreateRows(const Lines& values) {
    RunSql(*db_, "CREATE TABLE ScriptRows (a int, b varchar(10))");
    for (const std::string& value : values) {
      RunSql(*db_, ("INSERT INTO ScriptRows VALUES (" + value + ", 'r" + value + "')").c_str());
    }
  }

  // Members are built in this order and destroyed in reverse. The log therefore outlives the
  // components, and owner_ exists before the two initialisers below that pass it on.
  TemporaryErrorLog log_;
  std::unique_ptr<rtl::TComponent> owner_ = std::make_unique<rtl::TComponent>(nullptr);
  TVORAXDatabase* db_ = new TVORAXDatabase(owner_.get());
  TVORAXQuery* query_ = new TVORAXQuery(owner_.get());
};

// The source type is supplied where the suite is instantiated. The fixture is then a dependent
// base class, which is why the test bodies reach its members through this->.
TYPED_TEST_SUITE_P(ScriptCases);

// Two GO lines give two prepared texts, and the GO lines themselves are never sent.
TYPED_TEST_P(ScriptCases, BatchesRunOneByOneAndTheTextHoldsTheScriptAgain) {
  const Lines script = {"CREATE TABLE ScriptRows (a int, b varchar(10))", "GO",
                        "INSERT INTO ScriptRows VALUES (1, 'x')", "GO"};
  this->SetText(script);
  this->Prepared();
  this->query_->ExecuteScript();
  EXPECT_EQ(this->Prepared(), (Lines{"CREATE TABLE ScriptRows (a int, b varchar(10))\r\n",
                                     "INSERT INTO ScriptRows VALUES (1, 'x')\r\n"}));
  EXPECT_EQ(this->Text(), script);
  EXPECT_EQ(this->query_->DataMode(), dsInactive);
  EXPECT_EQ(this->Column("SELECT a FROM ScriptRows"), Lines{"1"});
}

// Comment lines travel in the same prepared text as the statement below them. The last batch has
// no GO after it and must still run, which the row with a = 2 proves.
TYPED_TEST_P(ScriptCases, BatchesThatStartWithACommentLineRunWithIt) {
  const Lines script = {"-- the table",
                        "CREATE TABLE ScriptRows (a int, b varchar(10))",
                        "GO",
                        "-- its rows",
                        "INSERT INTO ScriptRows VALUES (1, 'x')",
                        "GO",
                        "-- the last one, without a closing GO",
                        "INSERT INTO ScriptRows VALUES (2, 'y')"};
  this->SetText(script);
  this->Prepared();
  this->query_->ExecuteScript();
  EXPECT_EQ(this->Prepared(),
            (Lines{"-- the table\r\nCREATE TABLE ScriptRows (a int, b varchar(10))\r\n",
                   "-- its rows\r\nINSERT INTO ScriptRows VALUES (1, 'x')\r\n",
                   "-- the last one, without a closing GO\r\nINSERT INTO ScriptRows VALUES (2, 'y')\r\n"}));
  EXPECT_EQ(this->Text(), script);
  EXPECT_EQ(this->Column("SELECT a FROM ScriptRows ORDER BY a"), (Lines{"1", "2"}));
}

// One SELECT stands between two inserts and another ends the script. Row 2 shows that the first
// result did not block the next batch, and the inactive state shows that the last result was not
// left open.
TYPED_TEST_P(ScriptCases, ASelectBatchIsClosedAndTheLaterBatchesRun) {
  const Lines script = {"CREATE TABLE ScriptRows (a int, b varchar(10))",
                        "GO",
                        "INSERT INTO ScriptRows VALUES (1, 'x')",
                        "GO",
                        "SELECT a FROM ScriptRows",
                        "GO",
                        "INSERT INTO ScriptRows VALUES (2, 'y')",
                        "GO",
                        "SELECT b FROM ScriptRows"};
  this->SetText(script);
  this->query_->ExecuteScript();
  EXPECT_EQ(this->Text(), script);
  EXPECT_EQ(this->query_->DataMode(), dsInactive);
  EXPECT_FALSE(this->query_->GetActive());
  EXPECT_EQ(this->Column("SELECT a FROM ScriptRows ORDER BY a"), (Lines{"1", "2"}));
}

// The failing batch is the third of four. The CREATE TABLE before it lets the last check tell a
// table without rows from a missing one.
TYPED_TEST_P(ScriptCases, TheFirstFailingBatchEndsTheRunAndTheTextHoldsTheScript) {
  const Lines script = {"CREATE TABLE ScriptRows (a int, b varchar(10))",
                        "GO",
                        "SELECT a FROM ScriptRows",
                        "GO",
                        "INSERT INTO NoSuchTable VALUES (1)",
                        "GO",
                        "INSERT INTO ScriptRows VALUES (1, 'x')"};
  this->SetText(script);
  const EVORAXError e = Raised([&] { this->query_->ExecuteScript(); });
  // The failing batch's own error, not one of the restoring step.
  EXPECT_EQ(e.ErrorCode(), VORAX_ERROR) << e.Message();
  // The table name occurs only in the failing batch, so finding it in the message ties the error
  // to that statement.
  EXPECT_NE(e.Message().find("NoSuchTable"), std::string::npos) << e.Message();
  EXPECT_EQ(this->Text(), script);
  EXPECT_EQ(this->query_->DataMode(), dsInactive);
  // The batch before stays executed, the one after never ran.
  EXPECT_EQ(this->Column("SELECT a FROM ScriptRows"), Lines{});
}

// Of the rows 1, 2 and 3 only 2 and 3 meet a > 1, so both counts are 2 and row 1 keeps its text
// r1.
TYPED_TEST_P(ScriptCases, ExecuteOfAnUpdateReportsItsRowCountAndStaysInactive) {
  this->CreateRows({"1", "2", "3"});
  this->SetText({"UPDATE ScriptRows SET b = 'u'", "WHERE a > 1"});
  this->query_->Execute();
  EXPECT_EQ(this->query_->RowCount(), 2);
  EXPECT_EQ(this->query_->RowsAffected(), 2);
  EXPECT_EQ(this->query_->DataMode(), dsInactive);
  // The statement stays prepared after it ran, even though the dataset never became active.
  EXPECT_EQ(this->query_->PrepareState(), psPrepared);
  EXPECT_EQ(this->Column("SELECT b FROM ScriptRows ORDER BY a"), (Lines{"r1", "u", "u"}));
}

// The rows are inserted as 2, 1 and sorted by a, so reading r1 proves that the dataset stands on
// the first row of the result and not on the first one inserted.
TYPED_TEST_P(ScriptCases, ExecuteOfASelectLeavesItOpenOnTheFirstRowWithoutOpenEvents) {
  this->CreateRows({"2", "1"});
  int opens = 0, stateChanges = 0;
  // Both open events raise the same counter, so a zero at the end rules out either of them.
  this->query_->BeforeOpen = [&](TVORAXDataset*) { ++opens; };
  this->query_->AfterOpen = [&](TVORAXDataset*) { ++opens; };
  this->query_->OnStateChange = [&](TVORAXDataset*) { ++stateChanges; };
  this->SetText({"SELECT a, b", "FROM ScriptRows", "ORDER BY a"});
  this->query_->Execute();
  EXPECT_EQ(this->query_->PrepareState(), psPositioned);
  EXPECT_EQ(this->query_->DataMode(), dsBrowse);
  EXPECT_FALSE(this->query_->Eof());
  EXPECT_EQ(this->query_->FieldByName("b")->GetAsString(), "r1");
  EXPECT_EQ(opens, 0);
  EXPECT_EQ(stateChanges, 1);
  // The handlers hold references to local variables of this test. Closing here ends the browse
  // state while those variables still exist.
  this->query_->Close();
}

// Only the execution is undone: the dataset is inactive, but its prepare state is still psPrepared
// after the error. The end of the message names the place that raised it, so that text is fixed by
// this test as well.
TYPED_TEST_P(ScriptCases, AFailedExecuteLeavesTheDatasetPreparedAndClosed) {
  this->SetText({"INSERT INTO NoSuchTable VALUES (1)"});
  const EVORAXError e = Raised([&] { this->query_->Execute(); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERROR);
  EXPECT_TRUE(e.Message().ends_with("TVORAXDataset.Execute>1")) << e.Message();
  EXPECT_EQ(this->query_->PrepareState(), psPrepared);
  EXPECT_EQ(this->query_->DataMode(), dsInactive);
}

// A test written with TYPED_TEST_P must be listed here too; googletest reports one that is defined
// but not registered. A renamed test has to be changed in both places.
REGISTER_TYPED_TEST_SUITE_P(ScriptCases, BatchesRunOneByOneAndTheTextHoldsTheScriptAgain,
                            BatchesThatStartWithACommentLineRunWithIt, ASelectBatchIsClosedAndTheLaterBatchesRun,
                            TheFirstFailingBatchEndsTheRunAndTheTextHoldsTheScript,
                            ExecuteOfAnUpdateReportsItsRowCountAndStaysInactive,
                            ExecuteOfASelectLeavesItOpenOnTheFirstRowWithoutOpenEvents,
                            AFailedExecuteLeavesTheDatasetPreparedAndClosed);

}  // namespace vorax::testing
