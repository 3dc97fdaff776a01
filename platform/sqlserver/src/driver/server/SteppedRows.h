// A result read from SQLite as the cursor reaches it. The statement runs on a reader of its
// own (Database::Role::Reader): while it is open it reads the database as it was at its first
// row, and the session's connection commits meanwhile.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "driver/Diagnostics.h"
#include "driver/server/ResultRows.h"
#include "driver/server/SqliteStatement.h"

namespace sqlserver {

class SteppedRows final : public ResultRows {
 public:
  // `statement` is bound and not yet stepped; its first row is read here, so that the
  // cursor's view of the data begins at execution and a failure of the first row is the
  // execution's. The last `keep` rows read stay at hand, and a move further back reads the
  // result again from its start; with `keep` 0 every row read stays (a static cursor's, whose
  // rows must not change). `count` counts the rows without reading them; without it, Size
  // reads to the end.
  SteppedRows(SqliteStatement& statement, std::size_t keep, std::function<std::size_t()> count);
  ~SteppedRows() override;
  SteppedRows(const SteppedRows&) = delete;
  SteppedRows& operator=(const SteppedRows&) = delete;

  const Row* At(std::size_t position) override;
  std::size_t Size() override;

 private:
  // Reads the next row; false at the end. A failure stays: the statement cannot go on past it.
  bool StepOne();
  void Restart();
  Row& Slot(std::size_t position) { return rows_[keep_ == 0 ? position - 1 : (position - 1) % keep_]; }
  std::size_t Held() const { return keep_ == 0 ? read_ : std::min(read_, keep_); }

  SqliteStatement& statement_;
  std::size_t keep_;
  std::function<std::size_t()> count_;
  std::vector<Row> rows_;  // the rows at hand: every row read, or a ring of the last `keep`
  std::size_t read_ = 0;   // rows read since the start
  bool ended_ = false;
  std::optional<std::size_t> counted_;
  std::optional<SqlError> failure_;
};

}  // namespace sqlserver
