// The pieces of a SELECT that describing its result needs: the select-list items and the
// tables of its FROM clause.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "driver/sql/Token.h"

namespace sqlserver::sql {

struct SelectItem {
  Tokens expression;  // significant tokens only
  std::optional<std::string> alias;
  bool IsStar() const;  // * or t.*
};

std::vector<SelectItem> SelectItems(const Tokens& statement);
// Table names after FROM and JOIN at parenthesis depth 0, and the targets of INSERT INTO,
// UPDATE and DELETE FROM.
std::vector<std::string> ReferencedTables(const Tokens& statement);

}  // namespace sqlserver::sql
