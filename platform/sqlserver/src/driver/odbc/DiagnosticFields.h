// SQLGetDiagRec and SQLGetDiagField over a handle's diagnostics.
#pragma once

#include <sql.h>
#include <sqlext.h>

namespace sqlserver {

struct HandleBase;

// Records count from 1; a number past the last gives SQL_NO_DATA. A non-null sqlState needs room
// for six bytes.
SQLRETURN GetDiagnosticRecord(HandleBase& handle, SQLSMALLINT record, SQLCHAR* sqlState, SQLINTEGER* nativeError,
                              SQLCHAR* message, SQLSMALLINT bufferLength, SQLSMALLINT* textLength);
// `field` decides the type written to `info`; header fields ignore `record`.
SQLRETURN GetDiagnosticField(HandleBase& handle, SQLSMALLINT record, SQLSMALLINT field, SQLPOINTER info,
                             SQLSMALLINT bufferLength, SQLSMALLINT* stringLength);

}  // namespace sqlserver
