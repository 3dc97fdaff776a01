// CREATE TABLE in T-SQL form turned into SQLite's, with its IDENTITY column taken out for
// the stand-in's own numbering.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "driver/sql/Token.h"

namespace sqlserver::sql {

struct IdentitySpec {
  std::string column;
  std::int64_t seed = 1;
  std::int64_t step = 1;
};

struct CreateTablePlan {
  std::string table;
  std::string sqliteText;
  std::optional<IdentitySpec> identity;
};

// Throws a syntax error for a text that is not a CREATE TABLE with a column list, or
// that declares more than one IDENTITY column.
CreateTablePlan PlanCreateTable(const Tokens& tokens);

}  // namespace sqlserver::sql
