// What a data source entry (odbc.ini) and a connection string tell the driver.
//
// Data source keys:
//   DataFolder = folder that holds one SQLite file per database
//   Database   = the default database of every login (master when missing)
//   Login_<name> = password hash of the login <name> (see server/PasswordHash.h)
//   Deny_<name>  = comma-separated databases that the login may not use
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/server/DataSourceSettings.h"

namespace sqlserver {

// Reads the entry through the installer library (user and system odbc.ini); none when the
// data source has no entry.
std::optional<DataSourceSettings> LoadDataSourceSettings(const std::string& dsn);

// KEY=value pairs separated by ";", a value in braces may hold ";". Keys keep their order
// and are compared without regard to case.
class ConnectionString {
 public:
  static ConnectionString Parse(std::string_view text);
  std::optional<std::string> Get(std::string_view key) const;
  void Set(const std::string& key, const std::string& value);
  std::string ToString() const;

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
};

}  // namespace sqlserver
