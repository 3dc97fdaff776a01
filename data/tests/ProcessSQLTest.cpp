// ProcessSQL without a server: its checks, and what it writes for the options that need no
// column probe.
#include "uVORAXDatabase/ProcessSQL.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "RaisedError.h"
#include "TemporaryErrorLog.h"
#include "rtl/Cp1250.h"
#include "rtl/Format.h"
#include "uVORAXConsts.h"

namespace vorax {
namespace {

using testing::Raised;
using testing::TemporaryErrorLog;

// The plain SELECT that the helpers below start from, each switching on its own option. The name
// reappears in the expected error messages, so the two must change together.
TProcessSQLInput Input(TSQLLines lines) {
  TProcessSQLInput input;
  input.SQL = std::move(lines);
  input.IsSelect = true;
  input.Name = "qyCustomers";
  return input;
}

// One input that ProcessSQL must refuse, with the error it must raise.
struct RefusalCase {
  const char* what;
  TProcessSQLInput input;
  std::int32_t code;
  // Number of the check that refuses the input; it ends the caller part of the message, as in
  // "TVORAXDataset.ProcessSQL>4".
  int check;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.what; }

TProcessSQLInput Searchable(TSQLLines lines, const char* searchField, bool isSelect = true) {
  TProcessSQLInput input = Input(std::move(lines));
  input.Searchable = true;
  input.SearchField = searchField;
  input.IsSelect = isSelect;
  return input;
}

// Passing an empty text for one of the two fields produces the refusal cases of a detail dataset.
TProcessSQLInput Detail(const char* masterField, const char* detailField) {
  TProcessSQLInput input = Input({"SELECT *", "FROM Items"});
  input.HasMasterSource = true;
  input.MasterField = masterField;
  input.DetailField = detailField;
  return input;
}

// Deleting needs a table name, which is read from the FROM line, so this option brings in the
// search for FROM.
TProcessSQLInput Deletable(TSQLLines lines) {
  TProcessSQLInput input = Input(std::move(lines));
  input.Deletable = true;
  input.PrimaryKey = "ID";
  return input;
}

class ProcessSQLRefusalTest : public ::testing::TestWithParam<RefusalCase> {
 protected:
  TemporaryErrorLog log_;
};

TEST_P(ProcessSQLRefusalTest, RaisesWithTheDatasetsName) {
  const RefusalCase& c = GetParam();
  TProcessedSQL result;
  const EVORAXError error = Raised([&] { ProcessSQL(c.input, nullptr, result); });
  EXPECT_EQ(error.ErrorCode(), c.code) << c.what;
  // The message consists of the table's text, a line with the component name, and the caller with
  // its check number. Comparing all of it shows which check raised, not just which code came out.
  EXPECT_EQ(error.Message(), rtl::Format(VORAXMessage(c.code), "qyCustomers") + "\r\nKomponens: qyCustomers" +
                                 rtl::W(" Hívó: ") + "TVORAXDataset.ProcessSQL>" + std::to_string(c.check))
      << c.what;
}

// The last case is valid SQL, but FROM is recognized only at the start of a line, so "SELECT *
// FROM T" in one line counts as having none.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProcessSQLRefusalTest,
    ::testing::Values(
        RefusalCase{"no line", Input({}), VORAX_ERR_NO_SQL, 1},
        RefusalCase{"searchable without search field", Searchable({"SELECT *", "FROM T"}, ""),
                    VORAX_ERR_NO_SEARCH_FIELD, 2},
        RefusalCase{"searchable UPDATE", Searchable({"UPDATE T SET A = 1"}, "A", false), VORAX_ERR_NOT_SEARCHABLE, 3},
        RefusalCase{"detail without detail field", Detail("ID", ""), VORAX_ERR_NO_DETAIL_FIELD, 4},
        RefusalCase{"detail without master field", Detail("", "OrderID"), VORAX_ERR_NO_MASTER_FIELD, 5},
        RefusalCase{"FROM not at the start of a line", Deletable({"SELECT * FROM T"}), VORAX_ERR_NO_FROM, 6}));

// The text is cut at its clauses: the words WHERE and ORDER BY are dropped and each line ends in
// \r\n. The search field leaves the sort list, so "Name, ID" becomes " ID" with the blank after
// the comma kept. The table name ends before the alias c and goes into the DELETE text. INSERT and
// UPDATE stay empty because those options are off.
TEST(ProcessSQLTest, ASearchableDatasetGetsItsPartsAndDeleteText) {
  TProcessSQLInput input =
      Searchable({"SELECT ID, Name, City", "FROM dbo.Customers c", "WHERE City <> ''", "ORDER BY Name, ID"}, "Name");
  input.Deletable = true;
  input.PrimaryKey = "ID";
  TProcessedSQL result;
  ProcessSQL(input, nullptr, result);
  EXPECT_EQ(result.SelectFrom, "SELECT ID, Name, City\r\nFROM dbo.Customers c\r\n");
  EXPECT_EQ(result.WhereClause, "City <> ''\r\n");
  EXPECT_EQ(result.GroupByClause, "");
  EXPECT_EQ(result.OrderByList, " ID\r\n");
  EXPECT_EQ(result.Trailer, "");
  EXPECT_EQ(result.TableName, "dbo.Customers");
  EXPECT_EQ(result.DeleteText, "DELETE FROM dbo.Customers WHERE ID=?");
  EXPECT_EQ(result.InsertText, "");
  EXPECT_EQ(result.UpdateText, "");
}

// The brackets keep an OR in the dataset's own condition from escaping the master condition. The
// line break before the closing bracket also ends a trailing "--" comment, which would otherwise
// swallow the bracket. The marker takes the master's value; the master field's name does not
// appear.
TEST(ProcessSQLTest, ADetailGetsTheMasterConditionInItsWherePart) {
  TProcessSQLInput input = Detail("ID", "OrderID");
  input.SQL = {"SELECT *", "FROM Items", "WHERE Qty > 0"};
  TProcessedSQL result;
  ProcessSQL(input, nullptr, result);
  EXPECT_EQ(result.SelectFrom, "SELECT *\r\nFROM Items\r\n");
  EXPECT_EQ(result.WhereClause, "(Qty > 0\r\n) AND (OrderID=?) ");
}

// The result is filled in place and not cleared first: parts that the options do not call for keep
// what the caller had in them, here "kept". The leading comment line is copied along and does not
// disturb the search for the table name.
TEST(ProcessSQLTest, WithoutSearchOrMasterTheWholeTextIsTheSelectAndTheOtherPartsStay) {
  TProcessSQLInput input = Deletable({"-- customers", "SELECT *", "FROM Customers"});
  TProcessedSQL result;
  result.WhereClause = "kept";
  ProcessSQL(input, nullptr, result);
  EXPECT_EQ(result.SelectFrom, "-- customers\r\nSELECT *\r\nFROM Customers\r\n");
  EXPECT_EQ(result.WhereClause, "kept");
  EXPECT_EQ(result.TableName, "Customers");
}

// The select text is stored before FROM is looked for, so it remains after the exception and the
// result must not be taken as unchanged. A FROM behind "--" does not count.
TEST(ProcessSQLTest, AFailureKeepsWhatWasWrittenBeforeIt) {
  TemporaryErrorLog log;
  TProcessSQLInput input = Deletable({"SELECT *", "-- FROM Customers"});
  TProcessedSQL result;
  EXPECT_EQ(Raised([&] { ProcessSQL(input, nullptr, result); }).ErrorCode(), VORAX_ERR_NO_FROM);
  EXPECT_EQ(result.SelectFrom, "SELECT *\r\n-- FROM Customers\r\n");
}

}  // namespace
}  // namespace vorax
