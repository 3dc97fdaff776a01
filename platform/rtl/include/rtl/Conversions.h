// Number <-> text conversions with the settings of rtl::FormatSettings().
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

// Decimal digits, "-" for negative values.
std::string IntToStr(std::int64_t value);

// A 32-bit integer: leading blanks, then an optional "+" or "-", then decimal digits or "$" and
// up to eight hexadecimal digits (taken as the 32 bits of the value). Nothing may follow, not even
// a blank. Anything else, or a decimal value outside the 32-bit range, raises EConvertError
// "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);
std::int32_t StrToIntDef(std::string_view text, std::int32_t defaultValue);

// General format: up to 15 significant digits with the decimal separator; scientific form
// ("1E15", "1,5E-7") when the value has more than 15 integer digits or is below 0.0001.
std::string FloatToStr(double value);

// Blanks around the number are allowed; digits with at most one decimal separator (the
// settings' one only) and an optional exponent ("E" or "e", a sign, digits). EConvertError
// "'<text>' is not a valid floating point value" otherwise, and for values beyond a double.
double StrToFloat(std::string_view text);

// The mask language: "0" a digit always shown, "#" a digit shown when significant, "." the
// decimal separator, "," (anywhere) thousand separators in the integer part, '...' or "..." literal text,
// every other character itself; up to three sections "positive;negative;zero". The number is
// taken to 15 significant digits, then rounded half away from zero to the mask's decimals.
// An empty mask gives FloatToStr.
std::string FormatFloat(std::string_view mask, double value);

// To the nearest integer, an exact half to the even neighbour. EInvalidOp for a value without
// a 64-bit answer (not a number, infinite, out of range).
std::int64_t Round(double value);

}  // namespace rtl
