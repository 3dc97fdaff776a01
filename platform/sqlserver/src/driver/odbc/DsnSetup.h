// The installer side of the driver: ConfigDSN adds, changes and removes its data sources.
// Attributes: DSN, Description, DataFolder, Database, Login_<name>=<password> (kept only as
// a salted hash) and Deny_<name>=<databases>.
#pragma once

#include <string>

namespace sqlserver {

// `attributes` is the installer's list: "KEY=value\0KEY=value\0\0".
bool ConfigureDataSource(int request, const std::string& driver, const char* attributes);

}  // namespace sqlserver
