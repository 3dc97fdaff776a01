// Texts crossing the ODBC interface: input with an explicit length or SQL_NTS, output into
// a buffer of a given size with the full length reported.
#pragma once

#include <sql.h>

#include <cstring>
#include <string>

#include "driver/Diagnostics.h"

namespace sqlserver {

// The text up to `length` bytes (SQL_NTS: its terminator) or its first zero byte.
std::string InputText(const SQLCHAR* text, SQLINTEGER length);
// Like InputText, but a null pointer stays "absent".
bool OptionalInputText(const SQLCHAR* text, SQLSMALLINT length, std::string& out);

// Copies as much as fits (with terminator), stores the full length; true when cut.
template <typename Length>
bool CopyText(const std::string& text, SQLPOINTER buffer, SQLLEN bufferLength, Length* length) {
  if (length != nullptr) *length = static_cast<Length>(text.size());
  if (buffer == nullptr || bufferLength <= 0) return !text.empty() && buffer != nullptr;
  std::size_t count = std::min(text.size(), static_cast<std::size_t>(bufferLength) - 1);
  std::memcpy(buffer, text.data(), count);
  static_cast<char*>(buffer)[count] = '\0';
  return count < text.size();
}

// The warning a cut output text leaves on the handle.
void NoteTruncation(Diagnostics& diagnostics);

}  // namespace sqlserver
