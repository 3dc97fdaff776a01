// The integer, small-integer, float and real fields: their values, their conversions, which
// writes go through and which return early, and values beyond a column's width.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "FieldFixture.h"
#include "RaisedError.h"
#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "uVORAXDatabase/TVORAXFloatField.h"
#include "uVORAXDatabase/TVORAXIntegerField.h"
#include "uVORAXDatabase/TVORAXRealField.h"
#include "uVORAXDatabase/TVORAXSmallintField.h"

namespace vorax {
namespace {

// Four numeric fields of one row that share one change counter. A test that first stores starting
// values has to reset the counter before it counts.
class NumericFieldTest : public testing::FieldFixture {
 protected:
  NumericFieldTest() {
    integer_ = Add<TVORAXIntegerField>("I", 4, 4);
    smallint_ = Add<TVORAXSmallintField>("S", 5, 2);
    float_ = Add<TVORAXFloatField>("F", 8, 8);
    real_ = Add<TVORAXRealField>("R", 7, 8);
    Edit();
    // The casts are needed because a braced list in a range-for must have one element type, and
    // the four pointers differ.
    for (TVORAXField* field : {static_cast<TVORAXField*>(integer_), static_cast<TVORAXField*>(smallint_),
                               static_cast<TVORAXField*>(float_), static_cast<TVORAXField*>(real_)}) {
      field->OnChange = [this](TVORAXField*) { ++changes_; };
    }
  }
  // The value bytes of a field's cache item.
  template <typename T>
  T Stored(const TVORAXField* field) const {
    // memcpy reads the bytes without regard to alignment or aliasing. The size is not checked
    // against the column, so T must be the type the field stores: double for the float field, but
    // float for the real field.
    T value{};
    std::memcpy(&value, Item(field).Value(), sizeof value);
    return value;
  }

  TVORAXIntegerField* integer_;
  TVORAXSmallintField* smallint_;
  TVORAXFloatField* float_;
  TVORAXRealField* real_;
  int changes_ = 0;
};

// The indicator holds the number of bytes stored: 4, 2, 8 and 4. The real field keeps a four-byte
// float although it is added with 8 as its last argument, so its indicator is 4.
TEST_F(NumericFieldTest, ValuesAreStoredInTheColumnsLayout) {
  integer_->SetAsInteger(-123456);
  smallint_->SetAsInteger(-300);
  float_->SetAsFloat(2.25);
  real_->SetAsFloat(0.1);
  EXPECT_EQ(Stored<std::int32_t>(integer_), -123456);
  EXPECT_EQ(Item(integer_).Indicator, 4);
  EXPECT_EQ(Stored<std::int16_t>(smallint_), -300);
  EXPECT_EQ(Item(smallint_).Indicator, 2);
  EXPECT_EQ(Stored<double>(float_), 2.25);
  EXPECT_EQ(Item(float_).Indicator, 8);
  EXPECT_EQ(Stored<float>(real_), 0.1F);
  EXPECT_EQ(Item(real_).Indicator, 4);
  EXPECT_EQ(smallint_->GetAsInteger(), -300);
  EXPECT_EQ(smallint_->GetAsString(), "-300");
  EXPECT_EQ(changes_, 4);
}

// The numeric readers cannot tell NULL from a stored zero; the empty text or IsNull can.
TEST_F(NumericFieldTest, NullReadsAsZeroAndEmptyText) {
  for (TVORAXField* field : {static_cast<TVORAXField*>(integer_), static_cast<TVORAXField*>(smallint_),
                             static_cast<TVORAXField*>(float_), static_cast<TVORAXField*>(real_)}) {
    EXPECT_EQ(field->GetAsInteger(), 0);
    EXPECT_EQ(field->GetAsFloat(), 0.0);
    EXPECT_FALSE(field->GetAsBoolean());
    EXPECT_EQ(field->GetAsString(), "");
  }
}

// The converting writers compare the converted value with the current one and return early when
// they agree: 7.4 rounds to 7 and writes nothing. SetAsInteger does not compare, so writing 7
// again notifies. SetAsBoolean compares truth values, so True keeps a 5 and False replaces it with
// 0.
TEST_F(NumericFieldTest, ConvertingWritersLeaveAnUnchangedIntegerAlone) {
  integer_->SetAsInteger(7);
  changes_ = 0;
  integer_->SetAsString("7");
  integer_->SetAsFloat(7.4);
  EXPECT_EQ(changes_, 0);
  integer_->SetAsInteger(7);
  EXPECT_EQ(changes_, 1);

  integer_->SetAsInteger(5);
  changes_ = 0;
  integer_->SetAsBoolean(true);  // 5 counts as True
  EXPECT_EQ(integer_->GetAsInteger(), 5);
  EXPECT_EQ(changes_, 0);
  integer_->SetAsBoolean(false);
  EXPECT_EQ(integer_->GetAsInteger(), 0);
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while -0.6 simply goes to the
// nearer -1. The integer fields round when written and the floating-point fields when read, and
// both ways must agree.
TEST_F(NumericFieldTest, FloatsBecomeIntegersHalfToEven) {
  struct Case {
    double value;
    std::int32_t expected;
  };
  for (const Case c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{-0.6, -1}}) {
    integer_->SetAsFloat(c.value);
    smallint_->SetAsFloat(c.value);
    float_->SetAsFloat(c.value);
    real_->SetAsFloat(c.value);
    EXPECT_EQ(integer_->GetAsInteger(), c.expected) << c.value;
    EXPECT_EQ(smallint_->GetAsInteger(), c.expected) << c.value;
    EXPECT_EQ(float_->GetAsInteger(), c.expected) << c.value;
    EXPECT_EQ(real_->GetAsInteger(), c.expected) << c.value;
  }
}

// The two integer types parse text differently, so their writers cannot simply be shared. A failed
// conversion changes nothing: the integer keeps 1234567 and the small integer stays NULL.
TEST_F(NumericFieldTest, IntegerTextMayGroupDigitsWithBlanksButSmallintTextMayNot) {
  integer_->SetAsString("1 234 567");
  EXPECT_EQ(integer_->GetAsInteger(), 1234567);
  EXPECT_THROW(smallint_->SetAsString("1 234"), rtl::EConvertError);
  EXPECT_THROW(integer_->SetAsString("12a"), rtl::EConvertError);
  EXPECT_EQ(integer_->GetAsInteger(), 1234567);
  EXPECT_TRUE(smallint_->IsNull());
}

// Unlike in the GUID field, where emptying a value notifies once, OnChange stays silent here.
// Empty text on a field that is already NULL is accepted too.
TEST_F(NumericFieldTest, EmptyTextMakesAValueNullWithoutNotification) {
  integer_->SetAsInteger(3);
  float_->SetAsFloat(3);
  changes_ = 0;
  integer_->SetAsString("");
  float_->SetAsString("");
  EXPECT_TRUE(integer_->IsNull());
  EXPECT_TRUE(float_->IsNull());
  EXPECT_EQ(changes_, 0);
  EXPECT_EQ(Stored<std::int32_t>(integer_), 0);  // zero bytes are written before the NULL
  smallint_->SetAsString("");
  EXPECT_TRUE(smallint_->IsNull());
}

// Neither SetAsFloat nor SetAsString compares with the current value, so storing 1.5 three times
// notifies three times. FloatToStr supplies the text so that it has the decimal separator of the
// locale. SetAsBoolean is the exception, as it compares truth values first.
TEST_F(NumericFieldTest, FloatWritesAlwaysGoThrough) {
  float_->SetAsFloat(1.5);
  float_->SetAsFloat(1.5);
  float_->SetAsString(rtl::FloatToStr(1.5));
  EXPECT_EQ(changes_, 3);
  float_->SetAsBoolean(true);  // 1.5 counts as True: nothing written
  EXPECT_EQ(changes_, 3);
}

// 0.1 has no exact float form; widened to double it is 0.10000000149011612, and the text shows 15
// significant digits of that. The separator is read from the settings, so the test does not depend
// on the machine's locale.
TEST_F(NumericFieldTest, TextFollowsTheLocaleAndARealShowsItsWidenedValue) {
  real_->SetAsFloat(0.1);
  const char separator = rtl::FormatSettings().DecimalSeparator;
  EXPECT_EQ(real_->GetAsString(), std::string("0") + separator + "100000001490116");
  float_->SetAsString(std::string("2") + separator + "5");
  EXPECT_EQ(float_->GetAsFloat(), 2.5);
  EXPECT_THROW(float_->SetAsString("2x5"), rtl::EConvertError);
}

// The range is checked before anything is stored, so the 1 in each field survives the refused
// writes. NaN is refused as well, since no integer stands for it.
TEST_F(NumericFieldTest, ValuesBeyondAColumnsWidthAreRefused) {
  integer_->SetAsInteger(1);
  smallint_->SetAsInteger(1);
  real_->SetAsFloat(1);
  EXPECT_THROW(smallint_->SetAsInteger(32768), rtl::EConvertError);
  EXPECT_THROW(smallint_->SetAsInteger(-32769), rtl::EConvertError);
  EXPECT_THROW(smallint_->SetAsString("70000"), rtl::EConvertError);
  EXPECT_THROW(integer_->SetAsFloat(3e9), rtl::EConvertError);
  EXPECT_THROW(integer_->SetAsFloat(std::nan("")), rtl::EConvertError);
  EXPECT_THROW(real_->SetAsFloat(1e300), rtl::EConvertError);
  EXPECT_EQ(smallint_->GetAsInteger(), 1);
  EXPECT_EQ(integer_->GetAsInteger(), 1);
  EXPECT_EQ(real_->GetAsFloat(), 1.0);

  smallint_->SetAsInteger(-32768);
  EXPECT_EQ(smallint_->GetAsInteger(), -32768);
  // The check applies to the rounded value: 2147483647.4 rounds to the largest 32-bit integer and
  // is accepted.
  integer_->SetAsFloat(2147483647.4);
  EXPECT_EQ(integer_->GetAsInteger(), std::numeric_limits<std::int32_t>::max());
  // A double holds 1e300, so the write passes and the refusal comes only when the value is read as
  // an integer.
  float_->SetAsFloat(1e300);
  EXPECT_THROW(float_->GetAsInteger(), rtl::EConvertError);
  // Infinity is a value that a float can hold, so it is accepted, whereas the finite 1e300 is
  // beyond the float range and is refused above.
  real_->SetAsFloat(std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isinf(real_->GetAsFloat()));
}

TEST_F(NumericFieldTest, SetNullWritesZerosWithoutNotification) {
  for (TVORAXField* field : {static_cast<TVORAXField*>(integer_), static_cast<TVORAXField*>(smallint_),
                             static_cast<TVORAXField*>(float_), static_cast<TVORAXField*>(real_)}) {
    field->SetAsInteger(9);
  }
  int dataChanges = 0;
  // Attached after the 9s are written, so that only the SetNull calls could be counted. Neither
  // the field's nor the dataset's event may fire for them.
  query_->OnDataChange = [&](TVORAXDataset*) { ++dataChanges; };
  changes_ = 0;
  for (TVORAXField* field : {static_cast<TVORAXField*>(integer_), static_cast<TVORAXField*>(smallint_),
                             static_cast<TVORAXField*>(float_), static_cast<TVORAXField*>(real_)}) {
    field->SetNull();
    EXPECT_TRUE(field->IsNull());
  }
  EXPECT_EQ(changes_, 0);
  EXPECT_EQ(dataChanges, 0);
  EXPECT_EQ(Stored<double>(float_), 0.0);
}

}  // namespace
}  // namespace vorax
