// The row cache of a dataset with every option on the SQL Server stand-in: its buffers are the
// parameters of the generated INSERT, UPDATE and DELETE (run here straight through the library,
// as posting will), the key setup refuses the key types a relocation cannot search for, and a
// searchable dataset walks its two-way statement in search order.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "FieldFixture.h"
#include "RaisedError.h"
#include "RunSql.h"
#include "StandInDataSource.h"
#include "TemporaryErrorLog.h"
#include "rtl/Format.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/TVORAXSQL.h"

namespace vorax {
namespace {

class RowCacheStandInTest : public ::testing::Test {
 protected:
  RowCacheStandInTest() {
    owner_->SetName("dmMain");
    db_->SetName("dbMain");
    db_->SetAliasName(testing::kStandInAlias);
    db_->Params()->Add("UID=sa");
    db_->Params()->Add(std::string("PWD=") + testing::kSaPassword);
    db_->SetCurrentCatalog(testing::kFirstDatabase);
    db_->Open();
    testing::RunSql(*db_, "DROP TABLE Partners");
    Run("CREATE TABLE Partners (ID int, Counter int IDENTITY(1,1), Name varchar(20), Phone varchar(10))");
    Run("INSERT INTO Partners (ID, Name, Phone) VALUES (10, 'Cecil', '30')");
    Run("INSERT INTO Partners (ID, Name, Phone) VALUES (20, 'Adam', '10')");
    Run("INSERT INTO Partners (ID, Name, Phone) VALUES (30, 'Bela', '20')");
    query_->SetName("qyPartners");
    query_->SetDatabase(db_);
    query_->SQL()->Add("SELECT *");
    query_->SQL()->Add("FROM Partners");
  }

  void Run(const std::string& sql) {
    const ResultCode result = testing::RunSql(*db_, sql.c_str());
    ASSERT_TRUE(result == VORAX_SUCCESS || result == VORAX_ERR_NO_RESULT_COLUMNS) << sql << ": " << result;
  }
  // Rows of the table as "ID Name Phone", in ID order.
  std::vector<std::string> Table() {
    auto reader = std::make_unique<TVORAXQuery>(owner_.get());
    reader->SetOptions({});
    reader->SetDatabase(db_);
    reader->SQL()->Add("SELECT ID, Name, Phone FROM Partners ORDER BY ID");
    reader->Open();
    std::vector<std::string> rows;
    while (!reader->Eof()) {
      rows.push_back(reader->FieldByName("ID")->GetAsString() + " " + reader->FieldByName("Name")->GetAsString() + " " +
                     reader->FieldByName("Phone")->GetAsString());
      reader->Next();
    }
    return rows;
  }
  // The current row's value of a field, written straight into its buffer.
  void Put(const char* field, const std::string& text) {
    TVORAXCacheItem& item = query_->Cache()->Items(query_->FindField(field)->FieldIndex());
    std::memcpy(item.Value(), text.data(), text.size());
    item.Indicator = static_cast<std::int32_t>(text.size());
  }
  void Execute(SQLHSTMT statement) { ASSERT_EQ(VORAXExecute(&statement), VORAX_SUCCESS); }

  testing::TemporaryErrorLog log_;
  std::unique_ptr<rtl::TComponent> owner_ = std::make_unique<rtl::TComponent>(nullptr);
  TVORAXDatabase* db_ = new TVORAXDatabase(owner_.get());
  TVORAXQuery* query_ = new TVORAXQuery(owner_.get());
};

TEST_F(RowCacheStandInTest, TheSearchableDatasetWalksInSearchOrderBothWays) {
  query_->SetOptions({dsoSearchable});
  query_->SetSearchField("Name");
  query_->SetCacheSize(2);
  query_->PrimaryKey = "ID";
  query_->Open();
  std::vector<std::string> names;
  for (; !query_->Eof(); query_->Next()) names.push_back(query_->FieldByName("Name")->GetAsString());
  for (query_->Prior(); !query_->Bof(); query_->Prior()) names.push_back(query_->FieldByName("Name")->GetAsString());
  EXPECT_EQ(names, (std::vector<std::string>{"Adam", "Bela", "Cecil", "Bela", "Adam"}));
}

// Columns ID (key), Counter (identity), Name, Phone: the INSERT takes ID, Name, Phone as 1 to 3;
// the UPDATE takes Name and Phone as 1 and 2 and the key as 3; the DELETE the key as 1.
TEST_F(RowCacheStandInTest, TheBuffersAreTheParametersOfTheGeneratedStatements) {
  query_->SetOptions({dsoSearchable, dsoInsertable, dsoDeletable, dsoUpdatable});
  query_->SetSearchField("ID");
  query_->PrimaryKey = "ID";
  query_->Open();
  ASSERT_EQ(query_->UpdateText(), "UPDATE Partners SET Name=?, Phone=? WHERE ID=?");
  ASSERT_NE(query_->Cache()->PKBuffer(), nullptr);
  EXPECT_EQ(query_->Cache()->PKIndex(), 0);

  query_->Next();                  // ID 20
  query_->Cache()->KeepEditKey();  // as Edit does: the UPDATE finds its row by the key kept then
  Put("Name", "Adorjan");
  Put("Phone", "11");
  Execute(query_->UpdateStatement());
  EXPECT_EQ(Table(), (std::vector<std::string>{"10 Cecil 30", "20 Adorjan 11", "30 Bela 20"}));

  Put("ID", "\x28\0\0\0");  // 40 as the integer's bytes
  Put("Name", "Dora");
  Put("Phone", "40");
  Execute(query_->InsertStatement());
  EXPECT_EQ(Table(), (std::vector<std::string>{"10 Cecil 30", "20 Adorjan 11", "30 Bela 20", "40 Dora 40"}));

  Put("ID", "\x0a\0\0\0");
  Execute(query_->DeleteStatement());
  EXPECT_EQ(Table(), (std::vector<std::string>{"20 Adorjan 11", "30 Bela 20", "40 Dora 40"}));
}

struct KeyCase {
  const char* type;
  const char* error;  // the "%s" of the refusal, empty when the key is taken
  std::int32_t code;
  const char* location;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.type; }

class RowCacheKeyTypeTest : public RowCacheStandInTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(RowCacheKeyTypeTest, AnInsertableDatasetTakesOnlyTheKeyTypesItCanRelocate) {
  const KeyCase& c = GetParam();
  testing::RunSql(*db_, "DROP TABLE Keys");
  Run(std::string("CREATE TABLE Keys (K ") + c.type + ", Name varchar(10))");
  query_->SQL()->Clear();
  query_->SQL()->Add("SELECT K, Name");
  query_->SQL()->Add("FROM Keys");
  query_->SetOptions({dsoSearchable, dsoInsertable});
  query_->SetSearchField("Name");
  query_->PrimaryKey = "K";
  if (*c.error == '\0') {
    query_->Prepare();
    EXPECT_EQ(query_->PrepareState(), psCacheCreated);
  } else {
    const EVORAXError e = testing::Raised([&] { query_->Prepare(); });
    EXPECT_EQ(e.ErrorCode(), c.code);
    EXPECT_EQ(e.Message(), testing::Raised(rtl::Format(VORAXMessage(c.code), c.error), "qyPartners", c.location));
  }
  // Without dsoInsertable nothing is relocated: every key type is taken.
  query_->SetOptions({dsoSearchable});
  query_->Prepare();
  EXPECT_EQ(query_->PrepareState(), psCacheCreated);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowCacheKeyTypeTest,
    ::testing::Values(KeyCase{"int", "", 0, ""}, KeyCase{"varchar(8)", "", 0, ""},
                      KeyCase{"uniqueidentifier", "", 0, ""},
                      KeyCase{"smallint", "Smallint primary key", VORAX_ERR_NOT_SUPPORTED_YET,
                              "TVORAXCache.InitItems>2"},
                      KeyCase{"float", "Double  primary key", VORAX_ERR_NOT_SUPPORTED_YET, "TVORAXCache.InitItems>4"},
                      KeyCase{"real", "7/InitItems", VORAX_ERR_UNSUPPORTED_DATA_TYPE, "TVORAXCache.InitItems>7"},
                      KeyCase{"datetime", "93/InitItems", VORAX_ERR_UNSUPPORTED_DATA_TYPE, "TVORAXCache.InitItems>7"}));

TEST_F(RowCacheStandInTest, APrimaryKeyThatNamesNoFieldIsRefused) {
  query_->SetOptions({});
  query_->PrimaryKey = "Missing";
  const EVORAXError e = testing::Raised([&] { query_->Prepare(); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERR_FIELD_NOT_FOUND);
  EXPECT_NE(e.Message().find("TVORAXCache.InitItems>1"), std::string::npos);
}

}  // namespace
}  // namespace vorax
