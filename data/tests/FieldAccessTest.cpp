// The base field: the accessors a class does not implement, the ReadOnly rule, the Text events,
// streams, names, attachment and the field without a row cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "FieldFixture.h"
#include "RaisedError.h"
#include "rtl/Exceptions.h"
#include "rtl/Format.h"
#include "rtl/Stream.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TVORAXDateTimeField.h"
#include "uVORAXDatabase/TVORAXFloatField.h"
#include "uVORAXDatabase/TVORAXGuidField.h"
#include "uVORAXDatabase/TVORAXIntegerField.h"
#include "uVORAXDatabase/TVORAXStringField.h"

namespace vorax {
namespace {

using testing::FieldFixture;
using testing::Raised;

// A stream over bytes in memory that counts its reads.
class BytesStream : public rtl::TStream {
 public:
  explicit BytesStream(std::string bytes = {}) : bytes_(std::move(bytes)) {}
  // Returns fewer bytes than asked for near the end and 0 at the end, and counts those calls as
  // well. The position must not lie beyond the end, since the remaining length would become
  // negative.
  std::int64_t Read(void* buffer, std::int64_t count) override {
    ++reads;
    const auto n = std::min<std::int64_t>(count, static_cast<std::int64_t>(bytes_.size()) - position_);
    std::memcpy(buffer, bytes_.data() + position_, static_cast<std::size_t>(n));
    position_ += n;
    return n;
  }
  // Overwrites from the position on and grows the text where it runs past the end, because replace
  // cuts its length to what is left. In "12345" at position 2, "ab" replaces "34".
  std::int64_t Write(const void* buffer, std::int64_t count) override {
    bytes_.replace(static_cast<std::size_t>(position_), static_cast<std::size_t>(count),
                   static_cast<const char*>(buffer), static_cast<std::size_t>(count));
    position_ += count;
    return count;
  }
  // The offset is added to 0, the current position or the size. The result is not limited to the
  // range of the bytes.
  std::int64_t Seek(std::int64_t offset, rtl::TSeekOrigin origin) override {
    const std::int64_t base = origin == rtl::TSeekOrigin::soBeginning ? 0
                              : origin == rtl::TSeekOrigin::soCurrent ? position_
                                                                      : static_cast<std::int64_t>(bytes_.size());
    position_ = base + offset;
    return position_;
  }
  const std::string& bytes() const { return bytes_; }
  int reads = 0;

 private:
  std::string bytes_;
  std::int64_t position_ = 0;
};

class FieldAccessTest : public FieldFixture {};

// Calls go through the base class, so what is tested is the accessor a field class has left
// unimplemented. Reading and writing raise alike, before any value is converted, and all report
// the one location in AccessError.
TEST_F(FieldAccessTest, AccessorsAClassDoesNotImplementRaiseMinus70005WithTheLabelAndTypeName) {
  auto* date = Add("Born", 93, 23);
  auto* guid = Add("Id", -11, 16);
  auto* number = Add("Count", 4, 4);
  Edit();
  // A label different from the field name shows which of the two the message contains: it is the
  // label.
  date->SetDisplayLabel("Születés");
  struct Case {
    TVORAXField* field;
    const char* type;
    std::function<void(TVORAXField&)> call;
  };
  const std::vector<Case> cases = {
      {date, "Boolean", [](TVORAXField& f) { f.GetAsBoolean(); }},
      {date, "Integer", [](TVORAXField& f) { f.GetAsInteger(); }},
      {date, "Boolean", [](TVORAXField& f) { f.SetAsBoolean(true); }},
      {date, "Integer", [](TVORAXField& f) { f.SetAsInteger(1); }},
      {date, "GUIDClass", [](TVORAXField& f) { f.GetAsGuidClass(); }},
      {guid, "Float", [](TVORAXField& f) { f.GetAsFloat(); }},
      {guid, "DateTime", [](TVORAXField& f) { f.SetAsDateTime(1.0); }},
      {guid, "Time", [](TVORAXField& f) { f.GetAsTime(); }},
      {guid, "Date", [](TVORAXField& f) { f.SetAsDate(1.0); }},
      {guid, "Integer", [](TVORAXField& f) { f.GetAsInteger(); }},
      {number, "GUIDClass", [](TVORAXField& f) { f.SetAsGuidClass(TGuidClass(TGUID{})); }},
      {number, "GUID", [](TVORAXField& f) { f.GetAsGuid(); }},
      {number, "DateTime", [](TVORAXField& f) { f.GetAsDateTime(); }},
  };
  for (const Case& c : cases) {
    const EVORAXError e = testing::Raised([&] { c.call(*c.field); });
    EXPECT_EQ(e.ErrorCode(), VORAX_ERR_FIELD_TYPE_ACCESS) << c.type;
    EXPECT_EQ(e.Message(),
              Raised(rtl::Format(VORAXMessage(VORAX_ERR_FIELD_TYPE_ACCESS), c.field->DisplayLabel(), c.type),
                     c.field->Name(), "TVORAXField.AccessError>1"));
  }
}

// The expected locations show which class Add picks for a type number, such as 5 for the smallint
// field and 7 for the real one. They also show how writers are chained: SetAsString on an integer
// field is refused in SetAsInteger, so the check sits in the setter that stores, while the
// date-time field checks in SetAsDate and SetAsTime themselves. Locations are compared letter by
// letter, "SetNult" included.
TEST_F(FieldAccessTest, EveryWriterRefusesAReadOnlyFieldWithItsLocationAndLeavesTheValue) {
  auto* integer = Add("I", 4, 4);
  auto* smallint = Add("S", 5, 2);
  auto* flt = Add("F", 8, 8);
  auto* real = Add("R", 7, 8);
  auto* text = Add("T", 12, 10);
  auto* date = Add("D", 93, 23);
  auto* guid = Add("G", -11, 16);
  Edit();
  struct Case {
    TVORAXField* field;
    const char* caller;
    std::function<void(TVORAXField&)> write;
  };
  const std::vector<Case> cases = {
      {integer, "TVORAXIntegerField.SetAsInteger>1", [](TVORAXField& f) { f.SetAsInteger(5); }},
      {integer, "TVORAXIntegerField.SetAsInteger>1", [](TVORAXField& f) { f.SetAsString("5"); }},
      {integer, "TVORAXIntegerField.SetNull>1", [](TVORAXField& f) { f.SetNull(); }},
      {smallint, "TVORAXSmallintField.SetAsInteger>1", [](TVORAXField& f) { f.SetAsFloat(2.0); }},
      {smallint, "TVORAXSmallintField.SetNull>1", [](TVORAXField& f) { f.SetNull(); }},
      {flt, "TVORAXFloatField.SetAsFloat>1", [](TVORAXField& f) { f.SetAsInteger(3); }},
      {flt, "TVORAXFloatField.SetNull>1", [](TVORAXField& f) { f.SetNull(); }},
      {real, "TVORAXRealField.SetAsFloat>1", [](TVORAXField& f) { f.SetAsCurrency(10000); }},
      {real, "TVORAXRealField.SetNull>1", [](TVORAXField& f) { f.SetNull(); }},
      {text, "TVORAXStringField.SetAsString>1", [](TVORAXField& f) { f.SetAsBoolean(true); }},
      {text, "TVORAXStringField.SetNult>1", [](TVORAXField& f) { f.SetNull(); }},
      {date, "TVORAXDateTimeField.SetAsDateTime>1", [](TVORAXField& f) { f.SetAsFloat(40000.5); }},
      {date, "TVORAXDateTimeField.SetAsDate>1", [](TVORAXField& f) { f.SetAsDate(40000); }},
      {date, "TVORAXDateTimeField.SetAsTime>1", [](TVORAXField& f) { f.SetAsTime(0.5); }},
      {date, "TVORAXDateTimeField.SetNull>1", [](TVORAXField& f) { f.SetNull(); }},
      {guid, "TVORAXGuidField.SetAsGuidClass>1", [](TVORAXField& f) { f.SetAsGuid(TGUID{1}); }},
      {guid, "TVORAXGuidField.SetNull>1", [](TVORAXField& f) { f.SetNull(); }},
  };
  for (const Case& c : cases) {
    // A field occurs in several cases, so the flag and the handler are set anew for each one.
    c.field->ReadOnly = true;
    int changes = 0;
    c.field->OnChange = [&](TVORAXField*) { ++changes; };
    const EVORAXError e = testing::Raised([&] { c.write(*c.field); });
    EXPECT_EQ(e.ErrorCode(), VORAX_ERR_FIELD_READ_ONLY) << c.caller;
    EXPECT_EQ(e.Message(), Raised(rtl::Format(VORAXMessage(VORAX_ERR_FIELD_READ_ONLY), c.field->FieldName()),
                                  c.field->Name(), c.caller));
    // Nothing was stored before, so a value here would mean that the write got through. SetNull is
    // refused although the field is already null: the ReadOnly check comes before any look at the
    // value.
    EXPECT_TRUE(c.field->IsNull()) << c.caller;
    EXPECT_EQ(changes, 0) << c.caller;
  }
}

// With OnGetText assigned, the handler receives an empty text and not the stored "value"; it has
// to supply the whole text itself. With OnSetText assigned, SetText stores nothing, so the handler
// is responsible for the value. Removing both brings back direct access.
TEST_F(FieldAccessTest, TextUsesItsEventsInsteadOfTheValueWhenAssigned) {
  auto* field = Add("Name", 12, 10);
  Edit();
  field->SetAsString("value");
  // A start value other than the empty text, so that the later "" proves the handler was called
  // with it.
  std::string seen = "untouched";
  field->OnGetText = [&](TVORAXField* sender, std::string& text) {
    EXPECT_EQ(sender, field);
    seen = text;
    text = "shown";
  };
  EXPECT_EQ(field->Text(), "shown");
  EXPECT_EQ(seen, "");
  field->OnSetText = [&](TVORAXField*, const std::string& text) { seen = text; };
  field->SetText("typed");
  EXPECT_EQ(seen, "typed");
  EXPECT_EQ(field->GetAsString(), "value");
  field->OnGetText = nullptr;
  field->OnSetText = nullptr;
  field->SetText("direct");
  EXPECT_EQ(field->Text(), "direct");
}

TEST_F(FieldAccessTest, DisplayTextOfNullIsEmptyAndReadsWithoutACurrentRowGiveEmptyText) {
  auto* number = Add("N", 4, 4);
  auto* text = Add("T", 12, 5);
  Edit();
  EXPECT_EQ(number->GetDisplayText(), "");
  number->SetAsInteger(-12);
  EXPECT_EQ(number->GetDisplayText(), "-12");
  text->SetAsString("abc");
  // Both fields hold values at this point, so the empty texts come from the missing row and not
  // from null. CheckRecord is the strict form: it raises EAbort, which by convention ends an
  // operation without a message to the user.
  query_->Cache()->HasRow = false;
  EXPECT_EQ(number->GetAsString(), "");
  EXPECT_EQ(text->GetAsString(), "");
  EXPECT_THROW(number->CheckRecord(), rtl::EAbort);
}

// Edit() is left out here, so the dataset has no cache. Reading, clearing and displaying all need
// the field's cache item and stop there, with the dataset's name in the message and the field as
// the sender.
TEST_F(FieldAccessTest, AFieldWithoutRowCacheRaisesInsteadOfReadingNothing) {
  auto* field = Add("N", 4, 4);
  const EVORAXError read = testing::Raised([&] { field->GetAsString(); });
  EXPECT_EQ(read.ErrorCode(), VORAX_ERR_DATASET_CLOSED);
  EXPECT_EQ(read.Message(), Raised(rtl::Format(VORAXMessage(VORAX_ERR_DATASET_CLOSED), "qySQL"), field->Name(),
                                   "TVORAXField.CacheItem>2"));
  EXPECT_EQ(testing::Raised([&] { field->SetNull(); }).ErrorCode(), VORAX_ERR_DATASET_CLOSED);
  EXPECT_EQ(testing::Raised([&] { field->GetDisplayText(); }).ErrorCode(), VORAX_ERR_DATASET_CLOSED);

  // Without a dataset there is nothing to ask for a cache, and the error is a different one. The
  // field is then freed in its detached state.
  field->SetDataset(nullptr);
  EXPECT_EQ(testing::Raised([&] { field->IsNull(); }).ErrorCode(), VORAX_ERR_NO_DATASET);
  delete field;
}

// A cache alone is not enough to write. SetData first wants an open dataset and then an editing
// one, and the two refusals carry different codes and locations. Both name the dataset as the
// sender, unlike the errors raised in the field.
TEST_F(FieldAccessTest, WritesNeedAnOpenEditingDataset) {
  auto* field = Add("N", 4, 4);
  query_->CreateCache();
  const EVORAXError closed = testing::Raised([&] { field->SetAsInteger(1); });
  EXPECT_EQ(closed.ErrorCode(), VORAX_ERR_DATASET_CLOSED);
  EXPECT_EQ(closed.Message(),
            Raised(rtl::Format(VORAXMessage(VORAX_ERR_DATASET_CLOSED), "qySQL"), "qySQL", "TVORAXCacheItem.SetData>1"));
  query_->SetState(psPositioned, dsBrowse);
  const EVORAXError browsing = testing::Raised([&] { field->SetAsInteger(1); });
  EXPECT_EQ(browsing.ErrorCode(), VORAX_ERR_NOT_EDITING);
  EXPECT_EQ(browsing.Message(), Raised(rtl::Format(VORAXMessage(VORAX_ERR_NOT_EDITING), "qySQL (Item.SetData)"),
                                       "qySQL", "TVORAXCacheItem.SetData>2"));
  EXPECT_TRUE(field->IsNull());
}

// One write notifies both. The dataset's handler runs first, so code in the field's handler can
// rely on the dataset having been told already.
TEST_F(FieldAccessTest, ChangedReachesTheDatasetThenTheField) {
  auto* field = Add("N", 4, 4);
  Edit();
  std::vector<std::string> order;
  query_->OnDataChange = [&](TVORAXDataset* sender) {
    EXPECT_EQ(sender, query_);
    order.push_back("dataset");
  };
  field->OnChange = [&](TVORAXField* sender) {
    EXPECT_EQ(sender, field);
    order.push_back("field");
  };
  field->SetAsInteger(3);
  EXPECT_EQ(order, (std::vector<std::string>{"dataset", "field"}));
}

// Currency is a whole number of ten-thousandths. 1.23456 gives 12345.6 and rounds to 12346;
// 0.00005 gives 0.5, halfway between 0 and 1, and goes to the even 0. In the other direction
// -25000 is divided back to -2.5.
TEST_F(FieldAccessTest, CurrencyIsTheFloatScaledBy10000RoundedHalfToEven) {
  auto* field = Add("F", 8, 8);
  Edit();
  field->SetAsFloat(1.23456);
  EXPECT_EQ(field->GetAsCurrency(), 12346);
  field->SetAsFloat(0.00005);
  EXPECT_EQ(field->GetAsCurrency(), 0);
  field->SetAsCurrency(-25000);
  EXPECT_DOUBLE_EQ(field->GetAsFloat(), -2.5);
}

TEST_F(FieldAccessTest, LoadFromStreamReadsTheWholeStreamFromItsStartIn50ByteReads) {
  auto* field = Add("T", 12, 200);
  auto* number = Add("N", 4, 4);
  Edit();
  // Exactly 50 bytes, with a zero byte as the last. The first read is full, so a second one is
  // needed to find the end. The zero byte must survive, which means the text is handled by its
  // length and not as a terminated string.
  BytesStream fifty(std::string(49, 'x') + '\0');
  // The stream is left at its end on purpose: loading has to go back to the start by itself, or it
  // would read nothing.
  fifty.Seek(0, rtl::TSeekOrigin::soEnd);
  field->LoadFromStream(fifty);
  EXPECT_EQ(fifty.reads, 2);
  EXPECT_EQ(field->GetAsString(), std::string(49, 'x') + '\0');

  // The number gets a value first, so that the null afterwards can come from nothing but the empty
  // stream.
  number->SetAsInteger(9);
  BytesStream empty;
  number->LoadFromStream(empty);
  EXPECT_TRUE(number->IsNull());
}

// Unlike loading, saving does not move to the start. Null leaves the stream and its position at 2;
// "ab" then overwrites "34", the 5 behind it stays, and the position ends at 2 + 2 = 4.
TEST_F(FieldAccessTest, SaveToStreamWritesTheTextAtThePositionAndNothingForNull) {
  auto* field = Add("T", 12, 20);
  Edit();
  BytesStream out("12345");
  out.Seek(2, rtl::TSeekOrigin::soBeginning);
  field->SaveToStream(out);
  EXPECT_EQ(out.Position(), 2);
  field->SetAsString("ab");
  field->SaveToStream(out);
  EXPECT_EQ(out.bytes(), "12ab5");
  EXPECT_EQ(out.Position(), 4);
}

// The label follows a new name as long as it was never given a text of its own. Once it is "Név",
// renaming changes the name and leaves the label.
TEST_F(FieldAccessTest, RenamingCarriesALabelThatStillShowsTheOldName) {
  auto* field = Add("Name", 12, 10);
  field->SetFieldName("name");
  EXPECT_EQ(field->DisplayLabel(), "name");
  field->SetDisplayLabel("Név");
  field->SetFieldName("Other");
  EXPECT_EQ(field->DisplayLabel(), "Név");
  EXPECT_EQ(field->FieldName(), "Other");
}

// A move involves the dataset being left and the one being joined, and both are checked before
// anything changes. A refusal must not leave the field in neither list or in both.
TEST_F(FieldAccessTest, AttachingChecksBothDatasetsAndLeavesTheFieldWhereItWasOnRefusal) {
  auto* field = Add("Name", 12, 10);
  auto* other = new testing::StateQuery(owner_.get());
  other->SetName("qyOther");
  auto* clash = new TVORAXStringField(owner_.get(), 0);
  // "NAME" is a duplicate of "Name": field names are compared without regard to case.
  clash->SetFieldName("NAME");
  clash->SetDataset(other);

  EXPECT_EQ(testing::Raised([&] { field->SetDataset(other); }).ErrorCode(), VORAX_ERR_DUPLICATE_FIELD_NAME);
  EXPECT_EQ(field->Dataset(), query_);
  // The open dataset is now the one the field would leave. Its name would still clash in query_,
  // yet the error is the open one, so that check comes before the comparison of names.
  other->SetState(psExecuted, dsBrowse);
  EXPECT_EQ(testing::Raised([&] { clash->SetDataset(query_); }).ErrorCode(), VORAX_ERR_DATASET_OPEN);
  EXPECT_EQ(clash->Dataset(), other);
  other->SetState(psUnprepared, dsInactive);

  // Attaching to the same dataset again must not add the field twice or report its own name as a
  // duplicate.
  field->SetDataset(field->Dataset());
  EXPECT_EQ(query_->Fields()->Count(), 1);
  // The new name removes the clash and the move goes through: the field leaves the old list and is
  // appended to the new one at index 1. Freeing it takes it off that list, so the dataset keeps no
  // pointer to it.
  clash->SetFieldName("Code");
  clash->SetDataset(query_);
  EXPECT_EQ(other->Fields()->Count(), 0);
  EXPECT_EQ(query_->Fields()->IndexOf(clash), 1);
  EXPECT_EQ(clash->FieldIndex(), 1);
  delete clash;
  EXPECT_EQ(query_->Fields()->Count(), 1);
}

}  // namespace
}  // namespace vorax
