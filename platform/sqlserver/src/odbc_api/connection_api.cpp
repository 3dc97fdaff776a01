// Connecting and disconnecting.
#include <sql.h>
#include <sqlext.h>

#include "driver/odbc/Connection.h"
#include "driver/odbc/DataSource.h"
#include "driver/odbc/OdbcText.h"

using namespace sqlserver;

extern "C" {

// Opens and closes connections. Both ways of connecting end in Connection::Connect with a
// ConnectionString: SQLDriverConnect parses one from the caller's text, SQLConnect builds one from
// its three arguments. The return code comes from the connection's diagnostics, so notes made on
// the way can show in it.
SQLRETURN SQL_API SQLDriverConnect(SQLHDBC handle, SQLHWND, SQLCHAR* in, SQLSMALLINT inLength, SQLCHAR* out,
                                   SQLSMALLINT outCapacity, SQLSMALLINT* outLength, SQLUSMALLINT completion) {
  auto* connection = FromHandle<Connection>(handle);
  if (connection == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*connection, [&] {
    // Checked before parsing and connecting, so a bad value leaves the connection as it was. The
    // four accepted modes are treated alike, and the window handle is unused.
    if (completion != SQL_DRIVER_NOPROMPT && completion != SQL_DRIVER_COMPLETE && completion != SQL_DRIVER_PROMPT &&
        completion != SQL_DRIVER_COMPLETE_REQUIRED)
      throw DriverError("HY110", "Invalid driver completion");
    std::string completed = connection->Connect(ConnectionString::Parse(InputText(in, inLength)));
    // A completed string that does not fit is only noted; the connection stays open. The note must
    // precede Success(), which reads the same diagnostics.
    if (CopyText(completed, out, outCapacity, outLength)) NoteTruncation(connection->diagnostics);
    return connection->diagnostics.Success();
  });
}

SQLRETURN SQL_API SQLConnect(SQLHDBC handle, SQLCHAR* dsn, SQLSMALLINT dsnLength, SQLCHAR* user, SQLSMALLINT userLength,
                             SQLCHAR* password, SQLSMALLINT passwordLength) {
  auto* connection = FromHandle<Connection>(handle);
  if (connection == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*connection, [&] {
    ConnectionString input;
    input.Set("DSN", InputText(dsn, dsnLength));
    input.Set("UID", InputText(user, userLength));
    input.Set("PWD", InputText(password, passwordLength));
    connection->Connect(input);
    return connection->diagnostics.Success();
  });
}

SQLRETURN SQL_API SQLDisconnect(SQLHDBC handle) {
  auto* connection = FromHandle<Connection>(handle);
  if (connection == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*connection, [&] {
    connection->Disconnect();
    return SQL_SUCCESS;
  });
}

}  // extern "C"
