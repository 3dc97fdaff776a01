#include "uVORAXDatabase/TVORAXIntegerField.h"

#include <cstring>

#include "FieldClassInfo.h"
#include "NumericFieldRules.h"
#include "rtl/Conversions.h"
#include "uVORAXDatabase/TVORAXCacheItem.h"

namespace vorax {
namespace {

std::int32_t IntegerOf(const std::uint8_t* bytes) {
  std::int32_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

}  // namespace

const rtl::TClassInfo& TVORAXIntegerField::StaticClass() {
  static const rtl::TClassInfo info = FieldClassInfo<TVORAXIntegerField>("TVORAXIntegerField");
  return info;
}

const rtl::TClassInfo& TVORAXIntegerField::ClassType() const { return StaticClass(); }

std::int32_t TVORAXIntegerField::GetAsInteger() { return IsNull() ? 0 : IntegerOf(ValueBytes()); }

double TVORAXIntegerField::GetAsFloat() { return GetAsInteger(); }

bool TVORAXIntegerField::GetAsBoolean() { return GetAsInteger() != 0; }

std::string TVORAXIntegerField::GetAsString() {
  const TVORAXCacheItem* value = CurrentValue();
  return value != nullptr ? rtl::IntToStr(IntegerOf(value->Value())) : std::string();
}

void TVORAXIntegerField::SetAsInteger(std::int32_t Value) {
  CheckWritable("TVORAXIntegerField.SetAsInteger>1");
  WriteValue(&Value, sizeof Value);
}

void TVORAXIntegerField::SetAsFloat(double Value) { numeric::SetIntegerFromFloat(*this, Value); }

void TVORAXIntegerField::SetAsBoolean(bool Value) { numeric::SetIntegerFromBoolean(*this, Value); }

// Digit groups may be separated by blanks ("1 234 567").
void TVORAXIntegerField::SetAsString(const std::string& Value) { numeric::SetIntegerFromString(*this, Value, true); }

void TVORAXIntegerField::SetNull() { WriteNullValue(4, "TVORAXIntegerField.SetNull>1"); }

}  // namespace vorax
