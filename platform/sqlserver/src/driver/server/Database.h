// One open database: its SQLite file with the server's system objects registered.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

namespace sqlserver {

class Server;

class Database {
 public:
  // Opens an existing database of the server ("master" is created when missing).
  Database(std::shared_ptr<const Server> server, const std::string& name);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  sqlite3* Handle() const { return db_; }
  const std::string& Name() const { return name_; }
  bool InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

 private:
  sqlite3* db_ = nullptr;
  std::string name_;
};

}  // namespace sqlserver
