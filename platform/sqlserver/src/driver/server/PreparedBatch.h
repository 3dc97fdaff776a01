// A batch prepared on one database of the session. The SQLite statements of its commands are
// compiled once and kept, on the session's connection and on the reader its cursors read
// through, and every execution resets and binds them again; the description of a command's
// result is kept until SQLite compiles the statement anew after a change of the schema.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/server/ResultSet.h"
#include "driver/server/SqliteStatement.h"
#include "driver/sql/Batch.h"

namespace sqlserver {

class Database;

class PreparedBatch {
 public:
  // `reader` may be a reader of the same database kept from an earlier batch, or null.
  PreparedBatch(sql::Batch batch, std::shared_ptr<Database> database, std::shared_ptr<Database> reader);
  ~PreparedBatch();
  PreparedBatch(const PreparedBatch&) = delete;
  PreparedBatch& operator=(const PreparedBatch&) = delete;

  const sql::Batch& Commands() const { return batch_; }
  Database& GetDatabase() const { return *database_; }
  const std::shared_ptr<Database>& SharedDatabase() const { return database_; }
  // The reader, opened on first use.
  Database& Reader();
  const std::shared_ptr<Database>& SharedReader() const { return reader_; }

  // The command's SQLite text.
  const std::string& Text(std::size_t command) const { return texts_.at(command); }
  // The kept statement of `text` on the session's connection or on the reader; compiled on
  // first use. A text that does not compile is not kept.
  SqliteStatement& OnDatabase(const std::string& text);
  SqliteStatement& OnReader(const std::string& text);

  // The result columns of command `command` as `ran`, which has just run it on `db`,
  // describes them: the first `count` of its columns (all when negative).
  const std::vector<ColumnDescription>& Columns(std::size_t command, const SqliteStatement& ran, sqlite3* db,
                                                int count = -1);

 private:
  using Statements = std::map<std::string, std::unique_ptr<SqliteStatement>>;
  static SqliteStatement& Kept(Statements& statements, sqlite3* db, const std::string& text);

  struct Description {
    const SqliteStatement* statement = nullptr;
    int recompilations = 0;
    std::vector<ColumnDescription> columns;
  };

  sql::Batch batch_;
  std::vector<std::string> texts_;
  std::shared_ptr<Database> database_;
  std::shared_ptr<Database> reader_;
  // Declared after the connections: finalized before them.
  Statements onDatabase_;
  Statements onReader_;
  std::vector<std::optional<Description>> descriptions_;
};

}  // namespace sqlserver
