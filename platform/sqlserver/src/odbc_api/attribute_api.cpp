// Environment, connection and statement attributes.
#include <sql.h>
#include <sqlext.h>

#include "driver/odbc/Attributes.h"
#include "driver/odbc/Connection.h"
#include "driver/odbc/Environment.h"
#include "driver/odbc/Statement.h"

using namespace sqlserver;

extern "C" {

// Sets and reads attributes on the three handle kinds. Each call turns the raw handle into its
// object with FromHandle, answers SQL_INVALID_HANDLE when that gives null, and otherwise runs the
// matching function of Attributes.h through Guarded. The null check has to come first, because
// Guarded is given the object itself. The functions' own return codes go back to the application
// unchanged.
SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV handle, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER) {
  auto* env = FromHandle<Environment>(handle);
  if (env == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*env, [&] { return SetEnvironmentAttribute(*env, attribute, value); });
}

SQLRETURN SQL_API SQLGetEnvAttr(SQLHENV handle, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER, SQLINTEGER*) {
  auto* env = FromHandle<Environment>(handle);
  if (env == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*env, [&] { return GetEnvironmentAttribute(*env, attribute, value); });
}

// Connection attributes are the only ones whose length is passed on when setting; the environment
// and statement setters leave that parameter unnamed and work from the value alone.
SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC handle, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length) {
  auto* connection = FromHandle<Connection>(handle);
  if (connection == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*connection, [&] { return SetConnectionAttribute(*connection, attribute, value, length); });
}

SQLRETURN SQL_API SQLGetConnectAttr(SQLHDBC handle, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                    SQLINTEGER* length) {
  auto* connection = FromHandle<Connection>(handle);
  if (connection == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*connection,
                 [&] { return GetConnectionAttribute(*connection, attribute, value, bufferLength, length); });
}

SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT handle, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*statement, [&] { return SetStatementAttribute(*statement, attribute, value); });
}

// The buffer length and the length pointer are unnamed here, as in SQLGetEnvAttr, so the caller's
// length variable keeps whatever it held before the call.
SQLRETURN SQL_API SQLGetStmtAttr(SQLHSTMT handle, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER, SQLINTEGER*) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  return Guarded(*statement, [&] { return GetStatementAttribute(*statement, attribute, value); });
}

}  // extern "C"
