/*
 * Registers an SQL function that rewrites a text as a datetime or GUID in its one stored form, and
 * creates the insert and update triggers that apply it to such columns. SQLite stores triggers in
 * the database file but functions on the connection, so a connection that writes these tables
 * needs RegisterCanonicalFunction first.
 */
#include "driver/server/CanonicalValues.h"

#include "driver/server/SqliteStatement.h"
#include "driver/server/TableColumns.h"
#include "driver/values/ValueText.h"
#include "driver/sql/Rewrite.h"

namespace sqlserver {

namespace {

constexpr const char* kDateTimeError = "Conversion failed when converting date and/or time from character string.";
constexpr const char* kGuidError = "Conversion failed when converting from a character string to uniqueidentifier.";

// Values that are not text, NULL among them, come back unchanged, so the trigger condition finds
// no difference and leaves the row alone.
void CanonicalFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
    sqlite3_result_value(context, argv[0]);
    return;
  }
  std::string text(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                   static_cast<std::size_t>(sqlite3_value_bytes(argv[0])));
  std::string kind(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])));
  std::string canonical;
  if (kind == "guid") {
    auto guid = ParseGuid(text);
    // An error raised here fails the statement that fired the trigger, so the unparsable text is
    // not kept.
    if (!guid) return sqlite3_result_error(context, kGuidError, -1);
    canonical = FormatGuid(*guid);
  } else {
    auto parts = ParseDateTime(text);
    if (!parts) return sqlite3_result_error(context, kDateTimeError, -1);
    // Rounding before formatting gives two times that fall on the same tick the same text, so they
    // compare as equal.
    canonical = FormatDateTime(RoundToDateTimeTicks(*parts));
  }
  // SQLITE_TRANSIENT makes SQLite copy the text, since the local string is gone once this function
  // returns.
  sqlite3_result_text(context, canonical.c_str(), static_cast<int>(canonical.size()), SQLITE_TRANSIENT);
}

}  // namespace

void RegisterCanonicalFunction(sqlite3* db) {
  int rc = sqlite3_create_function_v2(db, "vorax_canonical", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      CanonicalFunction, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throw TranslateSqliteError(db, rc);
}

void KeepColumnsCanonical(sqlite3* db, const std::string& table) {
  using sql::QuoteName;
  for (const TableColumn& column : ReadTableColumns(db, table)) {
    const char* kind = column.type.IsDateTime()                             ? "datetime"
                       : column.type.family == TypeFamily::UniqueIdentifier ? "guid"
                                                                            : nullptr;
    if (kind == nullptr) continue;
    const std::string t = QuoteName(table), c = QuoteName(column.name);
    // The triggers compare the new value with this expression by IS NOT, which also works for
    // NULL. Once the value is canonical the condition is false, so the update made by a trigger
    // does not set off another one. The row is found by rowid, so the table must have one.
    const std::string value = "vorax_canonical(NEW." + c + ", '" + kind + "')";
    const std::string body = " FOR EACH ROW WHEN NEW." + c + " IS NOT " + value + " BEGIN UPDATE " + t + " SET " + c +
                             " = " + value + " WHERE rowid = NEW.rowid; END";
    // The name joins table and column, giving each column its own pair of triggers. Without IF NOT
    // EXISTS, a second call for the same table fails.
    ExecuteSqlite(db, "CREATE TRIGGER " + QuoteName("vorax_canonical_insert_" + table + "_" + column.name) +
                          " AFTER INSERT ON " + t + body);
    ExecuteSqlite(db, "CREATE TRIGGER " + QuoteName("vorax_canonical_update_" + table + "_" + column.name) +
                          " AFTER UPDATE OF " + c + " ON " + t + body);
  }
}

}  // namespace sqlserver
