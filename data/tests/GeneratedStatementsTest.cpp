// The INSERT, UPDATE and DELETE texts generated from the table-column list.
#include "uVORAXDatabase/GeneratedStatements.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace vorax {
namespace {

// One row of the parameterized test: a column list and a key name go in, and the two expected
// statement texts come back with the number of the key's parameter.
struct StatementCase {
  const char* what;
  // The names in table order, then the zero-based index of the identity column, or -1 when there
  // is none: {"ID", "Counter", "Name", "Phone"} with 1 marks Counter.
  TTableColumnList columns;
  // Matched to a column without regard to case, yet written into WHERE as spelled here: "id" keeps
  // the column ID out of SET and gives "WHERE id=?".
  const char* primaryKey;
  const char* insert;
  const char* update;
  // One-based position of the key's marker in the UPDATE text. The key comes after the SET
  // columns, so it is their number plus one: Name and Phone give 3, Name alone gives 2.
  std::int32_t keyParam;
};

// googletest finds this by argument-dependent lookup and then prints the case by its name instead
// of dumping the bytes of the struct. It has to stay in the namespace of StatementCase to be
// found.
void PrintTo(const StatementCase& c, std::ostream* out) { *out << c.what; }

class GeneratedStatementsTest : public ::testing::TestWithParam<StatementCase> {};

// The two statements leave out different columns. INSERT drops only the identity, so the key stays
// in its list unless it is the identity itself; UPDATE drops both from SET and uses the key in
// WHERE alone.
TEST_P(GeneratedStatementsTest, LeaveOutTheIdentityAndTheKey) {
  const StatementCase& c = GetParam();
  EXPECT_EQ(InsertStatementText("Customers", c.columns), c.insert) << c.what;
  const TUpdateStatement update = UpdateStatementText("Customers", c.columns, c.primaryKey);
  EXPECT_EQ(update.Text, c.update) << c.what;
  EXPECT_EQ(update.KeyParam, c.keyParam) << c.what;
}

// The cases move the identity and the key through the list. With Counter as both, INSERT keeps
// only Name and UPDATE sets Name, so the key is parameter 2. A qualified key such as
// "dbo.Customers.ID" still removes the plain column ID from SET, while WHERE keeps the full name.
// A column that begins with a digit is bracketed in both texts, since such a name is not a regular
// identifier in T-SQL.
INSTANTIATE_TEST_SUITE_P(Cases, GeneratedStatementsTest,
                         ::testing::Values(StatementCase{"no identity",
                                                         {{"ID", "Name", "Phone"}, -1},
                                                         "ID",
                                                         "INSERT INTO Customers (ID, Name, Phone) VALUES (?, ?, ?)",
                                                         "UPDATE Customers SET Name=?, Phone=? WHERE ID=?",
                                                         3},
                                           StatementCase{"an identity beside the key",
                                                         {{"ID", "Counter", "Name", "Phone"}, 1},
                                                         "ID",
                                                         "INSERT INTO Customers (ID, Name, Phone) VALUES (?, ?, ?)",
                                                         "UPDATE Customers SET Name=?, Phone=? WHERE ID=?",
                                                         3},
                                           StatementCase{"the identity last",
                                                         {{"ID", "Name", "Counter"}, 2},
                                                         "ID",
                                                         "INSERT INTO Customers (ID, Name) VALUES (?, ?)",
                                                         "UPDATE Customers SET Name=? WHERE ID=?",
                                                         2},
                                           StatementCase{"the key last",
                                                         {{"Name", "Phone", "ID"}, -1},
                                                         "id",
                                                         "INSERT INTO Customers (Name, Phone, ID) VALUES (?, ?, ?)",
                                                         "UPDATE Customers SET Name=?, Phone=? WHERE id=?",
                                                         3},
                                           StatementCase{"the key is the identity",
                                                         {{"Counter", "Name"}, 0},
                                                         "Counter",
                                                         "INSERT INTO Customers (Name) VALUES (?)",
                                                         "UPDATE Customers SET Name=? WHERE Counter=?",
                                                         2},
                                           StatementCase{"a qualified key",
                                                         {{"ID", "Name"}, -1},
                                                         "dbo.Customers.ID",
                                                         "INSERT INTO Customers (ID, Name) VALUES (?, ?)",
                                                         "UPDATE Customers SET Name=? WHERE dbo.Customers.ID=?",
                                                         2},
                                           StatementCase{"a name that begins with a digit",
                                                         {{"ID", "2ndPhone"}, -1},
                                                         "ID",
                                                         "INSERT INTO Customers (ID, [2ndPhone]) VALUES (?, ?)",
                                                         "UPDATE Customers SET [2ndPhone]=? WHERE ID=?",
                                                         2}));

// The qualified table name and the key go into the text as given, and the single marker makes the
// key value parameter 1.
TEST(DeleteStatementTextTest, TakesTheKeyAsItsOnlyParameter) {
  EXPECT_EQ(DeleteStatementText("dbo.Orders", "OrderID"), "DELETE FROM dbo.Orders WHERE OrderID=?");
}

}  // namespace
}  // namespace vorax
