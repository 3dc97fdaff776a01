#include "uVORAXDatabase/TVORAXSmallintField.h"

#include <cstring>

#include "FieldClassInfo.h"
#include "NumericFieldRules.h"
#include "rtl/Conversions.h"

namespace vorax {

const rtl::TClassInfo& TVORAXSmallintField::StaticClass() {
  static const rtl::TClassInfo info = FieldClassInfo<TVORAXSmallintField>("TVORAXSmallintField");
  return info;
}

const rtl::TClassInfo& TVORAXSmallintField::ClassType() const { return StaticClass(); }

std::int32_t TVORAXSmallintField::GetAsInteger() {
  if (IsNull()) return 0;
  std::int16_t value = 0;
  std::memcpy(&value, ValueBytes(), sizeof value);
  return value;
}

double TVORAXSmallintField::GetAsFloat() { return GetAsInteger(); }

bool TVORAXSmallintField::GetAsBoolean() { return GetAsInteger() != 0; }

std::string TVORAXSmallintField::GetAsString() {
  return HasCurrentValue() ? rtl::IntToStr(GetAsInteger()) : std::string();
}

void TVORAXSmallintField::SetAsInteger(std::int32_t Value) {
  CheckWritable("TVORAXSmallintField.SetAsInteger>1");
  const std::int16_t value = numeric::CheckedSmallint(Value);
  WriteValue(&value, sizeof value);
}

void TVORAXSmallintField::SetAsFloat(double Value) { numeric::SetIntegerFromFloat(*this, Value); }

void TVORAXSmallintField::SetAsBoolean(bool Value) { numeric::SetIntegerFromBoolean(*this, Value); }

void TVORAXSmallintField::SetAsString(const std::string& Value) { numeric::SetIntegerFromString(*this, Value, false); }

void TVORAXSmallintField::SetNull() { WriteNullValue(2, "TVORAXSmallintField.SetNull>1"); }

}  // namespace vorax
