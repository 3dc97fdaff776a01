// What every database of the server offers beyond SQLite: the system tables sysobjects and
// sysdatabases, and the functions object_id, OBJECTPROPERTY, COLUMNPROPERTY, GETDATE and NEWID.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

namespace sqlserver {

class Server;

// Registers them on one SQLite connection.
void RegisterSystemObjects(sqlite3* db, std::shared_ptr<const Server> server);

// The current local time as a datetime text, and a new random uniqueidentifier text.
std::string CurrentDateTimeText();
std::string NewGuidText();

}  // namespace sqlserver
