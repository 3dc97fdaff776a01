// TDateTime and its routines.
//
// A TDateTime is a day count from 1899-12-30 (day 0) plus the time of day as a fraction of a
// day. For days before that date the fraction counts in the other direction: -1.25 is
// 1899-12-29 06:00. Decoding rounds the value to whole milliseconds first, so a time a
// fraction of a millisecond before midnight belongs to the next day at 00:00:00.000.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

using TDateTime = double;

inline constexpr std::int64_t MSecsPerDay = 86400000;

// EConvertError for a date outside 0001-01-01 .. 9999-12-31 or a time outside 0:00:00.000 .. 23:59:59.999.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
void DecodeDate(TDateTime value, std::uint16_t& year, std::uint16_t& month, std::uint16_t& day);
void DecodeTime(TDateTime value, std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second,
                std::uint16_t& millisecond);

// The local clock: Now to the millisecond, Date the day only.
TDateTime Now();
TDateTime Date();

// Format letters, case-insensitive: y yy (two-digit year) yyyy; m mm mmm mmmm (month, or the
// minute right after an hour letter); d dd ddd dddd (day, day names); ddddd (short date) dddddd
// (long date); h hh; n nn; s ss; z zzz (milliseconds); t (short time) tt (long time); c (short
// date, and the long time unless it is midnight); "/" and ":" the settings' separators; text in
// "..." or '...' as it is; every other character itself. An empty format means "c".
std::string FormatDateTime(std::string_view format, TDateTime value);
std::string DateToStr(TDateTime value);      // short date
std::string TimeToStr(TDateTime value);      // long time
std::string DateTimeToStr(TDateTime value);  // "c"

// Read in the order of the short date format with the date separator; a year of one or two
// digits falls into the settings' century window; a date of two numbers is in the current
// year. Times are hours[:minutes[:seconds[,milliseconds]]] with the time separator (the
// milliseconds may also follow a "."). Blanks may surround every number. EConvertError otherwise.
TDateTime StrToDate(std::string_view text);
TDateTime StrToTime(std::string_view text);
// A date, optionally followed by a time; or a time alone.
TDateTime StrToDateTime(std::string_view text);

}  // namespace rtl
