// What the driver and the server can do.
#include <sql.h>
#include <sqlext.h>

#include "driver/odbc/Connection.h"
#include "driver/odbc/DriverInfo.h"
#include "driver/odbc/OdbcText.h"
#include "driver/odbc/Statement.h"

using namespace sqlserver;

extern "C" {

// Answers questions about the driver and passes SQL text through untranslated. SQLGetInfo needs
// the connection for its answer, whereas SQLGetFunctions uses it only to check the handle and to
// run under Guarded. SQLNativeSql copies its input to the output buffer unchanged.
SQLRETURN SQL_API SQLGetInfo(SQLHDBC handle, SQLUSMALLINT infoType, SQLPOINTER value, SQLSMALLINT bufferLength,
                             SQLSMALLINT* length) {
  auto* connection = FromHandle<Connection>(handle);
  if (connection == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*connection, [&] { return GetInfo(*connection, infoType, value, bufferLength, length); });
}

SQLRETURN SQL_API SQLGetFunctions(SQLHDBC handle, SQLUSMALLINT function, SQLUSMALLINT* supported) {
  auto* connection = FromHandle<Connection>(handle);
  if (connection == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*connection, [&] { return GetFunctions(function, supported); });
}

SQLRETURN SQL_API SQLNativeSql(SQLHDBC handle, SQLCHAR* in, SQLINTEGER inLength, SQLCHAR* out, SQLINTEGER bufferLength,
                               SQLINTEGER* outLength) {
  auto* connection = FromHandle<Connection>(handle);
  if (connection == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*connection, [&] {
    // The server takes its statements as written.
    if (CopyText(InputText(in, inLength), out, bufferLength, outLength)) {
      // The text was cut to fit the buffer. The application gets the shortened text together with
      // SQL_SUCCESS_WITH_INFO, so it can tell and retry with a larger buffer.
      NoteTruncation(connection->diagnostics);
      return SQL_SUCCESS_WITH_INFO;
    }
    return SQL_SUCCESS;
  });
}

}  // extern "C"
