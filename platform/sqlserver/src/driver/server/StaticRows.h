// A static cursor's result: the rows are read from SQLite as the cursor reaches them and every
// row read is kept (compactly, RowStore.h), so that the cursor shows the same rows whichever
// way it moves; the count of rows comes from counting them without reading them.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "driver/server/ResultRows.h"
#include "driver/server/ResultStepper.h"
#include "driver/server/RowStore.h"

namespace sqlserver {

class StaticRows final : public ResultRows {
 public:
  // `statement` is bound and not yet stepped; its first row is read here (SteppedRows.h).
  // `count` counts the result's rows; it runs while the statement is open, so it counts the
  // same rows.
  StaticRows(SqliteStatement& statement, std::function<std::size_t()> count);

  const Row* At(std::size_t position) override;
  std::size_t Size() override;

 private:
  bool ReadNext();

  ResultStepper stepper_;
  std::function<std::size_t()> count_;
  std::optional<std::size_t> counted_;
  RowStore rows_;
  Row current_;  // the kept row last asked for
  std::size_t currentPosition_ = 0;
};

}  // namespace sqlserver
