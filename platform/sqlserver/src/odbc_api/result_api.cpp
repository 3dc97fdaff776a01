// Result columns: counting, describing and binding them.
#include <sql.h>
#include <sqlext.h>

#include "driver/odbc/ColumnAttributes.h"
#include "driver/odbc/Statement.h"

using namespace sqlserver;

extern "C" {

// Tells the application what columns a result has and records where their values should go. The
// describing calls ask the statement, directly or through the functions of ColumnAttributes.h, and
// write to the caller's buffers at once. SQLBindCol instead stores the pointers for later fetches,
// so by the ODBC rules its buffers must outlive the call.
SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT handle, SQLSMALLINT* count) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*statement, [&] {
    SQLSMALLINT n = statement->NumResultCols();
    // The count is taken before this test, so an error is reported even to a caller that passes
    // null.
    if (count != nullptr) *count = n;
    return SQL_SUCCESS;
  });
}

SQLRETURN SQL_API SQLDescribeCol(SQLHSTMT handle, SQLUSMALLINT column, SQLCHAR* name, SQLSMALLINT bufferLength,
                                 SQLSMALLINT* nameLength, SQLSMALLINT* dataType, SQLULEN* columnSize,
                                 SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*statement, [&] {
    return DescribeColumn(*statement, column, name, bufferLength, nameLength, dataType, columnSize, decimalDigits,
                          nullable);
  });
}

SQLRETURN SQL_API SQLColAttribute(SQLHSTMT handle, SQLUSMALLINT column, SQLUSMALLINT field, SQLPOINTER text,
                                  SQLSMALLINT bufferLength, SQLSMALLINT* stringLength, SQLLEN* number) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  // The field decides which output is used: text fields fill the buffer and stringLength, numeric
  // ones fill number. Both sets are therefore passed on together.
  return Guarded(*statement,
                 [&] { return ColumnAttribute(*statement, column, field, text, bufferLength, stringLength, number); });
}

SQLRETURN SQL_API SQLBindCol(SQLHSTMT handle, SQLUSMALLINT column, SQLSMALLINT cType, SQLPOINTER target,
                             SQLLEN bufferLength, SQLLEN* indicator) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*statement, [&] {
    // Nothing is written to target or indicator yet; they are filled when a row is fetched.
    statement->BindColumn(column, ColumnBinding{cType, target, bufferLength, indicator});
    return SQL_SUCCESS;
  });
}

}  // extern "C"
