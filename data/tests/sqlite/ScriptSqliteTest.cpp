// The script and direct execution cases on the SQLite ODBC driver.
#include "ScriptCases.h"
#include "SqliteDataSource.h"

namespace vorax::testing {
namespace {

struct SqliteSource {
  static void Connect(TVORAXDatabase& db) { db.SetAliasName(kSqliteAlias); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Sqlite, ScriptCases, SqliteSource);

}  // namespace
}  // namespace vorax::testing
