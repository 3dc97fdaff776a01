// Conversions between the application's C buffers and the values the stand-in stores,
// following the ODBC conversion rules for the types the server has.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "driver/values/ServerType.h"
#include "driver/Value.h"

namespace sqlserver {

// The C type SQL_C_DEFAULT stands for, for a column or parameter of this SQL type.
SQLSMALLINT DefaultCType(SQLSMALLINT sqlType);
// Bytes a fixed-size C type occupies; 0 for character and binary buffers.
std::size_t FixedCTypeSize(SQLSMALLINT cType);
bool IsKnownCType(SQLSMALLINT cType);

// A parameter's value: `bytes` is the buffer's content (the fixed-size value, or the
// characters or bytes without terminator), converted for a parameter of `sqlType`.
Value ParameterValue(SQLSMALLINT cType, SQLSMALLINT sqlType, std::string_view bytes);

// The text SQL Server's driver gives for a value of a column of `type`.
std::string ValueAsText(const Value& value, const ServerType& type);

enum class WriteOutcome { Complete, Truncated };

// Writes one value into a bound or SQLGetData buffer. `offset` counts the bytes of a
// character or binary value already returned by earlier SQLGetData calls and is advanced.
// NULL without an indicator, impossible and out-of-range conversions throw SqlError.
WriteOutcome WriteValue(const Value& value, const ServerType& type, SQLSMALLINT cType, void* target,
                        SQLLEN bufferLength, SQLLEN* indicator, std::size_t& offset);

}  // namespace sqlserver
