// The dataset's field list: the type table, names of field components, look-up, the checks on
// names, and freeing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldFixture.h"
#include "RaisedError.h"
#include "rtl/Format.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TVORAXDateTimeField.h"
#include "uVORAXDatabase/TVORAXFloatField.h"
#include "uVORAXDatabase/TVORAXGuidField.h"
#include "uVORAXDatabase/TVORAXIntegerField.h"
#include "uVORAXDatabase/TVORAXRealField.h"
#include "uVORAXDatabase/TVORAXSmallintField.h"
#include "uVORAXDatabase/TVORAXStringField.h"

namespace vorax {
namespace {

using testing::Raised;

// Adds nothing to the fixture and only gives these tests a suite name of their own. The query is
// called qySQL and is at first the only component of its owner.
class FieldListTest : public testing::FieldFixture {};

// Several SQL types share a class and then report one common data type: 12, -1 and -9 all report
// 1, and 6 reports 8. SQLType keeps the original number, so the two must not be used for each
// other.
TEST_F(FieldListTest, EachSqlTypeGetsItsFieldClassAndDataType) {
  struct Case {
    std::int16_t sqlType;
    const char* className;
    std::int16_t dataType;
  };
  const std::vector<Case> cases = {
      {1, "TVORAXStringField", 1},   {12, "TVORAXStringField", 1},    {-1, "TVORAXStringField", 1},
      {-9, "TVORAXStringField", 1},  {4, "TVORAXIntegerField", 4},    {5, "TVORAXSmallintField", 5},
      {6, "TVORAXFloatField", 8},    {8, "TVORAXFloatField", 8},      {7, "TVORAXRealField", 7},
      {9, "TVORAXDateTimeField", 9}, {93, "TVORAXDateTimeField", 93}, {-11, "TVORAXGuidField", -11},
  };
  int index = 0;
  for (const Case& c : cases) {
    const std::string column = "C" + std::to_string(index);
    // The column index is passed as index + 3, so that it differs from the field index and a
    // mix-up of the two would show.
    TVORAXField* field =
        query_->CreateField(column.c_str(), c.sqlType, static_cast<std::int16_t>(index + 3), 2, 1, 17, index);
    // The fatal form is needed because the lines below use the pointer.
    ASSERT_NE(field, nullptr) << c.sqlType;
    EXPECT_EQ(field->ClassName(), c.className) << c.sqlType;
    EXPECT_EQ(field->DataType(), c.dataType) << c.sqlType;
    EXPECT_EQ(field->SQLType(), c.sqlType);
    EXPECT_EQ(field->ColumnName(), column);
    EXPECT_EQ(field->FieldName(), column);
    EXPECT_EQ(field->DisplayLabel(), column);
    EXPECT_EQ(field->DisplayWidth(), 17);
    EXPECT_EQ(field->Size(), 17);
    EXPECT_EQ(field->ColumnIndex(), index + 3);
    EXPECT_EQ(field->DecimalDigits(), 2);
    EXPECT_EQ(field->Nullable(), 1);
    EXPECT_EQ(field->FieldIndex(), index);
    EXPECT_EQ(field->Dataset(), query_);
    EXPECT_EQ(field->Owner(), owner_.get());
    // The component name is an underscore, the dataset's name, the column and the first free
    // number: column C0 gives "_qySQLC01".
    EXPECT_EQ(field->Name(), "_qySQL" + column + "1");
    ++index;
  }
  EXPECT_EQ(query_->Fields()->Count(), index);
}

// Type -2 gives a null pointer without an error, while 0, 2 and 3 raise one. In both cases no
// component may stay behind in the owner, whose single component is the query.
TEST_F(FieldListTest, OtherTypesGetNoFieldAndNumericTypesAreRefused) {
  EXPECT_EQ(query_->CreateField("Bytes", -2, 0, 0, 1, 10, 0), nullptr);
  EXPECT_EQ(owner_->ComponentCount(), 1);
  struct Case {
    std::int16_t sqlType;
    std::int32_t code;
    std::string argument;
    const char* caller;
  };
  for (const Case& c :
       {Case{0, VORAX_ERR_UNKNOWN_DATA_TYPE, "0", "TVORAXDataset.CreateField>1"},
        Case{2, VORAX_ERR_UNSUPPORTED_DATA_TYPE, "VORAX_NUMERIC/CreateField", "TVORAXDataset.CreateField>2"},
        Case{3, VORAX_ERR_UNSUPPORTED_DATA_TYPE, "VORAX_DECIMAL/CreateField", "TVORAXDataset.CreateField>3"}}) {
    // Two functions share the name Raised: this one runs the call and returns the error it raised,
    // the one with three strings below builds the expected message.
    const EVORAXError e = testing::Raised([&] { query_->CreateField("Amount", c.sqlType, 0, 0, 1, 10, 0); });
    EXPECT_EQ(e.ErrorCode(), c.code);
    EXPECT_EQ(e.Message(), Raised(rtl::Format(VORAXMessage(c.code), c.argument), "qySQL", c.caller));
  }
  EXPECT_EQ(query_->Fields()->Count(), 0);
  EXPECT_EQ(owner_->ComponentCount(), 1);
}

// The number goes up until the name is free in the owner: 1 is taken by a plain component, the
// field gets 2, and the next request gives 3. Without an owner nothing can clash, so the number is
// 1.
TEST_F(FieldListTest, AComponentNameTakenInTheOwnerMovesToTheNextNumber) {
  // The owner frees this component, so the test does not delete it.
  auto* taken = new rtl::TComponent(owner_.get());
  taken->SetName("_qySQLdbVer1");
  TVORAXField* field = Add("dbVer", 12, 20);
  EXPECT_EQ(field->Name(), "_qySQLdbVer2");
  EXPECT_EQ(TVORAXDataset::UniqueComponentName(owner_.get(), "_qySQLdbVer"), "_qySQLdbVer3");
  EXPECT_EQ(TVORAXDataset::UniqueComponentName(nullptr, "_x"), "_x1");
}

// Creation can fail at two points: the blank in "my column" makes an invalid component name, and
// "id" repeats "ID" when case is ignored. The component counts show that the field made so far is
// freed both times, leaving the query alone and then the query with ID.
TEST_F(FieldListTest, AFieldWhoseNameOrAttachmentIsRefusedIsFreed) {
  EXPECT_THROW(Add("my column", 12, 20), rtl::EComponentError);
  EXPECT_EQ(owner_->ComponentCount(), 1);
  Add("ID", 4, 4);
  const EVORAXError e = testing::Raised([&] { Add("id", 4, 4); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERR_DUPLICATE_FIELD_NAME);
  EXPECT_EQ(e.Message(), Raised(rtl::Format(VORAXMessage(VORAX_ERR_DUPLICATE_FIELD_NAME), "id"), "qySQL",
                                "TVORAXDataset.CheckFieldName>2"));
  EXPECT_EQ(owner_->ComponentCount(), 2);
  EXPECT_EQ(query_->Fields()->Count(), 1);
}

// Only the part after the last dot counts, so "dbo.DBVerzio.dbVer" is looked up as "dbVer". The
// part must match as a whole: "dbVer2" finds nothing, and neither does an empty name.
// CheckFieldName follows the same rule, which makes "T.DBVER" a duplicate.
TEST_F(FieldListTest, FindFieldComparesTheLastNamePartWithoutCase) {
  TVORAXField* field = Add("dbVer", 12, 20);
  EXPECT_EQ(query_->FindField("dbo.DBVerzio.dbVer"), field);
  EXPECT_EQ(query_->FindField("DBVER"), field);
  EXPECT_EQ(query_->FindField(""), nullptr);
  EXPECT_EQ(query_->FindField("dbVer2"), nullptr);
  EXPECT_EQ(testing::Raised([&] { query_->CheckFieldName("T.DBVER"); }).ErrorCode(), VORAX_ERR_DUPLICATE_FIELD_NAME);
  const EVORAXError e = testing::Raised([&] { query_->CheckFieldName(""); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERR_EMPTY_FIELD_NAME);
  EXPECT_EQ(e.Message(), Raised(rtl::Format(VORAXMessage(VORAX_ERR_EMPTY_FIELD_NAME), "qySQL"), "qySQL",
                                "TVORAXDataset.CheckFieldName>1"));
}

TEST_F(FieldListTest, FieldByNameNeedsAnOpenDatasetAndAKnownName) {
  TVORAXField* field = Add("dbVer", 12, 20);
  // The field exists, yet the call fails: the state of the dataset is checked before the name is
  // looked up.
  const EVORAXError closed = testing::Raised([&] { query_->FieldByName("dbVer"); });
  EXPECT_EQ(closed.ErrorCode(), VORAX_ERR_DATASET_CLOSED);
  EXPECT_EQ(closed.Message(), Raised(rtl::Format(VORAXMessage(VORAX_ERR_DATASET_CLOSED), "qySQL"), "qySQL",
                                     "TVORAXDataset.FieldByName>1"));
  query_->CreateCache();
  // Sets the state directly, as the fixture has no statements that a real opening could run.
  query_->SetState(psPositioned, dsBrowse);
  EXPECT_EQ(query_->FieldByName("dbo.DBVerzio.dbVer"), field);
  const EVORAXError missing = testing::Raised([&] { query_->FieldByName("Other"); });
  EXPECT_EQ(missing.ErrorCode(), VORAX_ERR_FIELD_NOT_FOUND);
  EXPECT_EQ(missing.Message(), Raised(rtl::Format(VORAXMessage(VORAX_ERR_FIELD_NOT_FOUND), "qySQL", "Other"), "qySQL",
                                      "TVORAXDataset.FieldByName>2"));
}

// The preparation is undone step by step, the cache first and then the fields, and each step
// lowers the state by one stage.
TEST_F(FieldListTest, DestroyFieldsFreesEveryFieldAndDropsTheStateToOne) {
  Add("A", 4, 4);
  Add("B", 12, 4);
  query_->CreateCache();
  EXPECT_EQ(query_->PrepareState(), psCacheCreated);
  query_->DestroyCache();
  EXPECT_EQ(query_->PrepareState(), psFieldsCreated);
  query_->DestroyFields();
  EXPECT_EQ(query_->PrepareState(), psStatementsCreated);
  EXPECT_EQ(query_->Fields()->Count(), 0);
  EXPECT_EQ(owner_->ComponentCount(), 1);
  // From an unprepared dataset DestroyFields must leave the state alone, not lift it to
  // psStatementsCreated.
  query_->SetState(psUnprepared, dsInactive);
  query_->DestroyFields();
  EXPECT_EQ(query_->PrepareState(), psUnprepared);
}

TEST_F(FieldListTest, AFreedFieldLeavesTheListAndTheOthersKeepTheirItems) {
  TVORAXField* a = Add("A", 4, 4);
  TVORAXField* b = Add("B", 4, 4);
  // The field takes itself out of the dataset's list when it is deleted, so B moves up to first
  // place.
  delete a;
  EXPECT_EQ(query_->Fields()->Count(), 1);
  EXPECT_EQ(query_->Fields()->First(), b);
  query_->RemoveField(a);  // no longer listed: nothing happens
  EXPECT_EQ(b->Dataset(), query_);
}

// Does not use the fixture, whose query has an owner. The field gets a null owner as well, so no
// component would free it, and that falls to the dataset when query goes out of scope.
TEST(FieldListWithoutOwnerTest, ADatasetWithoutOwnerFreesItsOwnerlessFields) {
  // Declared before the query, so the log outlives it and is still there while the dataset is
  // destroyed.
  testing::TemporaryErrorLog log;
  testing::StateQuery query(nullptr);
  query.SetName("qyAlone");
  TVORAXField* field = query.CreateField("ID", 4, 0, 0, 1, 4, 0);
  EXPECT_EQ(field->Owner(), nullptr);
  EXPECT_EQ(field->Name(), "_qyAloneID1");
}

}  // namespace
}  // namespace vorax
