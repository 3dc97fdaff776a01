// Rows kept one after another in large blocks of memory, each value as its kind and its bytes:
// what a static cursor has read costs about what its values take, not a vector and strings per
// row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "driver/server/ResultRows.h"
#include "driver/server/SqliteStatement.h"

namespace sqlserver {

class RowStore {
 public:
  // Keeps the statement's current row.
  void Append(const SqliteStatement& row);
  // Kept row `index` (from 0) into `row`, reusing the room its values already have.
  void Read(std::size_t index, Row& row) const;
  std::size_t Size() const { return rows_.size(); }

 private:
  char* Room(std::size_t bytes);

  // What Append learns of each value of a row before it writes the row.
  struct Column {
    int type = SQLITE_NULL;
    const void* data = nullptr;
    std::uint32_t size = 0;
  };

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t used_ = 0;  // of the last block
  std::size_t size_ = 0;  // of the last block
  std::vector<const char*> rows_;
  std::vector<Column> columns_;
};

}  // namespace sqlserver
