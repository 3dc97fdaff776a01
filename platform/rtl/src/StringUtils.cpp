/*
 * Trims blanks from either or both ends of a text. The view functions return part of the caller's
 * characters, which must outlive the result; the string functions return copies.
 */
#include "rtl/StringUtils.h"

namespace rtl {
namespace {

// Control characters count as blanks too. Without the cast, bytes from 0x80 up would be negative
// where char is signed and be trimmed as well.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimLeftView(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && IsBlank(text[begin])) ++begin;
  return text.substr(begin);
}

std::string_view TrimRightView(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return text.substr(0, end);
}

}  // namespace

std::string_view TrimView(std::string_view text) { return TrimLeftView(TrimRightView(text)); }

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }
std::string TrimLeft(std::string_view text) { return std::string(TrimLeftView(text)); }
std::string TrimRight(std::string_view text) { return std::string(TrimRightView(text)); }

}  // namespace rtl
