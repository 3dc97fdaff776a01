// Statements as the system sends them: describing, executing, row counts and SQLSTATEs.
#include "StandInFixture.h"

namespace sqlserver::testing {
namespace {

// Starts each test with one open "sa" connection. The base SetUp must run first because Connect
// needs its data source and environment; the base TearDown releases the connection, which Connect
// has recorded.
class StatementTest : public StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    dbc_ = Connect();
  }
  // Prepares without executing, so a test can ask for column and parameter descriptions first. The
  // caller frees the statement. The const_cast only satisfies the ODBC signature, which takes
  // input text through a non-const pointer.
  SQLHSTMT Prepared(const std::string& sql) {
    SQLHSTMT s = NewStatement(dbc_);
    EXPECT_EQ(SQL_SUCCESS, SQLPrepare(s, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS))
        << StateOf(SQL_HANDLE_STMT, s);
    return s;
  }
  // Returns the raw result and leaves the statement open, unlike Run, so that a test can expect an
  // error and then read its diagnostics or row count.
  SQLRETURN Direct(SQLHSTMT s, const std::string& sql) {
    return SQLExecDirect(s, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
  }
  SQLHDBC dbc_ = SQL_NULL_HDBC;
};

// One declared column and its expected description. The size follows ODBC's rules: characters for
// text, decimal digits for exact numbers, bits for real and float (24 and 53), and the length of
// the written form for datetime, where "yyyy-mm-dd hh:mm:ss.mmm" takes 23 characters.
struct ColumnCase {
  const char* declaration;
  SQLSMALLINT type;
  SQLULEN size;
  SQLSMALLINT digits;
};

// Describes a prepared but unexecuted SELECT. The last case checks that a bracketed type name,
// [varchar](12), means the same as varchar(12).
TEST_F(StatementTest, ColumnsAreDescribedWithSqlServerTypesBeforeExecution) {
  const ColumnCase cases[] = {
      {"varchar(20)", SQL_VARCHAR, 20, 0},
      {"char(5)", SQL_CHAR, 5, 0},
      {"nvarchar(30)", SQL_WVARCHAR, 30, 0},
      {"int", SQL_INTEGER, 10, 0},
      {"smallint", SQL_SMALLINT, 5, 0},
      {"real", SQL_REAL, 24, 0},
      {"float", SQL_FLOAT, 53, 0},
      {"datetime", SQL_TYPE_TIMESTAMP, 23, 3},
      {"uniqueidentifier", SQL_GUID, 36, 0},
      {"bit", SQL_BIT, 1, 0},
      {"numeric(10, 2)", SQL_NUMERIC, 10, 2},
      {"text", SQL_LONGVARCHAR, 2147483647, 0},
      {"[varchar](12)", SQL_VARCHAR, 12, 0},
  };
  std::string create = "CREATE TABLE [dbo].[Kinds] (";
  // Names the columns by case index, giving "c0 varchar(20), c1 char(5), ..."; SELECT * returns
  // them in that order, which ties each column to its case.
  for (std::size_t i = 0; i < std::size(cases); ++i)
    create += (i ? ", c" : "c") + std::to_string(i) + " " + cases[i].declaration;
  Run(dbc_, create + ")");
  SQLHSTMT s = Prepared("SELECT * FROM dbo.Kinds");
  SQLSMALLINT count = 0;
  ASSERT_EQ(SQL_SUCCESS, SQLNumResultCols(s, &count));
  // Must be fatal: the loop below runs to `count` and uses it to index `cases`.
  ASSERT_EQ(static_cast<SQLSMALLINT>(std::size(cases)), count);
  for (SQLUSMALLINT i = 1; i <= count; ++i) {
    char name[64];
    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    ASSERT_EQ(SQL_SUCCESS, SQLDescribeCol(s, i, reinterpret_cast<SQLCHAR*>(name), sizeof name, &nameLength, &type,
                                          &size, &digits, &nullable));
    // ODBC numbers columns from 1, the array from 0.
    const ColumnCase& c = cases[i - 1];
    EXPECT_EQ(c.type, type) << c.declaration;
    EXPECT_EQ(c.size, size) << c.declaration;
    EXPECT_EQ(c.digits, digits) << c.declaration;
    // No declaration says NOT NULL, so each column has to be reported as nullable.
    EXPECT_EQ(SQL_NULLABLE, nullable) << c.declaration;
  }
  SQLFreeHandle(SQL_HANDLE_STMT, s);
}

// Covers results whose types come from system tables, server functions or a CAST instead of a
// user's table. An expression without an alias, such as GETDATE() or COUNT(*), must have an empty
// column name, while an alias is returned as written.
TEST_F(StatementTest, SystemTablesAndServerFunctionsHaveTheirTypes) {
  struct Case {
    const char* sql;
    SQLSMALLINT type;
    SQLULEN size;
    const char* name;
  };
  const Case cases[] = {
      {"SELECT name FROM sysdatabases", SQL_WVARCHAR, 128, "name"},
      {"SELECT name FROM sysobjects WHERE (xtype = 'U') OR (xtype = 'S') ORDER BY name", SQL_WVARCHAR, 128, "name"},
      {"SELECT OBJECTPROPERTY(object_id('sysobjects'), 'TableHasIdentity') AS TableHasIdentity", SQL_INTEGER, 10,
       "TableHasIdentity"},
      {"SELECT COLUMNPROPERTY(object_id('sysobjects'), 'name', 'IsIdentity') AS IsIdentity", SQL_INTEGER, 10,
       "IsIdentity"},
      {"SELECT GETDATE()", SQL_TYPE_TIMESTAMP, 23, ""},
      {"SELECT NEWID() AS g", SQL_GUID, 36, "g"},
      {"SELECT COUNT(*) FROM sysobjects", SQL_INTEGER, 10, ""},
      {"SELECT CAST(1 AS smallint) AS s", SQL_SMALLINT, 5, "s"},
  };
  for (const Case& c : cases) {
    SQLHSTMT s = Prepared(c.sql);
    char name[64];
    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    ASSERT_EQ(SQL_SUCCESS, SQLDescribeCol(s, 1, reinterpret_cast<SQLCHAR*>(name), sizeof name, &nameLength, &type,
                                          &size, &digits, &nullable))
        << c.sql << ": " << StateOf(SQL_HANDLE_STMT, s);
    EXPECT_EQ(c.type, type) << c.sql;
    EXPECT_EQ(c.size, size) << c.sql;
    EXPECT_STREQ(c.name, name) << c.sql;
    SQLFreeHandle(SQL_HANDLE_STMT, s);
  }
}

// A marker has no type of its own, so it is described by the column it is compared with or
// assigned to. In "UPDATE T SET NAME=?, G=? WHERE ID=?" the third marker meets ID and is therefore
// an int that takes no NULL. The case "? <= [NAME]" checks that the marker may also stand on the
// left and the column name in brackets.
TEST_F(StatementTest, MarkersAreDescribedAsTheColumnsTheyMeet) {
  Run(dbc_, "CREATE TABLE T (ID int NOT NULL PRIMARY KEY, NAME varchar(20), WHEN_ datetime, G uniqueidentifier)");
  struct Case {
    const char* sql;
    SQLUSMALLINT marker;
    SQLSMALLINT type;
    SQLULEN size;
    SQLSMALLINT nullable;
  };
  const Case cases[] = {
      {"SELECT ID, NAME FROM T WHERE (ID = ?) OR (NAME >= ?)  ORDER BY NAME ASC", 1, SQL_INTEGER, 10, SQL_NO_NULLS},
      {"SELECT ID, NAME FROM T WHERE (ID = ?) OR (NAME >= ?)  ORDER BY NAME ASC", 2, SQL_VARCHAR, 20, SQL_NULLABLE},
      {"SELECT ID FROM T WHERE (T.WHEN_ > ? )", 1, SQL_TYPE_TIMESTAMP, 23, SQL_NULLABLE},
      {"SELECT ID FROM T WHERE ? <= [NAME]", 1, SQL_VARCHAR, 20, SQL_NULLABLE},
      {"INSERT INTO T (ID, NAME, G) VALUES (?, ?, ?)", 3, SQL_GUID, 36, SQL_NULLABLE},
      {"UPDATE T SET NAME=?, G=? WHERE ID=?", 3, SQL_INTEGER, 10, SQL_NO_NULLS},
      {"DELETE FROM T WHERE ID=?", 1, SQL_INTEGER, 10, SQL_NO_NULLS},
  };
  for (const Case& c : cases) {
    SQLHSTMT s = Prepared(c.sql);
    SQLSMALLINT type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    ASSERT_EQ(SQL_SUCCESS, SQLDescribeParam(s, c.marker, &type, &size, &digits, &nullable)) << c.sql;
    EXPECT_EQ(c.type, type) << c.sql << " #" << c.marker;
    EXPECT_EQ(c.size, size) << c.sql << " #" << c.marker;
    EXPECT_EQ(c.nullable, nullable) << c.sql << " #" << c.marker;
    SQLSMALLINT markers = 0;
    ASSERT_EQ(SQL_SUCCESS, SQLNumParams(s, &markers));
    // Only a lower bound, since a case names one marker of its statement: the first case asks for
    // marker 1 of a statement that has two.
    EXPECT_LE(c.marker, markers);
    SQLFreeHandle(SQL_HANDLE_STMT, s);
  }
}

// Follows one identity counter through inserts, DELETE and TRUNCATE. With IDENTITY(100, 10) the
// first three rows get 100, 110 and 120, whether they come from separate INSERTs or from one with
// several rows.
TEST_F(StatementTest, IdentityColumnsNumberRowsAndAnswerTheIdentityTests) {
  Run(dbc_,
      "CREATE TABLE Customers (ID int IDENTITY(100, 10) NOT NULL PRIMARY KEY, Name varchar(20) NOT NULL)\n"
      "CREATE TABLE Plain (Code int, Name varchar(20))");
  Run(dbc_, "INSERT INTO Customers (Name) VALUES ('a') INSERT INTO Customers (Name) VALUES ('b'), ('c')");
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"100", "a"}, {"110", "b"}, {"120", "c"}}),
            Query(dbc_, "SELECT ID, Name FROM Customers ORDER BY ID"));
  // The property is 1 for a table with an identity column, 0 for one without, and NULL for an
  // object that does not exist.
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"1", "0", "NULL"}}),
            Query(dbc_,
                  "SELECT OBJECTPROPERTY(object_id('Customers'), 'TableHasIdentity') AS a, "
                  "OBJECTPROPERTY(object_id('Plain'), 'TableHasIdentity') AS b, "
                  "OBJECTPROPERTY(object_id('Nothing'), 'TableHasIdentity') AS c"));
  // The column is found regardless of case ('id' finds ID) and the table also by a
  // schema-qualified or bracketed name; an unknown column gives NULL, not 0.
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"1", "0", "NULL", "0"}}),
            Query(dbc_,
                  "SELECT COLUMNPROPERTY(object_id('dbo.Customers'), 'id', 'IsIdentity') AS a, "
                  "COLUMNPROPERTY(object_id('Customers'), 'Name', 'IsIdentity') AS b, "
                  "COLUMNPROPERTY(object_id('Customers'), 'Phone', 'IsIdentity') AS c, "
                  "COLUMNPROPERTY(object_id('[dbo].[Plain]'), 'Code', 'IsIdentity') AS d"));
  // TRUNCATE empties the table and starts the numbering again; DELETE does not.
  Run(dbc_, "DELETE FROM Customers");
  // The deleted rows used the numbers up to 120, so this row gets 130.
  Run(dbc_, "INSERT INTO Customers (Name) VALUES ('d')");
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"130"}}), Query(dbc_, "SELECT ID FROM Customers"));
  Run(dbc_, "TRUNCATE TABLE Customers");
  Run(dbc_, "INSERT INTO Customers (Name) VALUES ('e')");
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"100", "e"}}), Query(dbc_, "SELECT ID, Name FROM Customers"));
  // The identity column is reported as never NULL.
  SQLHSTMT s = Prepared("SELECT ID FROM Customers");
  // Starts at the value the test does not expect, so a call that leaves it untouched fails the
  // check. The outputs that are not wanted are passed as null.
  SQLSMALLINT nullable = SQL_NULLABLE;
  ASSERT_EQ(SQL_SUCCESS, SQLDescribeCol(s, 1, nullptr, 0, nullptr, nullptr, nullptr, nullptr, &nullable));
  EXPECT_EQ(SQL_NO_NULLS, nullable);
  SQLFreeHandle(SQL_HANDLE_STMT, s);
}

// The cases share one table and one connection, so their order matters. Three rows are inserted
// and row 1 is deleted, which is why the last UPDATE counts 2. A count of -1 means that the
// statement reports none.
TEST_F(StatementTest, RowCountsAndNoDataForChangesThatTouchNothing) {
  Run(dbc_, "CREATE TABLE T (ID int PRIMARY KEY, V int)");
  struct Case {
    const char* sql;
    SQLRETURN rc;
    SQLLEN rows;
  };
  const Case cases[] = {
      {"INSERT INTO T VALUES (1, 10), (2, 20), (3, 30)", SQL_SUCCESS, 3},
      {"UPDATE T SET V = V + 1 WHERE ID >= 2", SQL_SUCCESS, 2},
      {"UPDATE T SET V = 0 WHERE ID = 99", SQL_NO_DATA, 0},
      {"DELETE FROM T WHERE ID = 99", SQL_NO_DATA, 0},
      {"DELETE FROM T WHERE ID = 1", SQL_SUCCESS, 1},
      {"CREATE TABLE U (x int)", SQL_SUCCESS, -1},
      {"SET ANSI_NULLS ON SET NOCOUNT OFF", SQL_SUCCESS, -1},
      // With NOCOUNT on a change reports no count, and a change of nothing is no "no data".
      {"SET NOCOUNT ON UPDATE T SET V = 0 WHERE ID = 99", SQL_SUCCESS, -1},
      {"UPDATE T SET V = 1", SQL_SUCCESS, -1},
      {"SET NOCOUNT OFF UPDATE T SET V = 2", SQL_SUCCESS, 2},
  };
  // Each case uses a new statement, so the NOCOUNT setting has to live on the connection: it still
  // silences "UPDATE T SET V = 1", which does not set it itself.
  for (const Case& c : cases) {
    SQLHSTMT s = NewStatement(dbc_);
    EXPECT_EQ(c.rc, Direct(s, c.sql)) << c.sql << ": " << StateOf(SQL_HANDLE_STMT, s);
    // No case expects -2, so a count that was never written shows up as a mismatch.
    SQLLEN rows = -2;
    ASSERT_EQ(SQL_SUCCESS, SQLRowCount(s, &rows)) << c.sql;
    EXPECT_EQ(c.rows, rows) << c.sql;
    SQLFreeHandle(SQL_HANDLE_STMT, s);
  }
}

// Checks the SQLSTATE and the server's own error number together, because one state can cover
// several errors: 23000 stands for both the duplicate key (2627) and the missing NOT NULL value
// (515).
TEST_F(StatementTest, ErrorsCarrySqlServerStates) {
  Run(dbc_, "CREATE TABLE T (ID int NOT NULL PRIMARY KEY, NAME varchar(20) NOT NULL)");
  Run(dbc_, "INSERT INTO T VALUES (1, 'a')");
  struct Case {
    const char* sql;
    const char* state;
    SQLINTEGER native;
  };
  // T holds the single row ID = 1, which makes the first INSERT a duplicate and turns "10 / (ID -
  // 1)" into a division by zero. The trigger puts AFTER INSERT before ON, an order Transact-SQL
  // does not accept, so it must fail as a syntax error.
  const Case cases[] = {
      {"INSERT INTO T VALUES (1, 'b')", "23000", 2627},
      {"INSERT INTO T (ID) VALUES (2)", "23000", 515},
      {"SELECT * FROM Missing", "42S02", 208},
      {"SELECT Nope FROM T", "42S22", 207},
      {"SELECT \"Nope\" FROM T", "42S22", 207},  // a quoted name, never a text
      {"SELEKT * FROM T", "42000", 102},
      {"SELECT 'unclosed FROM T", "42000", 105},
      {"CREATE TABLE T (x int)", "42S01", 2714},
      {"TRUNCATE TABLE Missing", "42S02", 4701},
      {"SELECT 10 / (ID - 1) FROM T", "22012", 8134},
      {"SELECT ID % 0 FROM T", "22012", 8134},
      {"CREATE TRIGGER tr AFTER INSERT ON T BEGIN SELECT 1; SELECT 2; END", "42000", 102},
  };
  for (const Case& c : cases) {
    SQLHSTMT s = NewStatement(dbc_);
    EXPECT_EQ(SQL_ERROR, Direct(s, c.sql)) << c.sql;
    auto d = FirstDiagnostic(SQL_HANDLE_STMT, s);
    // Fatal, because the checks below read through the optional.
    ASSERT_TRUE(d.has_value()) << c.sql;
    EXPECT_EQ(c.state, d->sqlState) << c.sql << ": " << d->message;
    EXPECT_EQ(c.native, d->nativeError) << c.sql << ": " << d->message;
    SQLFreeHandle(SQL_HANDLE_STMT, s);
  }
}

// Walks one statement through its cursor states; each step relies on the state the previous one
// left.
TEST_F(StatementTest, CursorStateAndOptionChanges) {
  SQLHSTMT s = NewStatement(dbc_);
  ASSERT_TRUE(SQL_SUCCEEDED(Direct(s, "SELECT name FROM sysdatabases")));
  // The first SELECT still has its cursor open, so running another on the same handle is an
  // invalid cursor state, 24000.
  EXPECT_EQ(SQL_ERROR, Direct(s, "SELECT name FROM sysdatabases"));
  // The text from StateOf begins with the five characters of the SQLSTATE.
  EXPECT_EQ("24000", StateOf(SQL_HANDLE_STMT, s).substr(0, 5));
  ASSERT_EQ(SQL_SUCCESS, SQLCloseCursor(s));
  // SQLCloseCursor reports an error when no cursor is open, unlike SQLFreeStmt with SQL_CLOSE.
  EXPECT_EQ(SQL_ERROR, SQLCloseCursor(s));
  EXPECT_EQ("24000", StateOf(SQL_HANDLE_STMT, s).substr(0, 5));
  // The cursor has to be closed before this attribute may change. The driver does not refuse the
  // unsupported value but puts read-only in its place, and says so with the warning 01S02.
  EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
            SQLSetStmtAttr(s, SQL_ATTR_CONCURRENCY, reinterpret_cast<SQLPOINTER>(SQL_CONCUR_LOCK), 0));
  EXPECT_EQ("01S02", StateOf(SQL_HANDLE_STMT, s).substr(0, 5));
  SQLULEN concurrency = 0;
  ASSERT_EQ(SQL_SUCCESS, SQLGetStmtAttr(s, SQL_ATTR_CONCURRENCY, &concurrency, 0, nullptr));
  EXPECT_EQ(static_cast<SQLULEN>(SQL_CONCUR_READ_ONLY), concurrency);
  // An UPDATE has no cursor to fetch from.
  Run(dbc_, "CREATE TABLE T (x int)");
  // T is empty, so the UPDATE changes nothing and returns SQL_NO_DATA.
  EXPECT_EQ(SQL_NO_DATA, Direct(s, "UPDATE T SET x = 1"));
  EXPECT_EQ(SQL_ERROR, SQLFetch(s));
  EXPECT_EQ("24000", StateOf(SQL_HANDLE_STMT, s).substr(0, 5));
  SQLFreeHandle(SQL_HANDLE_STMT, s);
}

// Statements in a batch may follow one another with or without semicolons. Those that ran before a
// failure keep their effect, and those after it do not run.
TEST_F(StatementTest, BatchesRunStatementByStatementAndStopAtTheFirstFailure) {
  // Joined lines of a script batch, as the data layer prepares them.
  EXPECT_EQ(SQL_SUCCESS,
            Run(dbc_,
                "SET QUOTED_IDENTIFIER ON CREATE TABLE [Orders] ([No] int, [Item] varchar(10)) "
                "BEGIN TRANSACTION INSERT INTO Orders VALUES (1, 'x'); INSERT INTO Orders SELECT 2, 'y' COMMIT "));
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"1", "x"}, {"2", "y"}}),
            Query(dbc_, "SELECT * FROM Orders ORDER BY No"));
  SQLHSTMT s = NewStatement(dbc_);
  // Outside a transaction the three INSERTs stand alone: row 3 is stored, the unknown table stops
  // the batch with 42S02, and row 4 is never tried. The query below therefore finds only 3.
  EXPECT_EQ(
      SQL_ERROR,
      Direct(s,
             "INSERT INTO Orders VALUES (3, 'z') INSERT INTO Nowhere VALUES (1) INSERT INTO Orders VALUES (4, 'w')"));
  EXPECT_EQ("42S02", StateOf(SQL_HANDLE_STMT, s).substr(0, 5));
  SQLFreeHandle(SQL_HANDLE_STMT, s);
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"3"}}), Query(dbc_, "SELECT No FROM Orders WHERE No > 2"));
}

// Sends one row through bound C values of different types and reads it back as text. The bindings
// hold addresses, so the variables must stay alive and unchanged until SQLExecute has read them.
TEST_F(StatementTest, ParametersConvertToTheColumnTypes) {
  Run(dbc_, "CREATE TABLE T (ID int, NAME varchar(20), AT datetime, G uniqueidentifier, R real)");
  SQLHSTMT s = Prepared("INSERT INTO T (ID, NAME, AT, G, R) VALUES (?, ?, ?, ?, ?)");
  SQLINTEGER id = 7;
  char name[] = "\xc1rv\xedz";  // Windows-1250 bytes are stored as given
  // The last field counts nanoseconds, so 996000000 is .996 s. In 1/300 s steps that is 298.8,
  // rounded to 299, and 299/300 s prints as .997.
  SQL_TIMESTAMP_STRUCT at{2024, 2, 29, 23, 59, 58, 996000000};
  SQLGUID g{0x6F9619FF, 0x8B86, 0xD011, {0xB4, 0x2D, 0x00, 0xC0, 0x4F, 0xC9, 0x64, 0xFF}};
  float r = 1.5f;
  // SQL_NTS makes the driver measure the name up to its terminator. SQL_NULL_DATA overrides the
  // bound value, so R is stored as NULL although `r` holds 1.5.
  SQLLEN nts = SQL_NTS, none = SQL_NULL_DATA;
  // For a fixed-length C type a null indicator pointer means that the value is present and not
  // NULL.
  ASSERT_EQ(SQL_SUCCESS, SQLBindParameter(s, 1, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 0, 0, &id, 0, nullptr));
  ASSERT_EQ(SQL_SUCCESS,
            SQLBindParameter(s, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 20, 0, name, sizeof name, &nts));
  ASSERT_EQ(SQL_SUCCESS,
            SQLBindParameter(s, 3, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, 3, &at, 0, nullptr));
  ASSERT_EQ(SQL_SUCCESS, SQLBindParameter(s, 4, SQL_PARAM_INPUT, SQL_C_GUID, SQL_GUID, 16, 0, &g, 0, nullptr));
  ASSERT_EQ(SQL_SUCCESS, SQLBindParameter(s, 5, SQL_PARAM_INPUT, SQL_C_FLOAT, SQL_REAL, 0, 0, &r, 0, &none));
  ASSERT_EQ(SQL_SUCCESS, SQLExecute(s)) << StateOf(SQL_HANDLE_STMT, s);
  SQLFreeHandle(SQL_HANDLE_STMT, s);
  // datetime keeps 1/300 seconds: .996 becomes .997.
  EXPECT_EQ((std::vector<std::vector<std::string>>{
                {"7", name, "2024-02-29 23:59:58.997", "6F9619FF-8B86-D011-B42D-00C04FC964FF", "NULL"}}),
            Query(dbc_, "SELECT ID, NAME, AT, G, R FROM T"));
}

// Different spellings must be stored alike: the GUID arrives in lower case and braces, and the
// dates without separators or with dots, yet both match the plain form in the query.
TEST_F(StatementTest, DatetimeAndGuidLiteralsAreStoredInOneForm) {
  Run(dbc_,
      "CREATE TABLE T (D datetime, G uniqueidentifier, Made datetime NOT NULL DEFAULT GETDATE(), Id uniqueidentifier "
      "DEFAULT (NEWID()))");
  Run(dbc_, "INSERT INTO T (D, G) VALUES ('20240131', '{6f9619ff-8b86-d011-b42d-00c04fc964ff}')");
  Run(dbc_, "UPDATE T SET D = '2024.01.31 12:00'");
  EXPECT_EQ(
      (std::vector<std::vector<std::string>>{{"1"}}),
      Query(
          dbc_,
          "SELECT COUNT(*) FROM T WHERE D = '2024-01-31 12:00:00.000' AND G = '6F9619FF-8B86-D011-B42D-00C04FC964FF'"));
  for (const char* bad : {"INSERT INTO T (D) VALUES ('next tuesday')", "INSERT INTO T (G) VALUES ('not-a-guid')"}) {
    SQLHSTMT s = NewStatement(dbc_);
    EXPECT_EQ(SQL_ERROR, Direct(s, bad));
    // Only the class is compared: 22 covers data exceptions, and the exact subclass is left open.
    EXPECT_EQ("22", StateOf(SQL_HANDLE_STMT, s).substr(0, 2)) << bad;
    SQLFreeHandle(SQL_HANDLE_STMT, s);
  }
  // Defaults would also fill a row from the refused INSERTs, so a count of 1 shows both that the
  // defaults were applied and that the failures stored nothing.
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"1"}}),
            Query(dbc_, "SELECT COUNT(*) FROM T WHERE Made IS NOT NULL AND Id IS NOT NULL"));
}

// Supplies a parameter's value after execution has started. SQLExecute stops with SQL_NEED_DATA,
// the first SQLParamData tells which parameter waits, SQLPutData sends the value in pieces, and
// the next SQLParamData finishes the INSERT. ID is bound in the ordinary way and is never asked
// for.
TEST_F(StatementTest, DataAtExecutionReportsTheParameterThatWaits) {
  Run(dbc_, "CREATE TABLE T (ID int, NAME varchar(20))");
  SQLHSTMT s = Prepared("INSERT INTO T (ID, NAME) VALUES (?, ?)");
  SQLINTEGER id = 1;
  char marker[] = "second";
  SQLLEN atExecution = SQL_DATA_AT_EXEC;
  ASSERT_EQ(SQL_SUCCESS, SQLBindParameter(s, 1, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 0, 0, &id, 0, nullptr));
  // With SQL_DATA_AT_EXEC the pointer is only a token that SQLParamData hands back; the text
  // "second" is not stored.
  ASSERT_EQ(SQL_SUCCESS,
            SQLBindParameter(s, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 20, 0, marker, 0, &atExecution));
  ASSERT_EQ(SQL_NEED_DATA, SQLExecute(s));
  SQLPOINTER waiting = nullptr;
  ASSERT_EQ(SQL_NEED_DATA, SQLParamData(s, &waiting));
  EXPECT_EQ(static_cast<SQLPOINTER>(marker), waiting);
  // Pieces are joined in the order sent, "ab" with an explicit length and "cd" up to its
  // terminator, giving "abcd".
  ASSERT_EQ(SQL_SUCCESS, SQLPutData(s, const_cast<char*>("ab"), 2));
  ASSERT_EQ(SQL_SUCCESS, SQLPutData(s, const_cast<char*>("cd"), SQL_NTS));
  ASSERT_EQ(SQL_SUCCESS, SQLParamData(s, &waiting)) << StateOf(SQL_HANDLE_STMT, s);
  SQLFreeHandle(SQL_HANDLE_STMT, s);
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"1", "abcd"}}), Query(dbc_, "SELECT ID, NAME FROM T"));
}

// Tables come before views, and names sort without regard to case: alpha precedes Beta, although a
// byte comparison would put the capital first. The connection names no database, so the objects
// are created in master.
TEST_F(StatementTest, TablesListsTheCurrentDatabase) {
  Run(dbc_, "CREATE TABLE Beta (x int) CREATE TABLE alpha (x int) CREATE VIEW v AS SELECT x FROM alpha");
  SQLHSTMT s = NewStatement(dbc_);
  ASSERT_EQ(SQL_SUCCESS, SQLTables(s, nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(const_cast<char*>("%")),
                                   SQL_NTS, reinterpret_cast<SQLCHAR*>(const_cast<char*>("'TABLE','VIEW'")), SQL_NTS));
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"master", "dbo", "alpha", "TABLE", "NULL"},
                                                   {"master", "dbo", "Beta", "TABLE", "NULL"},
                                                   {"master", "dbo", "v", "VIEW", "NULL"}}),
            ReadAll(s));
  // The cursor of the first listing must be closed before the handle can run another catalog
  // function.
  ASSERT_EQ(SQL_SUCCESS, SQLCloseCursor(s));
  // The all-catalogs pattern with empty schema and table names asks for the list of databases:
  // master, shop and secretdb, hence three rows.
  ASSERT_EQ(SQL_SUCCESS, SQLTables(s, reinterpret_cast<SQLCHAR*>(const_cast<char*>(SQL_ALL_CATALOGS)), SQL_NTS,
                                   reinterpret_cast<SQLCHAR*>(const_cast<char*>("")), 0,
                                   reinterpret_cast<SQLCHAR*>(const_cast<char*>("")), 0, nullptr, 0));
  EXPECT_EQ(3u, ReadAll(s).size());
  SQLFreeHandle(SQL_HANDLE_STMT, s);
}

}  // namespace
}  // namespace sqlserver::testing
