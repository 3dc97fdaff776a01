// Failures of the ODBC calls behind each export, made by the spy: the export reports the failure,
// and the failed call's diagnostic record is still there when the caller reads it.
#include <functional>
#include <string>
#include <vector>

#include "odbc/testing/OdbcSpy.h"
#include "SharedCases.h"

namespace odbc::testing {

namespace {

// The handle whose diagnostics tell the failure.
struct Carrier {
  int16_t type = SQL_HANDLE_STMT;
  SQLHANDLE handle = SQL_NULL_HANDLE;
  bool reverse = false;  // the reverse statement of a two-way statement
};

using Arm = std::function<void()>;

// The skip count starts at arming, so calls made during the setup do not use it up. With
// "SQLPrepare" and 1, the forward text passes and the reverse text fails.
struct FailurePath {
  const char* what;
  const char* function;  // the ODBC call that fails
  int skip;              // calls of it that pass first
  // Sets up what the export needs, arms the failure right before the export and names the carrier.
  ResultCode (*run)(FailureCases&, const Arm&, Carrier&);
};

// The flag must match the way the statement was created: a two-way one gets the key column "id"
// and a key count of 1, a one-way one gets null and 0.
ResultCode PrepareNumbers(SQLHSTMT& statement, bool twoWay) {
  return VORAXPrepare(&statement, "SELECT id FROM nums", nullptr, nullptr, twoWay ? "id" : nullptr, nullptr,
                      twoWay ? 1 : 0, nullptr, nullptr);
}

// The reverse flag changes nothing in the call; it only tells the test which half of the statement
// holds the diagnostics.
ResultCode PrepareAfresh(FailureCases& f, const Arm& arm, Carrier& carrier, bool twoWay, bool reverse) {
  SQLHSTMT statement = f.NewStatement(twoWay);
  carrier = {SQL_HANDLE_STMT, statement, reverse};
  arm();
  return PrepareNumbers(statement, twoWay);
}

ResultCode ExecuteDirectly(FailureCases& f, const Arm& arm, Carrier& carrier) {
  SQLHSTMT statement = f.NewStatement();
  carrier = {SQL_HANDLE_STMT, statement, false};
  arm();
  return VORAXExecDirect(&statement, "SELECT id FROM nums");
}

// The preparation runs before arming and must succeed. That is why a skip of 0 on SQLPrepare hits
// the preparation that a two-way statement makes at execution.
ResultCode ExecutePrepared(FailureCases& f, const Arm& arm, Carrier& carrier, bool twoWay) {
  SQLHSTMT statement = f.NewStatement(twoWay);
  EXPECT_EQ(PrepareNumbers(statement, twoWay), VORAX_SUCCESS);
  carrier = {SQL_HANDLE_STMT, statement, false};
  arm();
  return VORAXExecute(&statement);
}

// The action is a plain function pointer, so the lambdas passed here cannot capture anything.
ResultCode OnExecuted(FailureCases& f, const Arm& arm, Carrier& carrier, bool twoWay, ResultCode (*act)(SQLHSTMT&)) {
  SQLHSTMT statement = f.ExecutedNumbers(twoWay);
  carrier = {SQL_HANDLE_STMT, statement, false};
  arm();
  return act(statement);
}

// At namespace scope, so lambdas without captures can pass its address. 50 is in the table, with
// 20 as the next lower row.
int32_t locateKey = 50;

// The paths run in this order on one connection and one table. Each makes its own statement or
// connection, and none may change the rows.
const std::vector<FailurePath> failurePaths = {
    {"one-way text refused", "SQLPrepare", 0,
     [](FailureCases& f, const Arm& arm, Carrier& c) { return PrepareAfresh(f, arm, c, false, false); }},
    {"reverse text refused", "SQLPrepare", 1,
     [](FailureCases& f, const Arm& arm, Carrier& c) { return PrepareAfresh(f, arm, c, true, true); }},
    {"key parameter not described", "SQLDescribeParam", 0,
     [](FailureCases& f, const Arm& arm, Carrier& c) { return PrepareAfresh(f, arm, c, true, false); }},
    {"key parameter not bound on the reverse statement", "SQLBindParameter", 1,
     [](FailureCases& f, const Arm& arm, Carrier& c) { return PrepareAfresh(f, arm, c, true, true); }},
    {"prepared text's columns not described", "SQLDescribeCol", 0,
     [](FailureCases& f, const Arm& arm, Carrier& c) { return PrepareAfresh(f, arm, c, false, false); }},
    {"direct text refused", "SQLExecDirect", 0, ExecuteDirectly},
    {"direct result's columns not described", "SQLDescribeCol", 0, ExecuteDirectly},
    {"execution refused", "SQLExecute", 0,
     [](FailureCases& f, const Arm& arm, Carrier& c) { return ExecutePrepared(f, arm, c, false); }},
    {"whole-result text refused at execution", "SQLPrepare", 0,
     [](FailureCases& f, const Arm& arm, Carrier& c) { return ExecutePrepared(f, arm, c, true); }},
    {"fetch refused", "SQLFetchScroll", 0,
     [](FailureCases& f, const Arm& arm, Carrier& c) {
       return OnExecuted(f, arm, c, false, [](SQLHSTMT& s) { return VORAXFetch(&s, SQL_FETCH_NEXT, 0); });
     }},
    {"row count refused", "SQLRowCount", 0,
     [](FailureCases& f, const Arm& arm, Carrier& c) {
       return OnExecuted(f, arm, c, false, [](SQLHSTMT& s) {
         int32_t count = 0;
         return VORAXRowCount(&s, &count);
       });
     }},
    {"cursor not closed", "SQLCloseCursor", 0,
     [](FailureCases& f, const Arm& arm, Carrier& c) {
       return OnExecuted(f, arm, c, false, [](SQLHSTMT& s) { return VORAXCloseCursor(&s, VORAX_CLOSE_RELEASE); });
     }},
    {"reverse statement not executed at locate", "SQLExecute", 1,
     [](FailureCases& f, const Arm& arm, Carrier& c) {
       // Locating executes the forward statement first; the skip of 1 lets that pass and fails the
       // reverse one.
       SQLHSTMT statement = f.NewStatement(true);
       EXPECT_EQ(PrepareNumbers(statement, true), VORAX_SUCCESS);
       c = {SQL_HANDLE_STMT, statement, true};
       arm();
       return VORAXLocate(&statement, &locateKey, sizeof locateKey);
     }},
    // PRIOR from the first row at the key: the forward PRIOR runs out, the forward cursor goes
    // back to its first row, and the reverse cursor's first fetch fails.
    {"reverse fetch refused at the seam", "SQLFetchScroll", 2,
     [](FailureCases& f, const Arm& arm, Carrier& c) {
       // Locating happens before arming, so its own fetches are not counted; the skip of 2 covers
       // just the two forward calls.
       SQLHSTMT statement = f.LocatedNumbers();
       c = {SQL_HANDLE_STMT, statement, true};
       arm();
       return VORAXFetch(&statement, SQL_FETCH_PRIOR, 0);
     }},
    {"reverse statement refuses an attribute", "SQLSetStmtAttr", 1,
     [](FailureCases& f, const Arm& arm, Carrier& c) {
       SQLHSTMT statement = f.NewStatement(true, false);
       c = {SQL_HANDLE_STMT, statement, true};
       arm();
       return VORAXSetStatementParameters(&statement, SQL_ATTR_CURSOR_TYPE,
                                          reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC), 0);
     }},
    {"reverse statement not allocated", "SQLAllocHandle", 1,
     [](FailureCases& f, const Arm& arm, Carrier& c) {
       // No statement comes out of this failure, so the record is read from the connection, the
       // parent handle of the allocation.
       c = {SQL_HANDLE_DBC, f.Connection(), false};
       SQLHSTMT statement = SQL_NULL_HSTMT;
       arm();
       return VORAXCreateStatement(&f.Connection(), &statement, 1);
     }},
    {"statement not freed", "SQLFreeHandle", 0,
     [](FailureCases& f, const Arm& arm, Carrier& c) {
       // The test reads the diagnostics after the failed free, so the statement must still be
       // known to the library then.
       SQLHSTMT statement = f.NewStatement();
       c = {SQL_HANDLE_STMT, statement, false};
       arm();
       return VORAXFreeStatement(statement);
     }},
    {"connection refused", "SQLDriverConnect", 0,
     [](FailureCases& f, const Arm& arm, Carrier& c) {
       SQLHDBC& connection = f.NewConnection();
       c = {SQL_HANDLE_DBC, connection, false};
       // A writable copy, since connecting writes the completed string back into the buffer. The
       // length counts the terminator too.
       std::string text = f.ConnectionText();
       auto length = static_cast<int16_t>(text.size() + 1);
       arm();
       return VORAXConnect(&connection, text.data(), &length, nullptr);
     }},
};

}  // namespace

// Two rows lie below the key 50 and two at or above it, so both directions have rows to deliver.
void FailureCases::CreateNumbers() {
  Run("CREATE TABLE nums (id " + Type(ColumnKind::Integer) + ")");
  for (int id : {10, 20, 50, 70}) Run("INSERT INTO nums VALUES (" + std::to_string(id) + ")");
}

// The targets live in row_ because fetches write to them after this method returns. The next call
// replaces them, so a statement from an earlier call must not be fetched again.
SQLHSTMT FailureCases::ExecutedNumbers(bool twoWay) {
  SQLHSTMT statement = NewStatement(twoWay);
  EXPECT_EQ(PrepareNumbers(statement, twoWay), VORAX_SUCCESS) << Diagnostic(SQL_HANDLE_STMT, statement);
  row_ = std::make_unique<TargetRow>(statement);
  EXPECT_EQ(VORAXExecute(&statement), VORAX_SUCCESS) << Diagnostic(SQL_HANDLE_STMT, statement);
  return statement;
}

// There is no VORAXExecute here: locating executes the prepared statement itself. It ends on the
// row with id 50.
SQLHSTMT FailureCases::LocatedNumbers() {
  SQLHSTMT statement = NewStatement(true);
  EXPECT_EQ(PrepareNumbers(statement, true), VORAX_SUCCESS) << Diagnostic(SQL_HANDLE_STMT, statement);
  row_ = std::make_unique<TargetRow>(statement);
  EXPECT_EQ(VORAXLocate(&statement, &locateKey, sizeof locateKey), VORAX_SUCCESS);
  return statement;
}

SQLHDBC& FailureCases::NewConnection() {
  // Each handle has its own allocation, so the returned reference stays valid when the vector
  // grows.
  connections_.push_back(std::make_unique<SQLHDBC>());
  EXPECT_EQ(VORAXCreateConnection(&environment_, connections_.back().get()), VORAX_SUCCESS);
  return *connections_.back();
}

void FailureCases::TearDown() {
  // These connections were made from environment_, so they go before the base class tears down.
  for (const auto& connection : connections_) VORAXFreeConnection(*connection);
  OdbcCaseFixture::TearDown();
}

TEST_P(FailureCases, EveryFailedCallKeepsItsDiagnostics) {
  CreateNumbers();
  for (const FailurePath& path : failurePaths) {
    SCOPED_TRACE(path.what);
    const std::string message = std::string("Injected failure of ") + path.function + ".";
    const Arm arm = [&] { spy::FailCall(path.function, "42000", message, path.skip); };
    Carrier carrier;
    EXPECT_EQ(path.run(*this, arm, carrier), VORAX_ERROR);
    EXPECT_EQ(Diagnostic(carrier.type, carrier.handle, carrier.reverse), "42000: " + message);
    // Disarms the spy, so a failure that was never reached cannot go off in the next path.
    spy::Reset();
  }
}

// A failed preparation leaves its reset to the statement's next call; after it the statement
// prepares and runs as a new one would.
TEST_P(FailureCases, AStatementWhosePreparationFailedRunsOnceItIsPreparedAgain) {
  CreateNumbers();
  struct Case {
    const char* function;
    int skip;
  };
  // The four stages at which a two-way preparation can stop: forward text, reverse text, key
  // description, and key binding on the reverse statement.
  for (const Case& c :
       {Case{"SQLPrepare", 0}, Case{"SQLPrepare", 1}, Case{"SQLDescribeParam", 0}, Case{"SQLBindParameter", 1}}) {
    SCOPED_TRACE(std::string(c.function) + " after " + std::to_string(c.skip));
    // The statement has already been prepared and run once. After the failure below that older
    // preparation must not be usable either, hence VORAX_ERR_NOT_PREPARED.
    SQLHSTMT statement = LocatedNumbers();
    ASSERT_EQ(VORAXCloseCursor(&statement, VORAX_CLOSE_KEEP), VORAX_SUCCESS);
    spy::FailCall(c.function, "42000", "refused", c.skip);
    ASSERT_EQ(PrepareNumbers(statement, true), VORAX_ERROR);
    EXPECT_EQ(VORAXExecute(&statement), VORAX_ERR_NOT_PREPARED);
    ASSERT_EQ(PrepareNumbers(statement, true), VORAX_SUCCESS) << Diagnostic(SQL_HANDLE_STMT, statement);
    TargetRow row(statement);
    ASSERT_EQ(VORAXLocate(&statement, &locateKey, sizeof locateKey), VORAX_SUCCESS)
        << Diagnostic(SQL_HANDLE_STMT, statement) << Diagnostic(SQL_HANDLE_STMT, statement, true);
    EXPECT_EQ(row.Int(1), 50);
    // PRIOR from 50 crosses to the reverse statement, so reading 20 shows that both halves work
    // again.
    ASSERT_EQ(VORAXFetch(&statement, SQL_FETCH_PRIOR, 0), VORAX_SUCCESS);
    EXPECT_EQ(row.Int(1), 20);
  }
}

}  // namespace odbc::testing
