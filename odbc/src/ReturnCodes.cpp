/*
 * Keeps the most recent ODBC return code in one variable shared by the whole library, and
 * translates codes through four switches that differ in which codes they let through. A code that
 * a switch does not list, SQL_ERROR among them, becomes VORAX_ERROR.
 */
#include "ReturnCodes.h"

namespace voraxodbc {

namespace {
// One value for all statements and threads: the next Track call overwrites it, successful or not.
SQLRETURN lastReturn = SQL_SUCCESS;
}

SQLRETURN Track(SQLRETURN rc) {
  lastReturn = rc;
  return rc;
}

SQLRETURN LastReturn() { return lastReturn; }

ResultCode MapSqlReturn(SQLRETURN rc) {
  switch (rc) {
    case SQL_SUCCESS: return VORAX_SUCCESS;
    case SQL_SUCCESS_WITH_INFO: return VORAX_SUCCESS_WITH_INFO;
    case SQL_NO_DATA: return VORAX_NO_DATA;
    case SQL_NEED_DATA: return VORAX_NEED_DATA;
    case SQL_INVALID_HANDLE: return VORAX_INVALID_HANDLE;
    default: return VORAX_ERROR;
  }
}

// SQL_NO_DATA and SQL_NEED_DATA fall into the default here and come back as VORAX_ERROR.
ResultCode MapAllocationReturn(SQLRETURN rc) {
  switch (rc) {
    case SQL_SUCCESS: return VORAX_SUCCESS;
    case SQL_SUCCESS_WITH_INFO: return VORAX_SUCCESS_WITH_INFO;
    case SQL_INVALID_HANDLE: return VORAX_INVALID_HANDLE;
    default: return VORAX_ERROR;
  }
}

ResultCode MapFreeingReturn(SQLRETURN rc) {
  switch (rc) {
    case SQL_SUCCESS: return VORAX_SUCCESS;
    case SQL_INVALID_HANDLE: return VORAX_INVALID_HANDLE;
    default: return VORAX_ERROR;
  }
}

ResultCode MapDiagnosticsReturn(SQLRETURN rc) {
  switch (rc) {
    case SQL_SUCCESS: return VORAX_SUCCESS;
    case SQL_SUCCESS_WITH_INFO: return VORAX_SUCCESS_WITH_INFO;
    case SQL_NO_DATA: return VORAX_NO_DATA;
    case SQL_INVALID_HANDLE: return VORAX_INVALID_HANDLE;
    default: return VORAX_ERROR;
  }
}

}  // namespace voraxodbc
