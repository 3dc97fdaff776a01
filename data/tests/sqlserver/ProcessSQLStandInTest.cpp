// ProcessSQL against the SQL Server stand-in: the column probe and the identity tests, the texts
// they send, their temporary statements, and statements built from texts with comment lines.
#include "uVORAXDatabase/ProcessSQL.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "RaisedError.h"
#include "RunSql.h"
#include "StandInDataSource.h"
#include "TemporaryErrorLog.h"
#include "rtl/Cp1250.h"
#include "odbc/testing/OdbcSpy.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {
namespace {

using testing::kFirstDatabase;
using testing::kSaPassword;
using testing::kStandInAlias;
using testing::Raised;
using testing::RunSql;
using testing::TemporaryErrorLog;

// The name goes in as given, so a caller must already have doubled any quote in it.
std::string TableTest(const std::string& table) {
  return "SELECT OBJECTPROPERTY(object_id('" + table + "'), 'TableHasIdentity') AS TableHasIdentity";
}
// The column stands in a string literal, not as an identifier, so it is given without brackets:
// 2ndPhone, not [2ndPhone].
std::string ColumnTest(const std::string& table, const std::string& column) {
  return "SELECT COLUMNPROPERTY(object_id('" + table + "'), '" + column + "', 'IsIdentity') AS IsIdentity";
}

class ProcessSQLStandInTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for every test, so each one starts from freshly created tables
  // and the same three customers.
  ProcessSQLStandInTest() {
    db_->SetName("dbMain");
    db_->SetAliasName(kStandInAlias);
    db_->Params()->Add("UID=sa");
    db_->Params()->Add(std::string("PWD=") + kSaPassword);
    db_->SetCurrentCatalog(kFirstDatabase);
    db_->Open();
    for (const char* table : {"ProbeCustomers", "ProbeOrders", "[Bob's]"}) {
      // The result is ignored on purpose: on a new database there is nothing to drop yet.
      RunSql(*db_, (std::string("DROP TABLE ") + table).c_str());
    }
    Run("CREATE TABLE ProbeCustomers (ID int, Name varchar(40), Phone varchar(20))");
    Run("CREATE TABLE ProbeOrders (ID int, Counter int IDENTITY(1,1), Name varchar(20), [2ndPhone] varchar(20))");
    Run("CREATE TABLE [Bob's] (ID int IDENTITY(1,1), Name varchar(10))");
    Run("INSERT INTO ProbeCustomers (ID, Name, Phone) VALUES (1, 'B', '11')");
    Run("INSERT INTO ProbeCustomers (ID, Name, Phone) VALUES (2, '', '22')");
    Run("INSERT INTO ProbeCustomers (ID, Name, Phone) VALUES (3, 'A', '33')");
    // Forgets the statements of the setup, so that PreparedTexts starts with the probe that
    // ProcessSQL sends.
    odbc::testing::spy::Reset();
  }
  // Lifts a refusal of allocations that a test has set, before the members are destroyed and
  // before the next test connects.
  ~ProcessSQLStandInTest() override { odbc::testing::spy::Reset(); }

  void Run(const char* sql) {
    const ResultCode result = RunSql(*db_, sql);
    // CREATE and INSERT give no result set, so VORAX_ERR_NO_RESULT_COLUMNS counts as success here.
    // The ASSERT leaves only this function, not the constructor that calls it.
    ASSERT_TRUE(result == VORAX_SUCCESS || result == VORAX_ERR_NO_RESULT_COLUMNS) << sql << ": " << result;
  }
  static TProcessSQLInput Editable(TSQLLines lines) {
    TProcessSQLInput input;
    input.SQL = std::move(lines);
    input.Insertable = input.Updatable = input.Deletable = true;
    input.IsSelect = true;
    input.PrimaryKey = "ID";
    input.Name = "qyEdit";
    return input;
  }
  TProcessedSQL Process(const TProcessSQLInput& input) {
    TProcessedSQL result;
    ProcessSQL(input, &db_->ConnectionHandle(), result);
    return result;
  }
  // The first column of every row that the text gives, prepared with the parts as they are.
  std::vector<std::int32_t> Ids(const TProcessedSQL& parts, const char* searchField) {
    SQLHSTMT statement = SQL_NULL_HSTMT;
    // EXPECT is used throughout, since an ASSERT cannot return from a function that has a value to
    // give back.
    EXPECT_EQ(VORAXCreateStatement(&db_->ConnectionHandle(), &statement, 0), VORAX_SUCCESS);
    // An absent part is passed as a null pointer, not as an empty text. The pointers belong to the
    // strings in parts, which outlive the call.
    const auto part = [](const std::string& text) { return text.empty() ? nullptr : text.c_str(); };
    std::vector<std::int32_t> ids;
    std::int32_t id = 0;
    std::int32_t indicator = 0;
    EXPECT_EQ(
        VORAXPrepare(&statement, parts.SelectFrom.c_str(), part(parts.WhereClause), nullptr, searchField,
                     part(parts.GroupByClause), searchField ? 1 : 0, part(parts.OrderByList), part(parts.Trailer)),
        VORAX_SUCCESS);
    // The fetches write into id and indicator through the addresses bound here, so both must live
    // until the statement is freed.
    EXPECT_EQ(VORAXBindCol(&statement, 1, SQL_C_LONG, &id, sizeof id, &indicator), VORAX_SUCCESS);
    EXPECT_EQ(VORAXExecute(&statement), VORAX_SUCCESS);
    while (VORAXFetch(&statement, SQL_FETCH_NEXT, 0) == VORAX_SUCCESS) ids.push_back(id);
    VORAXFreeStatement(statement);
    return ids;
  }

  // The order of the members counts: db_ is created with owner_, so it must come after it, and
  // log_ comes first so that it is still there when the owner destroys the database.
  TemporaryErrorLog log_;
  std::unique_ptr<rtl::TComponent> owner_ = std::make_unique<rtl::TComponent>(nullptr);
  TVORAXDatabase* db_ = new TVORAXDatabase(owner_.get());
};

TEST_F(ProcessSQLStandInTest, StarOverATableWithIdentityLeavesTheIdentityOut) {
  const TProcessedSQL result = Process(Editable({"SELECT *", "FROM ProbeOrders"}));
  EXPECT_EQ(result.TableName, "ProbeOrders");
  EXPECT_TRUE(result.HasIdentity);
  // Counted from 1: Counter is the second column after ID.
  EXPECT_EQ(result.IdentityColumn, 2);
  // The server fills Counter itself, so it is neither listed nor given a parameter. 2ndPhone
  // starts with a digit and is valid only in brackets.
  EXPECT_EQ(result.InsertText, "INSERT INTO ProbeOrders (ID, Name, [2ndPhone]) VALUES (?, ?, ?)");
  EXPECT_EQ(result.UpdateText, "UPDATE ProbeOrders SET Name=?, [2ndPhone]=? WHERE ID=?");
  // Name and 2ndPhone take parameters 1 and 2 of the UPDATE, which leaves 3 for the key in the
  // WHERE. The key is not in the SET list.
  EXPECT_EQ(result.UpdateKeyParam, 3);
  EXPECT_EQ(result.DeleteText, "DELETE FROM ProbeOrders WHERE ID=?");
  // One probe, one test of the table and one test per column, six texts in all. The column tests
  // go on after Counter has been recognised as the identity.
  EXPECT_EQ(odbc::testing::spy::PreparedTexts(),
            (std::vector<std::string>{"SELECT *\r\nFROM ProbeOrders\r\n", TableTest("ProbeOrders"),
                                      ColumnTest("ProbeOrders", "ID"), ColumnTest("ProbeOrders", "Counter"),
                                      ColumnTest("ProbeOrders", "Name"), ColumnTest("ProbeOrders", "2ndPhone")}));
  EXPECT_EQ(odbc::testing::spy::LiveStatements(), 0);
}

struct ColumnCase {
  const char* what;
  TSQLLines lines;
  // Tells whether an identity is among the selected columns, not whether the table has one:
  // ProbeOrders without Counter gives false.
  bool hasIdentity;
  // Position from 1, or -1 for none. Only the table's own columns are counted: in the joined case
  // Counter is the third item selected, but the Phone of the other table is skipped, which gives
  // 2.
  std::int32_t identityColumn;
  const char* insert;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ColumnCase.
void PrintTo(const ColumnCase& c, std::ostream* out) { *out << c.what; }

class ProcessSQLColumnsTest : public ProcessSQLStandInTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(ProcessSQLColumnsTest, ListsTheSelectedColumnsOfTheTable) {
  const ColumnCase& c = GetParam();
  const TProcessedSQL result = Process(Editable(c.lines));
  EXPECT_EQ(result.HasIdentity, c.hasIdentity) << c.what;
  EXPECT_EQ(result.IdentityColumn, c.identityColumn) << c.what;
  EXPECT_EQ(result.InsertText, c.insert) << c.what;
  EXPECT_EQ(odbc::testing::spy::LiveStatements(), 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProcessSQLColumnsTest,
    ::testing::Values(ColumnCase{"no identity",
                                 {"SELECT ID, Name, Phone", "FROM ProbeCustomers"},
                                 false,
                                 -1,
                                 "INSERT INTO ProbeCustomers (ID, Name, Phone) VALUES (?, ?, ?)"},
                      ColumnCase{"identity not selected",
                                 {"SELECT ID, Name", "FROM ProbeOrders"},
                                 false,
                                 -1,
                                 "INSERT INTO ProbeOrders (ID, Name) VALUES (?, ?)"},
                      ColumnCase{"an expression is no column of the table",
                                 {"SELECT ID, UPPER(Name) AS Loud, Phone", "FROM ProbeCustomers"},
                                 false,
                                 -1,
                                 "INSERT INTO ProbeCustomers (ID, Phone) VALUES (?, ?)"},
                      ColumnCase{"a joined table's items stay out",
                                 {"SELECT ProbeOrders.ID, ProbeCustomers.Phone, ProbeOrders.Counter",
                                  "FROM ProbeOrders", "JOIN ProbeCustomers ON ProbeCustomers.ID = ProbeOrders.ID"},
                                 true,
                                 2,
                                 "INSERT INTO ProbeOrders (ID) VALUES (?)"},
                      ColumnCase{"a comment line first",
                                 {"-- the customers to edit", "SELECT *", "FROM ProbeCustomers"},
                                 false,
                                 -1,
                                 "INSERT INTO ProbeCustomers (ID, Name, Phone) VALUES (?, ?, ?)"}));

TEST_F(ProcessSQLStandInTest, ATableNameWithAQuoteStaysOneLiteral) {
  const TProcessedSQL result = Process(Editable({"SELECT ID, Name", "FROM [Bob's]"}));
  EXPECT_TRUE(result.HasIdentity);
  EXPECT_EQ(result.IdentityColumn, 1);
  // The quote is doubled only inside the string literals of the identity tests. In the INSERT the
  // name is an identifier, and a doubled quote there would name another table.
  EXPECT_EQ(result.InsertText, "INSERT INTO [Bob's] (Name) VALUES (?)");
  const std::vector<std::string> texts = odbc::testing::spy::PreparedTexts();
  // The probe, the table's test and the tests of ID and Name. The ASSERT guards the indexing
  // below.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[1], TableTest("[Bob''s]"));
  EXPECT_EQ(texts[2], ColumnTest("[Bob''s]", "ID"));
}

TEST_F(ProcessSQLStandInTest, ACommentLineFirstKeepsTheRestOfTheStatement) {
  TProcessSQLInput input =
      Editable({"-- the customers with a name", "SELECT *", "FROM ProbeCustomers", "WHERE Name <> ''"});
  const TProcessedSQL result = Process(input);
  // The line breaks have to survive: joined into one line, the whole statement would belong to the
  // comment.
  EXPECT_EQ(result.SelectFrom,
            "-- the customers with a name\r\nSELECT *\r\nFROM ProbeCustomers\r\nWHERE Name <> ''\r\n");
  EXPECT_EQ(Ids(result, nullptr), (std::vector<std::int32_t>{1, 3}));
}

TEST_F(ProcessSQLStandInTest, ACommentAtTheEndOfAPartEndsWithItsLine) {
  TProcessSQLInput input = Editable({"SELECT ID, Name", "FROM ProbeCustomers -- all of them",
                                     "WHERE Name <> '' -- named", "ORDER BY Name, ID -- then by number"});
  input.Searchable = true;
  input.SearchField = "Name";
  const TProcessedSQL result = Process(input);
  // Name has left the list because it is the search field, which is passed to the preparation
  // separately. The rest is upper-cased, comment included, and keeps its line end so that text
  // appended later is not commented out.
  EXPECT_EQ(result.OrderByList, " ID -- THEN BY NUMBER\r\n");
  // Sorted by Name, row 3 ('A') comes before row 1 ('B'), so both the filter and the order
  // survived their comments.
  EXPECT_EQ(Ids(result, "Name"), (std::vector<std::int32_t>{3, 1}));
}

TEST_F(ProcessSQLStandInTest, AProbeTheServerRejectsFailsAtItsPreparation) {
  // The comma inside the literal cuts the item, so the probe's text is no longer valid SQL.
  const EVORAXError error = Raised([&] {
    Process(Editable({"SELECT ID, Name+','+Phone AS Both", "FROM ProbeCustomers"}));
  });
  EXPECT_EQ(error.ErrorCode(), VORAX_ERROR);
  EXPECT_TRUE(error.Message().ends_with(rtl::W(" Hívó: ") + "TVORAXDataset.ProcessSQL>8")) << error.Message();
  // The probe's statement had been created before its preparation failed, so the error path has to
  // free it.
  EXPECT_EQ(odbc::testing::spy::LiveStatements(), 0);
}

struct RefusedCase {
  int allocations;  // statements created before the refusal
  // The number after ">" at the end of the error's location, which tells the step that failed.
  int check;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
  *out << c.allocations << " statements, then check " << c.check;
}

class ProcessSQLRefusedStatementTest : public ProcessSQLStandInTest,
                                       public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ProcessSQLRefusedStatementTest, ReleasesEveryTemporaryStatement) {
  // The allocation after the permitted ones fails. With 2 the first column's test is refused and
  // with 3 the second's; both report 18, as the same check serves every column.
  odbc::testing::spy::RefuseStatementAllocationsAfter(GetParam().allocations);
  const EVORAXError error = Raised([&] { Process(Editable({"SELECT ID, Name", "FROM ProbeCustomers"})); });
  EXPECT_EQ(error.ErrorCode(), VORAX_ERROR);
  EXPECT_TRUE(
      error.Message().ends_with(rtl::W(" Hívó: ") + "TVORAXDataset.ProcessSQL>" + std::to_string(GetParam().check)))
      << error.Message();
  // Zero means that the statements created before the refused one are released as well, up to
  // three of them in the last case.
  EXPECT_EQ(odbc::testing::spy::LiveStatements(), 0);
}

// The probe, the table's test, the first column's test, the second column's test.
INSTANTIATE_TEST_SUITE_P(Cases, ProcessSQLRefusedStatementTest,
                         ::testing::Values(RefusedCase{0, 7}, RefusedCase{1, 10}, RefusedCase{2, 18},
                                           RefusedCase{3, 18}));

}  // namespace
}  // namespace vorax
