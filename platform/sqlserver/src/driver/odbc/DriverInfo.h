// What SQLGetInfo and SQLGetFunctions tell about the driver and the server.
#pragma once

#include <sql.h>
#include <sqlext.h>

namespace sqlserver {

class Connection;

SQLRETURN GetInfo(Connection& connection, SQLUSMALLINT infoType, SQLPOINTER value, SQLSMALLINT bufferLength,
                  SQLSMALLINT* length);
SQLRETURN GetFunctions(SQLUSMALLINT function, SQLUSMALLINT* supported);

}  // namespace sqlserver
