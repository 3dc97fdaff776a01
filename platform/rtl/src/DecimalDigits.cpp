#include "DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace rtl::detail {
namespace {

void TrimTrailingZeros(DecimalDigits& number) {
  while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
  if (number.digits.empty()) number.exponent = 0;
}

}  // namespace

DecimalDigits ToDecimalDigits(double value, int significant) {
  DecimalDigits number;
  number.negative = std::signbit(value) && value != 0;
  if (value == 0) return number;
  // "d.ddde+XX": correctly rounded and independent of the C locale.
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, significant - 1);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') number.digits += c;
  }
  number.exponent = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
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
