// The default fields of SQL Server's column types, on the stand-in: each type gets its field
// class and a cache item its values fit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FieldFixture.h"
#include "RaisedError.h"
#include "RunSql.h"
#include "StandInDataSource.h"
#include "TemporaryErrorLog.h"
#include "rtl/Format.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/TVORAXSQL.h"

namespace vorax {
namespace {

// Opens the connection in the first database and builds an empty FieldTypes table for each test.
// The query is set up but has no text: a test adds its statement and calls Prepare, which makes
// the fields and the cache. No rows are needed, because only definitions and buffer sizes are
// looked at.
class DatasetStandInTest : public ::testing::Test {
 protected:
  DatasetStandInTest() {
    owner_->SetName("dmMain");
    db_->SetName("dbMain");
    db_->SetAliasName(testing::kStandInAlias);
    db_->Params()->Add("UID=sa");
    db_->Params()->Add(std::string("PWD=") + testing::kSaPassword);
    db_->SetCurrentCatalog(testing::kFirstDatabase);
    db_->Open();
    // The result is ignored, because the table is not there on the first run.
    testing::RunSql(*db_, "DROP TABLE FieldTypes");
    const ResultCode created =
        testing::RunSql(*db_,
                        "CREATE TABLE FieldTypes (ID int, Code smallint, Name varchar(20), Amount float, Ratio real, "
                        "Born datetime, RowGuid uniqueidentifier)");
    // A CREATE TABLE returns no columns, and RunSql may report that with a code of its own. Both
    // results mean that the table was made.
    EXPECT_TRUE(created == VORAX_SUCCESS || created == VORAX_ERR_NO_RESULT_COLUMNS) << created;
    query_->SetName("qySQL");
    query_->SetOptions({});
    query_->SetCursorType(ctStatic);
    query_->SetCacheSize(1);
    query_->SetDatabase(db_);
  }

  testing::TemporaryErrorLog log_;
  // Has to stand before db_ and query_, whose initializers call owner_.get().
  std::unique_ptr<rtl::TComponent> owner_ = std::make_unique<rtl::TComponent>(nullptr);
  TVORAXDatabase* db_ = new TVORAXDatabase(owner_.get());
  testing::StateQuery* query_ = new testing::StateQuery(owner_.get());
};

TEST_F(DatasetStandInTest, EachServerTypeGetsItsFieldClassAndAFittingBuffer) {
  query_->SQL()->Add("SELECT *");
  query_->SQL()->Add("FROM FieldTypes");
  query_->Prepare();
  // Prepare alone gets as far as the cache, without Open. The checks below read the fields and the
  // cache items, so the test stops here if they were not made.
  ASSERT_EQ(query_->PrepareState(), psCacheCreated);
  struct Expected {
    const char* name;
    const char* className;
    std::int16_t dataType;
    // The size the field reports. Name has its declared 20 characters, and Ratio, a real column,
    // gets the same 8 as the float column Amount.
    std::int32_t size;
  };
  const std::vector<Expected> expected = {
      {"ID", "TVORAXIntegerField", 4, 4},      {"Code", "TVORAXSmallintField", 5, 2},
      {"Name", "TVORAXStringField", 1, 20},    {"Amount", "TVORAXFloatField", 8, 8},
      {"Ratio", "TVORAXRealField", 7, 8},      {"Born", "TVORAXDateTimeField", 93, 23},
      {"RowGuid", "TVORAXGuidField", -11, 16},
  };
  // Stops the test on a different count, because the loop uses the field's index to read expected.
  ASSERT_EQ(query_->Fields()->Count(), static_cast<int>(expected.size()));
  for (int i = 0; i < query_->Fields()->Count(); ++i) {
    const TVORAXField* field = query_->Fields()->Items(i);
    EXPECT_EQ(field->FieldName(), expected[i].name);
    EXPECT_EQ(field->ClassName(), expected[i].className) << expected[i].name;
    EXPECT_EQ(field->DataType(), expected[i].dataType) << expected[i].name;
    EXPECT_EQ(field->Size(), expected[i].size) << expected[i].name;
    // A text item is one byte larger than its field's size, so Name takes 20 + 1 = 21 bytes. For
    // the other types the two are equal, as with ID at 4.
    EXPECT_EQ(query_->Cache()->Items(i).BufferSize(), expected[i].size + (expected[i].dataType == 1 ? 1 : 0));
  }
  EXPECT_EQ(query_->Cache()->Size(), 1);
  // A name qualified with owner and table is accepted, and case does not matter: "rowguid" finds
  // RowGuid, the seventh field.
  EXPECT_EQ(query_->FindField("dbo.FieldTypes.rowguid"), query_->Fields()->Items(6));
}

// The library reports a name's full length with its terminator: 255 characters are too many.
TEST_F(DatasetStandInTest, AColumnNameOfUpTo254CharactersIsTakenALongerOneRefused) {
  query_->SQL()->Add("SELECT ID AS " + std::string(254, 'a') + " FROM FieldTypes");
  query_->Prepare();
  ASSERT_EQ(query_->Fields()->Count(), 1);
  EXPECT_EQ(query_->Fields()->First()->FieldName(), std::string(254, 'a'));

  query_->SQL()->Clear();
  // Code has a valid name and stands first, so the count of zero below shows that a refusal leaves
  // no field at all, not merely that the long one is missing.
  query_->SQL()->Add("SELECT Code, ID AS " + std::string(255, 'a') + " FROM FieldTypes");
  const EVORAXError e = testing::Raised([&] { query_->Prepare(); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERR_FIELD_NAME_TOO_LONG);
  // The message gives the length with the terminator: 255 + 1 = 256.
  EXPECT_EQ(e.Message(), testing::Raised(rtl::Format(VORAXMessage(VORAX_ERR_FIELD_NAME_TOO_LONG), "256"), "qySQL",
                                         "TVORAXDataset.CreateDefaultFields>3"));
  EXPECT_EQ(query_->Fields()->Count(), 0);
}

}  // namespace
}  // namespace vorax
