// The line-oriented SQL text analysis: clause lines, the split into parts, the search field's
// removal from the ORDER BY list, the table name and the column probe.
#include "uVORAXDatabase/SqlTextAnalysis.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vorax {
namespace {

// line is the zero-based index of the expected line, or -1 when no line qualifies.
struct ClauseCase {
  const char* what;
  TSQLLines lines;
  const char* keyword;
  int line;
};

// googletest finds this overload through the argument's namespace and prints the description for a
// failed case instead of the bytes of the struct.
void PrintTo(const ClauseCase& c, std::ostream* out) { *out << c.what; }

class FindClauseLineTest : public ::testing::TestWithParam<ClauseCase> {};

// Depth counts open parentheses outside literals, bracketed names and comments. A line qualifies
// only if it begins with the keyword, after optional blanks, while that depth is zero.
TEST_P(FindClauseLineTest, FindsTheFirstClauseLineAtDepthZero) {
  EXPECT_EQ(FindClauseLine(GetParam().lines, GetParam().keyword), GetParam().line) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindClauseLineTest,
    ::testing::Values(
        ClauseCase{"plain", {"SELECT *", "FROM T"}, "FROM", 1},
        ClauseCase{"leading blanks and lower case", {"SELECT *", "   from T"}, "FROM", 1},
        ClauseCase{"lower-case keyword", {"SELECT *", "FROM T", "Order By ID"}, "order by", 2},
        ClauseCase{"a prefix test", {"SELECT *", "FROMAGE"}, "FROM", 1},
        ClauseCase{"not at the start of a line", {"SELECT * FROM T"}, "FROM", -1},
        ClauseCase{"two blanks in a two-word keyword", {"SELECT *", "FROM T", "ORDER  BY ID"}, "ORDER BY", -1},
        ClauseCase{"no lines", {}, "FROM", -1},
        ClauseCase{"WHERE of a sub-select",
                   {"SELECT (SELECT MAX(ID)", "FROM U", "WHERE U.K = T.K) AS M", "FROM T", "WHERE A = 1"},
                   "WHERE",
                   4},
        ClauseCase{
            "FROM of a sub-select", {"SELECT (SELECT MAX(ID)", "FROM U", "WHERE U.K = T.K) AS M", "FROM T"}, "FROM", 3},
        ClauseCase{"parenthesis in a literal", {"SELECT 'a(' AS X", "FROM T"}, "FROM", 1},
        ClauseCase{"closing parenthesis in a literal", {"SELECT ')' AS X", "FROM T"}, "FROM", 1},
        ClauseCase{"doubled quote in a literal", {"SELECT 'it''s (' AS X", "FROM T"}, "FROM", 1},
        ClauseCase{"parenthesis in a bracketed name", {"SELECT [Open(] AS X", "FROM T"}, "FROM", 1},
        ClauseCase{"escaped bracket in a bracketed name", {"SELECT [a]](] AS X", "FROM T"}, "FROM", 1},
        ClauseCase{"a literal over two lines", {"SELECT 'first", "FROM inside'", "FROM T"}, "FROM", 2},
        ClauseCase{"a quote in a line comment", {"SELECT *", "FROM T -- don't", "WHERE A = 1"}, "WHERE", 2},
        ClauseCase{"a parenthesis in a line comment", {"SELECT * -- (", "FROM T"}, "FROM", 1},
        ClauseCase{"a block comment over lines",
                   {"SELECT *", "/* WHERE old", "WHERE older */", "FROM T", "WHERE A = 1"},
                   "WHERE",
                   4}));

// The last line gets its CR LF as well, so three lines give three breaks. Comment lines are part
// of the text and are not filtered out.
TEST(StatementTextTest, EveryLineKeepsItsLineBreak) {
  EXPECT_EQ(StatementText({"-- all customers", "SELECT *", "FROM Customers"}),
            "-- all customers\r\nSELECT *\r\nFROM Customers\r\n");
}

// searchField is the column that the split takes out of the ORDER BY list. parts is filled by
// position: select and from, where, group by, order by list, trailer.
struct SplitCase {
  const char* what;
  TSQLLines lines;
  const char* searchField;
  TSQLClauseParts parts;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.what; }

class SplitSQLTextTest : public ::testing::TestWithParam<SplitCase> {};

// The parts are compared one by one with EXPECT, so a failure shows which part differs and the
// others are still checked.
TEST_P(SplitSQLTextTest, CutsThePartsAtTheClauseLines) {
  const TSQLClauseParts parts = SplitSQLText(GetParam().lines, GetParam().searchField);
  const TSQLClauseParts& expected = GetParam().parts;
  EXPECT_EQ(parts.SelectFrom, expected.SelectFrom) << GetParam().what;
  EXPECT_EQ(parts.WhereClause, expected.WhereClause) << GetParam().what;
  EXPECT_EQ(parts.GroupByClause, expected.GroupByClause) << GetParam().what;
  EXPECT_EQ(parts.OrderByList, expected.OrderByList) << GetParam().what;
  EXPECT_EQ(parts.Trailer, expected.Trailer) << GetParam().what;
}

// WHERE and ORDER BY lose their keyword, while GROUP BY, UNION, OPTION and COMPUTE keep theirs.
// HAVING stays with the GROUP BY part, and a UNION with its second SELECT lands there too. A
// keyword alone on its line leaves nothing behind, not even a line break: WHERE followed by "  A =
// 1" gives "  A = 1" and CR LF. The sub-select's own FROM and WHERE lines stay inside the
// condition because they start within an open parenthesis. Removing the only ORDER BY item leaves
// an empty list without a break.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitSQLTextTest,
    ::testing::Values(
        SplitCase{"search field first in the ORDER BY list",
                  {"SELECT ID, Name, City", "FROM Customers", "WHERE City <> ''", "ORDER BY Name, ID"},
                  "Name",
                  {"SELECT ID, Name, City\r\nFROM Customers\r\n", "City <> ''\r\n", "", " ID\r\n", ""}},
        SplitCase{"every clause",
                  {"SELECT City, COUNT(*) AS N", "FROM Customers", "   WHERE Active = 1", "GROUP BY City",
                   "HAVING COUNT(*) > 1", "ORDER BY N DESC", "OPTION (FAST 10)"},
                  "City",
                  {"SELECT City, COUNT(*) AS N\r\nFROM Customers\r\n", "Active = 1\r\n",
                   "GROUP BY City\r\nHAVING COUNT(*) > 1\r\n", "N DESC\r\n", "OPTION (FAST 10)\r\n"}},
        SplitCase{"a WHERE line of its own",
                  {"SELECT *", "FROM T", "WHERE", "  A = 1"},
                  "A",
                  {"SELECT *\r\nFROM T\r\n", "  A = 1\r\n", "", "", ""}},
        SplitCase{"a sub-select in the WHERE part",
                  {"SELECT *", "FROM T", "WHERE ID IN (SELECT ID", "FROM U", "WHERE X = 1)", "ORDER BY ID"},
                  "Name",
                  {"SELECT *\r\nFROM T\r\n", "ID IN (SELECT ID\r\nFROM U\r\nWHERE X = 1)\r\n", "", "ID\r\n", ""}},
        SplitCase{"the search field alone in the ORDER BY list",
                  {"SELECT *", "FROM T", "ORDER BY Name"},
                  "Name",
                  {"SELECT *\r\nFROM T\r\n", "", "", "", ""}},
        SplitCase{"a comment line before the SELECT and at the end of the WHERE line",
                  {"-- customers", "SELECT *", "FROM T", "WHERE A = 1 -- active", "UNION", "SELECT *", "FROM U",
                   "COMPUTE COUNT(ID)"},
                  "ID",
                  {"-- customers\r\nSELECT *\r\nFROM T\r\n", "A = 1 -- active\r\n", "UNION\r\nSELECT *\r\nFROM U\r\n",
                   "", "COMPUTE COUNT(ID)\r\n"}}));

// list is the ORDER BY text without its keyword; some cases end in CR LF as the split delivers it,
// others do not.
struct RemovalCase {
  const char* list;
  const char* searchField;
  const char* result;
};

// PrintToString quotes the list and escapes its control characters, so a CR LF at the end can be
// seen in the output.
void PrintTo(const RemovalCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(std::string(c.list)) << " without " << c.searchField;
}

class RemoveSearchFieldTest : public ::testing::TestWithParam<RemovalCase> {};

// An item goes together with its ASC or DESC and one comma, so the rest is still a valid list.
TEST_P(RemoveSearchFieldTest, RemovesTheWholeItem) {
  EXPECT_EQ(RemoveSearchField(GetParam().list, GetParam().searchField), GetParam().result);
}

// A first item takes the comma after it, so "Name, ID" leaves " ID" with its blank; a last item
// takes the comma before it, so "ID, Name" leaves "ID". Brackets and case do not matter when names
// are compared, on either side. A name that only contains the search field, such as LastName or
// Names, is no match, nor is one inside a function call: ISNULL(Name, '') stays. After a removal
// the remaining list is expected in upper case, while a list without a match comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveSearchFieldTest,
    ::testing::Values(RemovalCase{"Name, ID\r\n", "Name", " ID\r\n"}, RemovalCase{"ID, Name\r\n", "Name", "ID\r\n"},
                      RemovalCase{"Name\r\n", "Name", ""}, RemovalCase{"name", "NAME", ""},
                      RemovalCase{"ID, Name DESC, City\r\n", "Name", "ID,  CITY\r\n"},
                      RemovalCase{"ID, Name desc\r\n", "Name", "ID\r\n"}, RemovalCase{"Name ASC, ID", "Name", " ID"},
                      RemovalCase{"[Name], ID", "Name", " ID"}, RemovalCase{"ID, Name", "[Name]", "ID"},
                      RemovalCase{"ISNULL(Name, ''), Name", "Name", "ISNULL(NAME, '')"},
                      RemovalCase{"LastName, ID\r\n", "Name", "LastName, ID\r\n"},
                      RemovalCase{"Names DESC, ID", "Name", "Names DESC, ID"},
                      RemovalCase{"ID, City", "Name", "ID, City"}, RemovalCase{"Name, ID", "", "Name, ID"}));

// The parentheses keep an OR in the existing condition from binding differently once AND is added.
// The line break stays before the closing one, so a condition ending in a line comment, like "A =
// 1 -- active", does not swallow the rest. Without a condition no parentheses are written. Both
// forms end in a blank and hold one parameter marker.
TEST(MasterDetailConditionTest, JoinsTheDetailFieldToTheWherePart) {
  EXPECT_EQ(AddMasterDetailCondition("", "OrderID"), "OrderID=? ");
  EXPECT_EQ(AddMasterDetailCondition("Qty > 0\r\n", "OrderID"), "(Qty > 0\r\n) AND (OrderID=?) ");
}

// table is the expected name as it is spelled in the text, including an owner prefix such as dbo.
struct TableCase {
  TSQLLines lines;
  const char* table;
};

void PrintTo(const TableCase& c, std::ostream* out) { *out << c.table; }

class TableNameOfTest : public ::testing::TestWithParam<TableCase> {};

// The failure message takes the last line of the statement, so a case must have at least one line.
TEST_P(TableNameOfTest, TakesTheFirstNameAfterFrom) {
  EXPECT_EQ(TableNameOf(GetParam().lines), GetParam().table) << GetParam().lines.back();
}

// The name ends at a blank or a comma, so an alias or a second table is left off: "Orders,Items"
// gives Orders. It may also stand on the line after FROM. FROM has to begin a line, which is why
// the one-line statement gives an empty name.
INSTANTIATE_TEST_SUITE_P(Cases, TableNameOfTest,
                         ::testing::Values(TableCase{{"SELECT *", "FROM dbo.Orders o"}, "dbo.Orders"},
                                           TableCase{{"SELECT *", "FROM Orders, Items", "WHERE A = 1"}, "Orders"},
                                           TableCase{{"SELECT *", "FROM Orders,Items"}, "Orders"},
                                           TableCase{{"SELECT *", "  from   Customers", "ORDER BY ID"}, "Customers"},
                                           TableCase{{"SELECT *", "FROM Customers"}, "Customers"},
                                           TableCase{{"SELECT *", "FROM", "  Customers c"}, "Customers"},
                                           TableCase{{"SELECT * FROM Customers"}, ""}));

// table is the main table of the statement. It decides which prefixed columns stay in the probe,
// and probe is the full expected text with its line breaks.
struct ProbeCase {
  const char* what;
  TSQLLines lines;
  const char* table;
  const char* probe;
};

void PrintTo(const ProbeCase& c, std::ostream* out) { *out << c.what; }

class ColumnProbeTextTest : public ::testing::TestWithParam<ProbeCase> {};

// The comparison is exact, so blanks, letter case and CR LF in the rewritten text count as much as
// the column names.
TEST_P(ColumnProbeTextTest, WritesTheSelectListAsColumnNames) {
  EXPECT_EQ(ColumnProbeText(GetParam().lines, GetParam().table), GetParam().probe) << GetParam().what;
}

// Plain names get brackets, while expressions and names already in brackets pass unchanged. In the
// join Customers.Name is dropped because its prefix is not the main table; orders.Total stays, as
// prefixes are compared without regard to case, and keeps its spelling. A list on the SELECT line
// is joined to FROM by a blank. In the list over lines the last item comes out in upper case,
// without brackets and with its line break. The comment case keeps the break after the comment
// text, so the star is not commented out. SelectedFlag and DistinctName show that a keyword inside
// a name is not taken for the keyword.
INSTANTIATE_TEST_SUITE_P(Cases, ColumnProbeTextTest,
                         ::testing::Values(ProbeCase{"plain columns",
                                                     {"SELECT ID, Name", "FROM Customers"},
                                                     "Customers",
                                                     "SELECT [ID],[Name] FROM Customers\r\n"},
                                           ProbeCase{"a star",
                                                     {"SELECT *", "FROM Customers", "WHERE ID > 0"},
                                                     "Customers",
                                                     "SELECT *\r\nFROM Customers\r\nWHERE ID > 0\r\n"},
                                           ProbeCase{"a list over lines",
                                                     {"SELECT", "  ID,", "  Name", "FROM Customers"},
                                                     "Customers",
                                                     "SELECT \r\n[ID],NAME\r\nFROM Customers\r\n"},
                                           ProbeCase{"DISTINCT",
                                                     {"SELECT DISTINCT City, Country", "FROM Customers"},
                                                     "Customers",
                                                     "SELECT DISTINCT [City],[Country] FROM Customers\r\n"},
                                           ProbeCase{"a join keeps the main table's items",
                                                     {"SELECT Orders.ID, Customers.Name, orders.Total", "FROM Orders",
                                                      "JOIN Customers ON Customers.ID = Orders.CustomerID"},
                                                     "Orders",
                                                     "SELECT Orders.[ID],orders.[Total] FROM Orders\r\n"
                                                     "JOIN Customers ON Customers.ID = Orders.CustomerID\r\n"},
                                           ProbeCase{"names that hold the keywords",
                                                     {"SELECT SelectedFlag, DistinctName, ID", "FROM T"},
                                                     "T",
                                                     "SELECT [SelectedFlag],[DistinctName],[ID] FROM T\r\n"},
                                           ProbeCase{"a name that begins with SELECT on a line of its own",
                                                     {"SELECT SelectedFlag", "FROM T"},
                                                     "T",
                                                     "SELECT SELECTEDFLAG\r\nFROM T\r\n"},
                                           ProbeCase{"bracketed names and expressions",
                                                     {"SELECT [Unit Price], Qty * 2 AS Twice, COUNT(*)", "FROM T"},
                                                     "T",
                                                     "SELECT [Unit Price],Qty * 2 AS Twice,COUNT(*) FROM T\r\n"},
                                           ProbeCase{"a comment line first",
                                                     {"-- customers to edit", "SELECT *", "FROM Customers"},
                                                     "Customers",
                                                     "SELECT -- CUSTOMERS TO EDIT\r\n*\r\nFROM Customers\r\n"}));

}  // namespace
}  // namespace vorax
