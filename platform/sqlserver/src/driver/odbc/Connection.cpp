/*
 * Opens, switches and closes the session behind a connection handle and ends its transactions.
 * Connect turns the DSN into settings, builds the session from them and records a context-change
 * warning; the transaction calls then work on the session's current database. A catalog chosen
 * before connecting waits in requestedCatalog_ until a session takes over. Misuse and failures are
 * thrown as DriverError with an SQLSTATE.
 */
#include "driver/odbc/Connection.h"

#include <charconv>

#include "driver/odbc/DataSource.h"
#include "driver/server/Database.h"
#include "driver/server/Session.h"
#include "driver/server/SqliteStatement.h"

namespace sqlserver {

namespace {

// The connection-string key that makes the link fail after that many statements (tests).
constexpr const char* kFailAfterKey = "LinkFailAfter";

// An absent key gives no value, which stays distinct from a limit of 0. The whole text must be a
// number: "5" gives 5, while "5x", "-1" and an empty value raise HY024.
std::optional<long> FailAfter(const ConnectionString& input) {
  auto text = input.Get(kFailAfterKey);
  if (!text) return std::nullopt;
  long value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (ec != std::errc() || end != text->data() + text->size() || value < 0) {
    throw DriverError("HY024", "Invalid attribute value: " + std::string(kFailAfterKey) + "=" + *text);
  }
  return value;
}

void AddContextChange(Diagnostics& diagnostics, const std::string& catalog) {
  diagnostics.AddWarning("01000", 5701, ServerMessage("Changed database context to '" + catalog + "'."));
}

}  // namespace

Connection::Connection(Environment& env) : HandleBase(kKind), environment(env) {}

// Defined here because the header only declares Session, and unique_ptr needs the complete type to
// delete it.
Connection::~Connection() = default;

Session& Connection::GetSession() {
  if (!session_) throw DriverError("08003", "Connection not open");
  return *session_;
}

std::string Connection::Connect(const ConnectionString& input) {
  if (session_) throw DriverError("08002", "Connection name in use");
  auto dsn = input.Get("DSN");
  if (!dsn || dsn->empty()) throw DriverError("IM002", "Data source name not found and no default driver specified");
  auto settings = LoadDataSourceSettings(*dsn);
  if (!settings) throw DriverError("IM002", "Data source name not found and no default driver specified");
  if (settings->dataFolder.empty()) throw DriverError("08001", "The data source " + *dsn + " names no DataFolder");
  // A catalog set on the handle before connecting wins over the DATABASE key; with neither,
  // Session gets an empty name.
  std::string database = requestedCatalog_;
  if (database.empty()) database = input.Get("DATABASE").value_or("");
  session_ = std::make_unique<Session>(std::move(*settings), input.Get("UID").value_or(""),
                                       input.Get("PWD").value_or(""), database, FailAfter(input));
  // Cleared only once the session exists, so after a failed login the chosen catalog still applies
  // to the next attempt.
  requestedCatalog_.clear();
  AddContextChange(diagnostics, session_->CatalogName());
  ConnectionString completed = input;
  if (!completed.Get("DATABASE")) completed.Set("DATABASE", session_->CatalogName());
  return completed.ToString();
}

void Connection::Disconnect() {
  if (!session_) throw DriverError("08003", "Connection not open");
  // This reference belongs to the session, so it must not be used after the reset below.
  Database& db = session_->CurrentDatabase();
  if (db.InTransaction()) {
    // In manual-commit mode the application must end its transaction first; a transaction
    // that a batch began under autocommit ends with the connection, rolled back.
    if (!autocommit) throw DriverError("25000", "Invalid transaction state");
    // The result is not checked, so a failed rollback does not keep the session from being
    // released.
    sqlite3_exec(db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  session_.reset();
}

void Connection::SetCurrentCatalog(const std::string& name) {
  if (!session_) {
    requestedCatalog_ = name;
    return;
  }
  // The switch comes first so that the message names the catalog the session ended up in.
  session_->SwitchTo(name);
  AddContextChange(diagnostics, session_->CatalogName());
}

std::string Connection::CurrentCatalog() const { return session_ ? session_->CatalogName() : requestedCatalog_; }

void Connection::SetAutocommit(bool on) {
  // The commit runs before the flag changes: if it throws, the connection stays in manual-commit
  // mode.
  if (on && !autocommit && session_ && session_->CurrentDatabase().InTransaction()) {
    // Switching autocommit on commits the open transaction.
    ExecuteSqlite(session_->CurrentDatabase().Handle(), "COMMIT");
  }
  autocommit = on;
}

void Connection::EndTransaction(SQLSMALLINT completion) {
  // Checked before the session, so a wrong code is an error even on an unconnected handle.
  if (completion != SQL_COMMIT && completion != SQL_ROLLBACK)
    throw DriverError("HY012", "Invalid transaction operation code");
  if (!session_) return;
  session_->CheckLink();
  Database& db = session_->CurrentDatabase();
  // SQLite rejects COMMIT and ROLLBACK outside a transaction, so without an open one this call
  // does nothing and succeeds.
  if (db.InTransaction()) ExecuteSqlite(db.Handle(), completion == SQL_COMMIT ? "COMMIT" : "ROLLBACK");
}

}  // namespace sqlserver
