// A keyset cursor's result: at execution only the rowids of the result's rows are read, in
// result order, into a temporary table of the reader (on disk beyond SQLite's page cache); a
// row is read by its rowid when the cursor reaches it. The reader holds one read transaction
// from execution to close, so the keys and the rows they find are of the same moment.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "driver/server/ResultRows.h"
#include "driver/server/SqliteStatement.h"
#include "driver/sql/KeysetQuery.h"

namespace sqlserver {

class Database;

class KeysetRows final : public ResultRows {
 public:
  // `compile` gives the reader's kept statement of a text; `bind` binds the command's
  // markers, the first `count` of them when a count is given. Null when the query's rows are
  // not rows of one ordinary table of the reader's database.
  using Compile = std::function<SqliteStatement&(const std::string&)>;
  using Bind = std::function<void(SqliteStatement&, int count)>;
  static std::unique_ptr<KeysetRows> Open(Database& reader, const sql::KeysetQuery& query, const Compile& compile,
                                          const Bind& bind);
  ~KeysetRows() override;
  KeysetRows(const KeysetRows&) = delete;
  KeysetRows& operator=(const KeysetRows&) = delete;

  const Row* At(std::size_t position) override;
  bool Has(std::size_t position) override { return position >= 1 && position <= size_; }
  std::size_t Size() override { return size_; }
  // The statement that read the keys: the result's columns and the key after them.
  const SqliteStatement& Keys() const { return keys_; }

 private:
  KeysetRows(Database& reader, SqliteStatement& keys, SqliteStatement& store, SqliteStatement& key,
             SqliteStatement& row, int rowKeyMarker);
  void ReadKeys();

  Database& reader_;
  SqliteStatement& keys_;   // the query with the rowid as its last column
  SqliteStatement& store_;  // appends one key
  SqliteStatement& key_;    // the key at a position
  SqliteStatement& row_;    // the row of a key
  int rowKeyMarker_;
  std::size_t size_ = 0;
  Row current_;
  std::size_t currentPosition_ = 0;
};

}  // namespace sqlserver
