/*
 * Reads forward with the last keep_ rows at hand; a position before those starts the statement
 * again.
 */
#include "driver/server/SteppedRows.h"

#include <algorithm>

namespace sqlserver {

SteppedRows::SteppedRows(SqliteStatement& statement, std::size_t keep)
    : stepper_(statement), keep_(std::max<std::size_t>(keep, 1)) {
  ReadNext();
}

bool SteppedRows::ReadNext() {
  if (!stepper_.Next()) return false;
  if (rows_.size() < keep_) rows_.emplace_back();
  stepper_.Statement().ReadRow(Slot(stepper_.Read()));
  return true;
}

const Row* SteppedRows::At(std::size_t position) {
  if (position == 0) return nullptr;
  const std::size_t read = stepper_.Read();
  // With 10 rows read and 3 kept, position 8 is still there, as 8 + 3 > 10, but 7 + 3 <= 10
  // restarts.
  if (position + std::min(read, keep_) <= read) stepper_.Restart();
  while (stepper_.Read() < position) {
    if (!ReadNext()) return nullptr;
  }
  return &Slot(position);
}

std::size_t SteppedRows::Size() {
  while (ReadNext()) {}
  return stepper_.Read();
}

}  // namespace sqlserver
