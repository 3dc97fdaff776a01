// Script and direct execution on the SQL Server stand-in: the shared cases, and what only a
// SQL Server takes: the SET lines that keep their batch, transaction lines, several statements
// per batch, a batch the server refuses, a link that breaks in the middle of a script and stays
// broken, and the searchable reopen.
#include <gtest/gtest.h>

#include <string>

#include "ScriptCases.h"
#include "StandInDataSource.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TVORAXField.h"

namespace vorax::testing {
namespace {

// The typed suite and the alias below both use this type, so the shared cases and the ones in this
// file log in alike: as sa, starting in kFirstDatabase. It only sets properties and does not open
// the connection.
struct StandInSource {
  static void Connect(TVORAXDatabase& db) {
    db.SetAliasName(kStandInAlias);
    db.Params()->Add("UID=sa");
    db.Params()->Add(std::string("PWD=") + kSaPassword);
    db.SetCurrentCatalog(kFirstDatabase);
  }
};

INSTANTIATE_TYPED_TEST_SUITE_P(StandIn, ScriptCases, StandInSource);

using ScriptStandInTest = ScriptCases<StandInSource>;

TEST_F(ScriptStandInTest, WithoutGoTheWholeTextIsOneStatementTransactionLinesIncluded) {
  CreateRows({});
  const Lines script = {"BEGIN TRANSACTION", "INSERT INTO ScriptRows VALUES (1, 'x')", "",
                        "INSERT INTO ScriptRows VALUES (2, 'y')", "COMMIT"};
  SetText(script);
  // This result is dropped on purpose: the list compared after the run must hold the script's own
  // batch and nothing that CreateRows sent before it.
  Prepared();
  query_->ExecuteScript();
  // With no GO line the five lines travel as one batch. The blank line survives as an empty line
  // between the two inserts, and BEGIN TRANSACTION and COMMIT stay in, unlike in the script with
  // GO lines below.
  EXPECT_EQ(Prepared(), Lines{"BEGIN TRANSACTION\r\nINSERT INTO ScriptRows VALUES (1, 'x')\r\n\r\n"
                              "INSERT INTO ScriptRows VALUES (2, 'y')\r\nCOMMIT\r\n"});
  EXPECT_EQ(Text(), script);
  EXPECT_EQ(Column("SELECT a FROM ScriptRows ORDER BY a"), (Lines{"1", "2"}));
}

TEST_F(ScriptStandInTest, TheSetLinesKeepTheirBatchAndTransactionLinesAreLeftOut) {
  const Lines script = {"SET QUOTED_IDENTIFIER ON",
                        "GO",
                        "CREATE TABLE ScriptRows (a int, b varchar(10))",
                        "GO",
                        "set transaction isolation level serializable",
                        "go",
                        "begin transaction",
                        "INSERT INTO ScriptRows VALUES (1, 'x')",
                        "INSERT INTO ScriptRows VALUES (2, 'y')",
                        "Commit",
                        "GO",
                        "GO"};
  SetText(script);
  Prepared();
  query_->ExecuteScript();
  // Twelve lines become two batches. The GO after a SET line does not end the batch, so the SET
  // travels with the statement that follows it; begin transaction and Commit are dropped whatever
  // their case, and the second of the two closing GO lines, with nothing before it, adds no third
  // batch.
  EXPECT_EQ(Prepared(),
            (Lines{"SET QUOTED_IDENTIFIER ON\r\nCREATE TABLE ScriptRows (a int, b varchar(10))\r\n",
                   "set transaction isolation level serializable\r\n"
                   "INSERT INTO ScriptRows VALUES (1, 'x')\r\nINSERT INTO ScriptRows VALUES (2, 'y')\r\n"}));
  EXPECT_EQ(Text(), script);
  EXPECT_EQ(Column("SELECT a FROM ScriptRows ORDER BY a"), (Lines{"1", "2"}));
}

TEST_F(ScriptStandInTest, ALinkThatBreaksInTheMiddleEndsTheRunWithItsErrorAndTheScriptComesBack) {
  db_->Close();
  // The setting is a connection parameter, so it is added between Close and Open to reach the new
  // connection.
  db_->Params()->Add("LinkFailAfter=2");
  db_->Open();
  const Lines script = {"CREATE TABLE ScriptRows (a int, b varchar(10))", "GO",
                        "INSERT INTO ScriptRows VALUES (1, 'x')", "GO", "INSERT INTO ScriptRows VALUES (2, 'y')"};
  SetText(script);
  const EVORAXError e = Raised([&] { query_->ExecuteScript(); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERR_LINK_FAILURE);
  EXPECT_TRUE(e.Message().ends_with("TVORAXDataset.Execute>1")) << e.Message();
  // The script runs batch by batch, yet the query's text must be the whole script again even when
  // the run ends with an exception.
  EXPECT_EQ(Text(), script);
}

TEST_F(ScriptStandInTest, ABatchTheServerRefusesRaisesTheServersMessage) {
  // " GO" with a blank before it separates nothing: the second batch starts with it.
  SetText({"CREATE TABLE ScriptRows (a int)", "GO", " GO", "INSERT INTO ScriptRows VALUES (1)"});
  const EVORAXError e = Raised([&] { query_->ExecuteScript(); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERROR);
  // Position 0 means that the message starts with the general text of the code; the SQLSTATE and
  // the server's own words follow after a carriage return.
  EXPECT_EQ(e.Message().find(VORAXMessage(VORAX_ERROR) + "\r[42000] [Vorax][SQL Server]Incorrect syntax near 'GO'."),
            0u)
      << e.Message();
}

TEST_F(ScriptStandInTest, EveryCallAfterABrokenLinkTellsOfTheLink) {
  db_->Close();
  db_->Params()->Add("LinkFailAfter=0");
  db_->Open();
  // The first statement meets the link as it breaks, the second finds it already broken. Both must
  // end with the link's code, not with the general one.
  for (const char* sql : {"CREATE TABLE ScriptRows (a int)", "INSERT INTO ScriptRows VALUES (1)"}) {
    SCOPED_TRACE(sql);
    SetText({sql});
    EXPECT_EQ(Raised([&] { query_->ExecuteScript(); }).ErrorCode(), VORAX_ERR_LINK_FAILURE);
  }
}

TEST_F(ScriptStandInTest, ReopenAfterANewSearchDirectionKeepsTheFieldsInTheNewOrder) {
  CreateRows({"2", "3", "1"});
  query_->SetOptions({dsoSearchable});
  query_->SetSearchField("a");
  int opens = 0;
  // Both events add to one counter, so a single zero further down shows that neither of them
  // fired.
  query_->BeforeOpen = [&](TVORAXDataset*) { ++opens; };
  query_->AfterOpen = [&](TVORAXDataset*) { ++opens; };
  SetText({"SELECT a, b", "FROM ScriptRows"});
  query_->Open();
  TVORAXField* a = query_->FieldByName("a");
  // The rows went in as 2, 3, 1 and the text has no ORDER BY: the ascending order comes from the
  // search field.
  ASSERT_EQ(a->GetAsString(), "1");
  opens = 0;
  query_->SetSearchDirection(sdDescending);
  EXPECT_EQ(opens, 0);
  EXPECT_EQ(query_->PrepareState(), psPositioned);
  EXPECT_EQ(query_->DataMode(), dsBrowse);
  // The same pointer must come back, because callers keep field pointers across the reopen. Its
  // value now comes from the descending order 3, 2, 1, so it reads 3 and, after Next, 2.
  EXPECT_EQ(query_->FieldByName("a"), a);
  EXPECT_EQ(a->GetAsString(), "3");
  query_->Next();
  EXPECT_EQ(a->GetAsString(), "2");
  query_->Close();
}

}  // namespace
}  // namespace vorax::testing
