// The objects of one database as sysobjects shows them: user tables 'U', views 'V' and the
// system tables 'S' that the stand-in provides itself.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sqlserver {

struct ObjectInfo {
  std::int64_t id = 0;
  std::string name;
  std::string xtype;  // "U", "S" or "V"
};

// Tables of the stand-in's own bookkeeping carry this prefix and are not shown.
constexpr std::string_view kInternalPrefix = "vorax_";

std::vector<ObjectInfo> ListObjects(sqlite3* db);
// By name, without regard to case; "[dbo].[T]" and "dbo.T" name T.
std::optional<ObjectInfo> FindObject(sqlite3* db, std::string_view qualifiedName);
std::optional<ObjectInfo> FindObject(sqlite3* db, std::int64_t id);

}  // namespace sqlserver
