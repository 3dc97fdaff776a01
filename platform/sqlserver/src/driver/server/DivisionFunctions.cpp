/*
 * Provides division and modulo as SQL functions that report errors where SQLite's own operators
 * would yield NULL. Both go through one routine, which picks integer or floating-point arithmetic
 * from the operands.
 */
#include "driver/server/DivisionFunctions.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "driver/server/SqliteStatement.h"

namespace sqlserver {

namespace {

void Result(sqlite3_context* context, sqlite3_value** argv, bool modulo) {
  sqlite3_value* a = argv[0];
  sqlite3_value* b = argv[1];
  // NULL is tested before zero, so NULL divided by 0 gives NULL and no error.
  if (sqlite3_value_type(a) == SQLITE_NULL || sqlite3_value_type(b) == SQLITE_NULL) return sqlite3_result_null(context);
  int ta = sqlite3_value_numeric_type(a), tb = sqlite3_value_numeric_type(b);
  // Two integers divide as integers, cut toward zero: 7 / 2 gives 3, while 7.0 / 2 gives 3.5.
  // Modulo converts both operands to integers first, so 7.5 and 2 give 1. Text that reads as a
  // number counts as that number.
  bool integers = (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER) || modulo;
  if (integers) {
    std::int64_t x = sqlite3_value_int64(a), y = sqlite3_value_int64(b);
    if (y == 0) return sqlite3_result_error(context, "Divide by zero error encountered.", -1);
    // The quotient would be 2^63, one more than the type holds, and C++ leaves both / and %
    // undefined for this pair.
    if (x == std::numeric_limits<std::int64_t>::min() && y == -1) {
      return sqlite3_result_error(context, "Arithmetic overflow error converting expression to data type bigint.", -1);
    }
    return sqlite3_result_int64(context, modulo ? x % y : x / y);
  }
  double y = sqlite3_value_double(b);
  if (y == 0) return sqlite3_result_error(context, "Divide by zero error encountered.", -1);
  sqlite3_result_double(context, sqlite3_value_double(a) / y);
}

void Divide(sqlite3_context* context, int, sqlite3_value** argv) { Result(context, argv, false); }
void Modulo(sqlite3_context* context, int, sqlite3_value** argv) { Result(context, argv, true); }

}  // namespace

void RegisterDivisionFunctions(sqlite3* db) {
  for (auto [name, function] : {std::pair{"vorax_divide", &Divide}, std::pair{"vorax_modulo", &Modulo}}) {
    int rc = sqlite3_create_function_v2(db, name, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, function, nullptr,
                                        nullptr, nullptr);
    if (rc != SQLITE_OK) throw TranslateSqliteError(db, rc);
  }
}

}  // namespace sqlserver
