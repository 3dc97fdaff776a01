// A forward-only or dynamic cursor's result: the rows are read from SQLite as the cursor
// reaches them, and only the last of them stay at hand; a move back beyond those runs the query
// again from its start (a dynamic cursor may then meet rows that changed).
#pragma once

#include <cstddef>
#include <vector>

#include "driver/server/ResultRows.h"
#include "driver/server/ResultStepper.h"

namespace sqlserver {

class SteppedRows final : public ResultRows {
 public:
  // `statement` is bound and not yet stepped; its first row is read here, so that the
  // cursor's view of the data begins at execution and a failure of the first row is the
  // execution's. The last `keep` rows read (at least one) stay at hand.
  SteppedRows(SqliteStatement& statement, std::size_t keep);

  const Row* At(std::size_t position) override;
  std::size_t Size() override;

 private:
  bool ReadNext();
  Row& Slot(std::size_t position) { return rows_[(position - 1) % keep_]; }

  ResultStepper stepper_;
  std::size_t keep_;
  std::vector<Row> rows_;  // a ring of the last rows read: position p in slot (p - 1) % keep
};

}  // namespace sqlserver
