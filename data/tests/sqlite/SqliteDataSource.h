// The SQLite ODBC data source of this test program, configured before the first test.
#pragma once

namespace vorax::testing {

inline constexpr const char* kSqliteAlias = "VoraxSqlite";

}  // namespace vorax::testing
