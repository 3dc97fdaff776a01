#include "DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace rtl::detail {
namespace {

void TrimTrailingZeros(DecimalDigits& number) {
  while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
  if (number.digits.empty()) number.exponent = 0;
}

}  // namespace

namespace {

// The digits and exponent of to_chars' scientific form "d.ddde+XX" (no sign).
void ReadScientific(const char* begin, const char* end, DecimalDigits& number) {
  number.digits.clear();
  const char* p = begin;
  for (; p != end && *p != 'e'; ++p) {
    if (*p != '.') number.digits += *p;
  }
  int exponent = 0;
  if (p != end) ++p;               // the 'e'
  if (p != end && *p == '+') ++p;  // from_chars reads a '-' only
  std::from_chars(p, end, exponent);
  number.exponent = exponent + 1;
}

}  // namespace

DecimalDigits ToDecimalDigits(double value, int significant) {
  DecimalDigits number;
  number.negative = std::signbit(value) && value != 0;
  if (value == 0) return number;
  const double magnitude = std::fabs(value);
  char buffer[64];
  // The shortest digits that read back as the value. When there are no more of them than a
  // double always keeps (15), they are also the value rounded to that many digits, except for
  // a subnormal value, which has fewer bits; otherwise the value is rounded to `significant`
  // digits exactly.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  ReadScientific(buffer, result.ptr, number);
  if (significant > std::numeric_limits<double>::digits10 || !std::isnormal(magnitude) ||
      static_cast<int>(number.digits.size()) > significant) {
    result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, significant - 1);
    ReadScientific(buffer, result.ptr, number);
  }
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
