/*
 * Turns the driver module paths, fixed at build time by macros, into ini text in which each
 * section header and key ends its own line.
 */
#include "odbc/testing/Drivers.h"

namespace odbc::testing {

std::string SqliteDriverPath() { return VORAX_SQLITE_ODBC_DRIVER; }

std::string SqliteDriverEntry() { return std::string("[") + kSqliteDriver + "]\nDriver=" + SqliteDriverPath() + "\n"; }

std::string PostgresDriverEntry() {
  // The macro stands between two literals, so it must expand to a string literal itself.
  return std::string("[") + kPostgresDriver + "]\nDriver=" VORAX_POSTGRES_ODBC_DRIVER "\n";
}

std::string PostgresDataSourceKeys(int port) {
  return std::string("Driver=") + kPostgresDriver + "\nServername=127.0.0.1\nPort=" + std::to_string(port) +
         "\nDatabase=postgres\nUsername=postgres\nPassword=\nSSLMode=disable\nTextAsLongVarchar=0\n"
         "ConnSettings=SET client_encoding TO 'WIN1250'\n";
}

}  // namespace odbc::testing
