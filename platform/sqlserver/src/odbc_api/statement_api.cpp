// Preparing, executing and closing statements.
#include <sql.h>
#include <sqlext.h>

#include "driver/odbc/OdbcText.h"
#include "driver/odbc/Statement.h"

using namespace sqlserver;

extern "C" {

// Carries SQL text from the application to a Statement, runs it and walks through its results.
// SQLPrepare followed by SQLExecute separates the two steps, while SQLExecDirect does both in one
// call. Afterwards SQLRowCount and SQLMoreResults ask about the outcome.
SQLRETURN SQL_API SQLPrepare(SQLHSTMT handle, SQLCHAR* text, SQLINTEGER length) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*statement, [&] {
    statement->Prepare(InputText(text, length));
    return SQL_SUCCESS;
  });
}

SQLRETURN SQL_API SQLExecute(SQLHSTMT handle) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  // The statement's own code is returned, since execution has more normal outcomes than success,
  // such as SQL_NEED_DATA when a parameter is supplied at execution.
  return Guarded(*statement, [&] { return statement->Execute(); });
}

SQLRETURN SQL_API SQLExecDirect(SQLHSTMT handle, SQLCHAR* text, SQLINTEGER length) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*statement, [&] { return statement->ExecDirect(InputText(text, length)); });
}

SQLRETURN SQL_API SQLCloseCursor(SQLHSTMT handle) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*statement, [&] {
    // SQLFreeStmt with SQL_CLOSE passes false: in ODBC only this call treats a missing cursor as
    // an error.
    statement->CloseCursor(true);
    return SQL_SUCCESS;
  });
}

SQLRETURN SQL_API SQLCancel(SQLHSTMT handle) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*statement, [&] {
    // Statements run to completion inside the call; only a wait for data at execution is cancelled.
    statement->CancelDataAtExecution();
    return SQL_SUCCESS;
  });
}

SQLRETURN SQL_API SQLMoreResults(SQLHSTMT handle) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  // SQL_NO_DATA passes through here to say that no further result follows.
  return Guarded(*statement, [&] { return statement->MoreResults(); });
}

SQLRETURN SQL_API SQLRowCount(SQLHSTMT handle, SQLLEN* count) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*statement, [&] {
    SQLLEN rows = statement->RowCount();
    if (count != nullptr) *count = rows;
    return SQL_SUCCESS;
  });
}

}  // extern "C"
