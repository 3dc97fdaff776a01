// The shared cases, run on every driver whose test file instantiates them:
// OneWayCases on every driver, TwoWayCases and FailureCases on the drivers with parameter
// descriptions and scrollable cursors on two statements at once.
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

// Calls made to fail through the spy: every export leaves the failed call's diagnostics readable.
class FailureCases : public OdbcCaseFixture {
 public:
  // Table nums: ids 10, 20, 50, 70.
  void CreateNumbers();
  // A statement prepared over nums and executed, one-way or two-way (search column id).
  SQLHSTMT ExecutedNumbers(bool twoWay);
  // A two-way statement over nums located at 50.
  SQLHSTMT LocatedNumbers();

  // A connection that is not connected yet, freed at the end of the test.
  SQLHDBC& NewConnection();
  SQLHDBC& Connection() { return connection_; }
  using OdbcCaseFixture::ConnectionText;
  using OdbcCaseFixture::NewStatement;

  std::unique_ptr<TargetRow> row_;

 protected:
  void TearDown() override;

 private:
  std::vector<std::unique_ptr<SQLHDBC>> connections_;
};

}  // namespace odbc::testing
