// The checking functions that the rewritten divisions call (sql/Division.h): vorax_divide(a, b)
// and vorax_modulo(a, b) fail a division by zero as SQL Server does instead of giving NULL.
#pragma once

#include <sqlite3.h>

namespace sqlserver {

void RegisterDivisionFunctions(sqlite3* db);

}  // namespace sqlserver
