// The rows of one result set as a cursor reaches them: read whole beforehand, or read from
// SQLite as the cursor moves (SteppedRows.h, StaticRows.h, KeysetRows.h).
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "driver/Value.h"

namespace sqlserver {

using Row = std::vector<Value>;

class ResultRows {
 public:
  virtual ~ResultRows() = default;
  // Row `position` (from 1), or null when the result has fewer rows; valid until the next call.
  virtual const Row* At(std::size_t position) = 0;
  // The result has row `position`.
  virtual bool Has(std::size_t position) { return At(position) != nullptr; }
  // How many rows the result has; may read or count all of them.
  virtual std::size_t Size() = 0;
};

class WholeRows final : public ResultRows {
 public:
  explicit WholeRows(std::vector<Row> rows) : rows_(std::move(rows)) {}
  const Row* At(std::size_t position) override {
    return position >= 1 && position <= rows_.size() ? &rows_[position - 1] : nullptr;
  }
  std::size_t Size() override { return rows_.size(); }

 private:
  std::vector<Row> rows_;
};

}  // namespace sqlserver
