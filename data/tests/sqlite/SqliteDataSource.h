// The SQLite ODBC data source of this test program, configured before the first test.
#pragma once

#include <filesystem>
#include <string>

namespace vorax::testing {

// The data source name; its database is a file of this process.
inline constexpr const char* kSqliteAlias = "VoraxSqlite";
std::filesystem::path SqliteDatabaseFile();

}  // namespace vorax::testing
