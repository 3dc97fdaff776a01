#include "driver/odbc/OdbcText.h"

namespace sqlserver {

std::string InputText(const SQLCHAR* text, SQLINTEGER length) {
  if (text == nullptr) return {};
  const char* chars = reinterpret_cast<const char*>(text);
  if (length == SQL_NTS) return std::string(chars);
  if (length < 0) throw DriverError("HY090", "Invalid string or buffer length");
  return std::string(chars, static_cast<std::size_t>(length));
}

bool OptionalInputText(const SQLCHAR* text, SQLSMALLINT length, std::string& out) {
  if (text == nullptr) return false;
  out = InputText(text, length);
  return true;
}

void NoteTruncation(Diagnostics& diagnostics) {
  diagnostics.AddWarning("01004", 0, DriverMessage("String data, right truncated"));
}

}  // namespace sqlserver
