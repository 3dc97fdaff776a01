// The real ODBC drivers the suites and benchmarks run against, where the build found them, as the
// sections a test's odbcinst.ini and odbc.ini give them.
#pragma once

#include <string>

namespace odbc::testing {

// The odbcinst.ini names of the drivers.
inline constexpr const char* kSqliteDriver = "SQLite3";
inline constexpr const char* kPostgresDriver = "PostgreSQL ANSI";

// The driver module of the SQLite ODBC driver.
std::string SqliteDriverPath();
// "[SQLite3]" with the module of the SQLite ODBC driver.
std::string SqliteDriverEntry();
// "[PostgreSQL ANSI]" with the module of psqlODBC's ANSI driver, which passes the bytes through.
std::string PostgresDriverEntry();
// The keys of a psqlODBC data source on the server at port on loopback, as user postgres: texts as
// VARCHAR, and Windows-1250 on the link, which the server converts.
std::string PostgresDataSourceKeys(int port);

}  // namespace odbc::testing
