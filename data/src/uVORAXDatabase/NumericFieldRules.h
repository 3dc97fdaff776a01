// The conversions that the numeric field classes share, written on their own value accessors:
// the integer-valued fields on GetAsInteger/SetAsInteger, the floating-point ones on
// GetAsFloat/SetAsFloat.
#pragma once

#include <cstdint>
#include <string>

namespace vorax {

class TVORAXField;

namespace numeric {

// To the nearest integer (an exact half to the even neighbour); EConvertError when the value
// has no 32-bit answer.
std::int32_t RoundToInt32(double value);
// EConvertError for a value outside the 16-bit range.
std::int16_t CheckedSmallint(std::int32_t value);
// EConvertError for a finite value beyond the single range.
float CheckedSingle(double value);

// Integer-valued fields: each write goes on only when the field is NULL or the value differs.
void SetIntegerIfChanged(TVORAXField& field, std::int32_t value);
void SetIntegerFromFloat(TVORAXField& field, double value);
void SetIntegerFromBoolean(TVORAXField& field, bool value);
// "" makes the field NULL; blanks are removed first when RemoveBlanks is set.
void SetIntegerFromString(TVORAXField& field, const std::string& text, bool RemoveBlanks);

// Floating-point fields.
void SetFloatFromBoolean(TVORAXField& field, bool value);
void SetFloatFromString(TVORAXField& field, const std::string& text);

}  // namespace numeric
}  // namespace vorax
