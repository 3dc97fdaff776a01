// Keeps a connection's statements inside its own database file: SQLite's own guards refuse what
// would reach another file (ATTACH, which VACUUM also uses, DETACH, extension loading) or change
// the database's settings (a pragma given a value), so that a login cannot write outside the
// data folder nor read a database it is refused.
#pragma once

#include <sqlite3.h>

namespace sqlserver {

// Installs the guards; the connection's own settings must be made before.
void ConfineToDatabase(sqlite3* db);

}  // namespace sqlserver
