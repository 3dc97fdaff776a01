// Exports for environments, connections, information, transactions and data sources.
#include <cstring>
#include <string>

#include <odbcinst.h>

#include "AttributeValue.h"
#include "CallerHandles.h"
#include "ReturnCodes.h"

using namespace voraxodbc;

extern "C" {

// ODBC wants the version set before a connection can be allocated on the environment, so both
// steps belong together. If the second one fails, the allocated handle is still in the caller's
// variable.
ResultCode VORAXCreateEnvironment(SQLHENV* environment) {
  if (!Succeeded(Track(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, environment)))) {
    return VORAX_HANDLE_NOT_CREATED;
  }
  return MapAllocationReturn(Track(
      SQLSetEnvAttr(*environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), SQL_IS_INTEGER)));
}

// The handle comes by value, so the caller's variable keeps the old value after the release and
// must not be used again. ODBC requires the environment's connections to be freed first.
ResultCode VORAXFreeEnvironment(SQLHENV environment) {
  return MapFreeingReturn(Track(SQLFreeHandle(SQL_HANDLE_ENV, environment)));
}

ResultCode VORAXCreateConnection(SQLHENV* environment, SQLHDBC* connection) {
  return MapAllocationReturn(Track(SQLAllocHandle(SQL_HANDLE_DBC, HandleAt(environment), connection)));
}

// ODBC refuses to free a connection that is still open, so VORAXDisconnect comes before this.
ResultCode VORAXFreeConnection(SQLHDBC connection) {
  return MapFreeingReturn(Track(SQLFreeHandle(SQL_HANDLE_DBC, connection)));
}

ResultCode VORAXConnect(SQLHDBC* connection, char* connectionText, int16_t* length, SQLHWND window) {
  // The completed string goes into the caller's buffer; the input is read from a copy so that
  // no driver reads and writes the same bytes at once.
  std::string input = connectionText ? connectionText : "";
  // The length works both ways: on entry it is the buffer's capacity, after success the length of
  // the completed string. A caller that passes 1024 and gets 80 back must set 1024 again before
  // reusing the variable. Without it the capacity is 0.
  SQLSMALLINT capacity = length ? *length : 0;
  SQLSMALLINT completed = 0;
  const SQLRETURN rc = Track(SQLDriverConnect(
      HandleAt(connection), window, reinterpret_cast<SQLCHAR*>(input.data()), static_cast<SQLSMALLINT>(input.size()),
      reinterpret_cast<SQLCHAR*>(connectionText), capacity, &completed, SQL_DRIVER_COMPLETE));
  if (length && Succeeded(rc)) *length = completed;
  return MapAllocationReturn(rc);
}

ResultCode VORAXDisconnect(SQLHDBC connection) { return MapAllocationReturn(Track(SQLDisconnect(connection))); }

ResultCode VORAXSetConnectionParameters(SQLHDBC* connection, int32_t attribute, SQLPOINTER value) {
  SQLINTEGER length = 0;
  // These attributes are texts and need their length in bytes. For integer attributes the pointer
  // itself carries the number, so measuring it as a string would read a meaningless address.
  if (attribute == SQL_ATTR_TRACEFILE || attribute == SQL_ATTR_TRANSLATE_LIB || attribute == SQL_ATTR_CURRENT_CATALOG) {
    length = value ? static_cast<SQLINTEGER>(std::strlen(static_cast<const char*>(value))) : 0;
  }
  return MapAllocationReturn(Track(SQLSetConnectAttr(HandleAt(connection), attribute, value, length)));
}

ResultCode VORAXGetConnectionParameters(SQLHDBC* connection, int32_t attribute, SQLPOINTER value, int32_t bufferLength,
                                        int32_t* length) {
  SQLINTEGER written = 0;
  // The copy back covers the whole width, not just the text: with bufferLength 128 all 128 bytes
  // of the caller's buffer are written, and with 0 it is 4 bytes.
  const SQLRETURN rc = ReadValue(value, bufferLength, [&](SQLPOINTER buffer) {
    return Track(SQLGetConnectAttr(HandleAt(connection), attribute, buffer, bufferLength, &written));
  });
  if (length && Succeeded(rc)) *length = written;
  return MapSqlReturn(rc);
}

ResultCode VORAXGetDataSources(SQLHENV* environment, int16_t direction, char* name, int16_t nameSize, char* description,
                               int16_t descriptionSize) {
  SQLSMALLINT nameLength = 0;
  SQLSMALLINT descriptionLength = 0;
  // ODBC keeps the position in the list on the environment handle, so repeated calls with a "next"
  // direction walk through the sources.
  const SQLRETURN rc = Track(SQLDataSources(
      HandleAt(environment), static_cast<SQLUSMALLINT>(direction), reinterpret_cast<SQLCHAR*>(name), nameSize,
      &nameLength, reinterpret_cast<SQLCHAR*>(description), descriptionSize, &descriptionLength));
  // The lengths leave out the terminator, so a name of 32 characters needs a nameSize of 33, and
  // equality already means a cut. This result takes precedence over the ODBC return code.
  if (nameLength >= nameSize || descriptionLength >= descriptionSize) return VORAX_ERR_TEXT_TRUNCATED;
  return MapDiagnosticsReturn(rc);
}

// With bufferLength 0 the caller gets 4 bytes even for a 16-bit answer; passing 2 limits the copy
// to 2 bytes.
ResultCode VORAXGetInfo(SQLHDBC* connection, int16_t infoType, SQLPOINTER value, int16_t bufferLength,
                        int16_t* length) {
  SQLSMALLINT written = 0;
  const SQLRETURN rc = ReadValue(value, bufferLength, [&](SQLPOINTER buffer) {
    return Track(SQLGetInfo(HandleAt(connection), static_cast<SQLUSMALLINT>(infoType), buffer, bufferLength, &written));
  });
  if (length && Succeeded(rc)) *length = written;
  return MapSqlReturn(rc);
}

// Given an environment handle, ODBC ends the transactions of all its connections; given a
// connection handle, only that one's.
ResultCode VORAXCommit(int16_t handleType, SQLHANDLE* handle) {
  return MapSqlReturn(Track(SQLEndTran(handleType, HandleAt(handle), SQL_COMMIT)));
}

ResultCode VORAXRollback(int16_t handleType, SQLHANDLE* handle) {
  return MapSqlReturn(Track(SQLEndTran(handleType, HandleAt(handle), SQL_ROLLBACK)));
}

// The null window keeps the installer from showing a dialog. This call belongs to the ODBC
// installer and not to a handle, so its errors cannot be read with VORAXGetDiagRec.
ResultCode VORAXConfigDataSource(int16_t request, const char* driver, const char* attributes) {
  return SQLConfigDataSource(nullptr, static_cast<WORD>(request), driver, attributes) ? VORAX_SUCCESS : VORAX_ERROR;
}

}  // extern "C"
