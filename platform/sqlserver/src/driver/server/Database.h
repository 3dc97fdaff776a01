// One open database: its SQLite file with the server's system objects registered.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

namespace sqlserver {

class Server;

class Database {
 public:
  // The connection that runs a session's statements, or a second one of the same file that
  // only reads: a cursor reads through one of its own, so that the session's writes commit
  // while the cursor is open and the cursor sees the data as it was when it was opened.
  enum class Role { Primary, Reader };

  // Opens an existing database of the server ("master" is created when missing).
  Database(std::shared_ptr<const Server> server, const std::string& name, Role role = Role::Primary);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  sqlite3* Handle() const { return db_; }
  const std::string& Name() const { return name_; }
  bool InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }
  // A reader of the same file.
  std::unique_ptr<Database> OpenReader() const;

 private:
  sqlite3* db_ = nullptr;
  std::string name_;
  std::shared_ptr<const Server> server_;
};

}  // namespace sqlserver
