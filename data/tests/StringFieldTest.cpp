// The string field: text in the cache item, the conversions through text, the cipher manager,
// and reads that never take more than the buffer holds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FieldFixture.h"
#include "RaisedError.h"
#include "ReversibleCipher.h"
#include "rtl/Conversions.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/Format.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TVORAXStringField.h"

namespace vorax {
namespace {

class StringFieldTest : public testing::FieldFixture {
 protected:
  // field_ holds ten characters, which the cutting and overflow tests count on; wide_ has room for
  // a 36-character GUID text. The change handler is attached last and to field_ only, so changes_
  // starts at zero and ignores wide_.
  StringFieldTest() {
    field_ = Add<TVORAXStringField>("Name", 12, 10);
    wide_ = Add<TVORAXStringField>("Code", 1, 40);
    Edit();
    field_->OnChange = [this](TVORAXField*) { ++changes_; };
  }
  // Reads the raw bytes of the cache item, before any decoding. The indicator serves as the
  // length, so call this only for a value that is not null; a negative indicator would turn into a
  // huge size.
  std::string Stored(const TVORAXField* field) const {
    const TVORAXCacheItem& item = Item(field);
    return std::string(reinterpret_cast<const char*>(item.Value()), static_cast<std::size_t>(item.Indicator));
  }

  TVORAXStringField* field_;
  TVORAXStringField* wide_;
  int changes_ = 0;
};

TEST_F(StringFieldTest, TextIsCutToTheColumnAndStoredWithoutTerminator) {
  field_->SetAsString("0123456789");
  EXPECT_EQ(field_->GetAsString(), "0123456789");
  field_->SetAsString("0123456789ABC");
  EXPECT_EQ(Stored(field_), "0123456789");
  EXPECT_EQ(Item(field_).Indicator, 10);
  // The length is given because the literal would otherwise end at its zero byte. A zero is
  // ordinary content here, since the indicator and not a terminator marks the end.
  const std::string withZero("a\0b", 3);
  field_->SetAsString(withZero);
  EXPECT_EQ(field_->GetAsString(), withZero);
  // One notification for each of the three assignments, including the one whose text was cut.
  EXPECT_EQ(changes_, 3);
}

TEST_F(StringFieldTest, EmptyTextIsNotNullAndSetNullNotifiesOnceBeforeTheNull) {
  field_->SetAsString("");
  EXPECT_FALSE(field_->IsNull());
  EXPECT_EQ(field_->GetDisplayText(), "");
  // Drops the notification of the assignment above, so the count below belongs to SetNull alone.
  changes_ = 0;
  field_->SetNull();
  EXPECT_TRUE(field_->IsNull());
  EXPECT_EQ(changes_, 1);
}

// The whole text must be that single character, so "Yes" and "Igen" are false although their first
// letters would count. Null reads as false too.
TEST_F(StringFieldTest, TruthTextsAreIY1InEitherCaseAndWrittenAsIN) {
  for (const char* text : {"i", "y", "I", "Y", "1"}) {
    field_->SetAsString(text);
    EXPECT_TRUE(field_->GetAsBoolean()) << text;
  }
  for (const char* text : {"Igen", "Yes", "0", "", "N"}) {
    field_->SetAsString(text);
    EXPECT_FALSE(field_->GetAsBoolean()) << text;
  }
  field_->SetNull();
  EXPECT_FALSE(field_->GetAsBoolean());
  field_->SetAsBoolean(false);
  EXPECT_EQ(Stored(field_), "N");
  field_->SetAsBoolean(true);
  EXPECT_EQ(Stored(field_), "I");
}

TEST_F(StringFieldTest, NumbersDatesAndGuidsTravelAsText) {
  field_->SetAsInteger(-42);
  EXPECT_EQ(Stored(field_), "-42");
  EXPECT_EQ(field_->GetAsInteger(), -42);
  field_->SetAsString("42 ");
  EXPECT_THROW(field_->GetAsInteger(), rtl::EConvertError);  // no trimming
  field_->SetAsFloat(2.5);
  // The expected text comes from the same conversion, so the test does not depend on how the
  // decimal sign is written.
  EXPECT_EQ(Stored(field_), rtl::FloatToStr(2.5));
  EXPECT_EQ(field_->GetAsFloat(), 2.5);
  const rtl::TDateTime day = rtl::EncodeDate(2004, 3, 15);
  wide_->SetAsDate(day);
  EXPECT_EQ(Stored(wide_), rtl::DateToStr(day));
  EXPECT_EQ(wide_->GetAsDate(), day);
  wide_->SetAsDateTime(day + rtl::EncodeTime(14, 5, 9, 0));
  EXPECT_EQ(wide_->GetAsDateTime(), day + rtl::EncodeTime(14, 5, 9, 0));

  // The first three numbers are padded with zeros to 8, 4 and 4 digits, so 0x1A becomes 0000001A.
  // The eight bytes follow as two digits each: 255, 0 give FF00 and 171, 205 give ABCD.
  const TGUID guid{0x1A, 0x2B, 0x0C, {255, 0, 171, 205, 239, 18, 52, 86}};
  wide_->SetAsGuid(guid);
  EXPECT_EQ(Stored(wide_), "0000001A-002B-000C-FF00-ABCDEF123456");
  EXPECT_EQ(wide_->GetAsGuid(), guid);
  // Reading accepts lower case and missing hyphens, and the result is written in the full form
  // again. The braces tried next are refused.
  wide_->SetAsString("0000001a002b000cff00abcdef123456");
  EXPECT_EQ(wide_->GetAsGuidClass()->ToString(), "0000001A-002B-000C-FF00-ABCDEF123456");
  wide_->SetAsString("{0000001A-002B-000C-FF00-ABCDEF123456}");
  EXPECT_EQ(testing::Raised([&] { wide_->GetAsGuidClass(); }).ErrorCode(), VORAX_ERR_INVALID_GUID);

  field_->SetAsGuidClass(TGuidClass(guid));  // the column holds ten characters of it
  EXPECT_EQ(Stored(field_), "0000001A-0");
}

// Each character is stored as two hexadecimal digits, so "abc" becomes 61, 62, 63. Deleting the
// manager also clears the query's pointer to it, and the same stored bytes are then read without
// decoding.
TEST_F(StringFieldTest, ACipherManagerStoresTheEncodingAndReadsTheDecoding) {
  auto* cipher = new testing::ReversibleCipher(owner_.get());
  query_->SetCipherManager(cipher);
  wide_->SetAsString("abc");
  EXPECT_EQ(Stored(wide_), "616263");
  EXPECT_EQ(wide_->GetAsString(), "abc");
  delete cipher;
  EXPECT_EQ(query_->CipherManager(), nullptr);
  EXPECT_EQ(wide_->GetAsString(), "616263");
}

// Five characters encode to ten digits and just fill the column; six need twelve. A cut encoding
// could not be decoded to the full text, so the assignment fails and the earlier value stays.
TEST_F(StringFieldTest, AnEncodingLongerThanTheColumnIsRefusedNotCut) {
  testing::ReversibleCipher cipher(nullptr);
  query_->SetCipherManager(&cipher);
  field_->SetAsString("abcde");
  const EVORAXError e = testing::Raised([&] { field_->SetAsString("abcdef"); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERR_ENCODED_TOO_LONG);
  EXPECT_EQ(e.Message(), testing::Raised(rtl::Format(VORAXMessage(VORAX_ERR_ENCODED_TOO_LONG), "Name"), field_->Name(),
                                         "TVORAXStringField.SetAsString>2"));
  EXPECT_EQ(field_->GetAsString(), "abcde");
  // The manager is a local object and the query outlives it, so it is detached before it goes out
  // of scope.
  query_->SetCipherManager(nullptr);
}

// The item is taken by reference and its indicator overwritten to imitate what a driver may leave
// after a fetch. 5000 is limited to the ten bytes of the column, -4 gives an empty text, and -1
// marks null.
TEST_F(StringFieldTest, ReadsTakeNoMoreThanTheColumnWhateverTheIndicatorSays) {
  field_->SetAsString("0123456789");
  TVORAXCacheItem& item = Item(field_);
  item.Indicator = 5000;  // a longer value that the driver had to cut
  EXPECT_EQ(field_->GetAsString(), "0123456789");
  item.Indicator = -4;  // a length the driver could not tell
  EXPECT_EQ(field_->GetAsString(), "");
  item.Indicator = -1;
  EXPECT_TRUE(field_->IsNull());
  EXPECT_EQ(field_->GetAsString(), "");
}

}  // namespace
}  // namespace vorax
