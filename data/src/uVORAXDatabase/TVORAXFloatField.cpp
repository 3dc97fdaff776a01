#include "uVORAXDatabase/TVORAXFloatField.h"

#include <cstring>

#include "FieldClassInfo.h"
#include "NumericFieldRules.h"
#include "rtl/Conversions.h"

namespace vorax {

const rtl::TClassInfo& TVORAXFloatField::StaticClass() {
  static const rtl::TClassInfo info = FieldClassInfo<TVORAXFloatField>("TVORAXFloatField");
  return info;
}

const rtl::TClassInfo& TVORAXFloatField::ClassType() const { return StaticClass(); }

double TVORAXFloatField::GetAsFloat() {
  if (IsNull()) return 0.0;
  double value = 0.0;
  std::memcpy(&value, ValueBytes(), sizeof value);
  return value;
}

std::int32_t TVORAXFloatField::GetAsInteger() { return numeric::RoundToInt32(GetAsFloat()); }

bool TVORAXFloatField::GetAsBoolean() { return GetAsFloat() != 0.0; }

std::string TVORAXFloatField::GetAsString() {
  return HasCurrentValue() ? rtl::FloatToStr(GetAsFloat()) : std::string();
}

void TVORAXFloatField::SetAsFloat(double Value) {
  CheckWritable("TVORAXFloatField.SetAsFloat>1");
  WriteValue(&Value, sizeof Value);
}

void TVORAXFloatField::SetAsInteger(std::int32_t Value) { SetAsFloat(Value); }

void TVORAXFloatField::SetAsBoolean(bool Value) { numeric::SetFloatFromBoolean(*this, Value); }

void TVORAXFloatField::SetAsString(const std::string& Value) { numeric::SetFloatFromString(*this, Value); }

void TVORAXFloatField::SetNull() { WriteNullValue(8, "TVORAXFloatField.SetNull>1"); }

}  // namespace vorax
