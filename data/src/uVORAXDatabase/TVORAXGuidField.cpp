#include "uVORAXDatabase/TVORAXGuidField.h"

#include <array>

#include "FieldClassInfo.h"

namespace vorax {

const rtl::TClassInfo& TVORAXGuidField::StaticClass() {
  static const rtl::TClassInfo info = FieldClassInfo<TVORAXGuidField>("TVORAXGuidField");
  return info;
}

const rtl::TClassInfo& TVORAXGuidField::ClassType() const { return StaticClass(); }

std::string TVORAXGuidField::GetAsString() {
  return HasCurrentValue() ? TGuidClass::FromRecord(ValueBytes())->ToString() : std::string();
}

std::unique_ptr<TGuidClass> TVORAXGuidField::GetAsGuidClass() {
  return IsNull() ? nullptr : TGuidClass::FromRecord(ValueBytes());
}

TGUID TVORAXGuidField::GetAsGuid() {
  const std::unique_ptr<TGuidClass> value = GetAsGuidClass();
  return value == nullptr ? TGUID{} : value->Guid();
}

void TVORAXGuidField::SetAsString(const std::string& Value) {
  if (Value.empty()) {
    if (!IsNull()) SetNull();
    return;
  }
  SetAsGuidClass(*TGuidClass::CreateGuidFromString(Value));
}

void TVORAXGuidField::SetAsGuidClass(const TGuidClass& Value) {
  CheckWritable("TVORAXGuidField.SetAsGuidClass>1");
  std::array<std::uint8_t, TGuidClass::kRecordSize> record{};
  Value.ToRecord(record.data());
  WriteValue(record.data(), static_cast<std::int32_t>(record.size()));
}

void TVORAXGuidField::SetAsGuid(const TGUID& Value) { SetAsGuidClass(TGuidClass(Value)); }

void TVORAXGuidField::SetNull() {
  CheckWritable("TVORAXGuidField.SetNull>1");
  SetAsString("00000000000000000000000000000000");
  TVORAXField::SetNull();
}

}  // namespace vorax
