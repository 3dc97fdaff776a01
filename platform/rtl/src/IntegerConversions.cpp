/*
 * Turns integers into decimal text and parses decimal or $-prefixed hexadecimal text into 32-bit
 * values. One parser reports failure as an empty optional; StrToInt turns that into EConvertError
 * and StrToIntDef into the caller's default.
 */
#include <optional>

#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"

namespace rtl {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Leading spaces and one sign may precede the digits, which must run to the end of the text.
// Trailing blanks, empty text and a sign alone give nullopt.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i < text.size() && text[i] == '$') {
    ++i;
    const std::size_t first = i;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
      const int digit = HexDigit(text[i]);
      if (digit < 0) return std::nullopt;
      value = value * 16 + static_cast<unsigned>(digit);
      // Checked after every digit, so value cannot overflow 64 bits however long the text is.
      if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    if (i == first) return std::nullopt;
    // Any 32-bit pattern is accepted: $FFFFFFFF gives -1, and so does -$1.
    const auto bits = static_cast<std::uint32_t>(negative ? 0u - static_cast<std::uint32_t>(value) : value);
    return static_cast<std::int32_t>(bits);
  }
  const std::size_t first = i;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // 2147483648 must pass here because the sign is applied later; without a minus it is refused
    // below.
    if (value > 2147483648LL) return std::nullopt;
  }
  if (i == first) return std::nullopt;
  if (negative) value = -value;
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

std::int32_t StrToInt(std::string_view text) {
  if (auto value = ParseInt32(text)) return *value;
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

std::int32_t StrToIntDef(std::string_view text, std::int32_t defaultValue) {
  return ParseInt32(text).value_or(defaultValue);
}

}  // namespace rtl
