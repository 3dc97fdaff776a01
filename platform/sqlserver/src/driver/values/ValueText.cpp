/*
 * Converts dates and GUIDs between text, their parts and the binary forms of SQL Server's native
 * bulk data. A datetime there is a signed count of days from 1900-01-01 and ticks of 1/300 second
 * since midnight; RoundToDateTimeTicks converts to that form and back to get the value a datetime
 * column can hold. The parsers return nothing on malformed text. ToDaysAndTicks does not check its
 * date, so values from elsewhere should pass IsValidDate first.
 */
#include "driver/values/ValueText.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace sqlserver {

namespace {

// Wants exactly count digits, with no sign or blank. The view moves on only on success, but value
// may already have been changed on failure.
bool ReadDigits(std::string_view& s, std::size_t count, int& value) {
  if (s.size() < count) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    value = value * 10 + (s[i] - '0');
  }
  s.remove_prefix(count);
  return true;
}

bool Consume(std::string_view& s, char c) {
  if (s.empty() || s.front() != c) return false;
  s.remove_prefix(1);
  return true;
}

namespace chr = std::chrono;

// Day 0 of the native bulk layout.
constexpr chr::sys_days kDay1900 = chr::year{1900} / 1 / 1;
// 25,920,000, which fits in 32 bits.
constexpr std::uint32_t kTicksPerDay = 300u * 86400u;

// The day that days and ticks fall on: a tick count of a whole day or more (from rounding) moves
// to the next day.
std::int64_t CarriedDay(std::int32_t days, std::uint32_t ticks) { return std::int64_t{days} + ticks / kTicksPerDay; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool IsValidDate(int year, int month, int day) {
  // Checked before they reach chrono, which keeps a month or a day in one byte.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  // ok() catches what depends on month and year, such as 2023-02-29.
  return chr::year_month_day{chr::year{year}, chr::month{static_cast<unsigned>(month)},
                             chr::day{static_cast<unsigned>(day)}}
      .ok();
}

std::optional<DateTimeParts> ParseDateTime(std::string_view s) {
  DateTimeParts p;
  if (!ReadDigits(s, 4, p.year)) return std::nullopt;
  // The first separator must also be the second: 2024-01-02 passes, 2024-01/02 does not. Without a
  // separator the form is 20240102.
  char separator = s.empty() ? '\0' : s.front();
  if (separator == '-' || separator == '.' || separator == '/') {
    s.remove_prefix(1);
    if (!ReadDigits(s, 2, p.month) || !Consume(s, separator) || !ReadDigits(s, 2, p.day)) return std::nullopt;
  } else if (!ReadDigits(s, 2, p.month) || !ReadDigits(s, 2, p.day)) {
    return std::nullopt;
  }
  if (!IsValidDate(p.year, p.month, p.day)) return std::nullopt;
  if (s.empty()) return p;
  if (!Consume(s, ' ') && !Consume(s, 'T')) return std::nullopt;
  if (!ReadDigits(s, 2, p.hour) || !Consume(s, ':') || !ReadDigits(s, 2, p.minute)) return std::nullopt;
  if (Consume(s, ':')) {
    if (!ReadDigits(s, 2, p.second)) return std::nullopt;
    if (Consume(s, '.')) {
      // Nanoseconds for the first digit, so .5 adds 500000000. After nine digits scale is 0 and
      // further digits are read but add nothing.
      std::uint32_t scale = 100000000;
      if (s.empty()) return std::nullopt;
      while (!s.empty() && std::isdigit(static_cast<unsigned char>(s.front()))) {
        p.nanoseconds += static_cast<std::uint32_t>(s.front() - '0') * scale;
        scale /= 10;
        s.remove_prefix(1);
      }
    }
  }
  // Leftover text such as a zone suffix is refused, and so are 24:00 and a second of 60.
  if (!s.empty() || p.hour > 23 || p.minute > 59 || p.second > 59) return std::nullopt;
  return p;
}

std::string FormatDateTime(const DateTimeParts& p) {
  char text[32];
  // Cuts the fraction to milliseconds without rounding: 999999999 ns shows as .999.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03u", p.year, p.month, p.day, p.hour, p.minute,
                p.second, p.nanoseconds / 1000000);
  return text;
}

DateTimeParts RoundToDateTimeTicks(const DateTimeParts& p) {
  std::int32_t days = 0;
  std::uint32_t ticks = 0;
  // A fraction of .005 becomes 2 ticks and comes back as .007; 23:59:59.999 becomes midnight of
  // the next day.
  ToDaysAndTicks(p, days, ticks);
  return FromDaysAndTicks(days, ticks);
}

bool IsDateTimeInRange(std::int32_t days, std::uint32_t ticks) {
  constexpr chr::sys_days kFirst = chr::year{1753} / 1 / 1;
  constexpr chr::sys_days kLast = chr::year{9999} / 12 / 31;
  // The carry comes first, so 9999-12-31 with a full day of ticks is out of range.
  const std::int64_t day = CarriedDay(days, ticks);
  return day >= (kFirst - kDay1900).count() && day <= (kLast - kDay1900).count();
}

DateTimeParts FromDaysAndTicks(std::int32_t days, std::uint32_t ticks) {
  DateTimeParts p;
  const chr::year_month_day date{kDay1900 + chr::days{CarriedDay(days, ticks)}};
  // CarriedDay has already counted the whole days, so only the time of day is left.
  ticks %= kTicksPerDay;
  p.year = static_cast<int>(date.year());
  p.month = static_cast<int>(static_cast<unsigned>(date.month()));
  p.day = static_cast<int>(static_cast<unsigned>(date.day()));
  std::uint32_t seconds = ticks / 300;
  p.hour = static_cast<int>(seconds / 3600);
  p.minute = static_cast<int>(seconds / 60 % 60);
  p.second = static_cast<int>(seconds % 60);
  // 1/300 s shown in whole milliseconds, rounded as SQL Server shows them (.000, .003, .007).
  std::uint32_t rest = ticks % 300;
  // Ticks 1, 2 and 3 give 3, 7 and 10 ms, and 299 gives 997, so the result stays below a second.
  p.nanoseconds = (rest * 10 + 1) / 3 * 1000000;
  return p;
}

void ToDaysAndTicks(const DateTimeParts& p, std::int32_t& days, std::uint32_t& ticks) {
  const chr::sys_days date =
      chr::year{p.year} / chr::month{static_cast<unsigned>(p.month)} / chr::day{static_cast<unsigned>(p.day)};
  days = static_cast<std::int32_t>((date - kDay1900).count());
  std::uint64_t seconds = static_cast<std::uint64_t>(p.hour) * 3600 + static_cast<std::uint64_t>(p.minute) * 60 +
                          static_cast<std::uint64_t>(p.second);
  // Nearest 1/300 second.
  std::uint64_t fractionTicks = (static_cast<std::uint64_t>(p.nanoseconds) * 300 + 500000000) / 1000000000;
  // Rounding can bring this to a full day: 23:59:59.999 has 300 fraction ticks, which the division
  // below turns into one more day and tick 0.
  std::uint64_t total = seconds * 300 + fractionTicks;
  days += static_cast<std::int32_t>(total / kTicksPerDay);
  ticks = static_cast<std::uint32_t>(total % kTicksPerDay);
}

std::optional<SQLGUID> ParseGuid(std::string_view s) {
  if (s.size() == 38 && s.front() == '{' && s.back() == '}') s = s.substr(1, 36);
  if (s.size() != 36) return std::nullopt;
  unsigned char bytes[16];
  std::size_t b = 0;
  for (std::size_t i = 0; i < s.size();) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (s[i] != '-') return std::nullopt;
      ++i;
      continue;
    }
    // The groups have even lengths, so a pair never straddles a dash and s[i + 1] stays inside the
    // text.
    int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[b++] = static_cast<unsigned char>(hi * 16 + lo);
    i += 2;
  }
  SQLGUID g{};
  // The text has the high byte first, so 00112233 becomes Data1 0x00112233.
  g.Data1 = (static_cast<std::uint32_t>(bytes[0]) << 24) | (static_cast<std::uint32_t>(bytes[1]) << 16) |
            (static_cast<std::uint32_t>(bytes[2]) << 8) | bytes[3];
  g.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  g.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
  std::memcpy(g.Data4, bytes + 8, 8);
  return g;
}

std::string FormatGuid(const SQLGUID& g) {
  char text[40];
  std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", static_cast<unsigned>(g.Data1),
                g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                g.Data4[7]);
  return text;
}

SQLGUID GuidFromBytes(const unsigned char* b) {
  SQLGUID g{};
  // The first three fields are stored low byte first, unlike in the text: bytes 33 22 11 00 give
  // 0x00112233. b must point to 16 bytes.
  g.Data1 = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
            (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  g.Data2 = static_cast<std::uint16_t>(b[4] | (b[5] << 8));
  g.Data3 = static_cast<std::uint16_t>(b[6] | (b[7] << 8));
  std::memcpy(g.Data4, b + 8, 8);
  return g;
}

}  // namespace sqlserver
