// What a data source entry (odbc.ini) and a connection string tell the driver.
//
// Data source keys:
//   DataFolder = folder that holds one SQLite file per database
//   Database   = the default database of every login (master when missing)
//   Login_<name> = password hash of the login <name> (see server/PasswordHash.h)
//   Deny_<name>  = comma-separated databases that the login may not use
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sqlserver {

struct CaseInsensitiveLess {
  bool operator()(const std::string& a, const std::string& b) const;
};

struct Login {
  std::string passwordHash;
  std::vector<std::string> deniedDatabases;
};

struct DataSourceSettings {
  std::string name;
  std::string dataFolder;
  std::string defaultDatabase;
  std::map<std::string, Login, CaseInsensitiveLess> logins;

  // Reads the entry through the installer library (user and system odbc.ini).
  static std::optional<DataSourceSettings> Load(const std::string& dsn);
  bool Refuses(const std::string& login, const std::string& database) const;
};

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

std::vector<std::string> SplitList(std::string_view text);  // "a, b,c" -> {a, b, c}

}  // namespace sqlserver
