// SQLite's failures told the way SQL Server tells them: SQLSTATE, error number and message.
#include <string>
#include <string_view>

#include "driver/server/SqliteStatement.h"

namespace sqlserver {

namespace {

// Cuts `prefix` off the front of `s` when it is there; otherwise `s` stays as it was, so that
// tests can follow one another on the same view.
bool TakePrefix(std::string_view& s, std::string_view prefix) {
  if (s.substr(0, prefix.size()) != prefix) return false;
  s.remove_prefix(prefix.size());
  return true;
}

// "t.c" -> table t, column c.
void SplitColumn(std::string_view qualified, std::string& table, std::string& column) {
  // Without a dot the whole text becomes the table and the column stays empty. Only the first dot
  // counts: 't.a, t.b' gives table 't' and column 'a, t.b'.
  auto dot = qualified.find('.');
  table = std::string(qualified.substr(0, dot));
  column = dot == std::string_view::npos ? std::string() : std::string(qualified.substr(dot + 1));
}

// Takes off one matching pair of quotes; quotes doubled inside the name stay doubled.
std::string Unquote(std::string_view s) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'' || s.front() == '`') && s.back() == s.front()) {
    return std::string(s.substr(1, s.size() - 2));
  }
  return std::string(s);
}

}  // namespace

// The result code settles constraint, authorization and lock failures; the others are told apart
// by the wording of the message alone, so a changed wording ends at the last return. The error is
// returned, and throwing it is up to the caller.
SqlError TranslateSqliteError(sqlite3* db, int rc) {
  // Copied at once, since SQLite may overwrite its message at the next call on the connection.
  // Without a connection there is only the general text for the code. `m` is a view into this
  // copy.
  std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  std::string_view m = text;
  // An extended code has its primary code in the low byte: SQLITE_CONSTRAINT_UNIQUE is 2067, and
  // 2067 & 255 = 19 is SQLITE_CONSTRAINT.
  int primary = rc & 0xff;
  if (primary == SQLITE_CONSTRAINT) {
    std::string table, column;
    if (TakePrefix(m, "NOT NULL constraint failed: ")) {
      // 'orders.id' is reported as column 'id' of table 'orders'.
      SplitColumn(m, table, column);
      return ServerError("23000", 515,
                         "Cannot insert the value NULL into column '" + column + "', table '" + table +
                             "'; column does not allow nulls. INSERT fails.");
    }
    if (TakePrefix(m, "UNIQUE constraint failed: ") || TakePrefix(m, "PRIMARY KEY constraint failed: ")) {
      // For a key over several columns `m` still lists them all, as in 't.a, t.b', while the
      // object is named from the table alone, 'dbo.t'.
      SplitColumn(m, table, column);
      return ServerError("23000", 2627,
                         "Violation of UNIQUE KEY constraint on '" + std::string(m) +
                             "'. Cannot insert duplicate key in object 'dbo." + table + "'.");
    }
    if (TakePrefix(m, "FOREIGN KEY constraint failed")) {
      return ServerError("23000", 547, "The statement conflicted with a FOREIGN KEY constraint.");
    }
    if (TakePrefix(m, "CHECK constraint failed: ")) {
      return ServerError("23000", 547,
                         "The statement conflicted with the CHECK constraint \"" + std::string(m) + "\".");
    }
    return ServerError("23000", 2627, std::string(m));
  }
  // The guards of Confinement.h: a refused action, or a function refused while compiling.
  if (primary == SQLITE_AUTH || m.substr(0, 14) == "not authorized") {
    return ServerError("42000", 262,
                       "The statement is not permitted: a login works only inside its own database "
                       "(ATTACH, DETACH, VACUUM, pragma settings and extensions are refused).");
  }
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
    return ServerError("HYT00", 1222, "Lock request time out period exceeded.");
  }
  // In this group `text` is passed on and not `m`, which has lost its prefix by then.
  if (TakePrefix(m, "Conversion failed when converting date")) return ServerError("22007", 241, text);
  if (TakePrefix(m, "Divide by zero error encountered.")) return ServerError("22012", 8134, text);
  if (TakePrefix(m, "Arithmetic overflow error")) return ServerError("22003", 8115, text);
  if (TakePrefix(m, "Conversion failed when converting from a character string to uniqueidentifier")) {
    return ServerError("22018", 8169, text);
  }
  if (TakePrefix(m, "no such table: ")) {
    std::string name(m);
    // Drops a database name in front: 'main.orders' becomes 'orders'.
    if (auto dot = name.find('.'); dot != std::string::npos) name = name.substr(dot + 1);
    return ServerError("42S02", 208, "Invalid object name '" + name + "'.");
  }
  if (TakePrefix(m, "no such column: ")) {
    return ServerError("42S22", 207, "Invalid column name '" + std::string(m) + "'.");
  }
  // A prefix taken here is not put back. 'table t has no column named x' comes in, has no '
  // already exists' and leaves with `m` shortened; it then reaches the last return, which uses the
  // whole `text`.
  if (TakePrefix(m, "table ") || TakePrefix(m, "index ") || TakePrefix(m, "view ")) {
    auto exists = m.find(" already exists");
    if (exists != std::string_view::npos) {
      return ServerError("42S01", 2714,
                         "There is already an object named '" + Unquote(m.substr(0, exists)) + "' in the database.");
    }
  }
  if (TakePrefix(m, "near ")) {
    // 'near "FORM": syntax error' gives FORM. Without the ending, the search finds nothing and the
    // whole rest is taken.
    auto colon = m.find(": syntax error");
    std::string near = Unquote(m.substr(0, colon));
    return ServerError("42000", 102, "Incorrect syntax near '" + near + "'.");
  }
  if (m == "incomplete input") return ServerError("42000", 102, "Incorrect syntax near the end of the batch.");
  if (TakePrefix(m, "no such function: ")) {
    return ServerError("42000", 195, "'" + std::string(m) + "' is not a recognized built-in function name.");
  }
  if (TakePrefix(m, "cannot commit - no transaction is active")) {
    return ServerError("25000", 3902, "The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION.");
  }
  if (TakePrefix(m, "cannot rollback - no transaction is active")) {
    return ServerError("25000", 3903, "The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION.");
  }
  // Whatever matched nothing above keeps SQLite's own message, under error number 0.
  return ServerError("42000", 0, text);
}

}  // namespace sqlserver
