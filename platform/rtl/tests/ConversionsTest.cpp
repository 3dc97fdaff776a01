#include "rtl/Conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "FormatSettingsScope.h"
#include "rtl/Exceptions.h"
#include "rtl/StringUtils.h"

namespace rtl {
namespace {

TEST(StrToInt, AcceptsLeadingBlanksASignAndDollarHex) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"  42", 42},
      {"+7", 7},
      {"-7", -7},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$1a", 26},
      {"$FFFFFFFF", -1},
      {"-$10", -16},
      {" $7FFFFFFF", 2147483647},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RejectsTrailingBlanksAndOtherText) {
  for (const char* text : {"", " ", "42 ", "4 2", "1 234", "+", "-", "$", "$G", "0x10", "12a", "1.0", "2147483648",
                           "-2147483649", "$100000000", "--1", "\t5"}) {
    EXPECT_THROW(StrToInt(text), EConvertError) << text;
    EXPECT_EQ(StrToIntDef(text, -99), -99) << text;
  }
  try {
    StrToInt("1x");
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'1x' is not a valid integer value");
  }
  EXPECT_EQ(StrToIntDef("12", -99), 12);
  EXPECT_EQ(IntToStr(-9223372036854775807LL - 1), "-9223372036854775808");
}

TEST(FloatToStr, FifteenDigitsWithTheDecimalSeparator) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1.5, "1,5"},
      {-2.25, "-2,25"},
      {static_cast<double>(0.1f), "0,100000001490116"},
      {1.0 / 3, "0,333333333333333"},
      {2.0 / 3, "0,666666666666667"},
      {123456789012345.0, "123456789012345"},
      {1e14, "100000000000000"},
      {1e15, "1E15"},
      {1234567890123456789.0, "1,23456789012346E18"},
      {0.0001, "0,0001"},
      {1e-5, "1E-5"},
      {-1.5e-7, "-1,5E-7"},
      {1e300, "1E300"},
      {0.1 + 0.2, "0,3"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {std::nan(""), "NAN"},
      // Values of a few decimal places, and of more, or of more than 15 digits.
      {0.123456789012345, "0,123456789012345"},
      {123.456, "123,456"},
      {0.001, "0,001"},
      {1.5e14, "150000000000000"},
      {1e16, "1E16"},
      // Ties at a place (0.5, 2.5 and 2500.75 whole, and a half at the places before theirs).
      {0.5, "0,5"},
      {2.5, "2,5"},
      {2500.75, "2500,75"},
      {1234567.125, "1234567,125"},
      {999999.999999, "999999,999999"},
      {1e-6, "1E-6"},
      // The shortest form 872.4715615540835 would round up; the value itself is below the half.
      {872.4715615540835, "872,471561554083"},
      // Rounded at 15 digits into the next power of ten, and just below it.
      {999999999999999.5, "1E15"},
      {999999999999999.4, "999999999999999"},
      {std::numeric_limits<double>::max(), "1,79769313486232E308"},
      // Subnormal values keep fewer bits: their shortest form (5E-324) is not their 15 digits.
      {5e-324, "4,94065645841247E-324"},
      {7.3781856196234e-310, "7,37818561962339E-310"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;

  rtl::testing::FormatSettingsScope scope;
  FormatSettings().DecimalSeparator = '.';
  const Case pointed[] = {{1.5, "1.5"}, {-1.5e-7, "-1.5E-7"}, {0.0001, "0.0001"}, {123456.789, "123456.789"}};
  for (const auto& c : pointed) EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
}

TEST(StrToFloat, ReadsTheSettingsSeparatorOnly) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"1,5", 1.5}, {" -2,25 ", -2.25}, {"+3", 3},         {",5", 0.5},
      {"5,", 5},    {"1E3", 1000},      {"2,5e-2", 0.025}, {"0,100000001490116", 0.100000001490116},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.value) << c.text;
  for (const char* text : {"", "1.5", "1,5,0", "1 000", "abc", "1E", "E5", "1e400", ",", "INF", "1,5x"}) {
    EXPECT_THROW(StrToFloat(text), EConvertError) << text;
  }
  try {
    StrToFloat("x");
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'x' is not a valid floating point value");
  }
  // What FloatToStr writes reads back to the same 15 digits.
  EXPECT_EQ(FloatToStr(StrToFloat(FloatToStr(1.0 / 7))), FloatToStr(1.0 / 7));
}

TEST(FormatFloat, MaskLanguage) {
  struct Case {
    const char* mask;
    double value;
    std::string text;
  };
  const std::string nbsp = "\xA0";
  const Case cases[] = {
      {"0", 42, "42"},
      {"0", 2.5, "3"},  // halves away from zero
      {"0", -2.5, "-3"},
      {"0.00", 2.675, "2,68"},
      {"0.00", 0.125, "0,13"},
      {"#.##", 1, "1"},
      {"#.##", 0.5, ",5"},
      {"0.0#", 1.25, "1,25"},
      {"0.0#", 1.2, "1,2"},
      {"00000", 42, "00042"},
      {"#", 0, ""},
      {"#,##0", 0, "0"},
      {"#,##0", 1234567, "1" + nbsp + "234" + nbsp + "567"},
      {"#,##0.00", -1234.5, "-1" + nbsp + "234,50"},
      {"#,##0", 999, "999"},
      {"0.00,", 1234.5, "1" + nbsp + "234,50"},  // the place of "," does not matter
      {"0-00", 12345, "123-45"},
      {"'Ft' 0", 5, "Ft 5"},
      {"0 \"db\"", 5, "5 db"},
      {"0;(0)", -5, "(5)"},
      {"0;(0);nulla", 0, "nulla"},
      {"0.0;(0.0);nulla", 0.04, "nulla"},  // zero once rounded
      {"0;;nulla", -3, "-3"},
      {".00", 12.5, "12,50"},
      {"", 1.5, "1,5"},
      {"0.000", 1e20, "100000000000000000000,000"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.mask, c.value), c.text) << c.mask << " " << c.value;
}

TEST(Round, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    std::int64_t rounded;
  };
  const Case cases[] = {{2.5, 2}, {3.5, 4},    {-2.5, -2},  {-3.5, -4}, {0.5, 0},
                        {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {-0.4, 0},  {1e15 + 0.5, 1000000000000000}};
  for (const auto& c : cases) EXPECT_EQ(Round(c.value), c.rounded) << c.value;
  EXPECT_THROW(Round(std::nan("")), EInvalidOp);
  EXPECT_THROW(Round(1e300), EInvalidOp);
  EXPECT_THROW(Round(9223372036854775808.0), EInvalidOp);
}

TEST(Trim, RemovesControlCharactersAndBlanksAtTheEnds) {
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a \x01"), "  a");
  EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0");  // a no-break space is a character of the code page
  EXPECT_EQ(Trim("   "), "");
}

}  // namespace
}  // namespace rtl
