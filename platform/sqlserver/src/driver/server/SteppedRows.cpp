#include "driver/server/SteppedRows.h"

#include <algorithm>
#include <utility>

namespace sqlserver {

SteppedRows::SteppedRows(SqliteStatement& statement, std::size_t keep, std::function<std::size_t()> count)
    : statement_(statement), keep_(keep), count_(std::move(count)) {
  StepOne();
}

SteppedRows::~SteppedRows() { statement_.Reset(); }

bool SteppedRows::StepOne() {
  if (failure_) throw *failure_;
  if (ended_) return false;
  try {
    if (!statement_.Step()) {
      ended_ = true;
      return false;
    }
  } catch (const SqlError& e) {
    failure_ = e;
    throw;
  }
  ++read_;
  if (keep_ == 0 || rows_.size() < keep_) rows_.emplace_back();
  statement_.ReadRow(Slot(read_));
  return true;
}

void SteppedRows::Restart() {
  statement_.Reset();
  read_ = 0;
  ended_ = false;
  counted_.reset();
}

const Row* SteppedRows::At(std::size_t position) {
  if (position == 0) return nullptr;
  if (position <= read_ - Held()) Restart();
  while (read_ < position) {
    if (!StepOne()) return nullptr;
  }
  return &Slot(position);
}

std::size_t SteppedRows::Size() {
  if (ended_) return read_;
  if (count_) {
    if (!counted_) counted_ = count_();
    return *counted_;
  }
  while (StepOne()) {}
  return read_;
}

}  // namespace sqlserver
