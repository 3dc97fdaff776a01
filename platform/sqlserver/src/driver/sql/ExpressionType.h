// The SQL Server type of a select-list expression that is not a plain column: literals,
// the server's functions, CAST/CONVERT, CASE and arithmetic on typed operands.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "driver/values/ServerType.h"
#include "driver/sql/Token.h"

namespace sqlserver::sql {

// Gives the type of a column named in the expression, when one of the query's tables has it.
using ColumnTypeLookup = std::function<std::optional<ServerType>(const std::string& column)>;

std::optional<ServerType> InferExpressionType(const Tokens& expression, const ColumnTypeLookup& lookup);

}  // namespace sqlserver::sql
