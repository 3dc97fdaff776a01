/*
 * Steps the statement just far enough for the position asked, keeps what it reads in the store and
 * unpacks one kept row at a time into current_.
 */
#include "driver/server/StaticRows.h"

#include <utility>

namespace sqlserver {

StaticRows::StaticRows(SqliteStatement& statement, std::function<std::size_t()> count)
    : stepper_(statement), count_(std::move(count)) {
  ReadNext();
}

bool StaticRows::ReadNext() {
  if (!stepper_.Next()) return false;
  rows_.Append(stepper_.Statement());
  return true;
}

const Row* StaticRows::At(std::size_t position) {
  if (position == 0) return nullptr;
  while (rows_.Size() < position) {
    if (!ReadNext()) return nullptr;
  }
  // Asking again for the same row costs no second unpacking.
  if (position != currentPosition_) {
    rows_.Read(position - 1, current_);
    currentPosition_ = position;
  }
  return &current_;
}

std::size_t StaticRows::Size() {
  if (stepper_.Ended()) return rows_.Size();
  if (!counted_) counted_ = count_();
  return *counted_;
}

}  // namespace sqlserver
