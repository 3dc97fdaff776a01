// Parameter markers: binding, describing and data at execution.
#include <sql.h>
#include <sqlext.h>

#include "driver/odbc/Statement.h"

using namespace sqlserver;

extern "C" {

// Connects the application's variables with parameter markers. SQLBindParameter only records the
// description and pointers; by the ODBC rules the value and indicator are read at execution, so
// they must stay valid until then. For data at execution, the application alternates SQLParamData,
// which names the next parameter wanted, with one or more SQLPutData calls that supply its value.
SQLRETURN SQL_API SQLBindParameter(SQLHSTMT handle, SQLUSMALLINT number, SQLSMALLINT ioType, SQLSMALLINT cType,
                                   SQLSMALLINT sqlType, SQLULEN columnSize, SQLSMALLINT decimalDigits, SQLPOINTER value,
                                   SQLLEN bufferLength, SQLLEN* indicator) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*statement, [&] {
    statement->BindParameter(
        number, ParameterBinding{ioType, cType, sqlType, columnSize, decimalDigits, value, bufferLength, indicator});
    return SQL_SUCCESS;
  });
}

SQLRETURN SQL_API SQLNumParams(SQLHSTMT handle, SQLSMALLINT* count) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*statement, [&] {
    // Asked for even when count is null, so that an error still reaches the caller.
    SQLSMALLINT n = statement->NumParams();
    if (count != nullptr) *count = n;
    return SQL_SUCCESS;
  });
}

SQLRETURN SQL_API SQLDescribeParam(SQLHSTMT handle, SQLUSMALLINT number, SQLSMALLINT* dataType, SQLULEN* size,
                                   SQLSMALLINT* digits, SQLSMALLINT* nullable) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*statement, [&] {
    ParameterDescription d = statement->DescribeParam(number);
    // Each output may be null when the caller does not want it. The description is complete before
    // the first write, so a failing DescribeParam leaves all of them unchanged.
    if (dataType != nullptr) *dataType = d.type.OdbcType();
    if (size != nullptr) *size = d.type.ColumnSize();
    if (digits != nullptr) *digits = d.type.DecimalDigits();
    if (nullable != nullptr) *nullable = d.nullable;
    return SQL_SUCCESS;
  });
}

SQLRETURN SQL_API SQLParamData(SQLHSTMT handle, SQLPOINTER* value) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  // The code is passed through because SQL_NEED_DATA, which asks for the next value, is a normal
  // answer here.
  return Guarded(*statement, [&] { return statement->ParamData(value); });
}

SQLRETURN SQL_API SQLPutData(SQLHSTMT handle, SQLPOINTER data, SQLLEN length) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*statement, [&] {
    statement->PutData(data, length);
    return SQL_SUCCESS;
  });
}

}  // extern "C"
