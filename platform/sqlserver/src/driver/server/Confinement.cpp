/*
 * Installs SQLite limits and an authorizer callback on a connection. SQLite calls the authorizer
 * while it prepares a statement, so a denied action fails before the statement runs.
 */
#include "driver/server/Confinement.h"

#include <string_view>

#include "rtl/Cp1250.h"

namespace sqlserver {

namespace {

// SQLite passes null for details an action lacks; null matches no name.
bool Names(const char* text, std::string_view name) { return text != nullptr && rtl::SameText(text, name); }

// The pragmas that take an argument only to read: the stand-in describes tables through them.
bool ReadsWithArgument(const char* pragma) {
  for (std::string_view reading :
       {"table_info", "table_xinfo", "index_list", "index_info", "index_xinfo", "foreign_key_list"}) {
    if (Names(pragma, reading)) return true;
  }
  return false;
}

int Authorize(void*, int action, const char* first, const char* second, const char*, const char*) {
  switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH: return SQLITE_DENY;
    case SQLITE_PRAGMA: return second == nullptr || ReadsWithArgument(first) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_FUNCTION: return Names(second, "load_extension") ? SQLITE_DENY : SQLITE_OK;
    default: return SQLITE_OK;
  }
}

}  // namespace

void ConfineToDatabase(sqlite3* db) {
  // This option governs only the C interface for loading extensions; Authorize refuses the SQL
  // function.
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_set_authorizer(db, Authorize, nullptr);
}

}  // namespace sqlserver
