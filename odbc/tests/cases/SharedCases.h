// The shared cases, run on every driver whose test file instantiates them:
// OneWayCases on every driver, TwoWayCases on the drivers with parameter descriptions and
// scrollable cursors on two statements at once.
#pragma once

#include "../support/OdbcCaseFixture.h"

namespace odbctest {

class OneWayCases : public OdbcCaseFixture {
protected:
    // Table letters: ids 1, 2, 3 with names A, B, C.
    void CreateLetters();
    // An executed SELECT over the letters in id order, with row_ registered as its targets.
    SQLHSTMT SelectLetters();

    std::unique_ptr<TargetRow> row_;
};
class TwoWayCases : public OdbcCaseFixture {};

}  // namespace odbctest
