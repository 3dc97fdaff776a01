/*
 * Turns text into bytes: hex digits become a 32-bit integer or fill an eight-byte block, and plain
 * text is copied with a closing zero byte. Both hex readers share one digit parser, which throws
 * on any character other than 0-9, A-F and a-f.
 */
#include "HexText.h"

#include <algorithm>
#include <stdexcept>

#include "rtl/Cp1250.h"
#include "rtl/Exceptions.h"

namespace vorax {
namespace {

std::uint8_t HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  throw rtl::Exception(rtl::W("Érvénytelen szám"));
}

}  // namespace

std::uint32_t HexToInt(std::string_view text) {
  std::uint32_t value = 0;
  // Reading stops after eight digits, so the value cannot overflow 32 bits; empty text gives 0.
  // "1F" gives 1 * 16 + 15 = 31.
  for (char c : text.substr(0, 8)) value = value * 16 + HexDigit(c);
  return value;
}

void HexToBuf(std::string_view text, std::span<std::uint8_t, 8> buffer) {
  const std::string_view digits = text.substr(0, 16);
  // Only full pairs are read: "0A1" sets buffer[0] to 10, drops the "1" unchecked and leaves the
  // other bytes as they were.
  for (std::size_t pair = 0; 2 * pair + 1 < digits.size(); ++pair) {
    const std::uint8_t high = HexDigit(digits[2 * pair]);
    const std::uint8_t low = HexDigit(digits[2 * pair + 1]);
    buffer[pair] = static_cast<std::uint8_t>(high * 16 + low);
  }
}

void StrToBuf(std::span<char> buffer, std::string_view text) {
  if (buffer.size() < text.size() + 1) throw std::length_error("StrToBuf: buffer too small");
  std::copy(text.begin(), text.end(), buffer.begin());
  buffer[text.size()] = '\0';
}

}  // namespace vorax
