#include "rtl/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "FormatSettingsScope.h"
#include "rtl/Cp1250.h"
#include "rtl/Exceptions.h"

namespace rtl {
namespace {

struct Parts {
  int year, month, day, hour, minute, second, ms;
  bool operator==(const Parts&) const = default;
};

Parts Decode(TDateTime value) {
  std::uint16_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
  DecodeDate(value, y, mo, d);
  DecodeTime(value, h, mi, s, ms);
  return {y, mo, d, h, mi, s, ms};
}

void PrintTo(const Parts& p, std::ostream* os) {
  *os << p.year << "-" << p.month << "-" << p.day << " " << p.hour << ":" << p.minute << ":" << p.second << "." << p.ms;
}

TEST(DateTimeEncoding, DayZeroIs18991230AndNegativeDaysCountTheTimeBackwards) {
  struct Case {
    TDateTime value;
    Parts parts;
  };
  const Case cases[] = {
      {0, {1899, 12, 30, 0, 0, 0, 0}},
      {1, {1899, 12, 31, 0, 0, 0, 0}},
      {2.75, {1900, 1, 1, 18, 0, 0, 0}},
      {-1, {1899, 12, 29, 0, 0, 0, 0}},
      {-1.25, {1899, 12, 29, 6, 0, 0, 0}},
      {-0.5, {1899, 12, 30, 12, 0, 0, 0}},
      {38061.5, {2004, 3, 15, 12, 0, 0, 0}},
      {-53688, {1753, 1, 1, 0, 0, 0, 0}},
      {2958465, {9999, 12, 31, 0, 0, 0, 0}},
      {-693593, {1, 1, 1, 0, 0, 0, 0}},
      {60 + 0.5 / MSecsPerDay * 0.9, {1900, 2, 28, 0, 0, 0, 0}},  // 0.45 ms rounds down
      // 23:59:59.9996 rounds to the next midnight instead of an hour 24.
      {38061 + (MSecsPerDay - 0.4) / MSecsPerDay, {2004, 3, 16, 0, 0, 0, 0}},
      {38061 + (MSecsPerDay - 0.6) / MSecsPerDay, {2004, 3, 15, 23, 59, 59, 999}},
      {38061 + (MSecsPerDay - 1.0) / MSecsPerDay, {2004, 3, 15, 23, 59, 59, 999}},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.value), c.parts) << c.value;

  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(2004, 3, 15), 38061);
  EXPECT_EQ(EncodeDate(2000, 2, 29), 36585);
  EXPECT_DOUBLE_EQ(EncodeTime(18, 0, 0, 0), 0.75);
  EXPECT_DOUBLE_EQ(EncodeTime(23, 59, 59, 999), (MSecsPerDay - 1.0) / MSecsPerDay);
  EXPECT_EQ(Decode(EncodeDate(2004, 3, 15) + EncodeTime(14, 5, 9, 123)), (Parts{2004, 3, 15, 14, 5, 9, 123}));
}

TEST(DateTimeEncoding, InvalidPartsRaise) {
  const int dates[][3] = {{0, 1, 1},    {10000, 1, 1}, {2004, 0, 1},  {2004, 13, 1},
                          {2004, 1, 0}, {2004, 4, 31}, {1900, 2, 29}, {2001, 2, 29}};
  for (const auto& d : dates) EXPECT_THROW(EncodeDate(d[0], d[1], d[2]), EConvertError) << d[0] << d[1] << d[2];
  const int times[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
  for (const auto& t : times) EXPECT_THROW(EncodeTime(t[0], t[1], t[2], t[3]), EConvertError);
  EXPECT_THROW(Decode(std::nan("")), EInvalidOp);
  EXPECT_EQ(Decode(-700000).year, 0);  // before 0001-01-01: no calendar date
}

TEST(DateTimeClock, NowAndDateFollowTheLocalClock) {
  const TDateTime before = Now();
  const TDateTime today = Date();
  const TDateTime after = Now();
  EXPECT_LE(before, after);
  EXPECT_EQ(today, std::floor(today));
  EXPECT_GE(today, std::floor(before));
  EXPECT_LE(today, std::floor(after));
  EXPECT_GT(before, EncodeDate(2020, 1, 1));
}

TEST(FormatDateTime, LettersWithTheHungarianSettings) {
  const TDateTime value = EncodeDate(2004, 3, 7) + EncodeTime(14, 5, 9, 120);
  const TDateTime midnight = EncodeDate(2004, 3, 7);
  struct Case {
    const char* format;
    TDateTime value;
    std::string text;
  };
  const Case cases[] = {
      {"yyyy.mm.dd", value, "2004.03.07"},
      {"yyyy.mm.dd hh:nn:ss", value, "2004.03.07 14:05:09"},
      {"hh:nn:ss.zzz", value, "14:05:09.120"},
      {"h:m:s.z", EncodeTime(4, 5, 6, 7), "4:5:6.7"},
      {"yy/m/d", value, "04.3.7"},
      {"YYYY. MM. DD.", value, "2004. 03. 07."},
      {"hh:mm", value, "14:05"},  // m right after an hour letter is the minute
      {"h \"h\" mm", value, "14 h 05"},
      {"mm", value, "03"},
      {"ddddd", value, "2004. 03. 07."},
      {"dddddd", value, W("2004. március 7.")},
      {"ddd dddd mmm", value, W("V vasárnap márc.")},
      {"t", value, "14:05"},
      {"tt", value, "14:05:09"},
      {"c", value, "2004. 03. 07. 14:05:09"},
      {"c", midnight, "2004. 03. 07."},
      {"", value, "2004. 03. 07. 14:05:09"},
      {"'yyyy' yyyy", value, "yyyy 2004"},
      {"dd\"-\"mm x", value, "07-03 x"},
      {"dd -/mm- (hh)!", value, "07 -.03- (14)!"},  // plain runs end at a separator and a letter
      {"hh:nn", 0.99999999999, "00:00"},
      // Numbers are padded to the letters' width, and longer ones are written whole.
      {"yyyy.mm.dd", EncodeDate(5, 1, 2), "0005.01.02"},
      {"zzz", EncodeTime(0, 0, 0, 7), "007"},
      {"yy d m", EncodeDate(9999, 12, 31), "99 31 12"},
      {"yyy", EncodeDate(1999, 1, 1), "1999"},
      // Texts longer than a date's or a time's, made of names, a quotation and a run of letters.
      {"dddddd dddd, c", value, W("2004. március 7. vasárnap, 2004. 03. 07. 14:05:09")},
      {"'the year of the date written here: ' yyyy", value, "the year of the date written here:  2004"},
      {"hh xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx nn", value, "14 xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx 05"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.format, c.value), c.text) << c.format;

  EXPECT_EQ(DateToStr(value), "2004. 03. 07.");
  EXPECT_EQ(TimeToStr(value), "14:05:09");
  EXPECT_EQ(DateTimeToStr(value), "2004. 03. 07. 14:05:09");
  EXPECT_EQ(DateTimeToStr(midnight), "2004. 03. 07.");
  EXPECT_EQ(DateTimeToStr(midnight + EncodeTime(0, 0, 0, 500)), "2004. 03. 07.");  // seconds count, not ms
}

TEST(FormatDateTime, SeparatorsAndNestedFormatsComeFromTheSettings) {
  rtl::testing::FormatSettingsScope scope;
  auto& settings = FormatSettings();
  settings.DateSeparator = '-';
  settings.TimeSeparator = '.';
  settings.ShortDateFormat = "dd/mm/yyyy ddddd";  // names itself: expanded one level only
  const TDateTime value = EncodeDate(2004, 3, 7) + EncodeTime(14, 5, 9, 0);
  EXPECT_EQ(FormatDateTime("hh:nn", value), "14.05");
  EXPECT_EQ(FormatDateTime("ddddd", value), "07-03-2004 ");
}

TEST(StrToDate, FollowsTheShortDateOrderAndSeparator) {
  struct Case {
    const char* text;
    int year, month, day;
  };
  const Case cases[] = {
      {"2004. 03. 15.", 2004, 3, 15}, {"2004.03.15", 2004, 3, 15}, {" 2004 . 3 . 5 ", 2004, 3, 5},
      {"04.03.15", 2004, 3, 15},      {"99.12.31", 1999, 12, 31},  {"0001.01.01", 1, 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrToDate(c.text), EncodeDate(c.year, c.month, c.day)) << c.text;
  }
  std::uint16_t y = 0, m = 0, d = 0;
  DecodeDate(StrToDate("3.15"), y, m, d);  // two numbers: month and day of this year
  EXPECT_EQ(m, 3);
  EXPECT_EQ(d, 15);
  DecodeDate(Date(), y, m, d);
  std::uint16_t y2 = 0;
  DecodeDate(StrToDate("3.15"), y2, m, d);
  EXPECT_EQ(y2, y);

  for (const char* text :
       {"", "2004", "2004.13.01", "2004.02.30", "2004-03-15", "2004.03.15 x", "a.b.c", "2004.03.15 10:00"}) {
    EXPECT_THROW(StrToDate(text), EConvertError) << text;
  }
  try {
    StrToDate("x");
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'x' is not a valid date");
  }

  rtl::testing::FormatSettingsScope scope;
  FormatSettings().ShortDateFormat = "dd/MM/yyyy";
  FormatSettings().DateSeparator = '/';
  EXPECT_EQ(StrToDate("15/03/2004"), EncodeDate(2004, 3, 15));
}

TEST(StrToTime, HoursMinutesSecondsAndMilliseconds) {
  struct Case {
    const char* text;
    int hour, minute, second, ms;
  };
  const Case cases[] = {
      {"14:05:09", 14, 5, 9, 0},         {"14:05", 14, 5, 0, 0},          {"7", 7, 0, 0, 0},
      {" 1 : 2 ", 1, 2, 0, 0},           {"14:05:09,123", 14, 5, 9, 123}, {"14:05:09.123", 14, 5, 9, 123},
      {"23:59:59,999", 23, 59, 59, 999},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(StrToTime(c.text), EncodeTime(c.hour, c.minute, c.second, c.ms)) << c.text;
  }
  for (const char* text : {"", "24:00", "12:60", "12:", "12:30:", "12.30", "12:30:15,", "x", "12:30 pm"}) {
    EXPECT_THROW(StrToTime(text), EConvertError) << text;
  }
}

TEST(StrToDateTime, DateWithOptionalTimeOrTimeAlone) {
  const TDateTime day = EncodeDate(2004, 3, 15);
  EXPECT_DOUBLE_EQ(StrToDateTime("2004. 03. 15. 14:05:09"), day + EncodeTime(14, 5, 9, 0));
  EXPECT_DOUBLE_EQ(StrToDateTime("2004.03.15. 14:05:09.123"), day + EncodeTime(14, 5, 9, 123));
  EXPECT_DOUBLE_EQ(StrToDateTime("2004.03.15"), day);
  EXPECT_DOUBLE_EQ(StrToDateTime("14:05"), EncodeTime(14, 5, 0, 0));
  // Before day 0 the time counts the other way.
  EXPECT_DOUBLE_EQ(StrToDateTime("1899.12.29 06:00"), -1.25);
  EXPECT_EQ(Decode(StrToDateTime("1899.12.29 06:00")), (Parts{1899, 12, 29, 6, 0, 0, 0}));
  // What DateTimeToStr writes reads back.
  const TDateTime value = day + EncodeTime(8, 30, 0, 0);
  EXPECT_DOUBLE_EQ(StrToDateTime(DateTimeToStr(value)), value);
  for (const char* text : {"", "2004.03.15 25:00", "2004.03.15 x", "x 14:05"}) {
    EXPECT_THROW(StrToDateTime(text), EConvertError) << text;
  }
  try {
    StrToDateTime("x");
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'x' is not a valid date and time");
  }
}

}  // namespace
}  // namespace rtl
