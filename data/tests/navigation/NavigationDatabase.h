// The connection of the navigation cases: each test program that runs them defines it for its
// driver.
#pragma once

#include "uVORAXDatabase/TVORAXDatabase.h"

namespace vorax::testing {

// Sets the alias and login of Database for the program's data source (it does not open it).
void ConfigureNavigationDatabase(TVORAXDatabase& Database);

}  // namespace vorax::testing
