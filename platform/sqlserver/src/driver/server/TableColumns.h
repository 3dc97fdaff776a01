// The columns of a table with their SQL Server types, for describing and bulk loading.
#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

#include "driver/values/ServerType.h"

namespace sqlserver {

struct TableColumn {
  std::string name;
  ServerType type;
  bool nullable = true;
  bool identity = false;
  int keyPosition = 0;                      // in the primary key, from 1; 0 when not in it
  std::optional<std::string> defaultValue;  // the default's SQL text
};

// Empty for a table that does not exist.
std::vector<TableColumn> ReadTableColumns(sqlite3* db, const std::string& table);

// The SQL Server type of a declared SQLite column type; a type the server does not know
// is taken by SQLite's affinity rules.
ServerType DeclaredType(const std::string& declared);

}  // namespace sqlserver
