// A login reaches only the databases of its server and, of those, only the ones it may use:
// the SQLite statements that name other files or change the database's settings are refused.
#include <filesystem>

#include "StandInFixture.h"

namespace sqlserver::testing {
namespace {

using ConfinementTest = StandInTest;

// Hands back the raw return code, so that a test can expect the failure and then read its
// diagnostic.
SQLRETURN Direct(SQLHSTMT statement, const std::string& sql) {
  return SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
}

TEST_F(ConfinementTest, StatementsThatReachOtherFilesOrSettingsAreRefused) {
  const std::string outside = folder_ + "/outside.sqlite";
  // The file of a database that the login reader may not use; attaching it by path would go round
  // that refusal.
  const std::string secret = dataFolder_ + "/secretdb.sqlite";
  struct Case {
    const char* user;
    const char* password;
    const char* database;
    std::string sql;
  };
  // Most cases run as sa, since these refusals do not depend on the login's rights. The
  // load_extension case is an ordinary SELECT, so looking at the first word of a statement would
  // not be enough to catch it.
  const Case cases[] = {
      {"sa", "Titok-1", "master", "VACUUM INTO '" + outside + "'"},
      {"sa", "Titok-1", "master", "ATTACH DATABASE '" + outside + "' AS outside"},
      {"sa", "Titok-1", "shop", "VACUUM"},
      {"reader", "olvaso", "shop", "ATTACH DATABASE '" + secret + "' AS s"},
      {"reader", "olvaso", "shop", "DETACH DATABASE main"},
      {"sa", "Titok-1", "shop", "PRAGMA journal_mode = OFF"},
      {"sa", "Titok-1", "shop", "PRAGMA writable_schema = ON"},
      {"sa", "Titok-1", "shop", "PRAGMA foreign_keys = OFF"},
      {"sa", "Titok-1", "shop", "SELECT load_extension('" + outside + "')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + " in " + c.database + ": " + c.sql);
    SQLHDBC dbc = ConnectAs(c.user, c.password, nullptr, std::string("DATABASE=") + c.database);
    SQLHSTMT statement = NewStatement(dbc);
    EXPECT_EQ(SQL_ERROR, Direct(statement, c.sql));
    auto diagnostic = FirstDiagnostic(SQL_HANDLE_STMT, statement);
    ASSERT_TRUE(diagnostic.has_value());
    EXPECT_EQ("42000", diagnostic->sqlState);
    // Other errors share the state 42000, so the message shows that the statement was refused and
    // did not fail for another reason.
    EXPECT_NE(std::string::npos, diagnostic->message.find("not permitted")) << diagnostic->message;
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
  }
  // The refusal has to come before SQLite creates the file, not after.
  EXPECT_FALSE(std::filesystem::exists(outside));
}

// What the stand-in itself reads through pragmas, and plain reads of them, still work.
TEST_F(ConfinementTest, PragmasThatOnlyReadStillAnswer) {
  SQLHDBC dbc = Connect("DATABASE=shop");
  Run(dbc, "CREATE TABLE t (id int, name varchar(10))");
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"id"}, {"name"}}),
            Query(dbc, "SELECT name FROM pragma_table_info('t') ORDER BY cid"));
  // The answer "1" also shows that foreign keys are enforced on this connection.
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"1"}}), Query(dbc, "SELECT * FROM pragma_foreign_keys"));
}

TEST_F(ConfinementTest, SchemasOtherThanDboAreRefused) {
  SQLHDBC dbc = Connect("DATABASE=shop");
  Run(dbc, "CREATE TABLE dbo.t (id int)");
  // The dbo prefix is accepted both bare and in brackets.
  Run(dbc, "INSERT INTO [dbo].[t] VALUES (1)");
  // Each statement names schema e, and a table t exists in dbo, so a prefix that was merely
  // dropped would hit the wrong table. For BULK INSERT, error 2760 instead of a file error shows
  // that the schema is judged before the missing file matters.
  for (const char* sql : {"CREATE TABLE e.t2 (id int)", "TRUNCATE TABLE e.t", "DROP TABLE e.t",
                          "BULK INSERT e.t FROM 'C:\\nothing.dat' WITH (DataFileType = 'native')"}) {
    SCOPED_TRACE(sql);
    SQLHSTMT statement = NewStatement(dbc);
    EXPECT_EQ(SQL_ERROR, Direct(statement, sql));
    auto diagnostic = FirstDiagnostic(SQL_HANDLE_STMT, statement);
    ASSERT_TRUE(diagnostic.has_value());
    EXPECT_EQ("42000", diagnostic->sqlState);
    EXPECT_EQ(2760, diagnostic->nativeError) << diagnostic->message;
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
  }
  // The row is still there, so neither the TRUNCATE nor the DROP of e.t touched dbo.t.
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"1"}}), Query(dbc, "SELECT id FROM t"));
  EXPECT_EQ((std::vector<std::vector<std::string>>{}), Query(dbc, "SELECT name FROM sysobjects WHERE name = 't2'"));
  // The lookup respects the schema as well: e.t has no id although dbo.t exists.
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"NULL"}}), Query(dbc, "SELECT object_id('e.t')"));
}

}  // namespace
}  // namespace sqlserver::testing
