// How batches are cut into statements and rewritten for SQLite (white-box).
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "driver/Diagnostics.h"
#include "driver/server/SqliteStatement.h"
#include "driver/sql/Batch.h"
#include "driver/sql/CreateTable.h"
#include "driver/sql/Rewrite.h"
#include "driver/sql/TableCommands.h"

namespace sqlserver::sql {
namespace {

// Turns a batch into the text of its commands, so a test can see where the cuts fell by comparing
// strings.
std::vector<std::string> Statements(const std::string& batch) {
  std::vector<std::string> texts;
  for (const Command& c : ParseBatch(batch).commands) texts.push_back(Join(c.tokens));
  return texts;
}

TEST(SqlTextTest, BatchesAreCutWhereAStatementBegins) {
  struct Case {
    const char* batch;
    std::vector<std::string> statements;
  };
  // Statements need no semicolon between them, so a keyword starts a new one only where it cannot
  // continue the current one. INSERT INTO T takes a following SELECT as its source, but after
  // VALUES (1) a SELECT stands alone. Likewise the first SET belongs to UPDATE and the second
  // begins a statement. Keywords in parentheses, strings and comments do not cut, and empty
  // statements between semicolons are dropped.
  const Case cases[] = {
      {"CREATE TABLE T (a int) INSERT INTO T VALUES (1) ", {"CREATE TABLE T (a int)", "INSERT INTO T VALUES (1)"}},
      {"INSERT INTO T SELECT a FROM U", {"INSERT INTO T SELECT a FROM U"}},
      {"INSERT INTO T VALUES (1) SELECT a FROM T", {"INSERT INTO T VALUES (1)", "SELECT a FROM T"}},
      {"UPDATE T SET a = 1 SET NOCOUNT ON", {"UPDATE T SET a = 1", "SET NOCOUNT ON"}},
      {"SET NOCOUNT ON UPDATE T SET a = 1 SET XACT_ABORT ON DELETE FROM T",
       {"SET NOCOUNT ON", "UPDATE T SET a = 1", "SET XACT_ABORT ON", "DELETE FROM T"}},
      {"SELECT a FROM T UNION ALL SELECT b FROM U", {"SELECT a FROM T UNION ALL SELECT b FROM U"}},
      {"SELECT a FROM T WHERE a IN (SELECT b FROM U) DELETE FROM T",
       {"SELECT a FROM T WHERE a IN (SELECT b FROM U)", "DELETE FROM T"}},
      {"CREATE TABLE C (p int REFERENCES P(id) ON DELETE CASCADE ON UPDATE CASCADE)",
       {"CREATE TABLE C (p int REFERENCES P(id) ON DELETE CASCADE ON UPDATE CASCADE)"}},
      {"ALTER TABLE T DROP COLUMN a ALTER TABLE T ALTER COLUMN b int DROP TABLE U",
       {"ALTER TABLE T DROP COLUMN a", "ALTER TABLE T ALTER COLUMN b int", "DROP TABLE U"}},
      {"CREATE VIEW V AS SELECT a FROM T SELECT * FROM V", {"CREATE VIEW V AS SELECT a FROM T", "SELECT * FROM V"}},
      {"BULK INSERT T FROM 'x' WITH (DataFileType = 'native')",
       {"BULK INSERT T FROM 'x' WITH (DataFileType = 'native')"}},
      {"INSERT INTO T VALUES ('SELECT; DELETE'); ;; COMMIT", {"INSERT INTO T VALUES ('SELECT; DELETE')", "COMMIT"}},
      {"-- comment SELECT\nSELECT 1 /* DELETE */", {"SELECT 1"}},  // comments are blanks
  };
  for (const Case& c : cases) EXPECT_EQ(c.statements, Statements(c.batch)) << c.batch;
}

// The quoted '?' is text, so the UPDATE has one marker and the INSERT two. Numbering starts at
// zero and runs on through the batch, which puts the INSERT's first marker at 1 and lets a command
// find its own parameters.
TEST(SqlTextTest, MarkersAreNumberedAcrossTheBatch) {
  Batch batch = ParseBatch("UPDATE T SET a = ? WHERE b = '?' INSERT INTO T VALUES (?, ?)");
  ASSERT_EQ(2u, batch.commands.size());
  EXPECT_EQ(3, batch.markerCount);
  EXPECT_EQ(0, batch.commands[0].firstMarker);
  EXPECT_EQ(1, batch.commands[0].markerCount);
  EXPECT_EQ(1, batch.commands[1].firstMarker);
  EXPECT_EQ(CommandKind::Update, batch.commands[0].kind);
  EXPECT_EQ(CommandKind::Insert, batch.commands[1].kind);
}

TEST(SqlTextTest, CommonRewritesDropTheSchemaAndNationalPrefixes) {
  EXPECT_EQ("SELECT * FROM [T] WHERE n = 'x'", ToSqlite(Tokenize("SELECT * FROM [dbo].[T] WHERE n = N'x'")));
  // The removed word leaves its blanks behind, hence the two spaces.
  EXPECT_EQ("CREATE  INDEX i ON T (a)", ToSqlite(Tokenize("CREATE NONCLUSTERED INDEX i ON dbo.T (a)")));
  EXPECT_EQ("Orders", DboObjectName("[dbo].[Orders]"));
  EXPECT_EQ("Orders", DboObjectName("Orders"));
  // Another schema, or a database in front, gives no name at all instead of one with the prefix
  // cut off.
  EXPECT_EQ(std::nullopt, DboObjectName("e.Orders"));
  EXPECT_EQ(std::nullopt, DboObjectName("shop.dbo.Orders"));
  // The doubled bracket means one "]" in the name. SQLite has no escape for it inside brackets, so
  // the name moves to double quotes.
  EXPECT_EQ("SELECT \"a]b\" FROM T", ToSqlite(Tokenize("SELECT [a]]b] FROM T")));
}

TEST(SqlTextTest, CreateTableTakesOutTheIdentityAndStorageClauses) {
  // The identity is lifted out of the SQL into the plan, with seed 5 and step -2, since SQLite has
  // no such clause. The clustering, WITH and ON parts go too, while the key constraint stays.
  CreateTablePlan plan = PlanCreateTable(Tokenize(
      "CREATE TABLE [dbo].[X]( [id] [int] IDENTITY(5,-2) NOT NULL, [name] [varchar](50) NULL,\n"
      " CONSTRAINT [PK_X] PRIMARY KEY CLUSTERED ( [id] ASC )WITH (PAD_INDEX = OFF) ON [PRIMARY]) ON [PRIMARY]"));
  EXPECT_EQ("X", plan.table);
  ASSERT_TRUE(plan.identity.has_value());
  EXPECT_EQ("id", plan.identity->column);
  EXPECT_EQ(5, plan.identity->seed);
  EXPECT_EQ(-2, plan.identity->step);
  EXPECT_EQ("CREATE TABLE \"X\" ( [id] int  , [name] varchar(50) NULL,\n CONSTRAINT [PK_X] PRIMARY KEY  ( [id] ASC ) )",
            plan.sqliteText);
  // A table can have one identity column, and a step of zero would give the same value again and
  // again, so both are refused.
  EXPECT_THROW(PlanCreateTable(Tokenize("CREATE TABLE Y (a int IDENTITY, b int IDENTITY)")), SqlError);
  EXPECT_THROW(PlanCreateTable(Tokenize("CREATE TABLE Y (a int IDENTITY(1, 0))")), SqlError);
}

TEST(SqlTextTest, DivisionsBecomeCheckedCallsWithSqlPrecedence) {
  struct Case {
    const char* in;
    const char* out;
  };
  // SQLite yields NULL for a zero divisor where SQL Server raises an error, so the operators
  // become function calls. As * and / rank equally from the left, a * b is the whole left operand
  // in a * b / c, while + ends it and % takes just d. Repeated divisions nest to the left.
  // Parentheses, a function call and CASE to END count as one operand, and a slash in a string or
  // comment is left alone.
  const Case cases[] = {
      {"SELECT 100 / (id - 20) FROM T", "SELECT vorax_divide(100, (id - 20)) FROM T"},
      {"SELECT a * b / c + d % 2", "SELECT vorax_divide(a * b, c) + vorax_modulo(d, 2)"},
      {"SELECT a / b / c", "SELECT vorax_divide(vorax_divide(a, b), c)"},
      {"SELECT -t.x / COUNT(*) FROM t", "SELECT -vorax_divide(t.x, COUNT(*)) FROM t"},  // the same value either way
      {"SELECT x FROM t WHERE (a) / ? > 1 AND b LIKE 'a/%'",
       "SELECT x FROM t WHERE vorax_divide((a), ?) > 1 AND b LIKE 'a/%'"},
      {"SELECT CASE WHEN a = 0 THEN 0 ELSE 1 END / 2 /* half */",
       "SELECT vorax_divide(CASE WHEN a = 0 THEN 0 ELSE 1 END, 2) /* half */"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.out, ToSqlite(Tokenize(c.in))) << c.in;
}

TEST(SqlTextTest, TableCommandsNameTheirTables) {
  EXPECT_EQ("Orders", TruncateTarget(Tokenize("TRUNCATE TABLE dbo.Orders")));
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), DropTargets(Tokenize("DROP TABLE IF EXISTS [A], dbo.B")));
  BulkInsertPlan plan =
      PlanBulkInsert(Tokenize("BULK INSERT [Items] FROM 'C:\\Pkg\\Data\\it''s.dat' WITH (DATAFILETYPE = 'NATIVE')"));
  EXPECT_EQ("Items", plan.table);
  EXPECT_EQ("C:\\Pkg\\Data\\it's.dat", plan.path);
  // An option that is not supported raises an error, as does text after the TRUNCATE target, so
  // neither is silently ignored.
  EXPECT_THROW(PlanBulkInsert(Tokenize("BULK INSERT T FROM 'x' WITH (FIELDTERMINATOR = ',')")), SqlError);
  EXPECT_THROW(TruncateTarget(Tokenize("TRUNCATE TABLE T extra")), SqlError);
}

// SQLite compiles the first statement of a text and merely points to the rest, so the wrapper has
// to look at that rest itself. A lone semicolon, blanks or a comment may follow, as the first
// check shows.
TEST(SqlTextTest, TextAfterTheOneStatementSqliteCompilesIsRefused) {
  sqlite3* db = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open(":memory:", &db));
  EXPECT_NO_THROW(SqliteStatement(db, "SELECT 1 ; -- done"));
  try {
    SqliteStatement(db, "SELECT 1; DELETE FROM x");
    // Reached only if nothing was thrown, so a silently ignored remainder fails the test.
    ADD_FAILURE() << "the second statement was dropped silently";
  } catch (const SqlError& e) {
    EXPECT_EQ("42000", e.Record().sqlState);
    // The message quotes the first word of the leftover text, which tells the user where the
    // second statement starts.
    EXPECT_NE(std::string::npos, e.Record().message.find("'DELETE'"));
  }
  // sqlite3_close refuses while statements are open, so the temporaries above must have ended by
  // now.
  sqlite3_close(db);
}

}  // namespace
}  // namespace sqlserver::sql
