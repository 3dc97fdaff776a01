// A logged-in connection to the server: its login, its current database and the fault
// injection that lets tests break the link after a number of statements.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "driver/server/BatchExecutor.h"
#include "driver/server/DataSourceSettings.h"

namespace sqlserver {

class Database;
class Server;

class Session {
 public:
  // Checks the login and opens its first database; throws 28000 or 42000 diagnostics.
  Session(DataSourceSettings settings, const std::string& login, const std::string& password,
          const std::string& database, std::optional<long> failAfterStatements);
  ~Session();

  Database& CurrentDatabase();
  // The same, for what keeps statements compiled on it.
  const std::shared_ptr<Database>& SharedDatabase() const { return database_; }
  const std::string& CatalogName() const;
  const std::string& LoginName() const { return login_; }
  const std::string& DataSourceName() const { return settings_.name; }
  const std::shared_ptr<const Server>& GetServer() const { return server_; }
  // Switches the current database; a missing or refused one leaves the session where it was.
  void SwitchTo(const std::string& database);
  // Counts one statement sent to the server; throws 08S01 once the link is broken.
  void SendStatement();
  // Throws 08S01 when the link is broken.
  void CheckLink() const;
  SessionOptions& Options() { return options_; }

 private:
  std::shared_ptr<Database> Open(const std::string& database) const;

  DataSourceSettings settings_;
  std::string login_;
  std::shared_ptr<const Server> server_;
  std::shared_ptr<Database> database_;
  std::optional<long> failAfter_;
  long sent_ = 0;
  bool broken_ = false;
  SessionOptions options_;
};

}  // namespace sqlserver
