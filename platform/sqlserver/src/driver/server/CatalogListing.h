// SQLTables: the tables of the current database, or the lists of catalogs, schemas and
// table types that its special arguments ask for, as SQL Server's sp_tables gives them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "driver/server/ResultSet.h"

namespace sqlserver {

class Session;

struct TablesRequest {
  std::optional<std::string> catalog;
  std::optional<std::string> schema;
  std::optional<std::string> table;
  std::optional<std::string> tableTypes;
};

StatementResult ListTables(Session& session, const TablesRequest& request);

// The schema of every object.
constexpr std::string_view kSchemaName = "dbo";
// A catalog function works in the current database only: a catalog argument that names another
// one is refused (42000).
void CheckCatalog(const Session& session, const std::optional<std::string>& catalog);

// SQL's LIKE for catalog-function patterns: % any run, _ one character, \ escapes; no case.
bool MatchesPattern(std::string_view text, std::string_view pattern);

}  // namespace sqlserver
