// The two-way cases on the SQL Server stand-in.
#include "StandInDataSource.h"
#include "TwoWayFixture.h"

namespace vorax::testing {

void ConfigureTwoWayDatabase(TVORAXDatabase& Database) {
  Database.SetAliasName(kStandInAlias);
  Database.Params()->Add("UID=sa");
  Database.Params()->Add(std::string("PWD=") + kSaPassword);
  Database.SetCurrentCatalog(kFirstDatabase);
}

const TwoWayColumnTypes& TwoWayTypes() {
  static const TwoWayColumnTypes types{"datetime", "uniqueidentifier"};
  return types;
}

}  // namespace vorax::testing
