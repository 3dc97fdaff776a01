// The decimal digits of a double, shared by FloatToStr and FormatFloat.
#pragma once

#include <string>

namespace rtl::detail {

// value = sign 0.digits x 10^exponent; digits carry no trailing zero and are empty for zero.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// The value rounded to `significant` significant digits (a finite value only).
DecimalDigits ToDecimalDigits(double value, int significant);

// Rounds half away from zero so that at most `decimals` digits follow the decimal point.
void RoundToDecimals(DecimalDigits& number, int decimals);

}  // namespace rtl::detail
