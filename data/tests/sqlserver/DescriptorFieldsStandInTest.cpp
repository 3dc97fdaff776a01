// Field definitions from a descriptor file named by the connection: the section of the query
// becomes its fields, which then read the rows; empty, missing and damaged files are refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FieldDescriptorWriter.h"
#include "FieldFixture.h"
#include "RaisedError.h"
#include "RunSql.h"
#include "StandInDataSource.h"
#include "TemporaryErrorLog.h"
#include "rtl/Cp1250.h"
#include "rtl/PathResolver.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TVORAXDateTimeField.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/TVORAXSQL.h"

namespace vorax {
namespace {

using testing::DescriptorFile;
using testing::DescriptorRecord;
using testing::Raised;
using testing::StateQuery;

// Prepares all but the descriptor file: the connection knows its path, the table Types holds one
// row, and the query names its section. A test writes the file with Write and then calls Prepare
// or Open, which reads it and builds the fields. The same query can be prepared again after a
// refusal.
class DescriptorFieldsStandInTest : public ::testing::Test {
 protected:
  DescriptorFieldsStandInTest() {
    owner_->SetName("Module");
    db_->SetName("dbMain");
    db_->SetAliasName(testing::kStandInAlias);
    db_->Params()->Add("UID=sa");
    db_->Params()->Add(std::string("PWD=") + testing::kSaPassword);
    db_->SetCurrentCatalog(testing::kFirstDatabase);
    // One file per test: CTest runs the tests of this program in parallel in one work folder.
    host_ = std::filesystem::path(std::getenv("VORAX_TEST_WORKDIR")) /
            (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".vfd");
    // The component takes the path in its Windows form, while the test writes through host_. The
    // file does not have to exist yet when the connection opens.
    db_->SetVORAXFile(rtl::CurrentPathResolver().ToWindows(host_.string()));
    db_->Open();
    testing::RunSql(*db_, "DROP TABLE Types");
    testing::RunSql(*db_, "CREATE TABLE Types (ID int, Name varchar(20), Born datetime)");
    testing::RunSql(*db_, "INSERT INTO Types (ID, Name, Born) VALUES (7, 'abc', '2020-01-02 03:04:05')");
    query_->SetName("qySQL");
    query_->SetOptions({});
    query_->SetDatabase(db_);
    query_->SQL()->Add("SELECT ID, Name, Born");
    query_->SQL()->Add("FROM Types");
    // The tests write the section as "qyTypes", so finding it under this name shows that case does
    // not matter.
    query_->SetIniKomponens("QYTYPES");
  }

  // The query's section: ID, a record of a type without a field class, Name, Born.
  static std::vector<DescriptorRecord> TypesRecords() {
    // Several values are chosen to be converted on reading: Nullable -1 arrives as 1, Visible 5 as
    // true, Alignment 7 as faLeft and DateTimeKind 5 as 2. Members not named here keep the
    // defaults of the record.
    return {
        {.ColumnName = "ID",
         .SQLType = 4,
         .FieldName = "Azon",
         .DisplayLabel = rtl::W("Azonosító"),
         .ColumnIndex = 0,
         .DisplayWidth = 8,
         .Nullable = -1,
         .Size = 4,
         .Alignment = 1,
         .Visible = 5,
         .Tag = 3},
        {.ColumnName = "Bits", .SQLType = -7, .ColumnIndex = 9},
        {.ColumnName = "Name",
         .SQLType = 12,
         .FieldName = "Nev",
         .DisplayLabel = "Name",
         .ColumnIndex = 1,
         .DisplayWidth = 20,
         .Size = 20,
         .Alignment = 7,
         .DefaultExpression = "x",
         .Visible = 0},
        {.ColumnName = "Born",
         .SQLType = 93,
         .FieldName = "Born",
         .DisplayLabel = "Born",
         .ColumnIndex = 2,
         .DisplayWidth = 23,
         .Size = 23,
         .DateTimeKind = 5},
    };
  }
  void Write(const std::string& bytes) { testing::WriteDescriptorFile(host_, bytes); }

  testing::TemporaryErrorLog log_;
  // Built in the constructor from VORAX_TEST_WORKDIR, which must be set: getenv returns null
  // otherwise, and no path can be made from that.
  std::filesystem::path host_;
  // Has to stand before db_ and query_, whose initializers call owner_.get().
  std::unique_ptr<rtl::TComponent> owner_ = std::make_unique<rtl::TComponent>(nullptr);
  TVORAXDatabase* db_ = new TVORAXDatabase(owner_.get());
  StateQuery* query_ = new StateQuery(owner_.get());
};

TEST_F(DescriptorFieldsStandInTest, TheQuerysSectionBecomesItsFieldsAndTheyReadTheRows) {
  // Another section comes first, so the reader has to get past its record to reach the query's
  // own.
  Write(DescriptorFile({{"other", {{.ColumnName = "X"}}}, {"qyTypes", TypesRecords()}}));
  query_->Open();
  // Counts the records of the section, including Bits, which gives no field. That is why the list
  // holds only three.
  EXPECT_EQ(query_->DescriptorFieldCount(), 4);
  ASSERT_EQ(query_->Fields()->Count(), 3);

  // Fields are found under the FieldName of their record, which differs here from the column name
  // ID.
  TVORAXField* id = query_->FindField("Azon");
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(id->Name(), "_qySQLID1");  // named under the column, renamed afterwards
  EXPECT_EQ(id->DisplayLabel(), rtl::W("Azonosító"));
  EXPECT_EQ(id->DisplayWidth(), 8);
  EXPECT_EQ(id->Nullable(), 1);
  EXPECT_EQ(id->Alignment, faRight);
  EXPECT_TRUE(id->Visible);
  EXPECT_EQ(id->Tag(), 3);
  // The value comes from the row, so the field is tied to the right column as well as described
  // correctly.
  EXPECT_EQ(id->GetAsInteger(), 7);

  TVORAXField* name = query_->FindField("Nev");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->FieldIndex(), 1);  // its place in the list, after the record that made no field
  EXPECT_EQ(name->Alignment, faLeft);
  EXPECT_FALSE(name->Visible);
  EXPECT_EQ(name->DefaultExpression, "x");
  EXPECT_EQ(name->GetAsString(), "abc");

  // The cast checks the class of the field too, and DateTimeKind is reached through that class.
  auto* born = dynamic_cast<TVORAXDateTimeField*>(query_->FindField("Born"));
  ASSERT_NE(born, nullptr);
  EXPECT_EQ(born->DateTimeKind, 2);
  EXPECT_EQ(born->FieldIndex(), 2);
}

TEST_F(DescriptorFieldsStandInTest, RefusedFilesLeaveNoFieldsAndTheNextPrepareReadsAgain) {
  const std::string good = DescriptorFile({{"qyTypes", TypesRecords()}});
  // The record of Name, a text column. A text buffer needs one byte more than the size, and
  // 2147483647 + 1 no longer fits in 32 bits.
  DescriptorRecord hugeSize = TypesRecords()[2];
  hugeSize.Size = INT32_MAX;
  struct Case {
    const char* what;
    std::string bytes;
    std::int32_t code;
  };
  // Both cut files are beginnings of the good one, so the missing end is the only thing wrong with
  // them.
  const std::vector<Case> cases = {
      {"no records", DescriptorFile({{"qyTypes", {}}}), VORAX_ERR_NO_DESCRIPTOR_FIELDS},
      {"cut in the directory", good.substr(0, 10), VORAX_ERR_DAMAGED_DESCRIPTOR_FILE},
      {"cut in the last record", good.substr(0, good.size() - 3), VORAX_ERR_DAMAGED_DESCRIPTOR_FILE},
      {"a text size no buffer takes", DescriptorFile({{"qyTypes", {hugeSize}}}), VORAX_ERR_DAMAGED_DESCRIPTOR_FILE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one query and one connection. Nothing is reset between them, so each Prepare
    // must read the file afresh.
    Write(c.bytes);
    const EVORAXError e = Raised([&] { query_->Prepare(); });
    EXPECT_EQ(e.ErrorCode(), c.code);
    // Only this refusal is checked for the section, which it names as the query spells it.
    if (c.code == VORAX_ERR_NO_DESCRIPTOR_FIELDS) {
      EXPECT_NE(e.Message().find("QYTYPES"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(query_->Fields()->Count(), 0);
    // The state must stay below the step that makes the fields, so that the next Prepare does that
    // step again.
    EXPECT_LT(query_->PrepareState(), psFieldsCreated);
  }
  // The good file goes to the same path, and the query recovers without the connection being
  // reopened.
  Write(good);
  query_->Prepare();
  EXPECT_EQ(query_->Fields()->Count(), 3);
  EXPECT_EQ(query_->PrepareState(), psCacheCreated);
}

TEST_F(DescriptorFieldsStandInTest, AConnectionWithoutAFileIsRefused) {
  // The constructor opened the connection with a file, so it is closed, given an empty path and
  // opened again.
  db_->Close();
  db_->SetVORAXFile("");
  db_->Open();
  const EVORAXError e = Raised([&] { query_->Prepare(); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERR_NO_DESCRIPTOR_FILE);
  // The message names the connection, because the file is a setting of the connection and not of
  // the query.
  EXPECT_NE(e.Message().find("dbMain"), std::string::npos) << e.Message();
}

}  // namespace
}  // namespace vorax
