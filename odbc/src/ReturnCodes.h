// ODBC return codes and their four translations into the library's result codes.
#pragma once

#include "VoraxOdbc.h"

namespace voraxodbc {

// Records rc as the library's last ODBC return code and hands it back; every ODBC call the
// library makes goes through it, since VORAXPrepare reports the last return code it saw.
SQLRETURN Track(SQLRETURN rc);
SQLRETURN LastReturn();

inline bool Succeeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

// The general translation: every export not named below.
ResultCode MapSqlReturn(SQLRETURN rc);
// Allocations, connecting, connection attributes, statement allocation and catalog listing.
ResultCode MapAllocationReturn(SQLRETURN rc);
// Freeing handles: even SQL_SUCCESS_WITH_INFO counts as a failure.
ResultCode MapFreeingReturn(SQLRETURN rc);
// Diagnostics and the data-source listing: SQL_NO_DATA ends a list.
ResultCode MapDiagnosticsReturn(SQLRETURN rc);

}  // namespace voraxodbc
