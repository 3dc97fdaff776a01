// The date-time field: the timestamp record, the three text kinds, the storable years, the
// "DatumHiba" entry of unreadable text, and DATE columns kept in the same record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FieldFixture.h"
#include "RaisedError.h"
#include "VoraxOdbc.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/FormatSettings.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TVORAXDateTimeField.h"

namespace vorax {
namespace {

// Both fields are added before Edit(), so that the row has a place for them. OnChange is set last
// and on field_ alone: changes_ counts the writes a test makes to field_, not those to date_.
class DateTimeFieldTest : public testing::FieldFixture {
 protected:
  DateTimeFieldTest() {
    field_ = Add<TVORAXDateTimeField>("Born", 93, 23);
    date_ = Add<TVORAXDateTimeField>("Day", 9, 6);
    Edit();
    field_->OnChange = [this](TVORAXField*) { ++changes_; };
  }
  // Copies the raw bytes out of the row buffer, so the tests see what is stored and not what a
  // getter makes of it. The copy also needs no particular alignment of the buffer.
  SQL_TIMESTAMP_STRUCT Record(const TVORAXField* field) const {
    SQL_TIMESTAMP_STRUCT record{};
    std::memcpy(&record, Item(field).Value(), sizeof record);
    return record;
  }
  // Adding the time is right for days from 30 December 1899 on, where the day number is not
  // negative. For earlier days the time has to be subtracted, as the test with the year 1800 does.
  static rtl::TDateTime Moment(int y, int mo, int d, int h, int mi, int s, int ms) {
    return rtl::EncodeDate(y, mo, d) + rtl::EncodeTime(h, mi, s, ms);
  }

  TVORAXDateTimeField* field_;
  TVORAXDateTimeField* date_;
  int changes_ = 0;
};

TEST_F(DateTimeFieldTest, TheValueIsATimestampRecordWithWholeMilliseconds) {
  field_->SetAsDateTime(Moment(2004, 3, 15, 14, 5, 9, 123));
  const SQL_TIMESTAMP_STRUCT record = Record(field_);
  EXPECT_EQ(record.year, 2004);
  EXPECT_EQ(record.month, 3);
  EXPECT_EQ(record.day, 15);
  EXPECT_EQ(record.hour, 14);
  EXPECT_EQ(record.minute, 5);
  EXPECT_EQ(record.second, 9);
  // The fraction counts nanoseconds, so 123 ms is 123 * 1,000,000. The indicator checked next is
  // the record's length: six 2-byte members and one 4-byte fraction make 16.
  EXPECT_EQ(record.fraction, 123000000U);
  EXPECT_EQ(Item(field_).Indicator, 16);

  SQL_TIMESTAMP_STRUCT fetched = record;
  // The record is put straight into the buffer, past the setter, as a server value with finer
  // parts would be. 3333333 ns is 3.333333 ms, and the getter drops what is below a whole
  // millisecond, giving 3.
  fetched.fraction = 3333333;
  std::memcpy(Item(field_).Value(), &fetched, sizeof fetched);
  EXPECT_EQ(field_->GetAsDateTime(), Moment(2004, 3, 15, 14, 5, 9, 3));
}

// DateTimeKind changes the text and not the stored value: 0 gives the short date, 1 the short time
// and 2 the full form with milliseconds. The loss comes from writing back: the kind 0 text has no
// time, so storing it sets midnight.
TEST_F(DateTimeFieldTest, TheTextKindDecidesTheFormAndAKindZeroWriteLosesTheTime) {
  field_->SetAsDateTime(Moment(2004, 3, 15, 14, 5, 9, 123));
  const std::string shortDate =
      rtl::FormatDateTime(rtl::FormatSettings().ShortDateFormat, rtl::EncodeDate(2004, 3, 15));
  EXPECT_EQ(field_->GetAsString(), shortDate);
  field_->DateTimeKind = 1;
  EXPECT_EQ(field_->GetAsString(),
            rtl::FormatDateTime(rtl::FormatSettings().ShortTimeFormat, rtl::EncodeTime(14, 5, 9, 123)));
  field_->DateTimeKind = 2;
  EXPECT_EQ(field_->GetAsString(), "2004.03.15. 14:05:09.123");
  field_->DateTimeKind = 0;
  EXPECT_EQ(field_->GetAsDateTime(), Moment(2004, 3, 15, 14, 5, 9, 123));
  field_->SetAsString(shortDate);
  EXPECT_EQ(field_->GetAsDateTime(), rtl::EncodeDate(2004, 3, 15));
}

// Both ends of the range are stored first. The last good value then stays in the field and is
// compared again at the end, to show that the refused writes did not touch it.
TEST_F(DateTimeFieldTest, OnlyTheYears1753To9999CanBeStored) {
  EXPECT_NO_THROW(field_->SetAsDateTime(rtl::EncodeDate(1753, 1, 1)));
  EXPECT_NO_THROW(field_->SetAsDateTime(Moment(9999, 12, 31, 23, 59, 59, 999)));
  EXPECT_EQ(field_->GetAsDateTime(), Moment(9999, 12, 31, 23, 59, 59, 999));
  // The plus sign turns each lambda into a plain function pointer; without it the three would have
  // different types and could not form one list. The date of 1752 minus 0.5 is noon of that same
  // day, since day numbers before 1899 are negative, and -100000 days falls in 1626. All three
  // writers end in SetAsDateTime, hence the one expected location.
  for (const auto& write : {+[](TVORAXDateTimeField& f) { f.SetAsDateTime(rtl::EncodeDate(1752, 12, 31)); },
                            +[](TVORAXDateTimeField& f) { f.SetAsDate(rtl::EncodeDate(1752, 12, 31) - 0.5); },
                            +[](TVORAXDateTimeField& f) { f.SetAsFloat(-100000); }}) {
    const EVORAXError e = testing::Raised([&] { write(*field_); });
    EXPECT_EQ(e.ErrorCode(), VORAX_ERR_DATE_NOT_STORABLE);
    EXPECT_EQ(e.Message(), testing::Raised(VORAXMessage(VORAX_ERR_DATE_NOT_STORABLE), field_->Name(),
                                           "TVORAXDateTimeField.SetAsDateTime>2"));
  }
  EXPECT_EQ(field_->GetAsDateTime(), Moment(9999, 12, 31, 23, 59, 59, 999));
}

// The day part, 40000, is dropped and the fraction kept: 0.75 of 24 hours is 18:00. The day stored
// with it is the first one the range allows, because a time alone would otherwise have no storable
// date.
TEST_F(DateTimeFieldTest, ATimeIsStoredOnTheFirstDayOf1753) {
  field_->SetAsTime(40000.75);
  EXPECT_EQ(field_->GetAsTime(), 0.75);
  EXPECT_EQ(field_->GetAsDate(), rtl::EncodeDate(1753, 1, 1));
  EXPECT_EQ(Record(field_).hour, 18);
}

// 1 January 1800 is day -36522, and -36522.25 means 06:00 on that day, not 18:00 on the day
// before. The whole part gives the day and the size of the fraction the time, so 0.25 * 24 = 6.
TEST_F(DateTimeFieldTest, DaysBefore1899CarryTheirTimeWithTheOppositeSign) {
  field_->SetAsDateTime(rtl::EncodeDate(1800, 1, 1) - 0.25);
  EXPECT_EQ(field_->GetAsDateTime(), rtl::EncodeDate(1800, 1, 1) - 0.25);
  EXPECT_EQ(Record(field_).hour, 6);
}

// Month 13 cannot be read, so the text is logged with its table and field before the exception,
// and the old value stays.
TEST_F(DateTimeFieldTest, UnreadableTextLogsDatumHibaThenRaisesMinus70051) {
  field_->SetAsDate(rtl::EncodeDate(2000, 1, 2));
  const EVORAXError e = testing::Raised([&] { field_->SetAsString("2000.13.45"); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERR_INVALID_DATE_TIME);
  EXPECT_EQ(e.Message(), testing::Raised(rtl::Format(VORAXMessage(VORAX_ERR_INVALID_DATE_TIME), "2000.13.45"),
                                         field_->Name(), "TVORAXDateTimeField.SetAsString>1"));
  EXPECT_EQ(field_->GetAsDate(), rtl::EncodeDate(2000, 1, 2));
  const std::string log = log_.Read();
  EXPECT_NE(log.find(rtl::W("A következő dátum hibás volt: 2000.13.45 Tábla: qySQL Mező: Born")), std::string::npos);
  // The first and the last find agree when the word occurs once. The same check after the next
  // failure shows that it added no entry: a date of 1700 can be read and is refused later, by the
  // range check.
  EXPECT_EQ(log.find("DatumHiba"), log.rfind("DatumHiba"));

  const std::string before1753 = rtl::DateToStr(rtl::EncodeDate(1700, 5, 5));
  EXPECT_EQ(testing::Raised([&] { field_->SetAsString(before1753); }).ErrorCode(), VORAX_ERR_DATE_NOT_STORABLE);
  EXPECT_EQ(log_.Read().find("DatumHiba"), log_.Read().rfind("DatumHiba"));
}

// Clearing a field that is already null is silent. Clearing one with a value calls OnChange twice,
// so a handler must expect a second call; the counter is reset in between because SetAsDate has
// notified too. A null field reads as 0.
TEST_F(DateTimeFieldTest, EmptyTextAndSetNullNotifyTwiceOnTheirWayToNull) {
  field_->SetAsString("");
  EXPECT_EQ(changes_, 0);
  field_->SetAsDate(rtl::EncodeDate(2000, 1, 2));
  changes_ = 0;
  field_->SetAsString("");
  EXPECT_TRUE(field_->IsNull());
  EXPECT_EQ(changes_, 2);
  EXPECT_EQ(field_->GetAsDateTime(), 0);
}

// The column is declared with size 6, but the field stores the 16-byte timestamp record. The
// buffer must be sized for the record, or the write would run past its end; the time of day
// survives as well.
TEST_F(DateTimeFieldTest, ADateColumnKeepsTheWholeRecordInItsBuffer) {
  EXPECT_GE(Item(date_).BufferSize(), 16);
  date_->SetAsDateTime(Moment(2010, 7, 8, 9, 10, 11, 12));
  EXPECT_EQ(Item(date_).Indicator, 16);
  EXPECT_EQ(date_->GetAsDateTime(), Moment(2010, 7, 8, 9, 10, 11, 12));
}

}  // namespace
}  // namespace vorax
