// Moving the cursor and reading column data.
#include <sql.h>
#include <sqlext.h>

#include "driver/odbc/Statement.h"

using namespace sqlserver;

extern "C" {

// Moves the cursor through Statement::FetchScroll for both fetch calls, SQLFetch being the case
// SQL_FETCH_NEXT with offset 0, and reads single columns through Statement::GetData.
SQLRETURN SQL_API SQLFetch(SQLHSTMT handle) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*statement, [&] { return statement->FetchScroll(SQL_FETCH_NEXT, 0); });
}

SQLRETURN SQL_API SQLFetchScroll(SQLHSTMT handle, SQLSMALLINT orientation, SQLLEN offset) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  // The code is returned as it comes, since the end of the rows, SQL_NO_DATA, is an answer and not
  // an error.
  return Guarded(*statement, [&] { return statement->FetchScroll(orientation, offset); });
}

SQLRETURN SQL_API SQLGetData(SQLHSTMT handle, SQLUSMALLINT column, SQLSMALLINT cType, SQLPOINTER target,
                             SQLLEN bufferLength, SQLLEN* indicator) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*statement, [&] { return statement->GetData(column, cType, target, bufferLength, indicator); });
}

}  // extern "C"
