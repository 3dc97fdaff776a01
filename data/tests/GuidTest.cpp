// TGuidClass's text form and parsing, and the GUID field over its 16-byte record.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "FieldFixture.h"
#include "RaisedError.h"
#include "rtl/Format.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TGuidClass.h"
#include "uVORAXDatabase/TVORAXGuidField.h"

namespace vorax {
namespace {

// The decimal members match the text below: 26 is 1A, 43 is 2B and 12 is 0C, padded with zeros to
// 8, 4 and 4 digits. The eight bytes give FF00 for the fourth group and ABCDEF123456 for the last.
const TGUID kSample{26, 43, 12, {255, 0, 171, 205, 239, 18, 52, 86}};
constexpr const char* kSampleText = "0000001A-002B-000C-FF00-ABCDEF123456";

TEST(GuidClassTest, TextIsUpperCase8_4_4_4_12) {
  EXPECT_EQ(TGuidClass(kSample).ToString(), kSampleText);
  EXPECT_EQ(TGuidClass(TGUID{0xDEADBEEF, 0xFFFF, 0x1, {}}).ToString(), "DEADBEEF-FFFF-0001-0000-000000000000");
}

// The sign in question is the hyphen: it is dropped wherever it stands, also at the start, doubled
// at the end or in the middle of a group, so grouping is not checked at all.
TEST(GuidClassTest, ParsingIgnoresEverySignAndTakesEitherCase) {
  for (const char* text : {"0000001A-002B-000C-FF00-ABCDEF123456", "0000001a002b000cff00abcdef123456",
                           "-0000001A002B-000CFF00ABCDEF12-3456--"}) {
    EXPECT_EQ(TGuidClass::CreateGuidFromString(text)->Guid(), kSample) << text;
  }
}

// Characters are counted after the hyphens are gone. The braced text has 32 digits and two braces,
// hence 34 characters, and is refused; the other two have 31 and 33.
TEST(GuidClassTest, TextWithoutExactly32DigitsRaisesMinus70029) {
  testing::TemporaryErrorLog log;
  for (const char* text : {"{0000001A-002B-000C-FF00-ABCDEF123456}", "0000001A002B000CFF00ABCDEF12345",
                           "0000001A002B000CFF00ABCDEF1234567"}) {
    const EVORAXError e = testing::Raised([&] { TGuidClass::CreateGuidFromString(text); });
    EXPECT_EQ(e.ErrorCode(), VORAX_ERR_INVALID_GUID) << text;
    // The message quotes the text without its hyphens, so the expected one is built from a
    // stripped copy.
    std::string digits(text);
    std::erase(digits, '-');
    EXPECT_EQ(e.Message(), testing::Raised(rtl::Format(VORAXMessage(VORAX_ERR_INVALID_GUID), digits), "",
                                           "TGuidClass.CreateGuidFromString>1"));
  }
  // With 32 characters the length is right, and it is the G that is refused. Only an
  // rtl::Exception is asked for here, not the code for an invalid GUID.
  EXPECT_THROW(TGuidClass::CreateGuidFromString("0000001G002B000CFF00ABCDEF123456"), rtl::Exception);
}

// The first three members are stored with the low byte first, so 43 becomes 43, 0, while the last
// eight bytes keep their order. FromRecord has to undo exactly this.
TEST(GuidClassTest, TheRecordIsSqlGuidsLayout) {
  std::array<std::uint8_t, 16> record{};
  TGuidClass(kSample).ToRecord(record.data());
  EXPECT_EQ(record, (std::array<std::uint8_t, 16>{26, 0, 0, 0, 43, 0, 12, 0, 255, 0, 171, 205, 239, 18, 52, 86}));
  EXPECT_EQ(TGuidClass::FromRecord(record.data())->Guid(), kSample);
}

class GuidFieldTest : public testing::FieldFixture {
 protected:
  GuidFieldTest() {
    field_ = Add<TVORAXGuidField>("Id", -11, 16);
    Edit();
    // Attached after Edit, so the counter reflects the writes that the tests make.
    field_->OnChange = [this](TVORAXField*) { ++changes_; };
  }
  TVORAXGuidField* field_;
  int changes_ = 0;
};

// GetAsGuid cannot tell NULL from a stored zero GUID; the null pointer, the empty text or IsNull
// can.
TEST_F(GuidFieldTest, NullGivesNoObjectTheZeroGuidAndEmptyText) {
  EXPECT_EQ(field_->GetAsGuidClass(), nullptr);
  EXPECT_EQ(field_->GetAsGuid(), TGUID{});
  EXPECT_EQ(field_->GetAsString(), "");
}

// The same value is written three times in three forms and notifies three times, so a writer does
// not compare with the current value. The braced text raises and leaves the earlier value in
// place.
TEST_F(GuidFieldTest, EveryWriteGoesThroughAndReadsGiveTheCanonicalText) {
  field_->SetAsString("0000001a002b000cff00abcdef123456");
  EXPECT_EQ(field_->GetAsString(), kSampleText);
  EXPECT_EQ(field_->GetAsGuid(), kSample);
  field_->SetAsGuid(kSample);
  field_->SetAsGuidClass(TGuidClass(kSample));
  EXPECT_EQ(changes_, 3);
  EXPECT_EQ(Item(field_).Indicator, 16);
  EXPECT_EQ(testing::Raised([&] { field_->SetAsString("{" + std::string(kSampleText) + "}"); }).ErrorCode(),
            VORAX_ERR_INVALID_GUID);
  EXPECT_EQ(field_->GetAsString(), kSampleText);
}

// Empty text on a field that is already NULL stays silent, whereas going from a value to NULL
// notifies once by either route. The counter is reset after each SetAsGuid because that write
// notifies too.
TEST_F(GuidFieldTest, SetNullAndEmptyTextNotifyOnceForTheZeroGuid) {
  field_->SetAsString("");
  EXPECT_EQ(changes_, 0);
  field_->SetAsGuid(kSample);
  changes_ = 0;
  field_->SetNull();
  EXPECT_TRUE(field_->IsNull());
  EXPECT_EQ(changes_, 1);
  field_->SetAsGuid(kSample);
  changes_ = 0;
  field_->SetAsString("");
  EXPECT_TRUE(field_->IsNull());
  EXPECT_EQ(changes_, 1);
}

}  // namespace
}  // namespace vorax
