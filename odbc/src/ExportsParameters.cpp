// Exports that describe, count and bind statement parameters, and the parameter-data step.
#include <algorithm>
#include <limits>

#include "CallerHandles.h"
#include "ParameterIndicators.h"
#include "ReturnCodes.h"
#include "StatementAccess.h"

using namespace voraxodbc;

extern "C" {

// The driver writes into locals of ODBC's own types. The caller's outputs are filled only on
// success, and each of them may be null.
ResultCode VORAXDescribeParam(SQLHSTMT* statement, int16_t number, int16_t* sqlType, uint32_t* columnSize,
                              int16_t* decimalDigits, int16_t* nullable) {
  StatementRecord* record = UseStatement(statement);
  if (!record) return VORAX_ERR_NO_SUCH_STATEMENT;
  SQLSMALLINT type = 0;
  SQLULEN size = 0;
  SQLSMALLINT digits = 0;
  SQLSMALLINT canBeNull = 0;
  const SQLRETURN rc =
      Track(SQLDescribeParam(record->forward, static_cast<SQLUSMALLINT>(number), &type, &size, &digits, &canBeNull));
  if (Succeeded(rc)) {
    if (sqlType) *sqlType = type;
    // SQLULEN can be wider than 32 bits. A size of 4294967296 would become 0 in a plain cast; here
    // it is reported as 4294967295.
    if (columnSize) *columnSize = static_cast<uint32_t>(std::min<SQLULEN>(size, std::numeric_limits<uint32_t>::max()));
    if (decimalDigits) *decimalDigits = digits;
    if (nullable) *nullable = canBeNull;
  }
  return MapSqlReturn(rc);
}

ResultCode VORAXNumParams(SQLHSTMT* statement, int16_t* count) {
  StatementRecord* record = UseStatement(statement);
  if (!record) return VORAX_ERR_NO_SUCH_STATEMENT;
  // Only the forward statement is asked, so for a two-way statement the count includes the
  // library's key marker.
  return MapSqlReturn(Track(SQLNumParams(record->forward, count)));
}

ResultCode VORAXBindParameter(SQLHSTMT* statement, int16_t number, int16_t inputOutputType, int16_t cType,
                              int16_t sqlType, uint32_t columnSize, int16_t decimalDigits, SQLPOINTER value,
                              int32_t bufferLength, int32_t* indicator, int16_t alsoReverse) {
  StatementRecord* record = UseStatement(statement);
  if (!record) return VORAX_ERR_NO_SUCH_STATEMENT;
  // The key parameter belongs to the library.
  if (record->TwoWay() && number == record->key.number) return VORAX_ERR_KEY_PARAMETER;
  // The value and indicator pointers are kept, not what they point at, so both must stay valid for
  // as long as the binding is used.
  const ParameterBinding binding{static_cast<SQLUSMALLINT>(number),
                                 inputOutputType,
                                 cType,
                                 sqlType,
                                 columnSize,
                                 decimalDigits,
                                 value,
                                 bufferLength,
                                 indicator};
  SQLRETURN rc = BindParameterOn(record->forward, record->forwardIndicators, binding);
  // The reverse statement is bound only after the forward one accepted the parameter, and under
  // the same marker number. If the reverse binding fails, its error is returned while the forward
  // binding stays in place.
  if (Succeeded(rc) && record->TwoWay() && alsoReverse != 0) {
    rc = BindParameterOn(record->reverse, record->reverseIndicators, binding);
  }
  return MapSqlReturn(rc);
}

ResultCode VORAXParamData(SQLHSTMT* statement, SQLPOINTER* value) {
  StatementRecord* record = UseStatement(statement);
  if (!record) return VORAX_ERR_NO_SUCH_STATEMENT;
  // ODBC hands back the value pointer given to VORAXBindParameter, which is how the caller
  // recognises the parameter that wants data.
  return MapSqlReturn(Track(SQLParamData(record->forward, value)));
}

}  // extern "C"
