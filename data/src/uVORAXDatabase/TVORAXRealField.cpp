#include "uVORAXDatabase/TVORAXRealField.h"

#include <cstring>

#include "FieldClassInfo.h"
#include "NumericFieldRules.h"
#include "rtl/Conversions.h"

namespace vorax {

const rtl::TClassInfo& TVORAXRealField::StaticClass() {
  static const rtl::TClassInfo info = FieldClassInfo<TVORAXRealField>("TVORAXRealField");
  return info;
}

const rtl::TClassInfo& TVORAXRealField::ClassType() const { return StaticClass(); }

double TVORAXRealField::GetAsFloat() {
  if (IsNull()) return 0.0;
  float value = 0.0F;
  std::memcpy(&value, ValueBytes(), sizeof value);
  return value;
}

std::int32_t TVORAXRealField::GetAsInteger() { return numeric::RoundToInt32(GetAsFloat()); }

bool TVORAXRealField::GetAsBoolean() { return GetAsFloat() != 0.0; }

std::string TVORAXRealField::GetAsString() { return HasCurrentValue() ? rtl::FloatToStr(GetAsFloat()) : std::string(); }

void TVORAXRealField::SetAsFloat(double Value) {
  CheckWritable("TVORAXRealField.SetAsFloat>1");
  const float value = numeric::CheckedSingle(Value);
  WriteValue(&value, sizeof value);
}

void TVORAXRealField::SetAsInteger(std::int32_t Value) { SetAsFloat(Value); }

void TVORAXRealField::SetAsBoolean(bool Value) { numeric::SetFloatFromBoolean(*this, Value); }

void TVORAXRealField::SetAsString(const std::string& Value) { numeric::SetFloatFromString(*this, Value); }

void TVORAXRealField::SetNull() { WriteNullValue(4, "TVORAXRealField.SetNull>1"); }

}  // namespace vorax
