#include "uVORAXDatabase/TVORAXField.h"

#include <array>

#include "rtl/ClassBuilder.h"
#include "rtl/Conversions.h"
#include "rtl/Format.h"
#include "rtl/FormReader.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace rtl {
template <>
const TEnumInfo& EnumInfo<vorax::TVORAXAlignment>() {
  static const TEnumInfo info("TVORAXAlignment", {"faLeft", "faRight", "faCenter"});
  return info;
}
}  // namespace rtl

namespace vorax {

const rtl::TClassInfo& TVORAXField::StaticClass() {
  using T = TVORAXField;
  // Text is the current row's value, not a setting: forms neither store nor set it.
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, rtl::TComponent>("TVORAXField")
                                          .Property("Alignment", &T::Alignment, &T::Alignment)
                                          .Property("DataType", &T::DataType, nullptr)
                                          .Property("DefaultExpression", &T::DefaultExpression, &T::DefaultExpression)
                                          .Property("DisplayLabel", &T::DisplayLabel, &T::SetDisplayLabel)
                                          .Property("DisplayWidth", &T::DisplayWidth, &T::SetDisplayWidth)
                                          .Property("EditMask", &T::EditMask, &T::EditMask)
                                          .Property("DisplayMask", &T::DisplayMask, &T::DisplayMask)
                                          .Property("FieldName", &T::FieldName, &T::SetFieldName)
                                          .Property("ReadOnly", &T::ReadOnly, &T::ReadOnly, false)
                                          .Property("Visible", &T::Visible, &T::Visible)
                                          .Property("OnChange", &T::OnChange, &T::OnChange)
                                          .Property("OnGetText", &T::OnGetText, &T::OnGetText)
                                          .Property("OnSetText", &T::OnSetText, &T::OnSetText)
                                          .Build();
  return info;
}

const rtl::TClassInfo& TVORAXField::ClassType() const { return StaticClass(); }

TVORAXField::TVORAXField(rtl::TComponent* AOwner, std::int32_t Index) : TComponent(AOwner), fieldIndex_(Index) {}

TVORAXField::~TVORAXField() {
  if (dataset_ != nullptr) dataset_->RemoveField(this);
}

void TVORAXField::SetDataset(TVORAXDataset* NewDataset) {
  if (NewDataset == dataset_) return;
  if (dataset_ != nullptr) dataset_->CheckInactive();
  if (NewDataset != nullptr) {
    NewDataset->CheckInactive();
    NewDataset->CheckFieldName(fieldName_);
  }
  if (dataset_ != nullptr) dataset_->RemoveField(this);
  if (NewDataset != nullptr) NewDataset->AddField(this);
}

void TVORAXField::SetFieldName(const std::string& Value) {
  if (Value == fieldName_) return;
  if (displayLabel_ == fieldName_) displayLabel_ = Value;
  fieldName_ = Value;
}

void TVORAXField::SetDisplayLabel(const std::string& Value) {
  if (Value != displayLabel_) displayLabel_ = Value;
}

void TVORAXField::SetDisplayWidth(std::int32_t Value) {
  if (Value != displayWidth_) displayWidth_ = Value;
}

TVORAXCacheItem& TVORAXField::CacheItem() const {
  if (dataset_ == nullptr)
    RaiseVORAXErrorFmt(VORAX_ERR_NO_DATASET, VORAXMessage(VORAX_ERR_NO_DATASET), Name(), "TVORAXField.CacheItem>1",
                       Name());
  if (dataset_->Cache() == nullptr) {
    RaiseVORAXErrorFmt(VORAX_ERR_DATASET_CLOSED, VORAXMessage(VORAX_ERR_DATASET_CLOSED), dataset_->Name(),
                       "TVORAXField.CacheItem>2", Name());
  }
  return dataset_->Cache()->Items(fieldIndex_);
}

bool TVORAXField::IsNull() const { return CacheItem().Indicator == -1; }

void TVORAXField::CheckRecord() const {
  if (dataset_ != nullptr && dataset_->Cache() != nullptr && !dataset_->Cache()->HasRow) throw rtl::EAbort("");
}

void TVORAXField::Changed() {
  dataset_->DataChanged(this);
  DoChange();
}

void TVORAXField::DoChange() {
  if (OnChange) OnChange(this);
}

std::string TVORAXField::Text() {
  if (OnGetText) {
    std::string text;
    OnGetText(this, text);
    return text;
  }
  return GetTextValue();
}

void TVORAXField::SetText(const std::string& Value) {
  if (OnSetText) {
    OnSetText(this, Value);
  } else {
    SetTextValue(Value);
  }
}

void TVORAXField::AccessError(const char* TypeName) const {
  RaiseVORAXError(VORAX_ERR_FIELD_TYPE_ACCESS,
                  rtl::Format(VORAXMessage(VORAX_ERR_FIELD_TYPE_ACCESS), displayLabel_, TypeName),
                  "TVORAXField.AccessError>1", Name());
}

void TVORAXField::CheckWritable(const char* Caller) const {
  if (ReadOnly)
    RaiseVORAXErrorFmt(VORAX_ERR_FIELD_READ_ONLY, VORAXMessage(VORAX_ERR_FIELD_READ_ONLY), fieldName_, Caller, Name());
}

void TVORAXField::WriteValue(const void* Bytes, std::int32_t Length) {
  CacheItem().SetData(Bytes, Length);
  Changed();
}

const std::uint8_t* TVORAXField::ValueBytes() const { return CacheItem().Value(); }

const TVORAXCacheItem* TVORAXField::CurrentValue() const {
  // CheckRecord's condition, tested without raising its abort only to catch it.
  if (dataset_ != nullptr && dataset_->Cache() != nullptr && !dataset_->Cache()->HasRow) return nullptr;
  const TVORAXCacheItem& item = CacheItem();
  return item.Indicator == -1 ? nullptr : &item;
}

void TVORAXField::WriteNullValue(std::int32_t Width, const char* Caller) {
  CheckWritable(Caller);
  const std::array<std::uint8_t, 8> zeros{};
  CacheItem().SetData(zeros.data(), Width);
  TVORAXField::SetNull();
}

bool TVORAXField::GetAsBoolean() { AccessError("Boolean"); }
Currency TVORAXField::GetAsCurrency() { return rtl::Round(GetAsFloat() * 10000.0); }
TDateTime TVORAXField::GetAsDateTime() { AccessError("DateTime"); }
TDateTime TVORAXField::GetAsDate() { AccessError("Date"); }
TDateTime TVORAXField::GetAsTime() { AccessError("Time"); }
double TVORAXField::GetAsFloat() { AccessError("Float"); }
std::int32_t TVORAXField::GetAsInteger() { AccessError("Integer"); }
std::string TVORAXField::GetAsString() { AccessError("String"); }
std::unique_ptr<TGuidClass> TVORAXField::GetAsGuidClass() { AccessError("GUIDClass"); }
TGUID TVORAXField::GetAsGuid() { AccessError("GUID"); }

std::string TVORAXField::GetDisplayText() { return IsNull() ? std::string() : GetAsString(); }

void TVORAXField::SetAsBoolean(bool) { AccessError("Boolean"); }
void TVORAXField::SetAsCurrency(Currency Value) { SetAsFloat(static_cast<double>(Value) / 10000.0); }
void TVORAXField::SetAsDateTime(TDateTime) { AccessError("DateTime"); }
void TVORAXField::SetAsDate(TDateTime) { AccessError("Date"); }
void TVORAXField::SetAsTime(TDateTime) { AccessError("Time"); }
void TVORAXField::SetAsFloat(double) { AccessError("Float"); }
void TVORAXField::SetAsInteger(std::int32_t) { AccessError("Integer"); }
void TVORAXField::SetAsString(const std::string&) { AccessError("String"); }
void TVORAXField::SetAsGuidClass(const TGuidClass&) { AccessError("GUIDClass"); }
void TVORAXField::SetAsGuid(const TGUID&) { AccessError("GUID"); }

void TVORAXField::AssignText(const std::string& Value) { SetAsString(Value); }
void TVORAXField::SetTextValue(const std::string& Value) { SetAsString(Value); }
std::string TVORAXField::GetTextValue() { return GetAsString(); }

void TVORAXField::SetNull() { CacheItem().Indicator = -1; }

void TVORAXField::LoadFromStream(rtl::TStream& Stream) {
  constexpr std::int64_t kChunk = 50;
  std::string text;
  Stream.Seek(0, rtl::TSeekOrigin::soBeginning);
  std::array<char, kChunk> chunk{};
  std::int64_t read = 0;
  do {
    read = Stream.Read(chunk.data(), kChunk);
    if (read > 0) text.append(chunk.data(), static_cast<std::size_t>(read));
  } while (read == kChunk);
  SetAsString(text);
}

void TVORAXField::SaveToStream(rtl::TStream& Stream) {
  const std::string text = GetAsString();
  if (!text.empty()) Stream.Write(text.data(), static_cast<std::int64_t>(text.size()));
}

rtl::TComponent* TVORAXField::GetParentComponent() const { return dataset_; }

bool TVORAXField::HasParent() const { return true; }

void TVORAXField::SetParentComponent(rtl::TComponent* Value) {
  if (ComponentState().Contains(rtl::csLoading)) return;
  auto* dataset = dynamic_cast<TVORAXDataset*>(Value);
  if (Value != nullptr && dataset == nullptr) {
    throw rtl::EConvertError("Invalid class typecast: " + Value->ClassName() + " is not a TVORAXDataset");
  }
  SetDataset(dataset);
}

void TVORAXField::ReadState(rtl::TReader& Reader) {
  TComponent::ReadState(Reader);
  if (auto* dataset = dynamic_cast<TVORAXDataset*>(Reader.Parent())) SetDataset(dataset);
}

}  // namespace vorax
