#include "driver/server/Database.h"

#include "driver/server/CanonicalValues.h"
#include "driver/server/Confinement.h"
#include "driver/server/DivisionFunctions.h"
#include "driver/server/IdentityColumns.h"
#include "driver/server/Server.h"
#include "driver/server/SqliteStatement.h"
#include "driver/server/SystemObjects.h"
#include "rtl/Cp1250.h"

namespace sqlserver {

namespace {

// How long a statement waits for another connection's lock, as SQL Server's lock wait.
constexpr int kLockTimeoutMs = 5000;

}  // namespace

Database::Database(std::shared_ptr<const Server> server, const std::string& name, Role role)
    : name_(name), server_(std::move(server)) {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (role == Role::Primary && rtl::SameText(name, Server::kMaster)) flags |= SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(server_->FileOf(name).c_str(), &db_, flags, nullptr);
  try {
    if (rc != SQLITE_OK) {
      throw ServerError("42000", 4060,
                        "Cannot open database \"" + name + "\" requested by the login. The login failed.");
    }
    sqlite3_busy_timeout(db_, kLockTimeoutMs);
    // "name" is always a name, as with QUOTED_IDENTIFIER ON (the ODBC default); SQLite would
    // otherwise take an unknown one for a text literal.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_extended_result_codes(db_, 1);
    if (role == Role::Primary) {
      // A commit appends to the write-ahead log and syncs it once, instead of creating,
      // syncing and deleting a journal file; FULL keeps every commit durable. Readers never
      // block the writer, nor the writer them.
      ExecuteSqlite(db_, "PRAGMA journal_mode = WAL");
      EnsureIdentityTable(db_);
    } else {
      // A keyset cursor keeps its keys in a temporary table: on disk beyond the page cache,
      // so that its memory does not grow with the result.
      ExecuteSqlite(db_, "PRAGMA temp_store = FILE");
    }
    // A reader's statements see the same connection settings as the session's.
    ExecuteSqlite(db_, "PRAGMA synchronous = FULL");
    ExecuteSqlite(db_, "PRAGMA foreign_keys = ON");
    RegisterCanonicalFunction(db_);
    RegisterDivisionFunctions(db_);
    RegisterSystemObjects(db_, server_);
    ConfineToDatabase(db_);
  } catch (...) {
    sqlite3_close_v2(db_);
    throw;
  }
}

Database::~Database() { sqlite3_close_v2(db_); }

std::unique_ptr<Database> Database::OpenReader() const {
  return std::make_unique<Database>(server_, name_, Role::Reader);
}

}  // namespace sqlserver
