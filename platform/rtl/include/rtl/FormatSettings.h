// The regional settings that the conversions and date routines follow.
// One object holds them; it starts with the Hungarian defaults and tests may replace it.
#pragma once

#include <array>
#include <string>

namespace rtl {

struct TFormatSettings {
  char DecimalSeparator;
  char ThousandSeparator;
  char DateSeparator;
  char TimeSeparator;
  std::string ShortDateFormat;
  std::string LongDateFormat;
  std::string ShortTimeFormat;
  std::string LongTimeFormat;
  std::array<std::string, 12> ShortMonthNames;  // January first
  std::array<std::string, 12> LongMonthNames;
  std::array<std::string, 7> ShortDayNames;  // Sunday first
  std::array<std::string, 7> LongDayNames;
  // Two-digit years fall into the hundred years that end this many years after the current one.
  int TwoDigitYearCenturyWindow;
};

// Hungarian regional defaults (texts in Windows-1250).
TFormatSettings HungarianFormatSettings();

// The settings in force; assign to it to change them.
TFormatSettings& FormatSettings();

}  // namespace rtl
