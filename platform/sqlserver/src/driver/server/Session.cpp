/*
 * Logs in against the data source's settings, holds the current database and keeps the state of
 * the link. Both the first database and a later switch go through the server's name lookup and the
 * login's refusals. Once SendStatement breaks the link, it and CheckLink throw for the rest of the
 * session.
 */
#include "driver/server/Session.h"

#include "driver/server/Database.h"
#include "driver/Diagnostics.h"
#include "driver/server/PasswordHash.h"
#include "driver/server/Server.h"

namespace sqlserver {

namespace {

SqlError LinkFailure() { return DriverError("08S01", "Communication link failure"); }

}  // namespace

Session::Session(DataSourceSettings settings, const std::string& login, const std::string& password,
                 const std::string& database, std::optional<long> failAfterStatements)
    : settings_(std::move(settings)), login_(login), failAfter_(failAfterStatements) {
  auto entry = settings_.logins.find(login);
  // An unknown login and a wrong password give the same error.
  if (entry == settings_.logins.end() || !VerifyPassword(password, entry->second.passwordHash)) {
    throw ServerError("28000", 18456, "Login failed for user '" + login + "'.");
  }
  // From here on the login is spelled as the settings have it. Open reads login_ and server_, so
  // both are set before it is called.
  login_ = entry->first;
  server_ = std::make_shared<Server>(settings_.dataFolder);
  database_ = Open(database.empty() ? settings_.defaultDatabase : database);
}

Session::~Session() = default;

std::shared_ptr<Database> Session::Open(const std::string& database) const {
  auto name = server_->Find(database);
  if (!name || settings_.Refuses(login_, *name)) {
    throw ServerError("42000", 4060,
                      "Cannot open database \"" + database + "\" requested by the login. The login failed.");
  }
  return std::make_shared<Database>(server_, *name);
}

Database& Session::CurrentDatabase() { return *database_; }

const std::string& Session::CatalogName() const { return database_->Name(); }

void Session::SwitchTo(const std::string& database) {
  SendStatement();  // a switch is a round trip ("USE"), counted like any statement
  auto name = server_->Find(database);
  if (!name) {
    throw ServerError("42000", 911,
                      "Database '" + database + "' does not exist. Make sure that the name is entered correctly.");
  }
  if (settings_.Refuses(login_, *name)) {
    throw ServerError("42000", 916,
                      "The server principal \"" + login_ + "\" is not able to access the database \"" + *name +
                          "\" under the current security context.");
  }
  if (database_->InTransaction()) {
    throw DriverError("25000", "Invalid transaction state: commit or roll back before changing the database");
  }
  // Assigned last, after each check and once the new database is built. Whoever holds the old one
  // through SharedDatabase keeps it alive past the switch.
  database_ = std::make_shared<Database>(server_, *name);
}

void Session::SendStatement() {
  CheckLink();
  // With failAfter_ at 2, two statements pass and the third breaks the link; with 0 the first one
  // does. A refused statement is not counted.
  if (failAfter_ && sent_ >= *failAfter_) {
    broken_ = true;
    throw LinkFailure();
  }
  ++sent_;
}

void Session::CheckLink() const {
  if (broken_) throw LinkFailure();
}

}  // namespace sqlserver
