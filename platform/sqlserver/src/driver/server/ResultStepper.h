// Steps a bound statement through its result, on the reader a cursor reads through: while the
// statement is open it reads the database as it was at its first row. A failure stays: SQLite
// cannot go on past it.
#pragma once

#include <cstddef>
#include <optional>

#include "driver/Diagnostics.h"
#include "driver/server/SqliteStatement.h"

namespace sqlserver {

class ResultStepper {
 public:
  explicit ResultStepper(SqliteStatement& statement) : statement_(statement) {}
  ~ResultStepper() { statement_.Reset(); }
  ResultStepper(const ResultStepper&) = delete;
  ResultStepper& operator=(const ResultStepper&) = delete;

  // The next row; false at the end.
  bool Next();
  // Back before the first row: the next row is read afresh.
  void Restart();
  bool Ended() const { return ended_; }
  // Rows read since the start.
  std::size_t Read() const { return read_; }
  const SqliteStatement& Statement() const { return statement_; }

 private:
  SqliteStatement& statement_;
  std::size_t read_ = 0;
  bool ended_ = false;
  std::optional<SqlError> failure_;
};

}  // namespace sqlserver
