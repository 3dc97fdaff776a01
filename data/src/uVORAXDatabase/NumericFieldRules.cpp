#include "NumericFieldRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "uVORAXDatabase/TVORAXField.h"

namespace vorax::numeric {

std::int32_t RoundToInt32(double value) {
  if (!std::isfinite(value) || value < static_cast<double>(std::numeric_limits<std::int32_t>::min()) - 0.5 ||
      value > static_cast<double>(std::numeric_limits<std::int32_t>::max()) + 0.5) {
    throw rtl::EConvertError("'" + rtl::FloatToStr(value) + "' is not a valid integer value");
  }
  const std::int64_t rounded = rtl::Round(value);
  if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max()) {
    throw rtl::EConvertError("'" + rtl::FloatToStr(value) + "' is not a valid integer value");
  }
  return static_cast<std::int32_t>(rounded);
}

std::int16_t CheckedSmallint(std::int32_t value) {
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max()) {
    throw rtl::EConvertError("'" + rtl::IntToStr(value) + "' is not a valid smallint value");
  }
  return static_cast<std::int16_t>(value);
}

float CheckedSingle(double value) {
  if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
    throw rtl::EConvertError("'" + rtl::FloatToStr(value) + "' is not a valid single value");
  }
  return static_cast<float>(value);
}

void SetIntegerIfChanged(TVORAXField& field, std::int32_t value) {
  if (field.IsNull() || value != field.GetAsInteger()) field.SetAsInteger(value);
}

void SetIntegerFromFloat(TVORAXField& field, double value) { SetIntegerIfChanged(field, RoundToInt32(value)); }

void SetIntegerFromBoolean(TVORAXField& field, bool value) {
  if (field.IsNull() || value != field.GetAsBoolean()) field.SetAsInteger(value ? 1 : 0);
}

void SetIntegerFromString(TVORAXField& field, const std::string& text, bool RemoveBlanks) {
  if (text.empty()) {
    if (!field.IsNull()) field.SetNull();
    return;
  }
  std::string digits = text;
  if (RemoveBlanks) std::erase(digits, ' ');
  SetIntegerIfChanged(field, rtl::StrToInt(digits));
}

void SetFloatFromBoolean(TVORAXField& field, bool value) {
  if (field.IsNull() || value != field.GetAsBoolean()) field.SetAsFloat(value ? 1.0 : 0.0);
}

void SetFloatFromString(TVORAXField& field, const std::string& text) {
  if (text.empty()) {
    if (!field.IsNull()) field.SetNull();
    return;
  }
  field.SetAsFloat(rtl::StrToFloat(text));
}

}  // namespace vorax::numeric
