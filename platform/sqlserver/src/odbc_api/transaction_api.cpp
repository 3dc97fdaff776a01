// Ending transactions.
#include <sql.h>
#include <sqlext.h>

#include "driver/odbc/Connection.h"
#include "driver/odbc/Environment.h"

using namespace sqlserver;

extern "C" {

// Commits or rolls back, as completion says, on one connection or on each connection of an
// environment. Other handle types are refused.
SQLRETURN SQL_API SQLEndTran(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT completion) {
  if (handleType == SQL_HANDLE_DBC) {
    auto* connection = FromHandle<Connection>(handle);
    if (connection == nullptr) return SQL_INVALID_HANDLE;
    return Guarded(*connection, [&] {
      connection->GetSession();  // 08003 when not connected
      connection->EndTransaction(completion);
      return SQL_SUCCESS;
    });
  }
  if (handleType == SQL_HANDLE_ENV) {
    auto* env = FromHandle<Environment>(handle);
    if (env == nullptr) return SQL_INVALID_HANDLE;
    return Guarded(*env, [&] {
      // No GetSession check as above, because an environment may also list connections that were
      // allocated but never connected.
      for (Connection* connection : env->connections) connection->EndTransaction(completion);
      return SQL_SUCCESS;
    });
  }
  return SQL_INVALID_HANDLE;
}

}  // extern "C"
