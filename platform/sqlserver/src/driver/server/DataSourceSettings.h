// What the server knows of a data source: its data folder, the default database and the
// logins with the databases each may not use. The ODBC layer reads them from the data
// source's entry (odbc/DataSource.h).
#pragma once

#include <map>
#include <string>
#include <string_view>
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

  bool Refuses(const std::string& login, const std::string& database) const;
};

std::vector<std::string> SplitList(std::string_view text);  // "a, b,c" -> {a, b, c}

}  // namespace sqlserver
