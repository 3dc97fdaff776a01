// Logins, databases and catalog switching through the driver manager.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "StandInFixture.h"
#include "sqlserver/testing/TestDataSource.h"

namespace sqlserver::testing {
namespace {

using ConnectionTest = StandInTest;

// Each attempt gets its own connection handle, and a refused one is kept so that its diagnostic
// can be read. The expected return code follows from the state: 01000 goes with a connection that
// succeeded with information, 28000 with an error.
TEST_F(ConnectionTest, LoginIsCheckedAndReportsTheDatabaseContext) {
  struct Case {
    const char* user;
    const char* password;
    const char* state;  // of the first record
  };
  const Case cases[] = {
      {"sa", "Titok-1", "01000"},  // the server's "changed database context" information
      {"SA", "Titok-1", "01000"},  // logins are found without regard to case
      {"sa", "titok-1", "28000"},  // passwords are not
      {"sa", "", "28000"},        {"nobody", "Titok-1", "28000"},
  };
  for (const Case& c : cases) {
    SQLRETURN rc = SQL_SUCCESS;
    SQLHDBC dbc = ConnectAs(c.user, c.password, &rc);
    EXPECT_EQ(std::string(c.state) == "01000" ? SQL_SUCCESS_WITH_INFO : SQL_ERROR, rc) << c.user << "/" << c.password;
    auto diagnostic = FirstDiagnostic(SQL_HANDLE_DBC, dbc);
    // An assertion, because the diagnostic is dereferenced below.
    ASSERT_TRUE(diagnostic.has_value());
    EXPECT_EQ(c.state, diagnostic->sqlState) << c.user << "/" << c.password;
    if (diagnostic->sqlState == "28000") {
      // The message repeats the name as the caller gave it.
      EXPECT_NE(std::string::npos, diagnostic->message.find("Login failed for user '" + std::string(c.user) + "'."));
    }
  }
}

TEST_F(ConnectionTest, CompletedConnectionStringNamesTheDatabaseAndIsCutToTheCapacity) {
  SQLHDBC dbc = SQL_NULL_HDBC;
  ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc)));
  connections_.push_back(dbc);
  std::string in = "DSN=" + dsn_ + ";UID=sa;PWD=Titok-1";
  // Deliberately too small for the completed string: it holds 15 characters and the terminating
  // null.
  SQLCHAR out[16];
  SQLSMALLINT length = 0;
  ASSERT_EQ(SQL_SUCCESS_WITH_INFO, SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(in.data()), SQL_NTS, out,
                                                    sizeof out, &length, SQL_DRIVER_COMPLETE));
  // The input names no database, so the driver adds the one it chose, which is master by default.
  std::string full = in + ";DATABASE=master";
  // The length is that of the whole string, not of the part that fitted, so a caller can tell how
  // large a buffer it needs.
  EXPECT_EQ(static_cast<SQLSMALLINT>(full.size()), length);
  EXPECT_EQ(full.substr(0, sizeof out - 1), reinterpret_cast<char*>(out));
}

TEST_F(ConnectionTest, StartsInTheRequestedDatabaseOrRefusesTheConnection) {
  EXPECT_EQ("master", CurrentCatalog(Connect()));
  // The name is found without regard to case, and the catalog is reported in the server's
  // spelling.
  EXPECT_EQ("shop", CurrentCatalog(Connect("DATABASE=SHOP")));

  // Set before connecting, the catalog is where the connection starts.
  SQLHDBC dbc = SQL_NULL_HDBC;
  ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc)));
  connections_.push_back(dbc);
  // The length is given as 4, the characters of "shop", where the other calls rely on SQL_NTS.
  ASSERT_TRUE(SQL_SUCCEEDED(SQLSetConnectAttr(dbc, SQL_ATTR_CURRENT_CATALOG, const_cast<char*>("shop"), 4)));
  std::string in = "DSN=" + dsn_ + ";UID=sa;PWD=Titok-1";
  ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(in.data()), SQL_NTS, nullptr, 0,
                                             nullptr, SQL_DRIVER_NOPROMPT)));
  EXPECT_EQ("shop", CurrentCatalog(dbc));

  // A database the login may not use, one that does not exist and a name that is really a path are
  // all refused with the same state.
  for (const char* refused : {"DATABASE=secretdb", "DATABASE=missing", "DATABASE=../shop"}) {
    SQLRETURN rc = SQL_SUCCESS;
    SQLHDBC reader = ConnectAs("reader", "olvaso", &rc, refused);
    EXPECT_EQ(SQL_ERROR, rc) << refused;
    EXPECT_EQ("42000", StateOf(SQL_HANDLE_DBC, reader).substr(0, 5)) << refused;
  }
}

// The connection first moves to shop, so that staying there after a refusal can be told from
// falling back to master.
TEST_F(ConnectionTest, SwitchingCatalogFailsForRefusedAndMissingDatabasesAndStaysWhereItWas) {
  SQLHDBC dbc = ConnectAs("reader", "olvaso");
  // A successful switch returns information, not plain success: the 01000 record checked below.
  ASSERT_EQ(SQL_SUCCESS_WITH_INFO,
            SQLSetConnectAttr(dbc, SQL_ATTR_CURRENT_CATALOG, const_cast<char*>("shop"), SQL_NTS));
  EXPECT_EQ("01000", StateOf(SQL_HANDLE_DBC, dbc).substr(0, 5));
  EXPECT_EQ("shop", CurrentCatalog(dbc));
  for (const char* name : {"secretdb", "nowhere", "/etc/passwd"}) {
    EXPECT_EQ(SQL_ERROR, SQLSetConnectAttr(dbc, SQL_ATTR_CURRENT_CATALOG, const_cast<char*>(name), SQL_NTS)) << name;
    EXPECT_EQ("42000", StateOf(SQL_HANDLE_DBC, dbc).substr(0, 5)) << name;
    EXPECT_EQ("shop", CurrentCatalog(dbc)) << name;
  }
}

// The catalog listing: the cursor over sysdatabases stays open while the same connection
// switches to each database in turn; a refused switch leaves the name out.
TEST_F(ConnectionTest, CatalogListingSwitchesWhileTheCursorIsOpen) {
  SQLHDBC dbc = ConnectAs("reader", "olvaso");
  // A marker table in the starting database. The last check of the test finds no user tables,
  // which proves that the queries really moved to shop and not just the reported name.
  Run(dbc, "CREATE TABLE only_in_master (x int)");
  SQLHSTMT list = NewStatement(dbc);
  // The cursor type has to be set before the statement is executed.
  ASSERT_TRUE(
      SQL_SUCCEEDED(SQLSetStmtAttr(list, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_DYNAMIC), 0)));
  ASSERT_TRUE(SQL_SUCCEEDED(
      SQLExecDirect(list, reinterpret_cast<SQLCHAR*>(const_cast<char*>("SELECT name FROM sysdatabases")), SQL_NTS)));
  // Room for the 128 characters of the longest SQL Server name and the terminating null.
  char name[129];
  SQLLEN indicator = 0;
  // The column is bound once, and each fetch then overwrites name, which the loop passes straight
  // to the switch.
  ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(list, 1, SQL_C_CHAR, name, sizeof name, &indicator)));
  std::vector<std::string> usable;
  while (SQL_SUCCEEDED(SQLFetchScroll(list, SQL_FETCH_NEXT, 0))) {
    // A name is kept when its switch succeeds. For this login secretdb is refused, and the loop
    // goes on from the database it was in.
    if (SQL_SUCCEEDED(SQLSetConnectAttr(dbc, SQL_ATTR_CURRENT_CATALOG, name, SQL_NTS))) usable.push_back(name);
  }
  EXPECT_EQ((std::vector<std::string>{"master", "shop"}), usable);
  SQLFreeHandle(SQL_HANDLE_STMT, list);
  // The switches happened: the connection is in the last usable database.
  EXPECT_EQ("shop", CurrentCatalog(dbc));
  EXPECT_TRUE(Query(dbc, "SELECT name FROM sysobjects WHERE xtype = 'U'").empty());
}

TEST_F(ConnectionTest, LinkFailsAfterTheGivenNumberOfStatements) {
  // The two Run calls use up the allowance of 2, so the SELECT is the third statement and the
  // first to fail.
  SQLHDBC dbc = Connect("LinkFailAfter=2");
  Run(dbc, "CREATE TABLE t (x int)");
  Run(dbc, "INSERT INTO t VALUES (1)");
  SQLHSTMT statement = NewStatement(dbc);
  EXPECT_EQ(SQL_ERROR,
            SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>("SELECT x FROM t")), SQL_NTS));
  EXPECT_EQ("08S01", StateOf(SQL_HANDLE_STMT, statement).substr(0, 5));
  // The link stays broken for everything that needs the server.
  EXPECT_EQ(SQL_ERROR, SQLPrepare(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>("SELECT 1")), SQL_NTS));
  EXPECT_EQ("08S01", StateOf(SQL_HANDLE_STMT, statement).substr(0, 5));
  // Switching the catalog needs the server too, and here the state is read from the connection,
  // not the statement.
  EXPECT_EQ(SQL_ERROR, SQLSetConnectAttr(dbc, SQL_ATTR_CURRENT_CATALOG, const_cast<char*>("shop"), SQL_NTS));
  EXPECT_EQ("08S01", StateOf(SQL_HANDLE_DBC, dbc).substr(0, 5));
  SQLFreeHandle(SQL_HANDLE_STMT, statement);
}

TEST_F(ConnectionTest, ManualCommitKeepsChangesUntilCommitOrRollback) {
  SQLHDBC writer = Connect();
  SQLHDBC observer = Connect();
  // Created while commits are still automatic, so the observer can see the table and the rollback
  // below does not remove it.
  Run(writer, "CREATE TABLE t (x int)");
  ASSERT_TRUE(SQL_SUCCEEDED(
      SQLSetConnectAttr(writer, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)));
  Run(writer, "INSERT INTO t VALUES (1)");
  // The transaction's own queries see its changes; other connections do not.
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"1"}}), Query(writer, "SELECT x FROM t"));
  EXPECT_TRUE(Query(observer, "SELECT x FROM t").empty());
  ASSERT_TRUE(SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, writer, SQL_ROLLBACK)));
  EXPECT_TRUE(Query(observer, "SELECT x FROM t").empty());
  // No call starts a transaction: with automatic commit off, the first statement after a rollback
  // or commit opens the next one.
  Run(writer, "INSERT INTO t VALUES (2)");
  // Ending the transaction on the environment commits every connection in it, the writer's
  // included.
  ASSERT_TRUE(SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_ENV, env_, SQL_COMMIT)));
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"2"}}), Query(observer, "SELECT x FROM t"));
}

// Commits append to the write-ahead log beside the database file; another connection of the
// file reads what was committed while the session is still open.
TEST_F(ConnectionTest, CommitsGoToTheWriteAheadLog) {
  // This connection stays open to the end of the test, because SQLite normally deletes the log
  // file when the last connection to a database closes.
  SQLHDBC dbc = Connect();
  Run(dbc, "CREATE TABLE t (x int)");
  Run(dbc, "INSERT INTO t VALUES (7)");
  const std::string file = dataFolder_ + "/master.sqlite";
  EXPECT_TRUE(std::filesystem::exists(file + "-wal"));
  sqlite3* db = nullptr;
  // Opened with SQLite itself and read-only, so the answers come from the files and not through
  // the driver.
  ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr));
  std::vector<std::string> answers;
  for (const char* sql : {"PRAGMA journal_mode", "SELECT x FROM t"}) {
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, sql, -1, &statement, nullptr)) << sql;
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(statement)) << sql;
    // The text is copied before the statement is finalized, since SQLite's pointer is not valid
    // after that.
    answers.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  EXPECT_EQ((std::vector<std::string>{"wal", "7"}), answers);
}

TEST_F(ConnectionTest, DriverManagerIsContentWithTheDriverInformation) {
  SQLHDBC dbc = Connect();
  char version[16] = {};
  SQLSMALLINT length = 0;
  ASSERT_EQ(SQL_SUCCESS, SQLGetInfo(dbc, SQL_DRIVER_ODBC_VER, version, sizeof version, &length));
  EXPECT_STREQ("03.52", version);
  // A bitmap with one bit for each function number. SQLFetchScroll is 1021, so SQL_FUNC_EXISTS
  // looks at word 1021 / 16 = 63, bit 13.
  SQLUSMALLINT functions[SQL_API_ODBC3_ALL_FUNCTIONS_SIZE] = {};
  ASSERT_EQ(SQL_SUCCESS, SQLGetFunctions(dbc, SQL_API_ODBC3_ALL_FUNCTIONS, functions));
  for (SQLUSMALLINT f : {SQL_API_SQLFETCHSCROLL, SQL_API_SQLDESCRIBEPARAM, SQL_API_SQLTABLES, SQL_API_SQLPARAMDATA}) {
    EXPECT_TRUE(SQL_FUNC_EXISTS(functions, f)) << f;
  }
}

TEST_F(ConnectionTest, DataSourcesListsTheEntryWithItsDriver) {
  char name[64], description[64];
  SQLSMALLINT nameLength = 0, descriptionLength = 0;
  bool found = false;
  // SQL_FETCH_FIRST starts the list from the beginning and the later rounds continue it; the loop
  // ends when the call returns SQL_NO_DATA. Other entries may be present, so just the fixture's
  // own is compared.
  for (SQLUSMALLINT direction = SQL_FETCH_FIRST;
       SQL_SUCCEEDED(SQLDataSources(env_, direction, reinterpret_cast<SQLCHAR*>(name), sizeof name, &nameLength,
                                    reinterpret_cast<SQLCHAR*>(description), sizeof description, &descriptionLength));
       direction = SQL_FETCH_NEXT) {
    if (name == dsn_) {
      found = true;
      EXPECT_STREQ(kDriverName, description);
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(ConnectionTest, IsqlConnectsThroughTheDataSource) {
  std::string script = folder_ + "/isql.in";
  // The temporary stream is closed at the end of this statement, so the script is complete on disk
  // before isql reads it.
  std::ofstream(script) << "SELECT name FROM sysdatabases\n";
  // Batch mode with a comma as the delimiter leaves bare rows without prompts or table borders.
  // Errors are merged into the output so that a failure message shows them.
  std::string command = "isql -b -d, " + dsn_ + " sa Titok-1 < " + script + " 2>&1";
#ifdef VORAX_SANITIZER_RUNTIME
  // The isql program loads a driver built with the sanitizer, whose runtime then has to be loaded
  // before everything else. Leak detection is off because leaks reported at exit would change the
  // exit status checked below.
  command = "LD_PRELOAD=" VORAX_SANITIZER_RUNTIME " ASAN_OPTIONS=detect_leaks=0 " + command;
#endif
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(nullptr, pipe);
  std::ostringstream output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) output << buffer;
  // Closing the pipe waits for isql and yields its exit status, where 0 means that it ended
  // normally.
  EXPECT_EQ(0, pclose(pipe)) << output.str();
  // The login sa sees all three databases, one name to a line.
  EXPECT_NE(std::string::npos, output.str().find("master\nsecretdb\nshop\n")) << output.str();
}

}  // namespace
}  // namespace sqlserver::testing
