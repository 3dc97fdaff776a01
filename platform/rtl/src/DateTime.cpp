#include "rtl/DateTime.h"

#include <chrono>
#include <ctime>

#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"

namespace rtl {
namespace {

namespace chr = std::chrono;

// Days between 1970-01-01 and 1899-12-30.
constexpr std::int64_t kUnixDayOfDayZero = -25569;
// The first and the last day (counted from 1970-01-01) that has a date of years 1 to 9999.
constexpr std::int64_t kFirstDatedDay = chr::sys_days{chr::year{1} / 1 / 1}.time_since_epoch().count();
constexpr std::int64_t kLastDatedDay = chr::sys_days{chr::year{9999} / 12 / 31}.time_since_epoch().count();

// The value in whole milliseconds: the day and the time of that day.
struct Stamp {
  std::int64_t day;
  std::int64_t millisecond;
};

Stamp ToStamp(TDateTime value) {
  const std::int64_t total = Round((value < 0 ? -value : value) * static_cast<double>(MSecsPerDay));
  const std::int64_t day = total / MSecsPerDay;
  return {value < 0 ? -day : day, total % MSecsPerDay};
}

}  // namespace

TDateTime EncodeDate(int year, int month, int day) {
  // The parts are checked before they reach chrono, which keeps a month or a day in one byte.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) {
    throw EConvertError("Invalid argument to date encode");
  }
  const chr::year_month_day date{chr::year{year}, chr::month{static_cast<unsigned>(month)},
                                 chr::day{static_cast<unsigned>(day)}};
  if (!date.ok()) throw EConvertError("Invalid argument to date encode");
  return static_cast<double>(chr::sys_days{date}.time_since_epoch().count() - kUnixDayOfDayZero);
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    throw EConvertError("Invalid argument to time encode");
  }
  const std::int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
  return static_cast<double>(ms) / static_cast<double>(MSecsPerDay);
}

void DecodeDate(TDateTime value, std::uint16_t& year, std::uint16_t& month, std::uint16_t& day) {
  const std::int64_t dayNumber = ToStamp(value).day + kUnixDayOfDayZero;
  if (dayNumber < kFirstDatedDay || dayNumber > kLastDatedDay) {
    // No calendar date: reported as the parts 0, which no date has.
    year = month = day = 0;
    return;
  }
  const chr::year_month_day date{chr::sys_days{chr::days{dayNumber}}};
  year = static_cast<std::uint16_t>(static_cast<int>(date.year()));
  month = static_cast<std::uint16_t>(static_cast<unsigned>(date.month()));
  day = static_cast<std::uint16_t>(static_cast<unsigned>(date.day()));
}

void DecodeTime(TDateTime value, std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second,
                std::uint16_t& millisecond) {
  const std::int64_t ms = ToStamp(value).millisecond;
  hour = static_cast<std::uint16_t>(ms / 3600000);
  minute = static_cast<std::uint16_t>(ms / 60000 % 60);
  second = static_cast<std::uint16_t>(ms / 1000 % 60);
  millisecond = static_cast<std::uint16_t>(ms % 1000);
}

TDateTime Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
         EncodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec,
                    static_cast<int>(now.tv_nsec / 1000000));
}

TDateTime Date() {
  std::uint16_t year = 0;
  std::uint16_t month = 0;
  std::uint16_t day = 0;
  DecodeDate(Now(), year, month, day);
  return EncodeDate(year, month, day);
}

}  // namespace rtl
