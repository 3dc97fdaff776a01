/*
 * Keeps one numbering row per table in vorax_identity and lets two insert triggers advance it.
 * EnsureIdentityTable must have run before the other functions, which read or change that table.
 * The stored last_value is the number given last, so the next one is last_value + step.
 */
#include "driver/server/IdentityColumns.h"

#include "driver/server/SqliteStatement.h"
#include "driver/sql/Rewrite.h"

namespace sqlserver {

using sql::QuoteName;
using sql::QuoteText;

// The NOCASE key makes table names that differ only in ASCII case share one row. Repeating the
// call keeps existing numbering.
void EnsureIdentityTable(sqlite3* db) {
  ExecuteSqlite(
      db,
      "CREATE TABLE IF NOT EXISTS vorax_identity (table_name TEXT COLLATE NOCASE PRIMARY KEY, "
      "column_name TEXT NOT NULL, seed INTEGER NOT NULL, step INTEGER NOT NULL, last_value INTEGER NOT NULL)");
}

// No row means that the table has no identity column, which gives nullopt.
std::optional<sql::IdentitySpec> IdentityOf(sqlite3* db, const std::string& table) {
  SqliteStatement query(db, "SELECT column_name, seed, step FROM vorax_identity WHERE table_name = ?");
  query.Bind(1, Value::Text(table));
  if (!query.Step()) return std::nullopt;
  return sql::IdentitySpec{query.Text(0), query.Column(1).integer, query.Column(2).integer};
}

// For each inserted row exactly one trigger acts, depending on whether the column is NULL. With
// step 1 and last_value 4, an explicit 9 raises it to 9 and the next row gets 10, while an
// explicit 2 leaves it at 4; a negative step uses min instead. A leftover row is replaced, but
// leftover triggers of the same name make the call fail.
void RegisterIdentity(sqlite3* db, const std::string& table, const sql::IdentitySpec& spec) {
  {
    SqliteStatement insert(db, "INSERT OR REPLACE INTO vorax_identity VALUES (?, ?, ?, ?, ?)");
    insert.Bind(1, Value::Text(table));
    insert.Bind(2, Value::Text(spec.column));
    insert.Bind(3, Value::Integer(spec.seed));
    insert.Bind(4, Value::Integer(spec.step));
    // Starting one step before the seed makes the first row get the seed itself: seed 10 and step
    // 5 store 5, and the trigger adds 5 to reach 10.
    insert.Bind(5, Value::Integer(spec.seed - spec.step));
    insert.Step();
  }
  // The table name goes into the trigger text as a quoted literal, because SQLite allows no bound
  // parameters inside a trigger.
  const std::string t = QuoteName(table), c = QuoteName(spec.column), key = QuoteText(table);
  const std::string where = " WHERE table_name = " + key;
  // A row stored without a value takes the next number.
  ExecuteSqlite(db, "CREATE TRIGGER " + QuoteName("vorax_identity_next_" + table) + " AFTER INSERT ON " + t +
                        " FOR EACH ROW WHEN NEW." + c +
                        " IS NULL BEGIN "
                        "UPDATE vorax_identity SET last_value = last_value + step" +
                        where +
                        "; "
                        "UPDATE " +
                        t + " SET " + c + " = (SELECT last_value FROM vorax_identity" + where +
                        ") WHERE rowid = NEW.rowid; END");
  // An explicit value moves the numbering past it, as IDENTITY_INSERT does.
  ExecuteSqlite(db, "CREATE TRIGGER " + QuoteName("vorax_identity_explicit_" + table) + " AFTER INSERT ON " + t +
                        " FOR EACH ROW WHEN NEW." + c +
                        " IS NOT NULL BEGIN "
                        "UPDATE vorax_identity SET last_value = CASE WHEN step > 0 THEN max(last_value, NEW." +
                        c + ") ELSE min(last_value, NEW." + c + ") END" + where + "; END");
}

// Returns to the state RegisterIdentity stores at first, keeping the row and the triggers. A table
// without an identity row is left as it is.
void ResetIdentity(sqlite3* db, const std::string& table) {
  SqliteStatement update(db, "UPDATE vorax_identity SET last_value = seed - step WHERE table_name = ?");
  update.Bind(1, Value::Text(table));
  update.Step();
}

// Deletes only the numbering row. The triggers stay until the table is dropped, and without the
// row they would find no number to give.
void ForgetIdentity(sqlite3* db, const std::string& table) {
  SqliteStatement remove(db, "DELETE FROM vorax_identity WHERE table_name = ?");
  remove.Bind(1, Value::Text(table));
  remove.Step();
}

}  // namespace sqlserver
