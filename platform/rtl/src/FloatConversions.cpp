#include <algorithm>
#include <charconv>
#include <cmath>

#include "DecimalDigits.h"
#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"

namespace rtl {

std::string FloatToStr(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const detail::DecimalDigits number = detail::ToDecimalDigits(value, 15);
  if (number.digits.empty()) return "0";
  const char separator = FormatSettings().DecimalSeparator;
  const std::string& d = number.digits;
  const auto count = static_cast<int>(d.size());
  // Sign, 15 digits, separator, up to three leading zeros, and an exponent of four characters.
  char text[40];
  char* out = text;
  if (number.negative) *out++ = '-';
  auto digits = [&](int from, int to) {
    for (int i = from; i < to; ++i) *out++ = d[static_cast<std::size_t>(i)];
  };
  if (number.exponent > 15 || number.exponent < -3) {
    *out++ = d[0];
    if (count > 1) {
      *out++ = separator;
      digits(1, count);
    }
    *out++ = 'E';
    out = std::to_chars(out, text + sizeof text, number.exponent - 1).ptr;
  } else if (number.exponent <= 0) {
    *out++ = '0';
    *out++ = separator;
    for (int i = number.exponent; i < 0; ++i) *out++ = '0';
    digits(0, count);
  } else {
    digits(0, std::min(count, number.exponent));
    for (int i = count; i < number.exponent; ++i) *out++ = '0';
    if (count > number.exponent) {
      *out++ = separator;
      digits(number.exponent, count);
    }
  }
  return std::string(text, static_cast<std::size_t>(out - text));
}

double StrToFloat(std::string_view text) {
  auto invalid = [&]() -> EConvertError {
    return EConvertError("'" + std::string(text) + "' is not a valid floating point value");
  };
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  const std::string_view number = text.substr(begin, end - begin);

  // Checked against the settings' grammar here, then handed to from_chars in C form.
  std::string plain;
  std::size_t i = 0;
  if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
    if (number[i] == '-') plain += '-';
    ++i;
  }
  int digits = 0;
  auto takeDigits = [&](int& count) {
    while (i < number.size() && number[i] >= '0' && number[i] <= '9') {
      plain += number[i++];
      ++count;
    }
  };
  takeDigits(digits);
  if (i < number.size() && number[i] == FormatSettings().DecimalSeparator) {
    plain += '.';
    ++i;
    takeDigits(digits);
  }
  if (digits == 0) throw invalid();
  if (i < number.size() && (number[i] == 'E' || number[i] == 'e')) {
    plain += 'e';
    ++i;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) plain += number[i++];
    int exponentDigits = 0;
    takeDigits(exponentDigits);
    if (exponentDigits == 0) throw invalid();
  }
  if (i != number.size()) throw invalid();

  double value = 0;
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (result.ec != std::errc() || std::isinf(value)) throw invalid();
  return value;
}

std::int64_t Round(double value) {
  // 2^63: the first double beyond the 64-bit range.
  if (!(std::fabs(value) < 9223372036854775808.0)) throw EInvalidOp("Invalid floating point operation");
  return static_cast<std::int64_t>(std::nearbyint(value));
}

}  // namespace rtl
