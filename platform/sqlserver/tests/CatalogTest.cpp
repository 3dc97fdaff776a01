// The catalog functions that describe a table: its columns, its primary key, its indexes and
// the columns that find one of its rows.
#include <string>
#include <vector>

#include "StandInFixture.h"

namespace sqlserver::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Orders has a two-column primary key and two further indexes; Loose has no primary key, just a
// unique index on a column that may hold NULL. The expected rows in the tests are spelled out from
// this schema, so a change to a column, index or inserted row has to be carried into them.
class CatalogTest : public StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    dbc_ = Connect();
    // The identity column stands first, so the key columns Shop and Line are columns 2 and 3 of
    // the table but 1 and 2 of the key. That difference lets the tests tell a table position from
    // a key position.
    Run(dbc_,
        "CREATE TABLE Orders (No int IDENTITY(1, 1), Shop varchar(20) NOT NULL, Line smallint NOT NULL, "
        "Amount float, Placed datetime DEFAULT '2001-02-03', Note varchar(8) DEFAULT 'none', "
        "PRIMARY KEY (Shop, Line))");
    Run(dbc_, "CREATE UNIQUE INDEX Orders_No ON Orders (No)");
    // One descending and one ascending column, so that the statistics test can tell "D" from "A".
    Run(dbc_, "CREATE INDEX Orders_Placed ON Orders (Placed DESC, Amount)");
    // These three rows are the cardinality of 3 that the statistics test expects.
    Run(dbc_, "INSERT INTO Orders (Shop, Line) VALUES ('a', 1), ('a', 2), ('b', 1)");
    Run(dbc_, "CREATE TABLE Loose (Code varchar(4), Name varchar(10))");
    Run(dbc_, "CREATE UNIQUE INDEX Loose_Code ON Loose (Code)");
    s_ = NewStatement(dbc_);
  }
  void TearDown() override {
    // The statement is freed before the base class cleans up: disconnecting a connection also
    // frees its statements, which would leave this handle stale.
    SQLFreeHandle(SQL_HANDLE_STMT, s_);
    StandInTest::TearDown();
  }

  // The given columns (1-based) of every row of the statement's result.
  Rows Columns(const std::vector<int>& wanted) {
    Rows rows;
    for (const auto& row : ReadAll(s_)) {
      std::vector<std::string> picked;
      // ODBC counts columns from 1 and the vector from 0. The checked at() makes a result with too
      // few columns throw instead of reading past the row's end.
      for (int column : wanted) picked.push_back(row.at(static_cast<std::size_t>(column - 1)));
      rows.push_back(std::move(picked));
    }
    // While a cursor is open, another catalog call on the same handle is refused, and the tests
    // make several in a row.
    SQLCloseCursor(s_);
    return rows;
  }

  // The ODBC functions take their input strings as non-const SQLCHAR pointers. The cast is meant
  // for input arguments; a literal passed this way must not be written to.
  static SQLCHAR* Text(const char* text) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text)); }

  SQLHDBC dbc_ = SQL_NULL_HDBC;
  // Columns reads its rows from this handle, so a test makes its catalog call here before asking
  // for them.
  SQLHSTMT s_ = SQL_NULL_HSTMT;
};

// Placed shows how ODBC splits a date type: 93 is the concise type, made of the general type 9 and
// the subcode 3. Its size of 23 counts characters, while 16 is the byte length of the timestamp
// structure. The column No is reported as not nullable although its declaration does not say so,
// because it is an identity.
TEST_F(CatalogTest, ColumnsDescribeEachColumnAsTheServerTypesIt) {
  // The name is given in lower case and must still find the table, whose rows carry the spelling
  // of the CREATE TABLE.
  ASSERT_EQ(SQL_SUCCESS, SQLColumns(s_, nullptr, 0, nullptr, 0, Text("orders"), SQL_NTS, nullptr, 0));
  // TABLE_CAT, TABLE_SCHEM, TABLE_NAME, COLUMN_NAME, DATA_TYPE, TYPE_NAME, COLUMN_SIZE,
  // BUFFER_LENGTH, DECIMAL_DIGITS, NULLABLE, COLUMN_DEF, SQL_DATA_TYPE, SQL_DATETIME_SUB,
  // CHAR_OCTET_LENGTH, ORDINAL_POSITION, IS_NULLABLE.
  EXPECT_EQ((Rows{{"master", "dbo", "Orders", "No", "4", "int identity", "10", "4", "0", "0", "NULL", "4", "NULL",
                   "NULL", "1", "NO"},
                  {"master", "dbo", "Orders", "Shop", "12", "varchar", "20", "20", "NULL", "0", "NULL", "12", "NULL",
                   "20", "2", "NO"},
                  {"master", "dbo", "Orders", "Line", "5", "smallint", "5", "2", "0", "0", "NULL", "5", "NULL", "NULL",
                   "3", "NO"},
                  {"master", "dbo", "Orders", "Amount", "6", "float", "53", "8", "NULL", "1", "NULL", "6", "NULL",
                   "NULL", "4", "YES"},
                  {"master", "dbo", "Orders", "Placed", "93", "datetime", "23", "16", "3", "1", "'2001-02-03'", "9",
                   "3", "NULL", "5", "YES"},
                  {"master", "dbo", "Orders", "Note", "12", "varchar", "8", "8", "NULL", "1", "'none'", "12", "NULL",
                   "8", "6", "YES"}}),
            Columns({1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 14, 15, 16, 17, 18}));
}

TEST_F(CatalogTest, ColumnsTakePatternsForTablesAndColumns) {
  struct Case {
    const char* schema;
    const char* table;
    const char* column;
    Rows rows;  // TABLE_NAME, COLUMN_NAME
  };
  // Matching ignores case: "%o%" finds Orders, and "N%" finds the column name of sysobjects. A
  // pattern must cover the whole name, so "Order" without a wildcard finds nothing, and a null
  // schema or column does not restrict the result. The rows come by table name, then by the
  // column's place in its table, which is why name precedes dbid.
  const Case cases[] = {
      {nullptr, "%o%", "N%", {{"Loose", "Name"}, {"Orders", "No"}, {"Orders", "Note"}, {"sysobjects", "name"}}},
      {"dbo", "Loos_", "%", {{"Loose", "Code"}, {"Loose", "Name"}}},
      {nullptr, "sysdatabases", nullptr, {{"sysdatabases", "name"}, {"sysdatabases", "dbid"}}},
      {"other", "%", "%", {}},
      {nullptr, "Order", "%", {}},
  };
  for (const Case& c : cases) {
    // A null column pattern is replaced by a word here because a string cannot be built from a
    // null pointer.
    SCOPED_TRACE(std::string(c.table) + " " + (c.column != nullptr ? c.column : "(null)"));
    ASSERT_EQ(SQL_SUCCESS, SQLColumns(s_, nullptr, 0, c.schema == nullptr ? nullptr : Text(c.schema), SQL_NTS,
                                      Text(c.table), SQL_NTS, c.column == nullptr ? nullptr : Text(c.column), SQL_NTS));
    EXPECT_EQ(c.rows, Columns({3, 4}));
  }
  // Only the current database can be described.
  EXPECT_EQ(SQL_ERROR, SQLColumns(s_, Text("shop"), SQL_NTS, nullptr, 0, Text("%"), SQL_NTS, nullptr, 0));
  EXPECT_EQ("42000", StateOf(SQL_HANDLE_STMT, s_).substr(0, 5));
}

TEST_F(CatalogTest, PrimaryKeysListTheKeyColumnsInKeyOrder) {
  ASSERT_EQ(SQL_SUCCESS, SQLPrimaryKeys(s_, nullptr, 0, nullptr, 0, Text("ORDERS"), SQL_NTS));
  EXPECT_EQ((Rows{{"master", "dbo", "Orders", "Shop", "1"}, {"master", "dbo", "Orders", "Line", "2"}}),
            Columns({1, 2, 3, 4, 5}));
  // A unique index does not count as a primary key, so the result for Loose is empty.
  ASSERT_EQ(SQL_SUCCESS, SQLPrimaryKeys(s_, nullptr, 0, nullptr, 0, Text("Loose"), SQL_NTS));
  EXPECT_EQ(Rows{}, Columns({4}));
  // An unknown table is a successful call with no rows, not an error.
  ASSERT_EQ(SQL_SUCCESS, SQLPrimaryKeys(s_, nullptr, 0, nullptr, 0, Text("Missing"), SQL_NTS));
  EXPECT_EQ(Rows{}, Columns({4}));
}

TEST_F(CatalogTest, StatisticsGiveTheTableFirstThenItsIndexes) {
  // NON_UNIQUE, INDEX_NAME, TYPE, ORDINAL_POSITION, COLUMN_NAME, ASC_OR_DESC, CARDINALITY.
  const std::vector<int> picked = {4, 6, 7, 8, 9, 10, 11};
  // SQL_ENSURE asks for an exact row count, so the table's own row must carry the 3.
  ASSERT_EQ(SQL_SUCCESS, SQLStatistics(s_, nullptr, 0, nullptr, 0, Text("Orders"), SQL_NTS, SQL_INDEX_ALL, SQL_ENSURE));
  Rows all = Columns(picked);
  // One row for the table, one for Orders_No, two for the key and two for Orders_Placed. An
  // assertion, since the lines below index up to all[5].
  ASSERT_EQ(6u, all.size());
  EXPECT_EQ((std::vector<std::string>{"NULL", "NULL", "0", "NULL", "NULL", "NULL", "3"}), all[0]);
  EXPECT_EQ((std::vector<std::string>{"0", "Orders_No", "3", "1", "No", "A", "NULL"}), all[1]);
  // The primary key's own index.
  EXPECT_EQ((std::vector<std::string>{"0", "Shop", "A"}), (std::vector<std::string>{all[2][0], all[2][4], all[2][5]}));
  EXPECT_EQ((std::vector<std::string>{"0", "Line", "A"}), (std::vector<std::string>{all[3][0], all[3][4], all[3][5]}));
  EXPECT_EQ((std::vector<std::string>{"1", "Orders_Placed", "3", "1", "Placed", "D", "NULL"}), all[4]);
  EXPECT_EQ((std::vector<std::string>{"1", "Orders_Placed", "3", "2", "Amount", "A", "NULL"}), all[5]);

  ASSERT_EQ(SQL_SUCCESS,
            SQLStatistics(s_, nullptr, 0, nullptr, 0, Text("Orders"), SQL_NTS, SQL_INDEX_UNIQUE, SQL_QUICK));
  Rows unique = Columns(picked);
  // The two rows of the non-unique Orders_Placed drop out of the six.
  ASSERT_EQ(4u, unique.size());
  EXPECT_EQ("NULL", unique[0][6]);  // a quick answer does not count the rows
  // The loop starts at 1 because the table's row has NULL for NON_UNIQUE.
  for (std::size_t i = 1; i < unique.size(); ++i) EXPECT_EQ("0", unique[i][0]);
}

TEST_F(CatalogTest, BestRowidIsThePrimaryKeyElseAUniqueIndex) {
  struct Case {
    SQLUSMALLINT identifier;
    const char* table;
    SQLUSMALLINT nullable;
    Rows rows;  // SCOPE, COLUMN_NAME, DATA_TYPE, TYPE_NAME, PSEUDO_COLUMN
  };
  // Orders also has a unique index on a single column, but its primary key is preferred. Scope "2"
  // is the session scope the call asks for, and the last "1" marks an ordinary column rather than
  // a pseudo-column. Orders has no row version column, hence the empty last case.
  const Case cases[] = {
      {SQL_BEST_ROWID,
       "Orders",
       SQL_NO_NULLS,
       {{"2", "Shop", "12", "varchar", "1"}, {"2", "Line", "5", "smallint", "1"}}},
      {SQL_BEST_ROWID, "Loose", SQL_NULLABLE, {{"2", "Code", "12", "varchar", "1"}}},
      {SQL_BEST_ROWID, "Loose", SQL_NO_NULLS, {}},  // its unique column may hold NULL
      {SQL_ROWVER, "Orders", SQL_NULLABLE, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.identifier) + " " + std::to_string(c.nullable));
    ASSERT_EQ(SQL_SUCCESS, SQLSpecialColumns(s_, c.identifier, nullptr, 0, nullptr, 0, Text(c.table), SQL_NTS,
                                             SQL_SCOPE_SESSION, c.nullable));
    EXPECT_EQ(c.rows, Columns({1, 2, 3, 4, 8}));
  }
}

TEST_F(CatalogTest, TheDriverManagerKnowsTheCatalogFunctions) {
  for (SQLUSMALLINT function : {SQL_API_SQLTABLES, SQL_API_SQLCOLUMNS, SQL_API_SQLPRIMARYKEYS, SQL_API_SQLSTATISTICS,
                                SQL_API_SQLSPECIALCOLUMNS}) {
    // Starts as false so that a call which leaves it untouched fails the check.
    SQLUSMALLINT supported = SQL_FALSE;
    ASSERT_EQ(SQL_SUCCESS, SQLGetFunctions(dbc_, function, &supported));
    EXPECT_EQ(SQL_TRUE, supported) << function;
  }
}

}  // namespace
}  // namespace sqlserver::testing
