// The navigation cases on the SQLite ODBC driver.
#include "NavigationDatabase.h"
#include "SqliteDataSource.h"

namespace vorax::testing {

void ConfigureNavigationDatabase(TVORAXDatabase& Database) { Database.SetAliasName(kSqliteAlias); }

}  // namespace vorax::testing
