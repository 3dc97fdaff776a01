// The dataset on a real statement of the SQLite ODBC driver: preparation of a query without
// options, the default fields from its result columns, the cache built for them, and what a
// change of the text, the search field or the cursor type does to a prepared dataset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FieldFixture.h"
#include "RaisedError.h"
#include "RunSql.h"
#include "SqliteDataSource.h"
#include "TemporaryErrorLog.h"
#include "rtl/Exceptions.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/TVORAXSQL.h"

namespace vorax {
namespace {

using testing::StateQuery;

// Gives each test an open connection and a dataset without options over a newly created, empty
// Types table. The connection and the dataset belong to one owner, so the owner's component count
// is 2 before any field exists, and the tests use that number to see whether field components were
// created or freed.
class DatasetSqliteTest : public ::testing::Test {
 protected:
  DatasetSqliteTest() {
    owner_->SetName("Module");
    db_->SetName("dbMain");
    db_->SetAliasName(testing::kSqliteAlias);
    db_->Open();
    // For a statement that yields no result set this code is the sign of success, so it is what
    // DROP and CREATE must return. The DROP comes first because the table may be left from the
    // test before.
    EXPECT_EQ(testing::RunSql(*db_, "DROP TABLE IF EXISTS Types"), VORAX_ERR_NO_RESULT_COLUMNS);
    EXPECT_EQ(testing::RunSql(*db_,
                              "CREATE TABLE Types (ID integer, Name varchar(20), Small smallint, Amount float, "
                              "Born timestamp, Raw varbinary(4), Tail varchar(5))"),
              VORAX_ERR_NO_RESULT_COLUMNS);
    query_->SetName("qySQL");
    query_->SetOptions({});
    query_->SetDatabase(db_);
  }
  ~DatasetSqliteTest() override {
    // A test may have put the dataset into an open state with SetState alone. It is set back to
    // inactive here, before the owner destroys it, so that its destruction does not start from a
    // state that no real opening produced.
    if (query_->GetActive()) query_->SetState(psCacheCreated, dsInactive);
  }
  // Replaces the whole text, one line at a time. Changing the text of a prepared dataset drops its
  // fields and cache, so a test can call this between two preparations, but not while the dataset
  // is open, when a change raises an error.
  void Text(const std::vector<std::string>& lines) {
    query_->SQL()->Clear();
    for (const std::string& line : lines) query_->SQL()->Add(line);
  }
  std::vector<std::string> FieldNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < query_->Fields()->Count(); ++i) names.push_back(query_->Fields()->Items(i)->FieldName());
    return names;
  }

  testing::TemporaryErrorLog log_;
  // Owns the two components below, which are therefore held as plain pointers and must be declared
  // after it. The log stands before it and so outlives the destruction of both.
  std::unique_ptr<rtl::TComponent> owner_ = std::make_unique<rtl::TComponent>(nullptr);
  TVORAXDatabase* db_ = new TVORAXDatabase(owner_.get());
  StateQuery* query_ = new StateQuery(owner_.get());
};

TEST_F(DatasetSqliteTest, PreparingASelectBuildsTheDefaultFieldsAndTheirCache) {
  Text({"SELECT ID, Name, Small, Amount, Born, Raw, Tail", "FROM Types"});
  query_->Prepare();
  EXPECT_EQ(query_->PrepareState(), psCacheCreated);
  EXPECT_FALSE(query_->SQLModified());
  // Counts the columns of the result, including Raw, which gets no field: 7 columns but 6 fields.
  EXPECT_EQ(query_->ColumnCount(), 7);
  ASSERT_EQ(FieldNames(), (std::vector<std::string>{"ID", "Name", "Small", "Amount", "Born", "Tail"}));

  struct Expected {
    const char* className;
    std::int16_t dataType;
    std::int32_t size;
    std::int32_t bufferSize;
  };
  // For strings the buffer is one byte larger than the size, as in 20 and 21 or 5 and 6; for the
  // other classes both are equal.
  const std::vector<Expected> expected = {
      {"TVORAXIntegerField", 4, 4, 4}, {"TVORAXStringField", 1, 20, 21},    {"TVORAXSmallintField", 5, 2, 2},
      {"TVORAXFloatField", 8, 8, 8},   {"TVORAXDateTimeField", 93, 23, 23}, {"TVORAXStringField", 1, 5, 6},
  };
  ASSERT_EQ(query_->Cache()->ItemCount(), 6);
  for (int i = 0; i < 6; ++i) {
    const TVORAXField* field = query_->Fields()->Items(i);
    EXPECT_EQ(field->ClassName(), expected[i].className) << field->FieldName();
    EXPECT_EQ(field->DataType(), expected[i].dataType) << field->FieldName();
    EXPECT_EQ(field->Size(), expected[i].size) << field->FieldName();
    EXPECT_EQ(field->DisplayWidth(), expected[i].size) << field->FieldName();
    EXPECT_TRUE(field->Visible);
    EXPECT_EQ(field->FieldIndex(), i);
    EXPECT_EQ(query_->Cache()->Items(i).BufferSize(), expected[i].bufferSize) << field->FieldName();
  }
  // The byte column has no field: the field after it keeps its column number.
  EXPECT_EQ(query_->Fields()->Items(5)->ColumnIndex(), 6);
  // The name is an underscore, the dataset's name, the field's name and a number: "_" + "qySQL" +
  // "Tail" + "1".
  EXPECT_EQ(query_->Fields()->Items(5)->Name(), "_qySQLTail1");
  // The fields belong to the dataset's owner, not to the dataset: the connection, the dataset and
  // six fields.
  EXPECT_EQ(owner_->ComponentCount(), 2 + 6);
}

TEST_F(DatasetSqliteTest, CreateDefaultFieldsOnAPreparedDatasetBuildsThemAgain) {
  Text({"SELECT ID, Name FROM Types"});
  query_->Prepare();
  const TVORAXField* before = query_->Fields()->First();
  EXPECT_EQ(before->Name(), "_qySQLID1");
  query_->CreateDefaultFields();
  EXPECT_EQ(FieldNames(), (std::vector<std::string>{"ID", "Name"}));
  // The number is 1 again, which shows that the old field had given up its name before the new one
  // was named. Had the old fields stayed, the owner would also hold 6 components instead of 4.
  EXPECT_EQ(query_->Fields()->First()->Name(), "_qySQLID1");
  EXPECT_EQ(query_->PrepareState(), psCacheCreated);
  EXPECT_EQ(owner_->ComponentCount(), 4);
}

TEST_F(DatasetSqliteTest, GoLinesBecomeSemicolonsAndACommentEndsAtItsLineBreak) {
  Text({"SELECT ID, Name -- the columns", "FROM Types", "go"});
  query_->Prepare();
  // The replacement is made in the dataset's own list of lines, so the caller's text is changed by
  // the preparation.
  EXPECT_EQ(query_->SQL()->Get(2), ";");
  EXPECT_EQ(FieldNames(), (std::vector<std::string>{"ID", "Name"}));
  // Lines are joined with line breaks, the last one included. Joined with spaces, the "--" comment
  // would swallow the FROM clause.
  EXPECT_EQ(query_->SelectFrom(), "SELECT ID, Name -- the columns\r\nFROM Types\r\n;\r\n");
}

TEST_F(DatasetSqliteTest, ANewTextDropsFieldsCacheAndPreparation) {
  Text({"SELECT ID, Name FROM Types"});
  query_->Prepare();
  query_->SQL()->Add("WHERE ID > 0");
  // The level falls back only as far as the statements: the handle is kept for the next
  // preparation, while fields and cache, which depend on the columns, are gone.
  EXPECT_EQ(query_->PrepareState(), psStatementsCreated);
  EXPECT_TRUE(query_->SQLModified());
  EXPECT_EQ(query_->Cache(), nullptr);
  EXPECT_EQ(query_->Fields()->Count(), 0);
  EXPECT_EQ(owner_->ComponentCount(), 2);
  EXPECT_NE(query_->SelectStatement(), nullptr);
  query_->Prepare();
  EXPECT_EQ(FieldNames(), (std::vector<std::string>{"ID", "Name"}));
}

TEST_F(DatasetSqliteTest, ATextChangeRefusedWhileOpenStillMarksTheTextForPreparation) {
  Text({"SELECT ID FROM Types"});
  query_->Prepare();
  EXPECT_FALSE(query_->SQLModified());
  // Only the state is set and no cursor is opened, which is enough for the dataset to refuse
  // changes.
  query_->SetState(psPositioned, dsBrowse);
  EXPECT_EQ(testing::Raised([&] { query_->SQL()->Add("WHERE ID > 0"); }).ErrorCode(), VORAX_ERR_DATASET_OPEN);
  // The mark is set although the change raised an error, while the cache of the open dataset stays
  // in place.
  EXPECT_TRUE(query_->SQLModified());
  EXPECT_NE(query_->Cache(), nullptr);
}

TEST_F(DatasetSqliteTest, AFailedFieldBuildLeavesNoFieldsAndAsksForPreparationAgain) {
  // The two names differ only in case, which is enough to make them duplicates.
  Text({"SELECT ID, ID AS id FROM Types"});
  EXPECT_EQ(testing::Raised([&] { query_->Prepare(); }).ErrorCode(), VORAX_ERR_DUPLICATE_FIELD_NAME);
  EXPECT_EQ(query_->Fields()->Count(), 0);
  EXPECT_EQ(query_->Cache(), nullptr);
  EXPECT_TRUE(query_->SQLModified());
  EXPECT_EQ(owner_->ComponentCount(), 2);

  // The space makes the second name unusable in a component name, so the failure comes from naming
  // the component. The first column is valid by itself, yet its field must not be left behind
  // either.
  Text({"SELECT ID, Name AS \"my name\" FROM Types"});
  EXPECT_THROW(query_->Prepare(), rtl::EComponentError);
  EXPECT_EQ(query_->Fields()->Count(), 0);
  EXPECT_TRUE(query_->SQLModified());
  EXPECT_EQ(owner_->ComponentCount(), 2);
}

TEST_F(DatasetSqliteTest, ANewSearchFieldOnAClosedPreparedDatasetKeepsTheFields) {
  Text({"SELECT ID, Name FROM Types"});
  query_->Prepare();
  query_->SetSearchField("Name");
  // One level below the cache: the search field affects the cache but not the columns, so unlike a
  // new text it leaves the field components alone.
  EXPECT_EQ(query_->PrepareState(), psFieldsCreated);
  EXPECT_TRUE(query_->SQLModified());
  EXPECT_EQ(query_->Cache(), nullptr);
  EXPECT_EQ(FieldNames(), (std::vector<std::string>{"ID", "Name"}));
}

// Goes through three starting levels. With statements only, or with a prepared statement that is
// not a SELECT, the dataset comes back to the same level; a SELECT prepared up to its cache ends
// unprepared but keeps its field.
TEST_F(DatasetSqliteTest, ANewCursorTypeRebuildsTheLevelTheDatasetHad) {
  query_->CreateStatement();
  query_->SetCursorType(ctStatic);
  EXPECT_EQ(query_->PrepareState(), psStatementsCreated);
  EXPECT_NE(query_->SelectStatement(), nullptr);

  Text({"UPDATE Types SET Name = 'x' WHERE ID = 0"});
  query_->Prepare();
  EXPECT_EQ(query_->PrepareState(), psPrepared);  // not a SELECT: no fields, no cache
  query_->SetCursorType(ctForwardOnly);
  EXPECT_EQ(query_->PrepareState(), psPrepared);
  // The text was already prepared again by the change of cursor type itself, so nothing is
  // pending.
  EXPECT_FALSE(query_->SQLModified());

  Text({"SELECT ID FROM Types"});
  query_->Prepare();
  query_->SetCursorType(ctKeysetDriven);
  EXPECT_EQ(query_->PrepareState(), psUnprepared);
  EXPECT_EQ(query_->Fields()->Count(), 1);
}

TEST_F(DatasetSqliteTest, NewOptionsLeaveTheStatementsOfAPreparedDatasetAsTheyWere) {
  Text({"SELECT ID FROM Types"});
  query_->Prepare();
  const SQLHSTMT select = query_->SelectStatement();
  query_->SetOptions({dsoSearchable, dsoInsertable});
  // The same handle as before and still no insert statement: options set after preparation do not
  // create or replace statements at once.
  EXPECT_EQ(query_->SelectStatement(), select);
  EXPECT_EQ(query_->InsertStatement(), nullptr);
  EXPECT_EQ(query_->PrepareState(), psCacheCreated);
}

TEST_F(DatasetSqliteTest, PreparingNeedsTextAndAConnection) {
  // Here the connection is present and only the text is missing; the next case has it the other
  // way round, so each error has one cause.
  EXPECT_EQ(testing::Raised([&] { query_->Prepare(); }).ErrorCode(), VORAX_ERR_NO_SQL);
  Text({"SELECT ID FROM Types"});
  query_->SetDatabase(nullptr);
  EXPECT_EQ(testing::Raised([&] { query_->Prepare(); }).ErrorCode(), VORAX_ERR_NO_DATABASE);
}

}  // namespace
}  // namespace vorax
