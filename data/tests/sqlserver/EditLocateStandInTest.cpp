// Edit, insert and post, locate, and the master/detail link of queries on the SQL Server
// stand-in: what reaches the table, where the dataset stands afterwards, and the refusals.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "FieldFixture.h"
#include "RaisedError.h"
#include "RunSql.h"
#include "StandInDataSource.h"
#include "TemporaryErrorLog.h"
#include "uVORAXDatabase/TGuidClass.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/TVORAXSQL.h"

namespace vorax {
namespace {

using testing::Raised;
using testing::RunSql;
using testing::StateQuery;

// Builds the tables Ed and EdLines anew for each test and sets up query_ over Ed with a key, a
// search field and a small cache, but does not open it, so a test can still change the settings.
// Results are checked twice over: in the dataset through Id and the fields, and in the table
// through TableRows, which reads with a query of its own. The insert and locate suites below build
// on the same data.
class EditLocateStandInTest : public ::testing::Test {
 protected:
  // Must stay below 10, because the row number is written as a single digit into the date and the
  // GUID: 10 would give '2020-01-010'.
  static constexpr int kRows = 5;

  EditLocateStandInTest() {
    owner_->SetName("dmMain");
    db_->SetName("dbMain");
    db_->SetAliasName(testing::kStandInAlias);
    db_->Params()->Add("UID=sa");
    db_->Params()->Add(std::string("PWD=") + testing::kSaPassword);
    db_->SetCurrentCatalog(testing::kFirstDatabase);
    db_->Open();
    // Uses RunSql directly, since Run would report a failure when the tables do not exist yet.
    for (const char* table : {"Ed", "EdLines"}) RunSql(*db_, (std::string("DROP TABLE ") + table).c_str());
    Run("CREATE TABLE Ed (ID int PRIMARY KEY, Code varchar(10), Amount float, Born datetime, G uniqueidentifier)");
    for (int id = 1; id <= kRows; ++id) {
      const std::string n = std::to_string(id);
      // Row 2 becomes 'k2', 2.5, the second of January and a GUID that begins with 00000002. Each
      // column rises with ID, so the rows keep the same order whichever column is searched.
      Run("INSERT INTO Ed (ID, Code, Amount, Born, G) VALUES (" + n + ", 'k" + n + "', " + n + ".5, '2020-01-0" + n +
          " 10:00:00', '{0000000" + n + "-0000-0000-0000-000000000000}')");
    }
    Run("CREATE TABLE EdLines (LineID int PRIMARY KEY, EdID int, Name varchar(10))");
    for (int line = 1; line <= 6; ++line) {
      // Order 1 has three lines, order 2 two, order 3 one, the others none.
      const int order = line <= 3 ? 1 : line <= 5 ? 2 : 3;
      Run("INSERT INTO EdLines (LineID, EdID, Name) VALUES (" + std::to_string(line) + ", " + std::to_string(order) +
          ", 'l" + std::to_string(line) + "')");
    }
    query_ = Query("qyEd", {"SELECT ID, Code, Amount, Born, G", "FROM Ed"});
    query_->PrimaryKey = "ID";
    query_->SetSearchField("ID");
    // Fewer than the five rows of the table, so a walk through all of them has to go beyond what
    // the cache holds at one time.
    query_->SetCacheSize(3);
  }

  void Run(const std::string& sql) {
    const ResultCode result = RunSql(*db_, sql.c_str());
    // A statement without a result set may report missing columns although it worked. A failed
    // ASSERT leaves only this function, not the test that called it.
    ASSERT_TRUE(result == VORAX_SUCCESS || result == VORAX_ERR_NO_RESULT_COLUMNS) << sql << ": " << result;
  }
  // Returns the query unopened and with its default options, so the caller can still change them.
  // It belongs to owner_ unless the caller deletes it first.
  StateQuery* Query(const char* name, const std::vector<std::string>& lines) {
    auto* query = new StateQuery(owner_.get());
    query->SetName(name);
    query->SetDatabase(db_);
    for (const std::string& line : lines) query->SQL()->Add(line);
    return query;
  }
  // The Code of every row of the table, in ID order, as "id:code".
  std::vector<std::string> TableRows() {
    // A separate query shows what really reached the table and leaves the position and the buffers
    // of query_ alone.
    StateQuery* reader = Query("qyRead", {"SELECT ID, Code", "FROM Ed", "ORDER BY ID"});
    reader->SetOptions({});
    std::vector<std::string> rows;
    for (reader->Open(); !reader->Eof(); reader->Next()) {
      rows.push_back(reader->FieldByName("ID")->GetAsString() + ":" + reader->FieldByName("Code")->GetAsString());
    }
    // Deleted at once, so that it does not stay open on the connection for the rest of the test.
    delete reader;
    return rows;
  }
  int Id(TVORAXDataset* dataset = nullptr) {
    // A default argument cannot name a member, so null stands for query_.
    return (dataset == nullptr ? query_ : dataset)->FieldByName("ID")->GetAsInteger();
  }

  testing::TemporaryErrorLog log_;
  // Has to stand before db_, whose initializer calls owner_.get().
  std::unique_ptr<rtl::TComponent> owner_ = std::make_unique<rtl::TComponent>(nullptr);
  TVORAXDatabase* db_ = new TVORAXDatabase(owner_.get());
  StateQuery* query_ = nullptr;
};

// --- Edit and post -----------------------------------------------------------------------------

TEST_F(EditLocateStandInTest, EditedRowIsWrittenAndStaysCurrent) {
  query_->Open();
  query_->Next();
  query_->Edit();
  // The modes appear as numbers in these tests: 1 after a Post, 2 while a row is edited and 3
  // while one is inserted.
  EXPECT_EQ(query_->DataMode(), 2);
  query_->FieldByName("Code")->SetAsString("new");
  query_->Post();
  EXPECT_EQ(query_->DataMode(), 1);
  EXPECT_EQ(query_->RowsAffected(), 1);
  EXPECT_EQ(Id(), 2);
  EXPECT_EQ(query_->FieldByName("Code")->GetAsString(), "new");
  // The window's slot holds the posted values too.
  query_->Next();
  query_->Prior();
  EXPECT_EQ(query_->FieldByName("Code")->GetAsString(), "new");
  EXPECT_EQ(TableRows(), (std::vector<std::string>{"1:k1", "2:new", "3:k3", "4:k4", "5:k5"}));
}

TEST_F(EditLocateStandInTest, AnEditedKeyNeverRedirectsTheUpdateToAnotherRow) {
  query_->Open();
  query_->Next();
  query_->Edit();
  query_->FieldByName("ID")->SetAsInteger(1);  // the key of another row
  query_->FieldByName("Code")->SetAsString("edited");
  query_->Post();
  EXPECT_EQ(query_->RowsAffected(), 1);
  // Row 2 has the new code but keeps its ID, and row 1 is untouched. The update looks for the row
  // by the key it was read with, and the changed key is not written.
  EXPECT_EQ(TableRows(), (std::vector<std::string>{"1:k1", "2:edited", "3:k3", "4:k4", "5:k5"}));
}

TEST_F(EditLocateStandInTest, AnUpdateThatFindsNoRowIsRefusedAndTheEditStaysPending) {
  query_->Open();
  query_->Next();
  query_->Edit();
  query_->FieldByName("Code")->SetAsString("lost");
  // The row is removed by a separate statement after the edit has begun, so the UPDATE matches
  // nothing.
  Run("DELETE FROM Ed WHERE ID = 2");
  EXPECT_EQ(Raised([&] { query_->Post(); }).ErrorCode(), -70055);
  // The refusal neither ends the edit nor drops the typed value, so the caller can still decide
  // what to do with it.
  EXPECT_EQ(query_->DataMode(), 2);
  EXPECT_EQ(query_->FieldByName("Code")->GetAsString(), "lost");
}

TEST_F(EditLocateStandInTest, AMoveAndAClosePostThePendingRowFirst) {
  // With this set, giving a field a value starts the edit by itself, so the test never calls Edit.
  query_->AutoEdit = true;
  query_->Open();
  query_->FieldByName("Code")->SetAsString("moved");
  // Row 1 is written before the move, and Close below does the same for row 2.
  query_->Next();
  EXPECT_EQ(Id(), 2);
  query_->FieldByName("Code")->SetAsString("closed");
  query_->Close();
  EXPECT_EQ(TableRows(), (std::vector<std::string>{"1:moved", "2:closed", "3:k3", "4:k4", "5:k5"}));
}

TEST_F(EditLocateStandInTest, ModeRulesAndTheirRefusals) {
  // The query is not open yet, and Edit and Post each have their own code for that.
  EXPECT_EQ(Raised([&] { query_->Edit(); }).ErrorCode(), -70020);
  EXPECT_EQ(Raised([&] { query_->Post(); }).ErrorCode(), -70026);
  query_->Open();
  std::vector<std::string> events;
  query_->BeforeEdit = [&](TVORAXDataset*) { events.push_back("BeforeEdit"); };
  query_->AfterEdit = [&](TVORAXDataset*) { events.push_back("AfterEdit"); };
  query_->Edit();
  // A second Edit on a row already being edited does nothing: the events below were raised once.
  query_->Edit();
  EXPECT_EQ(events, (std::vector<std::string>{"BeforeEdit", "AfterEdit"}));
  // A row being edited must be posted before another can be inserted. The Post that follows also
  // returns the query to browsing for the ReadOnly check.
  EXPECT_EQ(Raised([&] { query_->Insert(); }).ErrorCode(), -70032);
  query_->Post();
  query_->ReadOnly = true;
  EXPECT_EQ(Raised([&] { query_->Edit(); }).ErrorCode(), -70048);
  query_->ReadOnly = false;
  query_->Close();
  query_->SetOptions({dsoSearchable});
  // The query is closed again, yet the code is -70033 and not the -70020 seen above: the options
  // are checked before the open state.
  EXPECT_EQ(Raised([&] { query_->Edit(); }).ErrorCode(), -70033);
  EXPECT_EQ(Raised([&] { query_->Insert(); }).ErrorCode(), -70034);
  query_->SetOptions({dsoSearchable, dsoInsertable, dsoDeletable, dsoUpdatable});
  // Without rows there is nothing to edit, but a row can still be inserted.
  Run("DELETE FROM Ed");
  query_->Open();
  EXPECT_EQ(Raised([&] { query_->Edit(); }).ErrorCode(), -70053);
  query_->Insert();
  EXPECT_EQ(query_->DataMode(), 3);
}

// --- Insert and post ---------------------------------------------------------------------------

struct InsertCase {
  // Also becomes the end of the test's name, where only letters, digits and underscores are
  // allowed.
  const char* name;
  const char* primaryKey;
  const char* searchField;
};
// Lets the test output show the case by its name instead of the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const InsertCase& c) { return out << c.name; }

// Runs each insert test with several pairs of key and search field, on the tables and the query of
// the base fixture.
class InsertStandInTest : public EditLocateStandInTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertStandInTest, APostedRowIsFoundAgainByItsKey) {
  Run("UPDATE Ed SET Code = 'same'");  // many rows share the search value: the key decides
  query_->PrimaryKey = GetParam().primaryKey;
  query_->SetSearchField(GetParam().searchField);
  query_->Open();
  query_->Insert();
  query_->FieldByName("ID")->SetAsInteger(7);
  query_->FieldByName("Code")->SetAsString("same");
  query_->FieldByName("Amount")->SetAsFloat(7.25);
  query_->Post();
  EXPECT_EQ(query_->DataMode(), 1);
  EXPECT_EQ(Id(), 7);
  EXPECT_DOUBLE_EQ(query_->FieldByName("Amount")->GetAsFloat(), 7.25);
  // Row 7 has the highest ID, but Post leaves the dataset on it and not behind it, so neither end
  // is reported.
  EXPECT_FALSE(query_->Bof());
  EXPECT_FALSE(query_->Eof());
  // The row is found again with a statement of its own. First, below, goes back to the ordinary
  // select from the beginning.
  EXPECT_EQ(query_->CurrentStatement(), query_->RelocateStatement());
  query_->First();
  EXPECT_EQ(query_->CurrentStatement(), query_->SelectStatement());
  // Five rows and the new one make 6. A count of -1 is accepted as well.
  EXPECT_EQ(query_->RowCount() == 6 || query_->RowCount() == -1, true) << query_->RowCount();
}

// In the first case the search field has the same value in each row and differs from the key; in
// the second one column serves as both.
INSTANTIATE_TEST_SUITE_P(Keys, InsertStandInTest,
                         ::testing::Values(InsertCase{"TextSearchIntegerKey", "ID", "Code"},
                                           InsertCase{"IntegerSearchAndKey", "ID", "ID"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(EditLocateStandInTest, ATextKeyIsFoundAgainToo) {
  // Here the key is text and the search field a float, so finding the row again must work with
  // both types.
  query_->PrimaryKey = "Code";
  query_->SetSearchField("Amount");
  query_->Open();
  query_->Insert();
  query_->FieldByName("ID")->SetAsInteger(8);
  query_->FieldByName("Code")->SetAsString("k8");
  query_->FieldByName("Amount")->SetAsFloat(2.5);  // the search value of row 2 as well
  query_->Post();
  EXPECT_EQ(Id(), 8);
}

TEST_F(EditLocateStandInTest, AUniqueViolationIsReportedAndTheInsertStaysPending) {
  query_->Open();
  query_->Insert();
  // Row 1 exists, so the primary key of the table refuses the insert.
  query_->FieldByName("ID")->SetAsInteger(1);
  EXPECT_EQ(Raised([&] { query_->Post(); }).ErrorCode(), -80001);
  EXPECT_EQ(query_->DataMode(), 3);
  // Correcting the key is enough: the same pending row is posted, without a new Insert.
  query_->FieldByName("ID")->SetAsInteger(6);
  query_->Post();
  EXPECT_EQ(Id(), 6);
}

// --- Locate ------------------------------------------------------------------------------------

struct LocateCase {
  const char* name;
  const char* searchField;
  // The second argument of Locate, which receives the value only as a pointer. It has to fit the
  // search field: 0 for text, 1 integer, 4 float, 5 date and time, 7 GUID.
  int kind;
};
std::ostream& operator<<(std::ostream& out, const LocateCase& c) { return out << c.name; }

class LocateStandInTest : public EditLocateStandInTest, public ::testing::WithParamInterface<LocateCase> {
 protected:
  // Locates the value that row `id` holds in the search field, read from that row itself.
  bool LocateRowValue(int id, TVORAXSearchDirection direction) {
    // The direction is set before Open, which then delivers the rows in that order. The row must
    // exist, because the walk to it below has no other end.
    query_->SetSearchDirection(direction);
    query_->Open();
    while (Id() != id) query_->Next();
    TVORAXField& field = *query_->FieldByName(GetParam().searchField);
    switch (GetParam().kind) {
      case 0: {
        // Copied before First, because the move gives the field the value of another row.
        const std::string text = field.GetAsString();
        query_->First();
        return query_->Locate(text.c_str(), 0);
      }
      case 1: return LocateCopy(field.GetAsInteger(), 1);
      case 4: return LocateCopy(field.GetAsFloat(), 4);
      case 5: return LocateCopy(field.GetAsDateTime(), 5);
      // Only kind 7 of the suite's cases arrives here.
      default: return LocateCopy(field.GetAsGuid(), 7);
    }
  }
  // From the first row, the value's copy located with Kind.
  template <typename T>
  bool LocateCopy(const T value, int kind) {
    // The value was copied when it was passed, so this move cannot change what is searched for.
    // Starting from the first row, Locate has to move to reach row 3.
    query_->First();
    return query_->Locate(&value, kind);
  }
};

TEST_P(LocateStandInTest, LocatesTheRowAndWalksAcrossItAscending) {
  query_->SetSearchField(GetParam().searchField);
  EXPECT_TRUE(LocateRowValue(3, sdAscending));
  EXPECT_EQ(Id(), 3);
  EXPECT_FALSE(query_->Bof());
  EXPECT_FALSE(query_->Eof());
  // Row 3 is the middle one of five, so there are neighbours on both sides: forward to 4, then two
  // steps back to 2.
  query_->Next();
  EXPECT_EQ(Id(), 4);
  query_->Prior();
  query_->Prior();
  EXPECT_EQ(Id(), 2);
  // From row 2 the first step reaches row 1. The second finds nothing before it, sets Bof and
  // stays on row 1.
  query_->Prior();
  query_->Prior();
  EXPECT_TRUE(query_->Bof());
  EXPECT_EQ(Id(), 1);
}

TEST_P(LocateStandInTest, LocatesTheRowAndWalksAcrossItDescending) {
  query_->SetSearchField(GetParam().searchField);
  EXPECT_TRUE(LocateRowValue(3, sdDescending));
  EXPECT_EQ(Id(), 3);
  // In descending order Next leads from 3 to 2, and two steps back lead over 3 to 4.
  query_->Next();
  EXPECT_EQ(Id(), 2);
  query_->Prior();
  query_->Prior();
  EXPECT_EQ(Id(), 4);
}

// One case for each column of Ed. Row 3 has the same neighbours in all of them, since the columns
// rise together.
INSTANTIATE_TEST_SUITE_P(Kinds, LocateStandInTest,
                         ::testing::Values(LocateCase{"Text", "Code", 0}, LocateCase{"Integer", "ID", 1},
                                           LocateCase{"Float", "Amount", 4}, LocateCase{"DateTime", "Born", 5},
                                           LocateCase{"Guid", "G", 7}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(EditLocateStandInTest, LocateBetweenRowsAndBeyondTheLast) {
  query_->SetSearchField("Code");
  query_->Open();
  EXPECT_FALSE(query_->Locate("k", 0));  // a beginning of the text positions, but does not match
  EXPECT_EQ(Id(), 1);
  // "k25" lies between "k2" and "k3". Without a match the dataset stands on the next higher row,
  // and the result is false.
  EXPECT_FALSE(query_->Locate("k25", 0));
  EXPECT_EQ(Id(), 3);
  // Between 3.5 in row 3 and 4.5 in row 4, so the search ends on row 4.
  const double between = 3.7;
  query_->SetSearchField("Amount");
  query_->Open();
  EXPECT_FALSE(query_->Locate(&between, 4));
  EXPECT_EQ(Id(), 4);
  // Higher than 5.5, the last amount, so no row is left to stand on: the dataset is at its end and
  // counts as empty, though the table has rows.
  const double beyond = 99;
  EXPECT_FALSE(query_->Locate(&beyond, 4));
  EXPECT_TRUE(query_->Eof());
  EXPECT_TRUE(query_->IsEmpty());
  EXPECT_EQ(query_->Cache()->CurrentRow, 1);
  EXPECT_EQ(Raised([&] { query_->Locate(&beyond, 2); }).ErrorCode(), -70039);
  EXPECT_EQ(Raised([&] { query_->Locate(&beyond, 9); }).ErrorCode(), -70017);
}

TEST_F(EditLocateStandInTest, LocatePostsTheRowBeingEdited) {
  query_->SetSearchField("Code");
  query_->Open();
  query_->Edit();
  query_->FieldByName("Code")->SetAsString("k1x");
  // The pending code "k1x" has to be written before the search leaves row 1; the table is checked
  // for it below.
  EXPECT_TRUE(query_->Locate("k4", 0));
  EXPECT_EQ(query_->DataMode(), 1);
  EXPECT_EQ(Id(), 4);
  EXPECT_EQ(TableRows()[0], "1:k1x");
}

TEST_F(EditLocateStandInTest, LocateNeedsASearchableDataset) {
  query_->SetOptions({});
  query_->SetSearchField("");
  query_->Open();
  EXPECT_EQ(Raised([&] { query_->Locate("k1", 0); }).ErrorCode(), -70009);
}

// --- Master and detail -------------------------------------------------------------------------

TEST_F(EditLocateStandInTest, TheDetailFollowsEveryMoveAndARebuildOfTheMaster) {
  query_->SetSearchField("");
  query_->SetOptions({});
  StateQuery* lines = Query("qyLines", {"SELECT LineID, EdID, Name", "FROM EdLines", "ORDER BY LineID"});
  lines->SetOptions({dsoSearchable});
  lines->SetSearchField("LineID");
  // The link is set while both queries are closed: the detail shows the lines whose EdID equals
  // the ID of the master's current row.
  lines->SetMasterSource(query_);
  lines->SetMasterField("ID");
  lines->SetDetailField("EdID");
  const auto detailRows = [&] {
    std::vector<int> ids;
    // Starts from the first row on each call, because the rows change with the master. IsEmpty
    // guards the orders without lines.
    for (lines->First(); !lines->IsEmpty() && !lines->Eof(); lines->Next()) ids.push_back(lines->FieldByName("LineID")->GetAsInteger());
    return ids;
  };
  query_->Open();
  lines->Open();
  EXPECT_EQ(detailRows(), (std::vector<int>{1, 2, 3}));
  query_->Next();
  EXPECT_EQ(detailRows(), (std::vector<int>{4, 5}));
  query_->Next();
  query_->Next();
  EXPECT_EQ(detailRows(), (std::vector<int>{}));
  query_->Prior();
  EXPECT_EQ(detailRows(), (std::vector<int>{6}));
  // The master's cache is built again: the detail must read the new buffers.
  query_->Reopen();
  EXPECT_EQ(Id(), 1);
  EXPECT_EQ(detailRows(), (std::vector<int>{1, 2, 3}));
  query_->Next();
  EXPECT_EQ(detailRows(), (std::vector<int>{4, 5}));
  // Now the master is opened and moved to order 2 while the detail is closed. Opening the detail
  // later must pick up that row and not the first.
  lines->Close();
  query_->Close();
  query_->Open();
  query_->Next();
  lines->Open();
  EXPECT_EQ(detailRows(), (std::vector<int>{4, 5}));
  delete lines;
}

TEST_F(EditLocateStandInTest, AMasterCannotFollowItsOwnDetail) {
  StateQuery* lines = Query("qyLines", {"SELECT LineID, EdID, Name", "FROM EdLines"});
  // A query cannot be its own master, the shortest possible circle. The next lines try the circle
  // of two, where query_ already leads lines.
  EXPECT_EQ(Raised([&] { lines->SetMasterSource(lines); }).ErrorCode(), -70056);
  lines->SetMasterSource(query_);
  EXPECT_EQ(Raised([&] { query_->SetMasterSource(lines); }).ErrorCode(), -70056);
  // The refused call leaves no half-made link behind.
  EXPECT_EQ(query_->MasterSource(), nullptr);
  delete lines;
}

}  // namespace
}  // namespace vorax
