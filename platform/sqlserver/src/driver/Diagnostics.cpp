/*
 * Puts the prefix of the reporting layer before a message and wraps it in an SqlError; driver
 * errors carry native error 0, server errors the caller's number.
 */
#include "driver/Diagnostics.h"

namespace sqlserver {

std::string ServerMessage(const std::string& text) { return "[Vorax][SQL Server]" + text; }
std::string DriverMessage(const std::string& text) { return "[Vorax][ODBC SQL Server Driver]" + text; }

SqlError ServerError(const std::string& sqlState, SQLINTEGER nativeError, const std::string& text) {
  return SqlError(sqlState, nativeError, ServerMessage(text));
}

SqlError DriverError(const std::string& sqlState, const std::string& text) {
  return SqlError(sqlState, 0, DriverMessage(text));
}

}  // namespace sqlserver
