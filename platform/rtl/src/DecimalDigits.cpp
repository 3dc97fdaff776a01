#include "DecimalDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace rtl::detail {
namespace {

void TrimTrailingZeros(DecimalDigits& number) {
  while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
  if (number.digits.empty()) number.exponent = 0;
}

// The digits and exponent of to_chars' scientific form "d.ddde+XX" (no sign).
void ReadScientific(const char* begin, const char* end, DecimalDigits& number) {
  const char* e = std::find(begin, end, 'e');
  number.digits.assign(begin, 1);
  if (e - begin > 2) number.digits.append(begin + 2, e);  // the digits after the point
  int exponent = 0;
  const char* p = e == end ? end : e + 1;
  if (p != end && *p == '+') ++p;  // from_chars reads a '-' only
  std::from_chars(p, end, exponent);
  number.exponent = exponent + 1;
}

// A value of a few decimal places (as most stored amounts are): the digits of the integer it
// makes when scaled, found without converting the double. A decimal of no more digits than a
// double always keeps (15) that reads back as the value is the value's shortest exact form and
// its rounding to that many digits alike (a subnormal value, which keeps fewer, never gets here:
// scaled by a million it is still below one).
bool ReadFewPlaces(double magnitude, int significant, DecimalDigits& number) {
  constexpr int kMostPlaces = 6;
  constexpr double kBeyondDigits = 1e15;
  // Doubles from 2^52 to 2^53 are whole numbers one apart: a value from 0 to 2^52 added to
  // 2^52 is rounded to a whole number as nearbyint rounds it, and taking 2^52 away again is
  // exact (no library call on every place).
  constexpr double kWholeNumbers = 0x1p52;
  static_assert(kBeyondDigits < kWholeNumbers);
  double scale = 1;
  for (int places = 0; places <= kMostPlaces; ++places, scale *= 10) {
    const double scaled = magnitude * scale;
    if (scaled >= kBeyondDigits) return false;
    const double whole = (scaled + kWholeNumbers) - kWholeNumbers;
    if (whole == 0 || whole / scale != magnitude) continue;
    char text[20];
    const char* end = std::to_chars(text, text + sizeof text, static_cast<std::int64_t>(whole)).ptr;
    const auto count = static_cast<int>(end - text);
    if (count > significant) return false;
    number.digits.assign(text, static_cast<std::size_t>(count));
    number.exponent = count - places;
    return true;
  }
  return false;
}

}  // namespace

DecimalDigits ToDecimalDigits(double value, int significant) {
  DecimalDigits number;
  number.negative = std::signbit(value) && value != 0;
  if (value == 0) return number;
  const double magnitude = std::fabs(value);
  if (significant <= std::numeric_limits<double>::digits10 && ReadFewPlaces(magnitude, significant, number)) {
    TrimTrailingZeros(number);
    return number;
  }
  // "d.ddde+XX": correctly rounded and independent of the C locale.
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, significant - 1);
  ReadScientific(buffer, result.ptr, number);
  TrimTrailingZeros(number);
  return number;
}

void RoundToDecimals(DecimalDigits& number, int decimals) {
  const int keep = number.exponent + decimals;
  if (keep >= static_cast<int>(number.digits.size())) return;
  if (keep < 0) {
    number.digits.clear();
    number.exponent = 0;
    return;
  }
  const bool up = number.digits[static_cast<std::size_t>(keep)] >= '5';
  number.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && number.digits[static_cast<std::size_t>(i)] == '9')
      number.digits[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++number.digits[static_cast<std::size_t>(i)];
    } else {
      number.digits.insert(number.digits.begin(), '1');
      ++number.exponent;
    }
  }
  TrimTrailingZeros(number);
}

}  // namespace rtl::detail
