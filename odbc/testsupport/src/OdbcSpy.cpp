/*
 * Defines the ODBC functions under their own names, so the program's calls land here before they
 * reach the driver manager. Each wrapper looks up the real function once, does its own bookkeeping
 * and, apart from SQLGetDiagRec, makes the call through Through, which drops the handle's injected
 * record and may fail the call instead. All wrappers and the control functions share the one Spy
 * object behind State. Bound indicator pointers are remembered per statement at binding time and
 * touched again at execution or fetch, when ODBC would use them.
 */
#include "odbc/testing/OdbcSpy.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include <sqlext.h>

namespace odbc::testing::spy {

namespace {

// The one pending failure; skip counts the matching calls still to let through.
struct Failure {
  std::string function;
  std::string sqlState;
  std::string message;
  int skip = 0;
};

struct Record {
  std::string sqlState;
  std::string message;
};

struct Spy {
  // Empty means no limit; 0 means that every further statement allocation is refused.
  std::optional<int> statementAllocationsLeft;
  std::optional<Failure> failure;
  std::map<SQLHANDLE, Record> records;  // the injected diagnostics, by the handle that carries them
  bool rowErrors = false;
  // 0 leaves the size the driver manager reports unchanged.
  SQLULEN rowArraySize = 0;
  std::vector<std::string> prepared;
  // The status array each statement registered through SQLSetStmtAttr; SQLFetchScroll writes the
  // faked row status there.
  std::map<SQLHSTMT, SQLUSMALLINT*> rowStatus;
  // Keyed by statement and column number, so binding a column again replaces its pointer. The
  // pointers belong to the caller and must stay valid until they are unbound or the statement is
  // freed.
  std::map<std::pair<SQLHSTMT, SQLUSMALLINT>, SQLLEN*> columnIndicators;
  std::map<std::pair<SQLHSTMT, SQLUSMALLINT>, SQLLEN*> parameterIndicators;
  long probes = 0;
  int liveStatements = 0;
};

// The object is built at the first call, so a wrapper that runs during static initialisation
// already finds it ready.
Spy& State() {
  static Spy spy;
  return spy;
}

// Reads and writes the field at its full ODBC width; instrumented code, so ASan sees it.
template <typename T>
void Touch(T* field) {
  if (!field) return;
  // Without volatile the compiler could drop a read followed by a write of the same value, and the
  // width check would vanish with it.
  volatile T* wide = field;
  const T value = *wide;
  *wide = value;
  // Null fields return above and are not counted, so the count shows that real fields were
  // checked.
  ++State().probes;
}

// Touches the fields of this statement alone; the keys are pairs whose first half is the
// statement.
template <typename Map>
void TouchAll(const Map& fields, SQLHSTMT statement) {
  for (const auto& [key, field] : fields) {
    if (key.first == statement) Touch(field);
  }
}

// Drops the statement's pointers from the map, so that a later TouchAll does not reach memory its
// owner may have released.
template <typename Map>
void Forget(Map& fields, SQLHSTMT statement) {
  std::erase_if(fields, [statement](const auto& entry) { return entry.first.first == statement; });
}

template <typename Function>
Function* Next(const char* name) {
  // RTLD_NEXT searches the libraries after the object this code is in, which skips the spy's own
  // definition; a plain lookup by name could return the wrapper itself and recurse without end.
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// Every call on `handle` passes here: the handle's injected record goes, as ODBC clears its own
// records at every call, and then the call either fails as told or reaches the driver manager.
template <typename Call>
SQLRETURN Through(const char* function, SQLHANDLE handle, Call call) {
  Spy& spy = State();
  spy.records.erase(handle);
  // The name is compared first, so calls of other functions leave skip alone. With skip = 2 the
  // matching calls see 2, 1 and 0: two go through and the third fails.
  if (spy.failure && spy.failure->function == function && spy.failure->skip-- == 0) {
    spy.records[handle] = Record{spy.failure->sqlState, spy.failure->message};
    // A failure fires once. The reset destroys the strings, so the record has to be copied before
    // it.
    spy.failure.reset();
    return SQL_ERROR;
  }
  return call();
}

// Copies an injected record into SQLGetDiagRec's buffers as a driver manager would.
SQLRETURN ReadRecord(const Record& record, SQLCHAR* sqlState, SQLINTEGER* native, SQLCHAR* message, SQLSMALLINT size,
                     SQLSMALLINT* length) {
  if (sqlState) {
    // Clears all six bytes, so a state of five characters or fewer ends with a terminator; a
    // longer one is cut to five.
    std::memset(sqlState, 0, 6);
    std::memcpy(sqlState, record.sqlState.data(), std::min<std::size_t>(record.sqlState.size(), 5));
  }
  if (native) *native = 0;
  // Gives the full length even when the text is cut below, so the caller can see how much room it
  // needs.
  if (length) *length = static_cast<SQLSMALLINT>(record.message.size());
  if (!message || size <= 0) return SQL_SUCCESS_WITH_INFO;
  // One byte is kept for the terminator. A message of 20 characters with size 8 gives 7
  // characters, a terminator and SQL_SUCCESS_WITH_INFO; with size 21 it fits and gives
  // SQL_SUCCESS.
  const std::size_t copied = std::min(record.message.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(message, record.message.data(), copied);
  message[copied] = '\0';
  return copied < record.message.size() ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

}  // namespace

// Replaces the whole state, bindings and counters included. Call it while no statement is open:
// freeing one allocated earlier would take liveStatements below zero, and its indicators would no
// longer be touched.
void Reset() { State() = Spy{}; }
void RefuseStatementAllocationsAfter(int successes) { State().statementAllocationsLeft = successes; }
void MarkFetchedRowsAsErrors() { State().rowErrors = true; }
void FailCall(const std::string& function, const std::string& sqlState, const std::string& message, int skip) {
  // Replaces a failure that has not fired yet; only one can be pending at a time.
  State().failure = Failure{function, sqlState, message, skip};
}
void ReportRowArraySize(SQLULEN size) { State().rowArraySize = size; }
long WidthProbes() { return State().probes; }
int LiveStatements() { return State().liveStatements; }

std::vector<std::string> PreparedTexts() { return State().prepared; }

}  // namespace odbc::testing::spy

namespace spy = odbc::testing::spy;
using spy::State;

extern "C" {

SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT type, SQLHANDLE input, SQLHANDLE* output) {
  static auto* next = spy::Next<decltype(SQLAllocHandle)>("SQLAllocHandle");
  // A reference, so the countdown below changes the shared state. Environment and connection
  // handles do not count against it.
  auto& left = State().statementAllocationsLeft;
  if (type == SQL_HANDLE_STMT && left) {
    // A refusal returns before Through: it leaves no injected record, does not use up a pending
    // failure's skip and does not write to output. The count stays at 0, so later statement
    // allocations are refused as well.
    if (*left == 0) return SQL_ERROR;
    --*left;
  }
  // The new handle does not exist if the call fails, so the record goes to the input handle, the
  // connection in the case of a statement.
  const SQLRETURN rc = spy::Through("SQLAllocHandle", input, [&] { return next(type, input, output); });
  // Counted only when a statement really came into being, so an injected failure leaves the number
  // right.
  if (type == SQL_HANDLE_STMT && (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO)) ++State().liveStatements;
  return rc;
}

SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT type, SQLHANDLE handle) {
  static auto* next = spy::Next<decltype(SQLFreeHandle)>("SQLFreeHandle");
  // The bookkeeping goes before the handle does. A new statement may get the same handle value,
  // and entries left behind would then be taken for its own.
  if (type == SQL_HANDLE_STMT) {
    spy::Forget(State().columnIndicators, handle);
    spy::Forget(State().parameterIndicators, handle);
    State().rowStatus.erase(handle);
  }
  const SQLRETURN rc = spy::Through("SQLFreeHandle", handle, [&] { return next(type, handle); });
  // A failed free leaves the statement counted as live.
  if (type == SQL_HANDLE_STMT && rc == SQL_SUCCESS) --State().liveStatements;
  return rc;
}

SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT statement, SQLUSMALLINT option) {
  static auto* next = spy::Next<decltype(SQLFreeStmt)>("SQLFreeStmt");
  // Only the option that releases a kind of binding forgets its pointers. SQL_CLOSE keeps both
  // kinds, because the bindings survive it in ODBC too.
  if (option == SQL_UNBIND) spy::Forget(State().columnIndicators, statement);
  if (option == SQL_RESET_PARAMS) spy::Forget(State().parameterIndicators, statement);
  return spy::Through("SQLFreeStmt", statement, [&] { return next(statement, option); });
}

SQLRETURN SQL_API SQLPrepare(SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length) {
  static auto* next = spy::Next<decltype(SQLPrepare)>("SQLPrepare");
  const char* chars = reinterpret_cast<const char*>(text);
  // SQL_NTS marks a terminated text, otherwise length gives its extent. The text is recorded
  // before the call, so one whose prepare fails is listed as well.
  State().prepared.push_back(length == SQL_NTS ? std::string(chars) : std::string(chars, length));
  return spy::Through("SQLPrepare", statement, [&] { return next(statement, text, length); });
}

SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT statement, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length) {
  static auto* next = spy::Next<decltype(SQLSetStmtAttr)>("SQLSetStmtAttr");
  // Kept so that SQLFetchScroll can find the array; a null value, which switches the status array
  // off, is stored too and checked there.
  if (attribute == SQL_ATTR_ROW_STATUS_PTR) State().rowStatus[statement] = static_cast<SQLUSMALLINT*>(value);
  // ODBC writes this count as an SQLULEN, so a narrower field behind the pointer shows up here, at
  // registration.
  if (attribute == SQL_ATTR_ROWS_FETCHED_PTR) spy::Touch(static_cast<SQLULEN*>(value));
  return spy::Through("SQLSetStmtAttr", statement, [&] { return next(statement, attribute, value, length); });
}

SQLRETURN SQL_API SQLGetStmtAttr(SQLHSTMT statement, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length,
                                 SQLINTEGER* written) {
  static auto* next = spy::Next<decltype(SQLGetStmtAttr)>("SQLGetStmtAttr");
  const SQLRETURN rc =
      spy::Through("SQLGetStmtAttr", statement, [&] { return next(statement, attribute, value, length, written); });
  // Replaces the value after the real call has written its own; otherwise the driver manager would
  // overwrite the faked size. The return code stays that of the call.
  if (attribute == SQL_ATTR_ROW_ARRAY_SIZE && State().rowArraySize != 0 && value) {
    *static_cast<SQLULEN*>(value) = State().rowArraySize;
  }
  return rc;
}

SQLRETURN SQL_API SQLBindCol(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT type, SQLPOINTER value, SQLLEN length,
                             SQLLEN* indicator) {
  static auto* next = spy::Next<decltype(SQLBindCol)>("SQLBindCol");
  // Checks the field while the binding code is still on the stack, which makes a report point at
  // the place that passed it. A null indicator is legal and is skipped.
  spy::Touch(indicator);
  State().columnIndicators[{statement, column}] = indicator;
  return spy::Through("SQLBindCol", statement, [&] { return next(statement, column, type, value, length, indicator); });
}

SQLRETURN SQL_API SQLBindParameter(SQLHSTMT statement, SQLUSMALLINT number, SQLSMALLINT inputOutputType,
                                   SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN columnSize,
                                   SQLSMALLINT decimalDigits, SQLPOINTER value, SQLLEN bufferLength,
                                   SQLLEN* indicator) {
  static auto* next = spy::Next<decltype(SQLBindParameter)>("SQLBindParameter");
  spy::Touch(indicator);
  // Remembered because ODBC reads the parameter's length at execution and not now; SQLExecute and
  // SQLExecDirect touch it again then.
  State().parameterIndicators[{statement, number}] = indicator;
  return spy::Through("SQLBindParameter", statement, [&] {
    return next(statement, number, inputOutputType, cType, sqlType, columnSize, decimalDigits, value, bufferLength,
                indicator);
  });
}

SQLRETURN SQL_API SQLExecute(SQLHSTMT statement) {
  static auto* next = spy::Next<decltype(SQLExecute)>("SQLExecute");
  // The driver is about to read these lengths, so they must still be alive and full width.
  // Touching them first brings a fault up in instrumented code instead of inside a driver that
  // AddressSanitizer does not watch.
  spy::TouchAll(State().parameterIndicators, statement);
  return spy::Through("SQLExecute", statement, [&] { return next(statement); });
}

SQLRETURN SQL_API SQLExecDirect(SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length) {
  static auto* next = spy::Next<decltype(SQLExecDirect)>("SQLExecDirect");
  // Parameters may be bound without a prepare, so direct execution checks them in the same way.
  spy::TouchAll(State().parameterIndicators, statement);
  return spy::Through("SQLExecDirect", statement, [&] { return next(statement, text, length); });
}

SQLRETURN SQL_API SQLFetchScroll(SQLHSTMT statement, SQLSMALLINT orientation, SQLLEN offset) {
  static auto* next = spy::Next<decltype(SQLFetchScroll)>("SQLFetchScroll");
  // A fetch writes an SQLLEN to every bound indicator. The touch comes before the real call, so
  // that a field too narrow is reported before the driver writes beyond it.
  spy::TouchAll(State().columnIndicators, statement);
  const SQLRETURN rc = spy::Through("SQLFetchScroll", statement, [&] { return next(statement, orientation, offset); });
  const auto status = State().rowStatus.find(statement);
  // The status is changed after the fetch, since the driver fills the array during it. A fetch
  // that failed or found no row is left as it is, and so is a statement with no status array.
  if (State().rowErrors && (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO) && status != State().rowStatus.end() &&
      status->second) {
    // Overwrites the first entry, the row of a rowset of size one; the return code still says
    // success, so only a caller that reads the status notices.
    status->second[0] = SQL_ROW_ERROR;
  }
  return rc;
}

SQLRETURN SQL_API SQLRowCount(SQLHSTMT statement, SQLLEN* count) {
  static auto* next = spy::Next<decltype(SQLRowCount)>("SQLRowCount");
  // The count is an output of SQLLEN width; touching it before the call tests the caller's
  // variable even when a failure is injected.
  spy::Touch(count);
  return spy::Through("SQLRowCount", statement, [&] { return next(statement, count); });
}

SQLRETURN SQL_API SQLDescribeCol(SQLHSTMT statement, SQLUSMALLINT column, SQLCHAR* name, SQLSMALLINT nameSize,
                                 SQLSMALLINT* nameLength, SQLSMALLINT* sqlType, SQLULEN* columnSize,
                                 SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable) {
  static auto* next = spy::Next<decltype(SQLDescribeCol)>("SQLDescribeCol");
  // The size comes back as an SQLULEN, the one output here that is wider than the others on 64-bit
  // systems.
  spy::Touch(columnSize);
  return spy::Through("SQLDescribeCol", statement, [&] {
    return next(statement, column, name, nameSize, nameLength, sqlType, columnSize, decimalDigits, nullable);
  });
}

SQLRETURN SQL_API SQLDescribeParam(SQLHSTMT statement, SQLUSMALLINT number, SQLSMALLINT* sqlType, SQLULEN* columnSize,
                                   SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable) {
  static auto* next = spy::Next<decltype(SQLDescribeParam)>("SQLDescribeParam");
  spy::Touch(columnSize);
  return spy::Through("SQLDescribeParam", statement,
                      [&] { return next(statement, number, sqlType, columnSize, decimalDigits, nullable); });
}

// The calls the spy changes nothing in; they pass through so that they clear injected records.

SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV environment, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length) {
  static auto* next = spy::Next<decltype(SQLSetEnvAttr)>("SQLSetEnvAttr");
  // Environment calls carry their diagnostics on the environment handle, so that is the key for an
  // injected record.
  return spy::Through("SQLSetEnvAttr", environment, [&] { return next(environment, attribute, value, length); });
}

SQLRETURN SQL_API SQLDriverConnect(SQLHDBC connection, SQLHWND window, SQLCHAR* in, SQLSMALLINT inLength, SQLCHAR* out,
                                   SQLSMALLINT outCapacity, SQLSMALLINT* outLength, SQLUSMALLINT completion) {
  static auto* next = spy::Next<decltype(SQLDriverConnect)>("SQLDriverConnect");
  // A failure injected here is read back from the connection handle, which exists before the
  // connection is made.
  return spy::Through("SQLDriverConnect", connection,
                      [&] { return next(connection, window, in, inLength, out, outCapacity, outLength, completion); });
}

SQLRETURN SQL_API SQLDisconnect(SQLHDBC connection) {
  static auto* next = spy::Next<decltype(SQLDisconnect)>("SQLDisconnect");
  return spy::Through("SQLDisconnect", connection, [&] { return next(connection); });
}

SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC connection, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length) {
  static auto* next = spy::Next<decltype(SQLSetConnectAttr)>("SQLSetConnectAttr");
  return spy::Through("SQLSetConnectAttr", connection, [&] { return next(connection, attribute, value, length); });
}

SQLRETURN SQL_API SQLGetConnectAttr(SQLHDBC connection, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length,
                                    SQLINTEGER* written) {
  static auto* next = spy::Next<decltype(SQLGetConnectAttr)>("SQLGetConnectAttr");
  return spy::Through("SQLGetConnectAttr", connection,
                      [&] { return next(connection, attribute, value, length, written); });
}

SQLRETURN SQL_API SQLDataSources(SQLHENV environment, SQLUSMALLINT direction, SQLCHAR* name, SQLSMALLINT nameSize,
                                 SQLSMALLINT* nameLength, SQLCHAR* description, SQLSMALLINT descriptionSize,
                                 SQLSMALLINT* descriptionLength) {
  static auto* next = spy::Next<decltype(SQLDataSources)>("SQLDataSources");
  return spy::Through("SQLDataSources", environment, [&] {
    return next(environment, direction, name, nameSize, nameLength, description, descriptionSize, descriptionLength);
  });
}

SQLRETURN SQL_API SQLGetInfo(SQLHDBC connection, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT length,
                             SQLSMALLINT* written) {
  static auto* next = spy::Next<decltype(SQLGetInfo)>("SQLGetInfo");
  return spy::Through("SQLGetInfo", connection, [&] { return next(connection, type, value, length, written); });
}

SQLRETURN SQL_API SQLEndTran(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT completion) {
  static auto* next = spy::Next<decltype(SQLEndTran)>("SQLEndTran");
  // The handle may be an environment or a connection, as type says. Records are keyed by the
  // handle value alone, so both cases work alike.
  return spy::Through("SQLEndTran", handle, [&] { return next(type, handle, completion); });
}

SQLRETURN SQL_API SQLTables(SQLHSTMT statement, SQLCHAR* catalog, SQLSMALLINT catalogLength, SQLCHAR* schema,
                            SQLSMALLINT schemaLength, SQLCHAR* table, SQLSMALLINT tableLength, SQLCHAR* tableType,
                            SQLSMALLINT tableTypeLength) {
  static auto* next = spy::Next<decltype(SQLTables)>("SQLTables");
  return spy::Through("SQLTables", statement, [&] {
    return next(statement, catalog, catalogLength, schema, schemaLength, table, tableLength, tableType,
                tableTypeLength);
  });
}

SQLRETURN SQL_API SQLCloseCursor(SQLHSTMT statement) {
  static auto* next = spy::Next<decltype(SQLCloseCursor)>("SQLCloseCursor");
  // Closing the cursor leaves column bindings in place, so no indicators are forgotten here,
  // unlike SQLFreeStmt with SQL_UNBIND.
  return spy::Through("SQLCloseCursor", statement, [&] { return next(statement); });
}

SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT statement, SQLSMALLINT* count) {
  static auto* next = spy::Next<decltype(SQLNumResultCols)>("SQLNumResultCols");
  return spy::Through("SQLNumResultCols", statement, [&] { return next(statement, count); });
}

SQLRETURN SQL_API SQLNumParams(SQLHSTMT statement, SQLSMALLINT* count) {
  static auto* next = spy::Next<decltype(SQLNumParams)>("SQLNumParams");
  return spy::Through("SQLNumParams", statement, [&] { return next(statement, count); });
}

SQLRETURN SQL_API SQLParamData(SQLHSTMT statement, SQLPOINTER* value) {
  static auto* next = spy::Next<decltype(SQLParamData)>("SQLParamData");
  // Return codes such as SQL_NEED_DATA come back unchanged, because Through hands on whatever the
  // real call returned.
  return spy::Through("SQLParamData", statement, [&] { return next(statement, value); });
}

// Reading diagnostics clears nothing; a handle with an injected record shows that record alone.
SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT number, SQLCHAR* sqlState,
                                SQLINTEGER* native, SQLCHAR* message, SQLSMALLINT size, SQLSMALLINT* length) {
  static auto* next = spy::Next<decltype(SQLGetDiagRec)>("SQLGetDiagRec");
  const auto injected = State().records.find(handle);
  // The real function is called directly and not through Through, which would erase the record and
  // could count the read as a call to fail.
  if (injected == State().records.end()) return next(type, handle, number, sqlState, native, message, size, length);
  // One record is all a handle carries here, so a caller that reads records until SQL_NO_DATA
  // stops after the first.
  if (number != 1) return SQL_NO_DATA;
  return spy::ReadRecord(injected->second, sqlState, native, message, size, length);
}

}  // extern "C"
