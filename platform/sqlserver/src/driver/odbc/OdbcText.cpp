#include "driver/odbc/OdbcText.h"

#include <string_view>

namespace sqlserver {

std::string InputText(const SQLCHAR* text, SQLINTEGER length) {
  if (text == nullptr) return {};
  const char* chars = reinterpret_cast<const char*>(text);
  if (length == SQL_NTS) return std::string(chars);
  if (length < 0) throw DriverError("HY090", "Invalid string or buffer length");
  // A text ends at its first zero byte even inside the given length: Qt counts the terminator
  // in, and the driver manager's conversion from wide characters keeps it.
  const std::string_view given(chars, static_cast<std::size_t>(length));
  return std::string(given.substr(0, given.find('\0')));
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
