#include "uVORAXDatabase/TVORAXFloatField.h"

#include <cstring>

#include "FieldClassInfo.h"
#include "NumericFieldRules.h"
#include "rtl/Conversions.h"
#include "uVORAXDatabase/TVORAXCacheItem.h"

namespace vorax {
namespace {

double DoubleOf(const std::uint8_t* bytes) {
  double value = 0.0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

}  // namespace

const rtl::TClassInfo& TVORAXFloatField::StaticClass() {
  static const rtl::TClassInfo info = FieldClassInfo<TVORAXFloatField>("TVORAXFloatField");
  return info;
}

const rtl::TClassInfo& TVORAXFloatField::ClassType() const { return StaticClass(); }

double TVORAXFloatField::GetAsFloat() { return IsNull() ? 0.0 : DoubleOf(ValueBytes()); }

std::int32_t TVORAXFloatField::GetAsInteger() { return numeric::RoundToInt32(GetAsFloat()); }

bool TVORAXFloatField::GetAsBoolean() { return GetAsFloat() != 0.0; }

std::string TVORAXFloatField::GetAsString() {
  const TVORAXCacheItem* value = CurrentValue();
  return value != nullptr ? rtl::FloatToStr(DoubleOf(value->Value())) : std::string();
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
