// The navigation cases on the SQL Server stand-in.
#include "NavigationDatabase.h"
#include "StandInDataSource.h"
#include "uVORAXDatabase/TVORAXDatabase.h"

namespace vorax::testing {

void ConfigureNavigationDatabase(TVORAXDatabase& Database) {
  Database.SetAliasName(kStandInAlias);
  Database.Params()->Add("UID=sa");
  Database.Params()->Add(std::string("PWD=") + kSaPassword);
  Database.SetCurrentCatalog(kFirstDatabase);
}

}  // namespace vorax::testing
