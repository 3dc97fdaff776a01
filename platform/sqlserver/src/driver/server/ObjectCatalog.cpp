/*
 * Lists the tables and views of a database with their ids, and finds one by name or by id. Nothing
 * is cached: both lookups scan a list that ListObjects has just read from SQLite's schema, so they
 * agree on which objects exist and what their ids are.
 */
#include "driver/server/ObjectCatalog.h"

#include "driver/server/SqliteStatement.h"
#include "driver/sql/Rewrite.h"
#include "rtl/Cp1250.h"

namespace sqlserver {

namespace {

// System tables get small fixed ids; user objects follow their schema row.
constexpr std::int64_t kUserIdBase = 1000;
const ObjectInfo kSystemObjects[] = {{1, "sysobjects", "S"}, {2, "sysdatabases", "S"}};

}  // namespace

std::vector<ObjectInfo> ListObjects(sqlite3* db) {
  std::vector<ObjectInfo> objects(std::begin(kSystemObjects), std::end(kSystemObjects));
  // In LIKE a bare underscore matches any character, so without the escape a user's table
  // "voraxes" would be hidden as well.
  SqliteStatement query(
      db,
      "SELECT rowid, name, type FROM sqlite_master WHERE type IN ('table', 'view') "
      "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name NOT LIKE 'vorax\\_%' ESCAPE '\\' ORDER BY rowid");
  while (query.Step()) {
    // Schema row 5 becomes id 1005, clear of the system tables' ids 1 and 2.
    objects.push_back(
        ObjectInfo{kUserIdBase + query.Column(0).integer, query.Text(1), query.Text(2) == "view" ? "V" : "U"});
  }
  return objects;
}

std::optional<ObjectInfo> FindObject(sqlite3* db, std::string_view qualifiedName) {
  const auto name = sql::DboObjectName(qualifiedName);
  if (!name) return std::nullopt;
  for (const ObjectInfo& o : ListObjects(db)) {
    if (rtl::AnsiSameText(o.name, *name)) return o;
  }
  return std::nullopt;
}

std::optional<ObjectInfo> FindObject(sqlite3* db, std::int64_t id) {
  for (const ObjectInfo& o : ListObjects(db)) {
    if (o.id == id) return o;
  }
  return std::nullopt;
}

}  // namespace sqlserver
