#include "uVORAXDatabase/TVORAXStringField.h"

#include <algorithm>

#include "FieldClassInfo.h"
#include "cipher/TCipherManager.h"
#include "rtl/Conversions.h"
#include "rtl/Cp1250.h"
#include "rtl/DateTime.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {

const rtl::TClassInfo& TVORAXStringField::StaticClass() {
  static const rtl::TClassInfo info = FieldClassInfo<TVORAXStringField>("TVORAXStringField");
  return info;
}

const rtl::TClassInfo& TVORAXStringField::ClassType() const { return StaticClass(); }

std::string TVORAXStringField::GetAsString() {
  std::string text;
  try {
    const TVORAXCacheItem* item = CurrentValue();
    if (item == nullptr) return text;
    // A value the driver had to cut reports its full length, and a length it could not tell
    // is negative: the buffer holds at most the column's bytes.
    const std::int32_t length = std::clamp(item->Indicator, 0, std::max(item->ColumnSize(), 0));
    text.assign(reinterpret_cast<const char*>(item->Value()), static_cast<std::size_t>(length));
    if (cipher::TCipherManager* manager = Dataset()->CipherManager()) text = manager->DecodeString(text);
  } catch (const rtl::EAbort&) {
    return std::string();
  }
  return text;
}

void TVORAXStringField::SetAsString(const std::string& Value) {
  CheckWritable("TVORAXStringField.SetAsString>1");
  std::string text = Value.substr(0, static_cast<std::size_t>(std::max(Size(), 0)));
  if (cipher::TCipherManager* manager = Dataset() != nullptr ? Dataset()->CipherManager() : nullptr) {
    text = manager->EncodeString(text);
    // A cut encoding could never be decoded again.
    if (text.size() > static_cast<std::size_t>(std::max(Size(), 0))) {
      RaiseVORAXErrorFmt(VORAX_ERR_ENCODED_TOO_LONG, VORAXMessage(VORAX_ERR_ENCODED_TOO_LONG), FieldName(),
                         "TVORAXStringField.SetAsString>2", Name());
    }
  }
  WriteValue(text.data(), static_cast<std::int32_t>(text.size()));
}

bool TVORAXStringField::GetAsBoolean() {
  const std::string text = rtl::AnsiUpperCase(GetAsString());
  return text == "I" || text == "Y" || text == "1";
}

TDateTime TVORAXStringField::GetAsDateTime() { return rtl::StrToDateTime(GetAsString()); }
TDateTime TVORAXStringField::GetAsDate() { return rtl::StrToDate(GetAsString()); }
TDateTime TVORAXStringField::GetAsTime() { return rtl::StrToTime(GetAsString()); }
double TVORAXStringField::GetAsFloat() { return rtl::StrToFloat(GetAsString()); }
std::int32_t TVORAXStringField::GetAsInteger() { return rtl::StrToInt(GetAsString()); }

std::unique_ptr<TGuidClass> TVORAXStringField::GetAsGuidClass() {
  return TGuidClass::CreateGuidFromString(GetAsString());
}

TGUID TVORAXStringField::GetAsGuid() { return GetAsGuidClass()->Guid(); }

void TVORAXStringField::SetAsBoolean(bool Value) { SetAsString(Value ? "I" : "N"); }
void TVORAXStringField::SetAsDateTime(TDateTime Value) { SetAsString(rtl::DateTimeToStr(Value)); }
void TVORAXStringField::SetAsDate(TDateTime Value) { SetAsString(rtl::DateToStr(Value)); }
void TVORAXStringField::SetAsTime(TDateTime Value) { SetAsString(rtl::TimeToStr(Value)); }
void TVORAXStringField::SetAsFloat(double Value) { SetAsString(rtl::FloatToStr(Value)); }
void TVORAXStringField::SetAsInteger(std::int32_t Value) { SetAsString(rtl::IntToStr(Value)); }
void TVORAXStringField::SetAsGuidClass(const TGuidClass& Value) { SetAsString(Value.ToString()); }
void TVORAXStringField::SetAsGuid(const TGUID& Value) { SetAsString(TGuidClass(Value).ToString()); }

void TVORAXStringField::SetNull() {
  CheckWritable("TVORAXStringField.SetNult>1");
  SetAsString("");
  TVORAXField::SetNull();
}

}  // namespace vorax
