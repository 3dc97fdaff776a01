// Cursors read as they move: what each cursor type sees of changes made while it is open, the
// queries a keyset cursor cannot key, moving back further than a dynamic cursor keeps, failures
// of later rows, and prepared queries that outlive a change of their table or database.
#include <string>
#include <vector>

#include "StandInFixture.h"

namespace sqlserver::testing {
namespace {

class CursorTest : public StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    dbc_ = Connect();
    Run(dbc_, "CREATE TABLE T (ID int PRIMARY KEY, NAME varchar(10))");
    Run(dbc_, "INSERT INTO T VALUES (10, 'aaaa'), (20, 'bbbb'), (50, 'cccc'), (70, 'dddd')");
  }

  // An executed statement with the given cursor type.
  SQLHSTMT Open(SQLULEN cursorType, const std::string& sql) {
    SQLHSTMT s = NewStatement(dbc_);
    EXPECT_EQ(SQL_SUCCESS, SQLSetStmtAttr(s, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(cursorType), 0));
    EXPECT_TRUE(SQL_SUCCEEDED(SQLExecDirect(s, Text(sql), SQL_NTS))) << sql << ": " << StateOf(SQL_HANDLE_STMT, s);
    return s;
  }

  // The first two columns of the row a fetch lands on, as "10 aaaa"; the return code when it
  // lands on none.
  std::string FetchText(SQLHSTMT s, SQLSMALLINT orientation, SQLLEN offset = 0) {
    SQLRETURN rc = SQLFetchScroll(s, orientation, offset);
    if (rc != SQL_SUCCESS) return "rc " + std::to_string(rc) + " " + StateOf(SQL_HANDLE_STMT, s);
    std::string text;
    for (SQLUSMALLINT column : {1, 2}) {
      char value[64] = {};
      SQLLEN indicator = 0;
      if (!SQL_SUCCEEDED(SQLGetData(s, column, SQL_C_CHAR, value, sizeof value, &indicator))) break;
      text += (text.empty() ? "" : " ") + std::string(indicator == SQL_NULL_DATA ? "NULL" : value);
    }
    return text;
  }

  SQLLEN RowCount(SQLHSTMT s) {
    SQLLEN rows = -2;
    EXPECT_EQ(SQL_SUCCESS, SQLRowCount(s, &rows));
    return rows;
  }

  static SQLCHAR* Text(const std::string& sql) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())); }

  SQLHDBC dbc_ = SQL_NULL_HDBC;
};

// The cursor reads the rows as they were at execution; the changes that the same connection
// makes meanwhile are committed at once (another connection sees them).
TEST_F(CursorTest, AnOpenCursorKeepsItsRowsWhileTheConnectionCommitsChanges) {
  for (SQLULEN type : {SQL_CURSOR_FORWARD_ONLY, SQL_CURSOR_STATIC, SQL_CURSOR_KEYSET_DRIVEN}) {
    SCOPED_TRACE("cursor type " + std::to_string(type));
    SQLHSTMT s = Open(type, "SELECT ID, NAME FROM T ORDER BY ID");
    EXPECT_EQ("10 aaaa", FetchText(s, SQL_FETCH_NEXT));
    Run(dbc_, "INSERT INTO T VALUES (60, 'new')");
    Run(dbc_, "UPDATE T SET NAME = 'changed' WHERE ID = 50");
    Run(dbc_, "DELETE FROM T WHERE ID = 20");
    SQLHDBC observer = Connect();
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"10"}, {"50"}, {"60"}, {"70"}}),
              Query(observer, "SELECT ID FROM T ORDER BY ID"));
    EXPECT_EQ("20 bbbb", FetchText(s, SQL_FETCH_NEXT));
    EXPECT_EQ("50 cccc", FetchText(s, SQL_FETCH_NEXT));
    EXPECT_EQ("70 dddd", FetchText(s, SQL_FETCH_NEXT));
    EXPECT_EQ(SQL_NO_DATA, SQLFetchScroll(s, SQL_FETCH_NEXT, 0));
    if (type != SQL_CURSOR_FORWARD_ONLY) {
      EXPECT_EQ(4, RowCount(s));
      EXPECT_EQ("20 bbbb", FetchText(s, SQL_FETCH_ABSOLUTE, 2));
    }
    SQLFreeHandle(SQL_HANDLE_STMT, s);
    // The next execution sees the changes.
    s = Open(type, "SELECT ID, NAME FROM T ORDER BY ID");
    EXPECT_EQ("10 aaaa", FetchText(s, SQL_FETCH_NEXT));
    EXPECT_EQ("50 changed", FetchText(s, SQL_FETCH_NEXT));
    SQLFreeHandle(SQL_HANDLE_STMT, s);
    Run(dbc_, "DELETE FROM T WHERE ID = 60");
    Run(dbc_, "UPDATE T SET NAME = 'cccc' WHERE ID = 50");
    Run(dbc_, "INSERT INTO T VALUES (20, 'bbbb')");
  }
}

// A keyset cursor finds its rows again by the table's rowid; a query whose rows are not rows of
// one table is read as a static cursor reads it. Both scroll alike.
TEST_F(CursorTest, KeysetAndStaticCursorsScrollOverEveryKindOfQuery) {
  Run(dbc_, "CREATE TABLE HIDDEN (rowid int, NAME varchar(10))");  // its rowid column hides SQLite's
  Run(dbc_, "INSERT INTO HIDDEN VALUES (500, 'x'), (100, 'y'), (300, 'z')");
  Run(dbc_, "CREATE TABLE ALLHIDDEN (rowid int, _rowid_ int, oid int)");
  Run(dbc_, "INSERT INTO ALLHIDDEN VALUES (3, 30, 300), (1, 10, 100), (2, 20, 200)");
  Run(dbc_, "CREATE VIEW V AS SELECT ID, NAME FROM T WHERE ID > 10");
  struct Case {
    const char* sql;
    std::vector<std::string> rows;  // in result order
  };
  const Case cases[] = {
      {"SELECT ID, NAME FROM T ORDER BY NAME DESC", {"70 dddd", "50 cccc", "20 bbbb", "10 aaaa"}},
      {"SELECT x.ID, upper(x.NAME) AS N FROM dbo.T AS x WHERE x.ID > 10 ORDER BY N", {"20 BBBB", "50 CCCC", "70 DDDD"}},
      {"SELECT *, -- the whole row\n ID / 10 FROM [T] ORDER BY 3 DESC LIMIT 2", {"70 dddd", "50 cccc"}},
      {"SELECT rowid, NAME FROM HIDDEN ORDER BY NAME", {"500 x", "100 y", "300 z"}},
      {"SELECT rowid, oid FROM ALLHIDDEN ORDER BY _rowid_", {"1 100", "2 200", "3 300"}},
      {"SELECT a.ID, b.NAME FROM T a JOIN T b ON a.ID = b.ID WHERE a.ID < 60 ORDER BY a.ID",
       {"10 aaaa", "20 bbbb", "50 cccc"}},
      {"SELECT ID / 60, count(*) FROM T GROUP BY ID / 60 ORDER BY 1", {"0 3", "1 1"}},
      {"SELECT DISTINCT length(NAME), 'n' FROM T", {"4 n"}},
      {"SELECT ID, NAME FROM V ORDER BY ID DESC", {"70 dddd", "50 cccc", "20 bbbb"}},
      {"SELECT ID, NAME FROM T WHERE ID = 20 UNION ALL SELECT 5, 'e' ORDER BY 1", {"5 e", "20 bbbb"}},
      {"SELECT name, xtype FROM sysobjects WHERE name = 'T'", {"T U "}},
  };
  for (SQLULEN type : {SQL_CURSOR_KEYSET_DRIVEN, SQL_CURSOR_STATIC}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.sql) + " with cursor type " + std::to_string(type));
      SQLHSTMT s = Open(type, c.sql);
      const auto n = static_cast<SQLLEN>(c.rows.size());
      EXPECT_EQ(n, RowCount(s));
      EXPECT_EQ(c.rows.back(), FetchText(s, SQL_FETCH_LAST));
      for (SQLLEN i = n; i >= 1; --i)
        EXPECT_EQ(c.rows[static_cast<std::size_t>(i - 1)], FetchText(s, SQL_FETCH_ABSOLUTE, i));
      EXPECT_EQ(SQL_NO_DATA, SQLFetchScroll(s, SQL_FETCH_PRIOR, 0));
      for (const std::string& row : c.rows) EXPECT_EQ(row, FetchText(s, SQL_FETCH_NEXT));
      EXPECT_EQ(SQL_NO_DATA, SQLFetchScroll(s, SQL_FETCH_NEXT, 0));
      SQLFreeHandle(SQL_HANDLE_STMT, s);
    }
  }
}

// A static cursor keeps the rows it read in a compact form of its own: every kind of value
// comes back from it as a forward-only cursor gives it.
TEST_F(CursorTest, AStaticCursorGivesBackEveryKindOfValueItKept) {
  Run(dbc_, "CREATE TABLE KINDS (I int, F float, T varchar(10), B varbinary(4), N int, D datetime)");
  Run(dbc_,
      "INSERT INTO KINDS VALUES (1, 1.5, '', x'00FF', NULL, '2001-02-03 04:05:06'), "
      "(-7, -0.25, 'abc', x'', NULL, NULL), (9223372036, 1e300, 'long text', x'01020304', 5, '1753-01-01')");
  const std::string sql = "SELECT I, F, T, B, N, D FROM KINDS";
  const auto expected = Query(dbc_, sql);
  ASSERT_EQ(3u, expected.size());
  SQLHSTMT s = Open(SQL_CURSOR_STATIC, sql);
  for (SQLSMALLINT orientation : {SQL_FETCH_LAST, SQL_FETCH_PRIOR, SQL_FETCH_PRIOR}) {
    ASSERT_EQ(SQL_SUCCESS, SQLFetchScroll(s, orientation, 0)) << StateOf(SQL_HANDLE_STMT, s);
    SQLULEN row = 0;
    ASSERT_EQ(SQL_SUCCESS, SQLGetStmtAttr(s, SQL_ATTR_ROW_NUMBER, &row, 0, nullptr));
    std::vector<std::string> values;
    for (SQLUSMALLINT column = 1; column <= 6; ++column) {
      char value[64] = {};
      SQLLEN indicator = 0;
      ASSERT_TRUE(SQL_SUCCEEDED(SQLGetData(s, column, SQL_C_CHAR, value, sizeof value, &indicator)));
      values.emplace_back(indicator == SQL_NULL_DATA ? "NULL" : value);
    }
    EXPECT_EQ(expected.at(row - 1), values) << "row " << row;
  }
  SQLFreeHandle(SQL_HANDLE_STMT, s);
}

// A keyset cursor's markers: those of the select list and those of the rest, in their order.
TEST_F(CursorTest, AKeysetCursorBindsTheMarkersOfItsListAndOfItsCondition) {
  SQLHSTMT s = NewStatement(dbc_);
  ASSERT_EQ(SQL_SUCCESS,
            SQLSetStmtAttr(s, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_KEYSET_DRIVEN), 0));
  ASSERT_EQ(SQL_SUCCESS, SQLPrepare(s, Text("SELECT ID + ?, NAME FROM T WHERE ID > ? ORDER BY ID"), SQL_NTS));
  SQLINTEGER add = 1000;
  SQLINTEGER above = 15;
  ASSERT_EQ(SQL_SUCCESS, SQLBindParameter(s, 1, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 0, 0, &add, 0, nullptr));
  ASSERT_EQ(SQL_SUCCESS, SQLBindParameter(s, 2, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 0, 0, &above, 0, nullptr));
  for (SQLINTEGER bound : {15, 45}) {
    above = bound;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(s))) << StateOf(SQL_HANDLE_STMT, s);
    EXPECT_EQ(bound == 15 ? 3 : 2, RowCount(s));
    EXPECT_EQ("1070 dddd", FetchText(s, SQL_FETCH_LAST));
    EXPECT_EQ("1050 cccc", FetchText(s, SQL_FETCH_PRIOR));
    ASSERT_EQ(SQL_SUCCESS, SQLCloseCursor(s));
  }
  SQLFreeHandle(SQL_HANDLE_STMT, s);
}

// A dynamic cursor keeps the rows near it; moving back beyond them reads the result again.
TEST_F(CursorTest, ADynamicCursorMovesBackFurtherThanTheRowsItKeeps) {
  Run(dbc_, "CREATE TABLE MANY (N int)");
  Run(dbc_,
      "INSERT INTO MANY WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 3000) "
      "SELECT x FROM c");
  SQLHSTMT s = Open(SQL_CURSOR_DYNAMIC, "SELECT N, N * 2 FROM MANY ORDER BY N");
  EXPECT_EQ("2900 5800", FetchText(s, SQL_FETCH_ABSOLUTE, 2900));
  EXPECT_EQ("2 4", FetchText(s, SQL_FETCH_ABSOLUTE, 2));
  EXPECT_EQ("1 2", FetchText(s, SQL_FETCH_PRIOR));
  EXPECT_EQ("3000 6000", FetchText(s, SQL_FETCH_LAST));
  EXPECT_EQ("1500 3000", FetchText(s, SQL_FETCH_RELATIVE, -1500));
  EXPECT_EQ("1 2", FetchText(s, SQL_FETCH_ABSOLUTE, -3000));
  EXPECT_EQ("2999 5998", FetchText(s, SQL_FETCH_ABSOLUTE, -2));
  EXPECT_EQ(-1, RowCount(s));
  SQLFreeHandle(SQL_HANDLE_STMT, s);
}

// A row that fails is the failure of the fetch that reaches it, not of the execution; a keyset
// cursor reads every row's key at execution and fails there.
TEST_F(CursorTest, AFailingRowFailsTheFetchThatReachesIt) {
  const std::string sql = "SELECT ID, 100 / (ID - 50) FROM T ORDER BY ID";
  for (SQLULEN type : {SQL_CURSOR_FORWARD_ONLY, SQL_CURSOR_STATIC, SQL_CURSOR_DYNAMIC}) {
    SCOPED_TRACE("cursor type " + std::to_string(type));
    SQLHSTMT s = Open(type, sql);
    EXPECT_EQ("10 -2", FetchText(s, SQL_FETCH_NEXT));
    EXPECT_EQ("20 -3", FetchText(s, SQL_FETCH_NEXT));
    EXPECT_EQ(SQL_ERROR, SQLFetchScroll(s, SQL_FETCH_NEXT, 0));
    EXPECT_EQ("22012", StateOf(SQL_HANDLE_STMT, s).substr(0, 5));
    EXPECT_EQ(SQL_ERROR, SQLFetchScroll(s, SQL_FETCH_NEXT, 0));
    SQLFreeHandle(SQL_HANDLE_STMT, s);
  }
  SQLHSTMT s = NewStatement(dbc_);
  ASSERT_EQ(SQL_SUCCESS,
            SQLSetStmtAttr(s, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_KEYSET_DRIVEN), 0));
  EXPECT_EQ(SQL_ERROR, SQLExecDirect(s, Text(sql), SQL_NTS));
  EXPECT_EQ("22012", StateOf(SQL_HANDLE_STMT, s).substr(0, 5));
  SQLFreeHandle(SQL_HANDLE_STMT, s);
}

TEST_F(CursorTest, MaxRowsLimitsWhatTheCursorShows) {
  SQLHSTMT s = NewStatement(dbc_);
  ASSERT_EQ(SQL_SUCCESS, SQLSetStmtAttr(s, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC), 0));
  ASSERT_EQ(SQL_SUCCESS, SQLSetStmtAttr(s, SQL_ATTR_MAX_ROWS, reinterpret_cast<SQLPOINTER>(2), 0));
  ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(s, Text("SELECT ID, NAME FROM T ORDER BY ID"), SQL_NTS)));
  EXPECT_EQ(2, RowCount(s));
  EXPECT_EQ("20 bbbb", FetchText(s, SQL_FETCH_LAST));
  EXPECT_EQ(SQL_NO_DATA, SQLFetchScroll(s, SQL_FETCH_ABSOLUTE, 3));
  SQLFreeHandle(SQL_HANDLE_STMT, s);
}

// A prepared query keeps its compiled form between executions; a change of its table shows in
// the next execution's columns and rows.
TEST_F(CursorTest, APreparedQueryFollowsItsTableWhenTheTableChanges) {
  for (SQLULEN type : {SQL_CURSOR_FORWARD_ONLY, SQL_CURSOR_STATIC, SQL_CURSOR_KEYSET_DRIVEN}) {
    SCOPED_TRACE("cursor type " + std::to_string(type));
    Run(dbc_, "CREATE TABLE CHANGING (ID int)");
    Run(dbc_, "INSERT INTO CHANGING VALUES (1)");
    SQLHSTMT s = NewStatement(dbc_);
    ASSERT_EQ(SQL_SUCCESS, SQLSetStmtAttr(s, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(type), 0));
    ASSERT_EQ(SQL_SUCCESS, SQLPrepare(s, Text("SELECT * FROM CHANGING"), SQL_NTS));
    SQLSMALLINT columns = 0;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(s)));
    ASSERT_EQ(SQL_SUCCESS, SQLNumResultCols(s, &columns));
    EXPECT_EQ(1, columns);
    EXPECT_EQ("1", FetchText(s, SQL_FETCH_NEXT));
    ASSERT_EQ(SQL_SUCCESS, SQLCloseCursor(s));
    Run(dbc_, "ALTER TABLE CHANGING ADD COLUMN NAME varchar(10) DEFAULT 'added'");
    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(s))) << StateOf(SQL_HANDLE_STMT, s);
    ASSERT_EQ(SQL_SUCCESS, SQLNumResultCols(s, &columns));
    EXPECT_EQ(2, columns);
    EXPECT_EQ("1 added", FetchText(s, SQL_FETCH_NEXT));
    ASSERT_EQ(SQL_SUCCESS, SQLCloseCursor(s));
    Run(dbc_, "DROP TABLE CHANGING");
    EXPECT_EQ(SQL_ERROR, SQLExecute(s));
    EXPECT_EQ("42S02", StateOf(SQL_HANDLE_STMT, s).substr(0, 5));
    SQLFreeHandle(SQL_HANDLE_STMT, s);
  }
}

// Prepared in one database, executed after the connection changed to another: it runs there.
TEST_F(CursorTest, APreparedQueryRunsInTheDatabaseOfItsExecution) {
  SQLHDBC shop = Connect("DATABASE=shop");
  Run(shop, "CREATE TABLE T (ID int PRIMARY KEY, NAME varchar(10))");
  Run(shop, "INSERT INTO T VALUES (1, 'shop')");
  SQLHSTMT s = NewStatement(dbc_);
  ASSERT_EQ(SQL_SUCCESS, SQLPrepare(s, Text("SELECT ID, NAME FROM T ORDER BY ID"), SQL_NTS));
  ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(s)));
  EXPECT_EQ("10 aaaa", FetchText(s, SQL_FETCH_NEXT));
  ASSERT_EQ(SQL_SUCCESS, SQLCloseCursor(s));
  ASSERT_TRUE(SQL_SUCCEEDED(SQLSetConnectAttr(dbc_, SQL_ATTR_CURRENT_CATALOG, const_cast<char*>("shop"), SQL_NTS)));
  ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(s)));
  EXPECT_EQ("1 shop", FetchText(s, SQL_FETCH_NEXT));
  SQLFreeHandle(SQL_HANDLE_STMT, s);
}

}  // namespace
}  // namespace sqlserver::testing
