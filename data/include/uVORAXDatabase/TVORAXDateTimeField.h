// TVORAXDateTimeField: typed access to DATE (9) and TIMESTAMP (93) columns. Both keep ODBC's
// 16-byte timestamp record in the cache item, with the fraction in whole milliseconds; dates
// outside the years 1753 to 9999 cannot be stored.
#pragma once

#include <cstdint>
#include <string>

#include "uVORAXDatabase/TVORAXField.h"

namespace vorax {

// The date-time of a 16-byte timestamp record: the date, plus the time of day (counted away
// from zero before 1899-12-30). rtl::EConvertError for a date or a time that does not exist.
TDateTime TimestampRecordToDateTime(const std::uint8_t* Record);
// The fixed text of both parts: "yyyy.mm.dd. hh:nn:ss.zzz".
std::string FullDateTimeText(TDateTime Value);

class TVORAXDateTimeField : public TVORAXField {
 public:
  using TVORAXField::TVORAXField;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // The text form: 0 date (short date format), 1 time (short time format), 2 both, in the fixed
  // form "yyyy.mm.dd. hh:nn:ss.zzz".
  std::uint8_t DateTimeKind = 0;

  TDateTime GetAsDateTime() override;
  TDateTime GetAsDate() override;
  TDateTime GetAsTime() override;
  double GetAsFloat() override;
  std::string GetAsString() override;
  // -70050 for a year outside 1753..9999.
  void SetAsDateTime(TDateTime Value) override;
  void SetAsDate(TDateTime Value) override;
  // The time on 1753-01-01.
  void SetAsTime(TDateTime Value) override;
  void SetAsFloat(double Value) override;
  // Read by DateTimeKind; unreadable text leaves a "DatumHiba" log entry and raises -70051.
  void SetAsString(const std::string& Value) override;
  // The zero date is written (with its notification), then NULL (notified again).
  void SetNull() override;

 private:
  void WriteRecord(std::uint16_t Year, std::uint16_t Month, std::uint16_t Day, std::uint16_t Hour, std::uint16_t Minute,
                   std::uint16_t Second, std::uint16_t Millisecond);
  // The date parts of Value, refused with -70050 outside the storable years.
  void DecodeStorableDate(TDateTime Value, std::uint16_t& Year, std::uint16_t& Month, std::uint16_t& Day) const;
};

}  // namespace vorax
