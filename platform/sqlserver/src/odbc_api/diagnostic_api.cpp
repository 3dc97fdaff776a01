// Reading the diagnostics of any handle.
#include <sql.h>
#include <sqlext.h>

#include "driver/odbc/Connection.h"
#include "driver/odbc/DiagnosticFields.h"
#include "driver/odbc/Environment.h"
#include "driver/odbc/Statement.h"

using namespace sqlserver;

namespace {

// Reads back the diagnostics that earlier calls left on a handle. Resolve maps the handle type to
// the right class and returns the common HandleBase, so that both readers work the same for
// environments, connections and statements. Any other type, descriptors included, resolves to null
// and is answered with SQL_INVALID_HANDLE.
HandleBase* Resolve(SQLSMALLINT handleType, SQLHANDLE handle) {
  switch (handleType) {
    case SQL_HANDLE_ENV: return FromHandle<Environment>(handle);
    case SQL_HANDLE_DBC: return FromHandle<Connection>(handle);
    case SQL_HANDLE_STMT: return FromHandle<Statement>(handle);
    default: return nullptr;
  }
}

}  // namespace

extern "C" {

SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT record, SQLCHAR* sqlState,
                                SQLINTEGER* nativeError, SQLCHAR* message, SQLSMALLINT bufferLength,
                                SQLSMALLINT* textLength) {
  HandleBase* base = Resolve(handleType, handle);
  if (base == nullptr) return SQL_INVALID_HANDLE;
  // Called directly and not through Guarded: by the ODBC rules, reading diagnostics posts none of
  // its own on the handle.
  return GetDiagnosticRecord(*base, record, sqlState, nativeError, message, bufferLength, textLength);
}

SQLRETURN SQL_API SQLGetDiagField(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT record, SQLSMALLINT field,
                                  SQLPOINTER info, SQLSMALLINT bufferLength, SQLSMALLINT* stringLength) {
  HandleBase* base = Resolve(handleType, handle);
  if (base == nullptr) return SQL_INVALID_HANDLE;
  return GetDiagnosticField(*base, record, field, info, bufferLength, stringLength);
}

}  // extern "C"
