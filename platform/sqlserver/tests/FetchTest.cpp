// Scrolling: every cursor type scrolls, every orientation, rowsets with status arrays.
#include <limits>

#include "StandInFixture.h"

namespace sqlserver::testing {
namespace {

// Gives the tests a connection and a table T whose keys 10, 20, 50 and 70 leave gaps, so a fetched
// ID cannot be confused with a row number. Open runs a query and binds column 1 to id_, so a later
// SQLFetchScroll reports the row it reached through that member. The tests that need row arrays or
// SQLGetData make their own statement on dbc_ instead. A test frees the statements it opens.
class FetchTest : public StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    dbc_ = Connect();
    Run(dbc_, "CREATE TABLE T (ID int PRIMARY KEY, NAME varchar(10))");
    Run(dbc_, "INSERT INTO T VALUES (10, 'aaaa'), (20, 'bbbb'), (50, 'cccc'), (70, 'dddd')");
  }
  // The cursor type is set before execution because ODBC fixes it when the statement runs. The
  // checks are EXPECT, not ASSERT, since a fatal assertion can only be used in a function
  // returning void. The caller frees the returned handle.
  SQLHSTMT Open(SQLULEN cursorType, const char* sql = "SELECT ID, NAME FROM T ORDER BY ID") {
    SQLHSTMT s = NewStatement(dbc_);
    // ODBC passes integer attributes in the pointer argument itself, hence the cast of a number to
    // SQLPOINTER.
    EXPECT_EQ(SQL_SUCCESS, SQLSetStmtAttr(s, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(cursorType), 0));
    EXPECT_TRUE(SQL_SUCCEEDED(SQLExecDirect(s, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS)));
    // The binding stays in force for later fetches on this statement. Two statements from Open
    // would write to the same id_, so the tests free one before opening the next.
    EXPECT_EQ(SQL_SUCCESS, SQLBindCol(s, 1, SQL_C_LONG, &id_, sizeof id_, &idIndicator_));
    return s;
  }
  SQLHDBC dbc_ = SQL_NULL_HDBC;
  // Keeps its last value when a fetch returns SQL_NO_DATA, which the scroll steps rely on.
  SQLINTEGER id_ = 0;
  SQLLEN idIndicator_ = 0;
};

// One scroll call and its outcome. The steps run on one cursor, so a step's result depends on
// those before it.
struct Step {
  SQLSMALLINT orientation;
  SQLLEN offset;
  SQLRETURN rc;
  SQLINTEGER id;  // the bound value afterwards (unchanged on SQL_NO_DATA)
};

TEST_F(FetchTest, EveryScrollableCursorTypeMovesLikeSqlServer) {
  // Moving off either end leaves the cursor just outside the result: after the NEXT that finds no
  // data, PRIOR returns 70 again, and after ABSOLUTE 0 or a PRIOR from the first row, NEXT returns
  // 10. ABSOLUTE -1 counts from the end and lands on row 4, so RELATIVE -2 reaches row 2, which is
  // 20. The extreme offsets guard the position arithmetic: from row 1, adding the largest SQLLEN
  // would overflow, as would negating the smallest.
  const Step steps[] = {
      {SQL_FETCH_FIRST, 0, SQL_SUCCESS, 10},
      {SQL_FETCH_NEXT, 0, SQL_SUCCESS, 20},
      {SQL_FETCH_NEXT, 0, SQL_SUCCESS, 50},
      {SQL_FETCH_NEXT, 0, SQL_SUCCESS, 70},
      {SQL_FETCH_NEXT, 0, SQL_NO_DATA, 70},
      {SQL_FETCH_PRIOR, 0, SQL_SUCCESS, 70},
      {SQL_FETCH_PRIOR, 0, SQL_SUCCESS, 50},
      {SQL_FETCH_ABSOLUTE, 2, SQL_SUCCESS, 20},
      {SQL_FETCH_ABSOLUTE, -1, SQL_SUCCESS, 70},
      {SQL_FETCH_RELATIVE, -2, SQL_SUCCESS, 20},
      {SQL_FETCH_ABSOLUTE, 0, SQL_NO_DATA, 20},
      {SQL_FETCH_NEXT, 0, SQL_SUCCESS, 10},
      {SQL_FETCH_PRIOR, 0, SQL_NO_DATA, 10},
      {SQL_FETCH_NEXT, 0, SQL_SUCCESS, 10},
      {SQL_FETCH_LAST, 0, SQL_SUCCESS, 70},
      {SQL_FETCH_ABSOLUTE, 9, SQL_NO_DATA, 70},
      {SQL_FETCH_PRIOR, 0, SQL_SUCCESS, 70},
      {SQL_FETCH_RELATIVE, std::numeric_limits<SQLLEN>::min(), SQL_NO_DATA, 70},
      {SQL_FETCH_NEXT, 0, SQL_SUCCESS, 10},
      {SQL_FETCH_RELATIVE, std::numeric_limits<SQLLEN>::max(), SQL_NO_DATA, 10},
      {SQL_FETCH_ABSOLUTE, std::numeric_limits<SQLLEN>::min(), SQL_NO_DATA, 10},
  };
  // The three types share one table of steps, so they must agree on positions as well as return
  // codes.
  for (SQLULEN type : {SQL_CURSOR_STATIC, SQL_CURSOR_KEYSET_DRIVEN, SQL_CURSOR_DYNAMIC}) {
    SQLHSTMT s = Open(type);
    int n = 0;
    for (const Step& step : steps) {
      EXPECT_EQ(step.rc, SQLFetchScroll(s, step.orientation, step.offset)) << "cursor " << type << " step " << n;
      // Checked after failed moves too, to show that SQL_NO_DATA leaves the bound buffer alone.
      EXPECT_EQ(step.id, id_) << "cursor " << type << " step " << n;
      ++n;
    }
    // Ends this statement's binding to id_ before the next cursor type binds it again.
    SQLFreeHandle(SQL_HANDLE_STMT, s);
  }
}

TEST_F(FetchTest, EmptyResultAndForwardOnlyCursor) {
  // The query can leave out NAME because Open binds only column 1.
  SQLHSTMT s = Open(SQL_CURSOR_STATIC, "SELECT ID FROM T WHERE ID > 100");
  EXPECT_EQ(SQL_NO_DATA, SQLFetchScroll(s, SQL_FETCH_FIRST, 0));
  EXPECT_EQ(SQL_NO_DATA, SQLFetchScroll(s, SQL_FETCH_LAST, 0));
  // Starts at a value that is neither the 0 expected here nor the -1 that means an unknown count,
  // so a call that writes nothing is noticed.
  SQLLEN rows = -2;
  ASSERT_EQ(SQL_SUCCESS, SQLRowCount(s, &rows));
  EXPECT_EQ(0, rows);
  SQLFreeHandle(SQL_HANDLE_STMT, s);

  s = Open(SQL_CURSOR_FORWARD_ONLY);
  EXPECT_EQ(SQL_SUCCESS, SQLFetchScroll(s, SQL_FETCH_NEXT, 0));
  // A forward-only cursor accepts NEXT alone. Other orientations fail with HY106, fetch type out
  // of range.
  EXPECT_EQ(SQL_ERROR, SQLFetchScroll(s, SQL_FETCH_PRIOR, 0));
  EXPECT_EQ("HY106", StateOf(SQL_HANDLE_STMT, s).substr(0, 5));
  ASSERT_EQ(SQL_SUCCESS, SQLRowCount(s, &rows));
  EXPECT_EQ(-1, rows);  // only static and keyset cursors know their size
  SQLFreeHandle(SQL_HANDLE_STMT, s);
}

TEST_F(FetchTest, RowsetsFillStatusAndCountAndTruncateLongText) {
  SQLHSTMT s = NewStatement(dbc_);
  // The starting 99 is neither a row status nor a possible count here, so an element the driver
  // did not write stands out.
  SQLUSMALLINT status[3] = {99, 99, 99};
  SQLULEN fetched = 99;
  ASSERT_EQ(SQL_SUCCESS, SQLSetStmtAttr(s, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC), 0));
  // Three rows per fetch against a table of four makes the rowsets overlap or run short, depending
  // on where they start.
  ASSERT_EQ(SQL_SUCCESS, SQLSetStmtAttr(s, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(3), 0));
  ASSERT_EQ(SQL_SUCCESS, SQLSetStmtAttr(s, SQL_ATTR_ROW_STATUS_PTR, status, 0));
  ASSERT_EQ(SQL_SUCCESS, SQLSetStmtAttr(s, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0));
  ASSERT_TRUE(SQL_SUCCEEDED(
      SQLExecDirect(s, reinterpret_cast<SQLCHAR*>(const_cast<char*>("SELECT ID, NAME FROM T ORDER BY ID")), SQL_NTS)));
  SQLINTEGER ids[3] = {};
  SQLLEN idInd[3] = {};
  // Three bytes hold two characters and the terminator, so the four-letter names are cut in each
  // row.
  char names[3][3] = {};
  SQLLEN nameInd[3] = {};
  // Columns are bound column-wise, the ODBC default: the buffer length is also the distance
  // between rows, here sizeof(SQLINTEGER) for ids and 3 for names.
  ASSERT_EQ(SQL_SUCCESS, SQLBindCol(s, 1, SQL_C_LONG, ids, sizeof(SQLINTEGER), idInd));
  ASSERT_EQ(SQL_SUCCESS, SQLBindCol(s, 2, SQL_C_CHAR, names, 3, nameInd));
  // LAST returns the last full rowset, not just the last row: with four rows and a size of three
  // it starts at row 2 and yields 20, 50 and 70. The truncated names turn success into
  // SQL_SUCCESS_WITH_INFO with state 01004.
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLFetchScroll(s, SQL_FETCH_LAST, 0));
  EXPECT_EQ("01004", StateOf(SQL_HANDLE_STMT, s).substr(0, 5));
  EXPECT_EQ(3u, fetched);
  EXPECT_EQ(20, ids[0]);
  EXPECT_EQ(70, ids[2]);
  EXPECT_STREQ("bb", names[0]);
  EXPECT_EQ(4, nameInd[0]);  // the full length
  EXPECT_EQ(SQL_ROW_SUCCESS_WITH_INFO, status[0]);
  // Starting at row 3 leaves just 50 and 70, so the count is 2 and the third status slot is marked
  // as having no row. The names are still truncated, hence the same return code.
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLFetchScroll(s, SQL_FETCH_ABSOLUTE, 3));
  EXPECT_EQ(2u, fetched);
  EXPECT_EQ(SQL_ROW_NOROW, status[2]);
  SQLFreeHandle(SQL_HANDLE_STMT, s);
}

TEST_F(FetchTest, ValuesReachEveryCTypeTheLibraryBinds) {
  // The columns are later read by number from SELECT *, so their order here has to match the
  // SQLGetData calls.
  Run(dbc_, "CREATE TABLE V (S smallint, R real, F float, D datetime, G uniqueidentifier, C char(4), B bit)");
  Run(dbc_,
      "INSERT INTO V VALUES (-5, 2.5, 0.125, '2001-02-03 04:05:06.007', '6f9619ff-8b86-d011-b42d-00c04fc964ff', 'ab', "
      "1)");
  SQLHSTMT s = NewStatement(dbc_);
  ASSERT_TRUE(
      SQL_SUCCEEDED(SQLExecDirect(s, reinterpret_cast<SQLCHAR*>(const_cast<char*>("SELECT * FROM V")), SQL_NTS)));
  ASSERT_EQ(SQL_SUCCESS, SQLFetch(s));
  SQLSMALLINT small = 0;
  float real = 0;
  double dbl = 0;
  SQL_TIMESTAMP_STRUCT ts{};
  SQLGUID guid{};
  char text[8] = {};
  unsigned char bit = 0;
  SQLLEN ind = 0;
  // Nothing is bound, so values are pulled from the current row. The length 0 is harmless for
  // fixed-size C types, where ODBC ignores it; the text column passes its real size.
  ASSERT_EQ(SQL_SUCCESS, SQLGetData(s, 1, SQL_C_SHORT, &small, 0, &ind));
  ASSERT_EQ(SQL_SUCCESS, SQLGetData(s, 2, SQL_C_FLOAT, &real, 0, &ind));
  ASSERT_EQ(SQL_SUCCESS, SQLGetData(s, 3, SQL_C_DOUBLE, &dbl, 0, &ind));
  ASSERT_EQ(SQL_SUCCESS, SQLGetData(s, 4, SQL_C_TYPE_TIMESTAMP, &ts, 0, &ind));
  ASSERT_EQ(SQL_SUCCESS, SQLGetData(s, 5, SQL_C_GUID, &guid, 0, &ind));
  ASSERT_EQ(SQL_SUCCESS, SQLGetData(s, 6, SQL_C_CHAR, text, sizeof text, &ind));
  ASSERT_EQ(SQL_SUCCESS, SQLGetData(s, 7, SQL_C_BIT, &bit, 0, &ind));
  EXPECT_EQ(-5, small);
  EXPECT_FLOAT_EQ(2.5f, real);
  EXPECT_DOUBLE_EQ(0.125, dbl);
  EXPECT_EQ(2001, ts.year);
  EXPECT_EQ(6, ts.second);
  // The fraction counts nanoseconds, so 7 milliseconds become 7000000.
  EXPECT_EQ(7000000u, ts.fraction);
  // Data1 holds the first eight hex digits as a number and Data4[7] the last byte, so both ends of
  // the text are checked.
  EXPECT_EQ(0x6F9619FFu, guid.Data1);
  EXPECT_EQ(0xFF, guid.Data4[7]);
  EXPECT_STREQ("ab  ", text);  // char(n) is padded
  EXPECT_EQ(1, bit);
  // A date cannot become an integer.
  SQLINTEGER number = 0;
  // Goes back to column 4 after column 7, so the driver must allow reading columns again and out
  // of order to get as far as the conversion error 07006.
  EXPECT_EQ(SQL_ERROR, SQLGetData(s, 4, SQL_C_LONG, &number, 0, &ind));
  EXPECT_EQ("07006", StateOf(SQL_HANDLE_STMT, s).substr(0, 5));
  SQLFreeHandle(SQL_HANDLE_STMT, s);
}

TEST_F(FetchTest, GetDataReturnsLongTextInPieces) {
  SQLHSTMT s = NewStatement(dbc_);
  ASSERT_TRUE(SQL_SUCCEEDED(
      SQLExecDirect(s, reinterpret_cast<SQLCHAR*>(const_cast<char*>("SELECT 'abcdefgh' AS t")), SQL_NTS)));
  ASSERT_EQ(SQL_SUCCESS, SQLFetch(s));
  // Room for three characters and the terminator, so the eight letters arrive as "abc", "def" and
  // "gh".
  char piece[4];
  SQLLEN ind = 0;
  std::string whole;
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLGetData(s, 1, SQL_C_CHAR, piece, sizeof piece, &ind));
  // The indicator tells the length available before this call, not the three characters copied, so
  // a caller can size its buffer from it.
  EXPECT_EQ(8, ind);
  whole += piece;
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLGetData(s, 1, SQL_C_CHAR, piece, sizeof piece, &ind));
  whole += piece;
  // The last piece fits, so the code is plain SQL_SUCCESS.
  EXPECT_EQ(SQL_SUCCESS, SQLGetData(s, 1, SQL_C_CHAR, piece, sizeof piece, &ind));
  whole += piece;
  // Once the value is used up, another call returns SQL_NO_DATA instead of starting over. The
  // piece is not appended after it.
  EXPECT_EQ(SQL_NO_DATA, SQLGetData(s, 1, SQL_C_CHAR, piece, sizeof piece, &ind));
  EXPECT_EQ("abcdefgh", whole);
  SQLFreeHandle(SQL_HANDLE_STMT, s);
}

}  // namespace
}  // namespace sqlserver::testing
