// The shared cases, run on every driver whose test file instantiates them:
// OneWayCases on every driver, TwoWayCases on the drivers with parameter descriptions and
// scrollable cursors on two statements at once.
#pragma once

#include "odbc/testing/OdbcCaseFixture.h"

namespace odbc::testing {

class OneWayCases : public OdbcCaseFixture {
 protected:
  // Table letters: ids 1, 2, 3 with names A, B, C.
  void CreateLetters();
  // An executed SELECT over the letters in id order, with row_ registered as its targets.
  SQLHSTMT SelectLetters();

  std::unique_ptr<TargetRow> row_;
};
class TwoWayCases : public OdbcCaseFixture {
 protected:
  // Table nums: ids 10, 20, 50, 70 named after their digits, kind 1 for 10 and 50, else 2.
  void CreateNumbers();
  // A prepared two-way statement with row_ registered as its targets.
  SQLHSTMT PrepareTwoWay(const char* selectFrom, const char* where, const char* equalityColumn,
                         const char* searchColumn, int16_t direction, const char* orderBy);

  std::unique_ptr<TargetRow> row_;
};

}  // namespace odbc::testing
