#include "odbc/testing/OdbcSpy.h"

#include <dlfcn.h>

#include <map>
#include <optional>
#include <utility>

#include <sqlext.h>

namespace odbc::testing::spy {

namespace {

struct Spy {
  std::optional<int> statementAllocationsLeft;
  bool rowErrors = false;
  SQLULEN rowArraySize = 0;
  std::vector<std::string> prepared;
  std::map<SQLHSTMT, SQLUSMALLINT*> rowStatus;
  std::map<std::pair<SQLHSTMT, SQLUSMALLINT>, SQLLEN*> columnIndicators;
  std::map<std::pair<SQLHSTMT, SQLUSMALLINT>, SQLLEN*> parameterIndicators;
  long probes = 0;
  int liveStatements = 0;
};

Spy& State() {
  static Spy spy;
  return spy;
}

// Reads and writes the field at its full ODBC width; instrumented code, so ASan sees it.
template <typename T>
void Touch(T* field) {
  if (!field) return;
  volatile T* wide = field;
  const T value = *wide;
  *wide = value;
  ++State().probes;
}

template <typename Map>
void TouchAll(const Map& fields, SQLHSTMT statement) {
  for (const auto& [key, field] : fields) {
    if (key.first == statement) Touch(field);
  }
}

template <typename Map>
void Forget(Map& fields, SQLHSTMT statement) {
  std::erase_if(fields, [statement](const auto& entry) { return entry.first.first == statement; });
}

template <typename Function>
Function* Next(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

void Reset() { State() = Spy{}; }
void RefuseStatementAllocationsAfter(int successes) { State().statementAllocationsLeft = successes; }
void MarkFetchedRowsAsErrors() { State().rowErrors = true; }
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
  auto& left = State().statementAllocationsLeft;
  if (type == SQL_HANDLE_STMT && left) {
    if (*left == 0) return SQL_ERROR;
    --*left;
  }
  const SQLRETURN rc = next(type, input, output);
  if (type == SQL_HANDLE_STMT && (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO)) ++State().liveStatements;
  return rc;
}

SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT type, SQLHANDLE handle) {
  static auto* next = spy::Next<decltype(SQLFreeHandle)>("SQLFreeHandle");
  if (type == SQL_HANDLE_STMT) {
    spy::Forget(State().columnIndicators, handle);
    spy::Forget(State().parameterIndicators, handle);
    State().rowStatus.erase(handle);
  }
  const SQLRETURN rc = next(type, handle);
  if (type == SQL_HANDLE_STMT && rc == SQL_SUCCESS) --State().liveStatements;
  return rc;
}

SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT statement, SQLUSMALLINT option) {
  static auto* next = spy::Next<decltype(SQLFreeStmt)>("SQLFreeStmt");
  if (option == SQL_UNBIND) spy::Forget(State().columnIndicators, statement);
  if (option == SQL_RESET_PARAMS) spy::Forget(State().parameterIndicators, statement);
  return next(statement, option);
}

SQLRETURN SQL_API SQLPrepare(SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length) {
  static auto* next = spy::Next<decltype(SQLPrepare)>("SQLPrepare");
  const char* chars = reinterpret_cast<const char*>(text);
  State().prepared.push_back(length == SQL_NTS ? std::string(chars) : std::string(chars, length));
  return next(statement, text, length);
}

SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT statement, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length) {
  static auto* next = spy::Next<decltype(SQLSetStmtAttr)>("SQLSetStmtAttr");
  if (attribute == SQL_ATTR_ROW_STATUS_PTR) State().rowStatus[statement] = static_cast<SQLUSMALLINT*>(value);
  if (attribute == SQL_ATTR_ROWS_FETCHED_PTR) spy::Touch(static_cast<SQLULEN*>(value));
  return next(statement, attribute, value, length);
}

SQLRETURN SQL_API SQLGetStmtAttr(SQLHSTMT statement, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length,
                                 SQLINTEGER* written) {
  static auto* next = spy::Next<decltype(SQLGetStmtAttr)>("SQLGetStmtAttr");
  const SQLRETURN rc = next(statement, attribute, value, length, written);
  if (attribute == SQL_ATTR_ROW_ARRAY_SIZE && State().rowArraySize != 0 && value) {
    *static_cast<SQLULEN*>(value) = State().rowArraySize;
  }
  return rc;
}

SQLRETURN SQL_API SQLBindCol(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT type, SQLPOINTER value, SQLLEN length,
                             SQLLEN* indicator) {
  static auto* next = spy::Next<decltype(SQLBindCol)>("SQLBindCol");
  spy::Touch(indicator);
  State().columnIndicators[{statement, column}] = indicator;
  return next(statement, column, type, value, length, indicator);
}

SQLRETURN SQL_API SQLBindParameter(SQLHSTMT statement, SQLUSMALLINT number, SQLSMALLINT inputOutputType,
                                   SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN columnSize,
                                   SQLSMALLINT decimalDigits, SQLPOINTER value, SQLLEN bufferLength,
                                   SQLLEN* indicator) {
  static auto* next = spy::Next<decltype(SQLBindParameter)>("SQLBindParameter");
  spy::Touch(indicator);
  State().parameterIndicators[{statement, number}] = indicator;
  return next(statement, number, inputOutputType, cType, sqlType, columnSize, decimalDigits, value, bufferLength,
              indicator);
}

SQLRETURN SQL_API SQLExecute(SQLHSTMT statement) {
  static auto* next = spy::Next<decltype(SQLExecute)>("SQLExecute");
  spy::TouchAll(State().parameterIndicators, statement);
  return next(statement);
}

SQLRETURN SQL_API SQLExecDirect(SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length) {
  static auto* next = spy::Next<decltype(SQLExecDirect)>("SQLExecDirect");
  spy::TouchAll(State().parameterIndicators, statement);
  return next(statement, text, length);
}

SQLRETURN SQL_API SQLFetchScroll(SQLHSTMT statement, SQLSMALLINT orientation, SQLLEN offset) {
  static auto* next = spy::Next<decltype(SQLFetchScroll)>("SQLFetchScroll");
  spy::TouchAll(State().columnIndicators, statement);
  const SQLRETURN rc = next(statement, orientation, offset);
  const auto status = State().rowStatus.find(statement);
  if (State().rowErrors && (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO) && status != State().rowStatus.end() &&
      status->second) {
    status->second[0] = SQL_ROW_ERROR;
  }
  return rc;
}

SQLRETURN SQL_API SQLRowCount(SQLHSTMT statement, SQLLEN* count) {
  static auto* next = spy::Next<decltype(SQLRowCount)>("SQLRowCount");
  spy::Touch(count);
  return next(statement, count);
}

SQLRETURN SQL_API SQLDescribeCol(SQLHSTMT statement, SQLUSMALLINT column, SQLCHAR* name, SQLSMALLINT nameSize,
                                 SQLSMALLINT* nameLength, SQLSMALLINT* sqlType, SQLULEN* columnSize,
                                 SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable) {
  static auto* next = spy::Next<decltype(SQLDescribeCol)>("SQLDescribeCol");
  spy::Touch(columnSize);
  return next(statement, column, name, nameSize, nameLength, sqlType, columnSize, decimalDigits, nullable);
}

SQLRETURN SQL_API SQLDescribeParam(SQLHSTMT statement, SQLUSMALLINT number, SQLSMALLINT* sqlType, SQLULEN* columnSize,
                                   SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable) {
  static auto* next = spy::Next<decltype(SQLDescribeParam)>("SQLDescribeParam");
  spy::Touch(columnSize);
  return next(statement, number, sqlType, columnSize, decimalDigits, nullable);
}

}  // extern "C"
