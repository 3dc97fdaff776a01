// Allocating and freeing handles.
#include <sql.h>
#include <sqlext.h>

#include <algorithm>

#include "driver/odbc/Connection.h"
#include "driver/odbc/Environment.h"
#include "driver/odbc/Statement.h"

using namespace sqlserver;

namespace {

// Creates and destroys the handles and keeps the lists that tie them together: an environment
// lists its connections, a connection its statements. The lists hold raw pointers, so an object is
// entered when it is created and taken out by Forget before it is deleted. Freeing goes from the
// inside out: an environment must have no connections left, and a connection must be disconnected,
// but takes its remaining statements with it.
template <typename T>
void Forget(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

SQLRETURN FreeStatement(Statement* statement) {
  // The list is reached through the statement, so this must come before the delete.
  Forget(statement->connection.statements, statement);
  delete statement;
  return SQL_SUCCESS;
}

}  // namespace

extern "C" {

SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE input, SQLHANDLE* output) {
  if (output == nullptr) return SQL_ERROR;
  switch (handleType) {
    // There is no parent handle to hold a diagnostic, so a failed allocation shows only as a null
    // handle and SQL_ERROR.
    case SQL_HANDLE_ENV: *output = new (std::nothrow) Environment; return *output != nullptr ? SQL_SUCCESS : SQL_ERROR;
    case SQL_HANDLE_DBC: {
      auto* env = FromHandle<Environment>(input);
      if (env == nullptr) return SQL_INVALID_HANDLE;
      return Guarded(*env, [&] {
        auto* connection = new Connection(*env);
        // SQLEndTran on an environment and the check in SQLFreeHandle both go by this list.
        env->connections.push_back(connection);
        *output = connection;
        return SQL_SUCCESS;
      });
    }
    case SQL_HANDLE_STMT: {
      auto* connection = FromHandle<Connection>(input);
      if (connection == nullptr) return SQL_INVALID_HANDLE;
      return Guarded(*connection, [&] {
        connection->GetSession();  // 08003 when not connected
        auto* statement = new Statement(*connection);
        connection->statements.push_back(statement);
        *output = statement;
        return SQL_SUCCESS;
      });
    }
    default: {
      auto* base = static_cast<HandleBase*>(input);
      if (base == nullptr) return SQL_INVALID_HANDLE;
      // The return type is spelled out because a body that only throws would be deduced as
      // returning void.
      return Guarded(*base, []() -> SQLRETURN {
        throw DriverError("HYC00", "Optional feature not implemented: descriptor handles");
      });
    }
  }
}

SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) {
  switch (handleType) {
    case SQL_HANDLE_ENV: {
      auto* env = FromHandle<Environment>(handle);
      if (env == nullptr) return SQL_INVALID_HANDLE;
      SQLRETURN rc = Guarded(*env, [&] {
        if (!env->connections.empty()) throw DriverError("HY010", "Function sequence error");
        return SQL_SUCCESS;
      });
      // Freed only after Guarded is done with its diagnostics.
      if (rc == SQL_SUCCESS) delete env;
      return rc;
    }
    case SQL_HANDLE_DBC: {
      auto* connection = FromHandle<Connection>(handle);
      if (connection == nullptr) return SQL_INVALID_HANDLE;
      SQLRETURN rc = Guarded(*connection, [&] {
        if (connection->Connected()) throw DriverError("HY010", "Function sequence error");
        return SQL_SUCCESS;
      });
      // A refused call ends here with the connection and its statements untouched.
      if (rc != SQL_SUCCESS) return rc;
      while (!connection->statements.empty()) FreeStatement(connection->statements.back());
      Forget(connection->environment.connections, connection);
      delete connection;
      return SQL_SUCCESS;
    }
    case SQL_HANDLE_STMT: {
      auto* statement = FromHandle<Statement>(handle);
      if (statement == nullptr) return SQL_INVALID_HANDLE;
      return FreeStatement(statement);
    }
    default: return SQL_INVALID_HANDLE;
  }
}

SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT handle, SQLUSMALLINT option) {
  auto* statement = FromHandle<Statement>(handle);
  if (statement == nullptr) return SQL_INVALID_HANDLE;
  // Handled outside Guarded, which works with the diagnostics of a statement that no longer exists
  // after this.
  if (option == SQL_DROP) return FreeStatement(statement);
  return Guarded(*statement, [&] {
    switch (option) {
      // SQLCloseCursor passes true instead. In ODBC, SQL_CLOSE without an open cursor does
      // nothing, while SQLCloseCursor reports an error.
      case SQL_CLOSE: statement->CloseCursor(false); break;
      case SQL_UNBIND: statement->Unbind(); break;
      case SQL_RESET_PARAMS: statement->ResetParameters(); break;
      default: throw DriverError("HY092", "Invalid attribute/option identifier");
    }
    return SQL_SUCCESS;
  });
}

}  // extern "C"
