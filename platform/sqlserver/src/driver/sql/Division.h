// SQL Server fails a division or modulo by zero (22012); SQLite gives NULL. Every "/" and
// "%" operator is therefore rewritten into a call of the stand-in's checking functions, which
// every database registers (server/DivisionFunctions.h).
#pragma once

#include "driver/sql/Token.h"

namespace sqlserver::sql {

// a / b becomes vorax_divide(a, b) and a % b vorax_modulo(a, b), with the operands taken by
// SQL's precedence (a multiplicative chain binds left to right, unary signs bind tighter).
Tokens RewriteDivisions(Tokens tokens);

}  // namespace sqlserver::sql
