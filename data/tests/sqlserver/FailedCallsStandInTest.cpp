// Failures keep their reason: an ODBC call behind a component's operation fails through the spy,
// and the EVORAXError that the operation raises carries the call's own diagnostic record.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RaisedError.h"
#include "StandInDataSource.h"
#include "TwoWayFixture.h"
#include "odbc/testing/OdbcSpy.h"
#include "rtl/Strings.h"
#include "uVORAXConsts.h"

namespace vorax::testing {
namespace {

namespace spy = odbc::testing::spy;

struct FailedCall {
  const char* what;
  const char* function;  // the ODBC call that fails
  // With 0 the first call after the preparation fails; with 1 that call passes and the second
  // fails.
  int skip;              // calls of it that pass first
  bool reverse;          // the record comes from a two-way statement's reverse statement
  std::function<void(TwoWayFixture&, StateQuery&)> prepare;  // what the operation needs first
  std::function<void(TwoWayFixture&, StateQuery&)> operation;
};

// The using-declaration makes db_ public, because the lambdas in the table are not members of the
// fixture.
class FailedCallsTest : public TwoWayFixture {
 public:
  using TwoWayFixture::db_;
};

void Open(TwoWayFixture&, StateQuery& query) { query.Open(); }
void Nothing(TwoWayFixture&, StateQuery&) {}

// Built on the first call and kept, so the reference stays valid for the whole loop of the test.
const std::vector<FailedCall>& FailedCalls() {
  static const std::vector<FailedCall> calls = {
      {"statement allocation at open", "SQLAllocHandle", 0, false, Nothing, Open},
      {"cursor type at open", "SQLSetStmtAttr", 0, false, Nothing, Open},
      {"preparation at open", "SQLPrepare", 0, false, Nothing, Open},
      {"key description at open", "SQLDescribeParam", 0, false, Nothing, Open},
      {"column description at open", "SQLDescribeCol", 0, false, Nothing, Open},
      {"execution at open", "SQLExecute", 0, false, Nothing, Open},
      {"row count at open", "SQLRowCount", 0, false, Nothing, Open},
      {"first fetch at open", "SQLFetchScroll", 0, false, Nothing, Open},
      {"fetch of the last rows", "SQLFetchScroll", 0, false, Open, [](TwoWayFixture&, StateQuery& q) { q.Last(); }},
      {"cursor close at close", "SQLCloseCursor", 0, false, Open, [](TwoWayFixture&, StateQuery& q) { q.Close(); }},
      {"reverse execution at locate", "SQLExecute", 1, true, Open,
       [](TwoWayFixture&, StateQuery& q) {
         // Locate runs the forward statement first and the reverse one second. One skipped
         // SQLExecute therefore puts the failure on the reverse statement.
         const std::int32_t id = 3;
         q.Locate(&id, lkInteger);
       }},
      {"execution of an inserted row", "SQLExecute", 0, false,
       [](TwoWayFixture&, StateQuery& q) {
         // Open executes a statement too, so it belongs to the preparation; otherwise the injected
         // failure would hit the SELECT instead of the INSERT.
         q.Open();
         q.Insert();
         q.FieldByName("ID")->SetAsInteger(9);
       },
       [](TwoWayFixture&, StateQuery& q) { q.Post(); }},
      {"preparation of a script batch", "SQLPrepare", 0, false,
       [](TwoWayFixture&, StateQuery& q) {
         q.SetOptions({});
         // No row has the ID 99, so the table would stay as it is even if the batch ran.
         q.SQL()->SetText("UPDATE Ed SET Code = 'x' WHERE ID = 99");
       },
       [](TwoWayFixture&, StateQuery& q) { q.ExecuteScript(); }},
      {"catalog switch", "SQLSetConnectAttr", 0, false, Nothing,
       [](TwoWayFixture& f, StateQuery&) { static_cast<FailedCallsTest&>(f).db_->SetCurrentCatalog(kSecondDatabase); }},
      {"table listing's own connection", "SQLDriverConnect", 0, false, Nothing,
       [](TwoWayFixture& f, StateQuery&) {
         rtl::TStringList tables;
         // The cast holds because the test passes its own fixture, which is a FailedCallsTest.
         static_cast<FailedCallsTest&>(f).db_->GetTableNames(&tables);
       }},
  };
  return calls;
}

TEST_F(FailedCallsTest, TheRaisedErrorCarriesTheFailedCallsDiagnostics) {
  for (const FailedCall& call : FailedCalls()) {
    SCOPED_TRACE(call.what);
    StateQuery* query = Query("qyFail", {"SELECT ID, Code, Amount", "FROM Ed"});
    query->PrimaryKey = "ID";
    query->SetSearchField("ID");
    // A window of two rows is smaller than the table, so Last cannot be served from the rows
    // fetched by Open and has to call SQLFetchScroll again.
    query->SetCacheSize(2);
    call.prepare(*this, *query);
    const std::string message = std::string("Injected failure of ") + call.function + ".";
    // Armed only after the preparation, whose own ODBC calls must succeed. The message names the
    // function, so a record from another call would not match.
    spy::FailCall(call.function, "42000", message, call.skip);
    const EVORAXError e = Raised([&] { call.operation(*this, *query); });
    // For the reverse case the expected text is "*2*[42000] Injected failure of SQLExecute."; the
    // prefix tells which of the two statements failed.
    EXPECT_NE(e.Message().find(std::string(call.reverse ? "*2*" : "") + "[42000] " + message), std::string::npos)
        << e.Message();
    // Disarmed before the delete, because destroying an open query makes ODBC calls of its own.
    spy::Reset();
    delete query;
  }
}

}  // namespace
}  // namespace vorax::testing
