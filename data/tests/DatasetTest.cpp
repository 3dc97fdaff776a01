// The dataset component's defaults, property setters, guards against changes while active, and
// its streaming with its field components as children.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FieldFixture.h"
#include "RaisedError.h"
#include "ReversibleCipher.h"
#include "rtl/ClassBuilder.h"
#include "rtl/ClassRegistry.h"
#include "rtl/FormReader.h"
#include "rtl/FormWriter.h"
#include "rtl/Format.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TVORAXIntegerField.h"
#include "uVORAXDatabase/TVORAXQuery.h"
#include "uVORAXDatabase/TVORAXSQL.h"

namespace vorax {
namespace {

using testing::Raised;
using testing::StateQuery;

// Like a data module: it stores the components it owns that have no parent of their own.
class TestModule : public rtl::TComponent {
 public:
  using TComponent::TComponent;
  // The info is built on the first call and shared by all instances. The name passed to the
  // builder, "TTestDataModule", is the class name and differs from the C++ name.
  static const rtl::TClassInfo& StaticClass() {
    static const rtl::TClassInfo info = rtl::TClassBuilder<TestModule, rtl::TComponent>("TTestDataModule").Build();
    return info;
  }
  const rtl::TClassInfo& ClassType() const override { return StaticClass(); }
  // A component that has a parent is skipped because that parent hands it to the writer itself;
  // passing it here too would store it twice. In the streaming test below the field is owned by
  // the module but written inside its query.
  void GetChildren(const rtl::TGetChildProc& Proc, rtl::TComponent*) override {
    for (int i = 0; i < ComponentCount(); ++i) {
      if (!Components(i)->HasParent()) Proc(Components(i));
    }
  }
};

// query_ is a plain pointer because owner_ owns and frees it. Members are destroyed in reverse
// order, so the components go first and log_ is still in place while they do.
class DatasetTest : public ::testing::Test {
 protected:
  DatasetTest() { query_->SetName("qySQL"); }
  testing::TemporaryErrorLog log_;
  std::unique_ptr<rtl::TComponent> owner_ = std::make_unique<rtl::TComponent>(nullptr);
  StateQuery* query_ = new StateQuery(owner_.get());
};

// No SQL, database or field has been given yet, so these are the constructor's own values. A
// closed dataset reports Eof but not Bof, and it has no row cache at all.
TEST_F(DatasetTest, ANewDatasetIsUnpreparedInactiveAndHasTheDefaults) {
  EXPECT_EQ(query_->PrepareState(), psUnprepared);
  EXPECT_EQ(query_->DataMode(), dsInactive);
  EXPECT_TRUE(query_->Eof());
  EXPECT_FALSE(query_->Bof());
  EXPECT_FALSE(query_->GetActive());
  EXPECT_TRUE(query_->IsEmpty());
  EXPECT_EQ(query_->CursorType(), ctDynamic);
  EXPECT_EQ(query_->Options(), (TVORAXDatasetOptions{dsoSearchable, dsoInsertable, dsoDeletable, dsoUpdatable}));
  // The four options take the lowest four bits: 1 + 2 + 4 + 8 = 15. The tests below use this
  // number to show that the set was left alone.
  EXPECT_EQ(query_->Options().ToBits(), 15U);
  EXPECT_EQ(query_->CacheSize(), 20);
  EXPECT_TRUE(query_->Cached());
  EXPECT_TRUE(query_->SQLModified());
  EXPECT_TRUE(query_->LocateAfterInsert);
  EXPECT_TRUE(query_->ControlsEnabled());
  EXPECT_EQ(query_->SearchDirection(), sdAscending);
  EXPECT_EQ(query_->IdentityColumn(), -1);
  EXPECT_EQ(query_->Cache(), nullptr);
  EXPECT_EQ(query_->Fields()->Count(), 0);
  EXPECT_EQ(query_->SQL()->Dataset(), query_);
}

// The setter corrects the value instead of raising: 0 and -5 both end as 1, 1 stays, and 2 is the
// first larger size that is kept as given.
TEST_F(DatasetTest, ACacheSizeBelowTwoBecomesOne) {
  for (const auto& [value, expected] : {std::pair{0, 1}, std::pair{-5, 1}, std::pair{1, 1}, std::pair{2, 2}}) {
    query_->SetCacheSize(value);
    EXPECT_EQ(query_->CacheSize(), expected) << value;
  }
}

// SetState puts the dataset into an active state directly, so the guards can be tested without a
// server. A refused setter must leave the old value in place, which is why each refusal is
// followed by a look at the property.
TEST_F(DatasetTest, AnActiveDatasetRefusesNewConnectionOptionsAndText) {
  query_->SQL()->Add("SELECT 1");
  query_->SetState(psExecuted, dsBrowse);
  TVORAXDatabase db(owner_.get());
  // Raised has two forms here: given a callable it returns the exception that was thrown, and
  // given texts it builds the full message to expect from the message, the component name and the
  // raising location.
  const EVORAXError e = testing::Raised([&] { query_->SetDatabase(&db); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERR_DATASET_OPEN);
  EXPECT_EQ(e.Message(), Raised(rtl::Format(VORAXMessage(VORAX_ERR_DATASET_OPEN), "qySQL"), "qySQL",
                                "TVORAXDataset.CheckInactive>1"));
  EXPECT_EQ(query_->Database(), nullptr);
  EXPECT_EQ(testing::Raised([&] { query_->SetOptions({}); }).ErrorCode(), VORAX_ERR_DATASET_OPEN);
  EXPECT_EQ(query_->Options().ToBits(), 15U);

  TVORAXSQL other(nullptr);
  other.Add("SELECT 2");
  EXPECT_EQ(testing::Raised([&] { query_->SetSQL(&other); }).ErrorCode(), VORAX_ERR_DATASET_OPEN);
  // The text ends every line with CR LF, the last one included. "SELECT 2" from the refused list
  // must not show up.
  EXPECT_EQ(query_->SQL()->Text(), "SELECT 1\r\n");
  // A line added to the open dataset's list stays, and the next preparation takes it.
  EXPECT_EQ(testing::Raised([&] { query_->SQL()->Add("WHERE 1 = 1"); }).ErrorCode(), VORAX_ERR_DATASET_OPEN);
  EXPECT_EQ(query_->SQL()->Count(), 2);
  EXPECT_TRUE(query_->SQLModified());
  EXPECT_EQ(query_->PrepareState(), psExecuted);
  // The dataset goes back to inactive before db and the fixture are destroyed.
  query_->SetState(psUnprepared, dsInactive);
}

// The link has two sides: the dataset's pointer and the connection's list. Moving to another
// connection must take the dataset off the first list as well as put it on the second, and nullptr
// must leave no list holding it.
TEST_F(DatasetTest, TheDatabaseSetterMovesTheDatasetBetweenConnections) {
  TVORAXDatabase first(owner_.get());
  TVORAXDatabase second(owner_.get());
  query_->SetDatabase(&first);
  EXPECT_EQ(first.Datasets(), std::vector<TVORAXDataset*>{query_});
  query_->SetDatabase(&second);
  EXPECT_TRUE(first.Datasets().empty());
  EXPECT_EQ(second.Datasets(), std::vector<TVORAXDataset*>{query_});
  query_->SetDatabase(nullptr);
  EXPECT_TRUE(second.Datasets().empty());
}

// Setting the same search field twice covers the repeated value. None of these setters may start a
// preparation, so the state is still psUnprepared at the end.
TEST_F(DatasetTest, SettersOfAnUnpreparedDatasetOnlyStore) {
  query_->SetSearchField("Name");
  query_->SetSearchField("Name");
  query_->SetSearchDirection(sdDescending);
  query_->SetCursorType(ctStatic);
  query_->SetIniKomponens("Section");
  query_->SetCached(false);
  EXPECT_EQ(query_->SearchField(), "Name");
  EXPECT_EQ(query_->SearchDirection(), sdDescending);
  EXPECT_EQ(query_->CursorType(), ctStatic);
  EXPECT_EQ(query_->IniKomponens(), "Section");
  EXPECT_FALSE(query_->Cached());
  EXPECT_EQ(query_->PrepareState(), psUnprepared);
}

// The check skips leading spaces, ignores case and compares just the beginning, so "SELECTION"
// passes while "-- SELECT" does not. The second line is a SELECT in every case, which proves that
// an empty or different first line is not made up for by a later one.
TEST_F(DatasetTest, ASelectIsRecognisedByTheFirstLineAlone) {
  for (const auto& [first, select] :
       {std::pair{"SELECT *", true}, std::pair{"   select ID", true}, std::pair{"SELECTION", true},
        std::pair{"UPDATE T SET A = 1", false}, std::pair{"-- SELECT", false}, std::pair{"", false}}) {
    query_->SQL()->Clear();
    query_->SQL()->Add(first);
    query_->SQL()->Add("SELECT 2");
    EXPECT_EQ(query_->IsSelect(), select) << first;
  }
}

// The cipher manager has no owner, so the test frees it. The dataset does not own it either and
// has to drop its pointer when the component goes, or it would keep a dangling one.
TEST_F(DatasetTest, ADatasetForgetsAFreedCipherManager) {
  auto* cipher = new testing::ReversibleCipher(nullptr);
  query_->SetCipherManager(cipher);
  EXPECT_EQ(query_->CipherManager(), cipher);
  delete cipher;
  EXPECT_EQ(query_->CipherManager(), nullptr);
}

// Ownership and parentage differ here: the module owns both the query and its field, yet the text
// nests the field in the query. The test writes such a module, reads the text into an empty one
// and expects the second writing to give the same text.
TEST_F(DatasetTest, FieldsOwnedByTheRootAreStreamedAsChildrenOfTheirDataset) {
  InitializeVORAXDatabase();
  TestModule module(nullptr);
  module.SetName("dmMain");
  auto* query = new TVORAXQuery(&module);
  query->SetName("qySQL");
  query->SetOptions({});
  query->SetCursorType(ctStatic);
  query->SetCacheSize(1);
  query->PrimaryKey = "ID";
  query->SQL()->Add("SELECT *");
  query->SQL()->Add("FROM DBVerzio");
  TVORAXField* field = query->CreateField("ID", 4, 0, 0, 0, 4, 0);
  field->SetDisplayLabel("Azonosító");
  rtl::TComponent elsewhere(nullptr);
  // This field belongs to the dataset but to another owner. As its owner is not the root being
  // written, it must not appear in the text.
  auto* foreign = new TVORAXIntegerField(&elsewhere, 1);
  foreign->SetName("Foreign");
  foreign->SetFieldName("Other");
  foreign->SetDataset(query);

  const std::string text = rtl::WriteComponentResource(module);
  EXPECT_NE(text.find("  object qySQL: TVORAXQuery\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    CursorType = ctStatic\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    Options = []\r\n"), std::string::npos) << text;
  // The property still has its default, true, and so is left out, whereas the empty option set
  // differs from its default and has to be written.
  EXPECT_EQ(text.find("LocateAfterInsert"), std::string::npos) << text;
  // The generated name joins an underscore, the dataset name, the field name and a number: "_" +
  // "qySQL" + "ID" + "1".
  EXPECT_NE(text.find("    object _qySQLID1: TVORAXIntegerField\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("      FieldName = 'ID'\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Foreign"), std::string::npos) << text;
  // The foreign field is detached by its destruction before either of its two surroundings, the
  // query and its owner, goes away.
  delete foreign;

  TestModule copy(nullptr);
  rtl::ReadComponentResource(copy, text, "dmMain");
  auto* read = dynamic_cast<TVORAXQuery*>(copy.FindComponent("qySQL"));
  ASSERT_NE(read, nullptr);
  // Reading the properties back, SQL included, must not prepare the dataset.
  EXPECT_EQ(read->PrepareState(), psUnprepared);
  EXPECT_EQ(read->CursorType(), ctStatic);
  EXPECT_EQ(read->CacheSize(), 1);
  EXPECT_EQ(read->PrimaryKey, "ID");
  EXPECT_EQ(read->SQL()->Count(), 2);
  ASSERT_EQ(read->Fields()->Count(), 1);
  TVORAXField* readField = read->Fields()->First();
  // The reader makes the root the owner, not the query in which the field was nested. Without that
  // the field would not be written again below.
  EXPECT_EQ(readField->Owner(), &copy);
  EXPECT_EQ(readField->Name(), "_qySQLID1");
  EXPECT_EQ(readField->FieldName(), "ID");
  EXPECT_EQ(readField->DisplayLabel(), field->DisplayLabel());
  EXPECT_EQ(readField->FieldIndex(), 0);
  EXPECT_EQ(rtl::WriteComponentResource(copy), text);
}

}  // namespace
}  // namespace vorax
