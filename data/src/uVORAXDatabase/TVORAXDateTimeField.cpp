#include "uVORAXDatabase/TVORAXDateTimeField.h"

#include <cstring>

#include "FieldClassInfo.h"
#include "VoraxOdbc.h"
#include "rtl/Cp1250.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/Format.h"
#include "rtl/FormatSettings.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/ErrorLog.h"
#include "uVORAXDatabase/TVORAXCacheItem.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {
namespace {

static_assert(sizeof(SQL_TIMESTAMP_STRUCT) == 16);
constexpr std::uint32_t kNanosPerMilli = 1000000;

}  // namespace

const rtl::TClassInfo& TVORAXDateTimeField::StaticClass() {
  static const rtl::TClassInfo info = FieldClassInfo<TVORAXDateTimeField>("TVORAXDateTimeField");
  return info;
}

const rtl::TClassInfo& TVORAXDateTimeField::ClassType() const { return StaticClass(); }

namespace {

SQL_TIMESTAMP_STRUCT RecordOf(const std::uint8_t* bytes) {
  SQL_TIMESTAMP_STRUCT record{};
  std::memcpy(&record, bytes, sizeof record);
  return record;
}

TDateTime DateOf(const SQL_TIMESTAMP_STRUCT& record) { return rtl::EncodeDate(record.year, record.month, record.day); }

TDateTime TimeOf(const SQL_TIMESTAMP_STRUCT& record) {
  return rtl::EncodeTime(record.hour, record.minute, record.second, static_cast<int>(record.fraction / kNanosPerMilli));
}

}  // namespace

TDateTime TimestampRecordToDateTime(const std::uint8_t* Record) {
  const SQL_TIMESTAMP_STRUCT record = RecordOf(Record);
  const TDateTime date = DateOf(record);
  const TDateTime time = TimeOf(record);
  // Days before 1899-12-30 carry their time with the opposite sign.
  return date > 0 ? date + time : date - time;
}

std::string FullDateTimeText(TDateTime Value) {
  std::uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
  rtl::DecodeDate(Value, year, month, day);
  rtl::DecodeTime(Value, hour, minute, second, millisecond);
  return rtl::Format("%.4d.%.2d.%.2d. ", year, month, day) +
         rtl::Format("%.2d:%.2d:%.2d.%.3d", hour, minute, second, millisecond);
}

TDateTime TVORAXDateTimeField::GetAsDate() { return IsNull() ? 0 : DateOf(RecordOf(ValueBytes())); }

TDateTime TVORAXDateTimeField::GetAsTime() {
  if (IsNull()) return 0;
  return TimeOf(RecordOf(ValueBytes()));
}

TDateTime TVORAXDateTimeField::GetAsDateTime() {
  if (IsNull()) return 0;
  return TimestampRecordToDateTime(ValueBytes());
}

double TVORAXDateTimeField::GetAsFloat() { return GetAsDateTime(); }

std::string TVORAXDateTimeField::GetAsString() {
  const TVORAXCacheItem* value = CurrentValue();
  if (value == nullptr) return std::string();
  switch (DateTimeKind) {
    case 0: return rtl::FormatDateTime(rtl::FormatSettings().ShortDateFormat, DateOf(RecordOf(value->Value())));
    case 1: return rtl::FormatDateTime(rtl::FormatSettings().ShortTimeFormat, TimeOf(RecordOf(value->Value())));
    default: return FullDateTimeText(TimestampRecordToDateTime(value->Value()));
  }
}

void TVORAXDateTimeField::WriteRecord(std::uint16_t Year, std::uint16_t Month, std::uint16_t Day, std::uint16_t Hour,
                                      std::uint16_t Minute, std::uint16_t Second, std::uint16_t Millisecond) {
  SQL_TIMESTAMP_STRUCT record{};
  record.year = static_cast<SQLSMALLINT>(Year);
  record.month = Month;
  record.day = Day;
  record.hour = Hour;
  record.minute = Minute;
  record.second = Second;
  record.fraction = Millisecond * kNanosPerMilli;
  WriteValue(&record, sizeof record);
}

void TVORAXDateTimeField::DecodeStorableDate(TDateTime Value, std::uint16_t& Year, std::uint16_t& Month,
                                             std::uint16_t& Day) const {
  rtl::DecodeDate(Value, Year, Month, Day);
  if (Year < 1753 || Year > 9999) {
    RaiseVORAXError(VORAX_ERR_DATE_NOT_STORABLE, VORAXMessage(VORAX_ERR_DATE_NOT_STORABLE),
                    "TVORAXDateTimeField.SetAsDateTime>2", Name());
  }
}

void TVORAXDateTimeField::SetAsDateTime(TDateTime Value) {
  CheckWritable("TVORAXDateTimeField.SetAsDateTime>1");
  std::uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
  DecodeStorableDate(Value, year, month, day);
  rtl::DecodeTime(Value, hour, minute, second, millisecond);
  WriteRecord(year, month, day, hour, minute, second, millisecond);
}

void TVORAXDateTimeField::SetAsDate(TDateTime Value) {
  CheckWritable("TVORAXDateTimeField.SetAsDate>1");
  std::uint16_t year = 0, month = 0, day = 0;
  DecodeStorableDate(Value, year, month, day);
  WriteRecord(year, month, day, 0, 0, 0, 0);
}

void TVORAXDateTimeField::SetAsTime(TDateTime Value) {
  CheckWritable("TVORAXDateTimeField.SetAsTime>1");
  std::uint16_t hour = 0, minute = 0, second = 0, millisecond = 0;
  rtl::DecodeTime(Value, hour, minute, second, millisecond);
  WriteRecord(1753, 1, 1, hour, minute, second, millisecond);
}

void TVORAXDateTimeField::SetAsFloat(double Value) { SetAsDateTime(Value); }

void TVORAXDateTimeField::SetAsString(const std::string& Value) {
  if (Value.empty()) {
    if (!IsNull()) SetNull();
    return;
  }
  TDateTime value = 0;
  try {
    switch (DateTimeKind) {
      case 0: value = rtl::StrToDate(Value); break;
      case 1: value = rtl::StrToTime(Value); break;
      default: value = rtl::StrToDateTime(Value); break;
    }
  } catch (const rtl::EConvertError&) {
    WriteErrorLog("DatumHiba", rtl::W("A következő dátum hibás volt: ") + Value + rtl::W(" Tábla: ") +
                                   (Dataset() != nullptr ? Dataset()->Name() : std::string()) + rtl::W(" Mező: ") +
                                   FieldName());
    RaiseVORAXErrorFmt(VORAX_ERR_INVALID_DATE_TIME, VORAXMessage(VORAX_ERR_INVALID_DATE_TIME), Value,
                       "TVORAXDateTimeField.SetAsString>1", Name());
  }
  switch (DateTimeKind) {
    case 0: SetAsDate(value); break;
    case 1: SetAsTime(value); break;
    default: SetAsDateTime(value); break;
  }
}

void TVORAXDateTimeField::SetNull() {
  CheckWritable("TVORAXDateTimeField.SetNull>1");
  SetAsFloat(0);
  TVORAXField::SetNull();
  Changed();
}

}  // namespace vorax
