// Format: the run-time library's printf-like formatting of Windows-1250 text.
//
// Specifiers: "%" ["-"] [width] ["." precision] type, with the types
//   d  decimal integer; the precision is the least number of digits (zero-padded)
//   u  the same, the integer taken as unsigned
//   x  hexadecimal integer in upper-case digits (A to F); the precision as for d
//   s  text; the precision is the most characters taken
// and "%%" for a percent sign. The width pads with blanks on the left ("-": on the right).
// A specifier without an argument, or with one of the wrong kind, raises EConvertError.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace rtl {

class TFormatArg {
 public:
  enum class Kind { Integer, Int64, Text };

  template <typename T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
      TFormatArg(T value) {  // NOLINT(google-explicit-constructor): built from Format's arguments
    // Like the original's integer kinds: what fits a signed 32-bit integer is one, the rest 64-bit.
    if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>)) {
      kind_ = Kind::Integer;
    } else {
      kind_ = Kind::Int64;
    }
    integer_ = static_cast<std::int64_t>(value);
  }
  TFormatArg(char c) : kind_(Kind::Text), char_(c), isChar_(true) {}       // NOLINT
  TFormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}    // NOLINT
  TFormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}  // NOLINT
  TFormatArg(const char* text) : kind_(Kind::Text), text_(text) {}         // NOLINT
  // Floating-point values have no conversion here.
  TFormatArg(float) = delete;
  TFormatArg(double) = delete;
  TFormatArg(bool) = delete;

  Kind kind() const { return kind_; }
  std::int64_t integer() const { return integer_; }
  std::string_view text() const { return isChar_ ? std::string_view(&char_, 1) : text_; }

 private:
  Kind kind_ = Kind::Integer;
  std::int64_t integer_ = 0;
  std::string_view text_;
  char char_ = 0;
  bool isChar_ = false;
};

std::string FormatArgs(std::string_view pattern, std::span<const TFormatArg> args);

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  const std::array<TFormatArg, sizeof...(Args)> list{TFormatArg(args)...};
  return FormatArgs(pattern, list);
}

}  // namespace rtl
