// How datetime and uniqueidentifier values are kept as text, and their conversions.
// A datetime is stored as "yyyy-mm-dd hh:mm:ss.fff", a uniqueidentifier as its upper-case
// 36-character form, so that both compare and sort as SQL Server's do.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sqlserver {

struct DateTimeParts {
  int year = 1900, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  std::uint32_t nanoseconds = 0;
};

// Accepts "yyyy-mm-dd", "yyyymmdd" and "yyyy.mm.dd", optionally followed by " " or "T"
// and "hh:mm[:ss[.fraction]]"; nothing for any other text or an impossible date.
std::optional<DateTimeParts> ParseDateTime(std::string_view text);
std::string FormatDateTime(const DateTimeParts& parts);
// SQL Server's datetime keeps 1/300 seconds.
DateTimeParts RoundToDateTimeTicks(const DateTimeParts& parts);
bool IsValidDate(int year, int month, int day);

// Days since 1900-01-01 and 1/300-second ticks since midnight (the native bulk layout); ticks of a
// whole day or more move to the next day. A datetime lies from 1753-01-01 to 9999-12-31;
// FromDaysAndTicks takes no other.
bool IsDateTimeInRange(std::int32_t days, std::uint32_t ticks);
DateTimeParts FromDaysAndTicks(std::int32_t days, std::uint32_t ticks);
// Whether days and ticks, as FromDaysAndTicks reads them, lie within datetime's range,
// 1753-01-01 to 9999-12-31.
bool IsDateTimeInRange(std::int32_t days, std::uint32_t ticks);
void ToDaysAndTicks(const DateTimeParts& parts, std::int32_t& days, std::uint32_t& ticks);

std::optional<SQLGUID> ParseGuid(std::string_view text);  // with or without braces
std::string FormatGuid(const SQLGUID& guid);
// The 16 bytes in SQL Server's order (Data1..Data3 little-endian, then Data4).
SQLGUID GuidFromBytes(const unsigned char* bytes);

}  // namespace sqlserver
