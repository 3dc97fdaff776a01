// Exports that read the ODBC diagnostics of a handle, and of a two-way statement's reverse side.
#include "CallerHandles.h"
#include "ReturnCodes.h"
#include "StatementRegistry.h"

using namespace voraxodbc;

namespace {

// Records count from 1, and a caller reads them by raising the number until there is no more data.
// The sqlState buffer must hold 6 bytes, five characters and a terminator. The two numbers go
// through locals, so either pointer may be null, and they reach the caller only after a successful
// read.
ResultCode ReadDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, int16_t record, char* sqlState,
                           int32_t* nativeError, char* message, int16_t messageSize, int16_t* messageLength) {
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  const SQLRETURN rc = Track(SQLGetDiagRec(handleType, handle, record, reinterpret_cast<SQLCHAR*>(sqlState), &native,
                                           reinterpret_cast<SQLCHAR*>(message), messageSize, &length));
  if (Succeeded(rc)) {
    if (nativeError) *nativeError = native;
    if (messageLength) *messageLength = length;
  }
  return MapDiagnosticsReturn(rc);
}

}  // namespace

extern "C" {

ResultCode VORAXGetDiagRec(int16_t handleType, SQLHANDLE* handle, int16_t record, char* sqlState, int32_t* nativeError,
                           char* message, int16_t messageSize, int16_t* messageLength) {
  return ReadDiagnostics(handleType, HandleAt(handle), record, sqlState, nativeError, message, messageSize,
                         messageLength);
}

ResultCode VORAXGetDiag2Rec(int16_t handleType, SQLHANDLE* handle, int16_t record, char* sqlState, int32_t* nativeError,
                            char* message, int16_t messageSize, int16_t* messageLength) {
  // Only statements are kept in the registry, so any other handle type is turned away before the
  // lookup.
  if (handleType != SQL_HANDLE_STMT) return VORAX_ERR_NO_SUCH_STATEMENT;
  StatementRecord* statement = FindStatement(HandleAt(handle));
  if (!statement) return VORAX_ERR_NO_SUCH_STATEMENT;
  // The caller passes its ordinary statement handle, and the record found through it supplies the
  // reverse one. A one-way statement has no reverse side to ask.
  if (!statement->TwoWay()) return VORAX_INVALID_HANDLE;
  return ReadDiagnostics(SQL_HANDLE_STMT, statement->reverse, record, sqlState, nativeError, message, messageSize,
                         messageLength);
}

}  // extern "C"
