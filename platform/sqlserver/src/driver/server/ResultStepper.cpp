/*
 * Remembers the end of the result until a restart, and a failure for good, so that SQLite is not
 * stepped past either.
 */
#include "driver/server/ResultStepper.h"

namespace sqlserver {

bool ResultStepper::Next() {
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
  return true;
}

void ResultStepper::Restart() {
  statement_.Reset();
  read_ = 0;
  ended_ = false;
}

}  // namespace sqlserver
