#include "controls/TVORAXSearchEdit.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "SearchValues.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Conversions.h"
#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"
#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TVORAXField.h"

namespace vorax {

const rtl::TClassInfo& TVORAXSearchEdit::StaticClass() {
  using T = TVORAXSearchEdit;
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, vcl::TMaskEdit>("TVORAXSearchEdit")
                                          .Property("Dataset", &T::Dataset, &T::SetDataset)
                                          .Property("EnableMoving", &T::EnableMoving, &T::EnableMoving, false)
                                          .Property("OnMouseEnter", &T::OnMouseEnter, &T::OnMouseEnter)
                                          .Property("OnMouseLeave", &T::OnMouseLeave, &T::OnMouseLeave)
                                          .Build();
  return info;
}

const rtl::TClassInfo& TVORAXSearchEdit::ClassType() const { return StaticClass(); }

TVORAXSearchEdit::TVORAXSearchEdit(rtl::TComponent* AOwner) : TMouseNotifying(AOwner) {}

TVORAXSearchEdit::~TVORAXSearchEdit() {
  if (dataset_ != nullptr) dataset_->UnregisterControl(this);
}

void TVORAXSearchEdit::SetDataset(TVORAXDataset* Value) {
  if (Value == dataset_) return;
  if (dataset_ != nullptr) dataset_->UnregisterControl(this);
  dataset_ = Value;
  if (dataset_ != nullptr) dataset_->RegisterControl(this);
}

void TVORAXSearchEdit::Loaded() {
  SetText("");
  TMaskEdit::Loaded();
  if (dataset_ != nullptr && !ComponentState().Contains(rtl::csDesigning)) {
    TakeSearchFieldLayout(dataset_->GetActive() && !dataset_->SearchField().empty() && dataset_->Fields() != nullptr &&
                          dataset_->Fields()->Count() > 0);
  }
  ready_ = true;
}

void TVORAXSearchEdit::TakeSearchFieldLayout(bool HasSearchField) {
  if (HasSearchField) {
    const TVORAXField* field = dataset_->FieldByName(dataset_->SearchField());
    SetEditMask(field->EditMask);
    SetMaxLength(field->Size());
  } else {
    SetEditMask("");
    SetMaxLength(0);
  }
}

void TVORAXSearchEdit::Change() {
  TMaskEdit::Change();
  if (dataset_ == nullptr || !ready_ || ComponentState().Contains(rtl::csDesigning) ||
      dataset_->SearchField().empty() || dataset_->PrepareState() != psPositioned) {
    return;
  }
  if (Text().empty()) {
    if (!dataset_->Bof()) dataset_->First();
    return;
  }
  switch (dataset_->FieldByName(dataset_->SearchField())->DataType()) {
    case SQL_C_CHAR: LocateText(); break;
    case SQL_C_LONG: LocateInteger(); break;
    case SQL_C_FLOAT: LocateReal(); break;
    case SQL_C_DOUBLE: LocateFloat(); break;
    case SQL_C_TYPE_TIMESTAMP: LocateDate(); break;
    case SQL_C_GUID: LocateGuid(); break;
    default: break;  // small integers and dates alone are not searched
  }
  // A descending search stops at the first row at or below the value; the row before it is the
  // last one at or above.
  if (dataset_->SearchDirection() == sdDescending) dataset_->Prior();
}

void TVORAXSearchEdit::LocateText() {
  const std::string text = IsMasked() ? EditText() : Text();
  dataset_->Locate(text.c_str(), lkText);
}

void TVORAXSearchEdit::LocateInteger() {
  const std::int32_t value = rtl::StrToInt(Text());
  dataset_->Locate(&value, lkInteger);
}

void TVORAXSearchEdit::CorrectDecimalSeparator(char Typed) {
  const char separator = rtl::FormatSettings().DecimalSeparator;
  std::string text = Text();
  if (separator == Typed || text.find(Typed) == std::string::npos) return;
  std::replace(text.begin(), text.end(), Typed, separator);
  const int caret = SelStart();
  SetText(text);
  SetSelStart(caret);
}

double TVORAXSearchEdit::TypedNumber() {
  CorrectDecimalSeparator(',');
  CorrectDecimalSeparator('.');
  return rtl::StrToFloat(Text());
}

void TVORAXSearchEdit::LocateFloat() {
  const double value = TypedNumber();
  dataset_->Locate(&value, lkDouble);
}

void TVORAXSearchEdit::LocateReal() {
  const auto value = static_cast<float>(TypedNumber());
  dataset_->Locate(&value, lkSingle);
}

void TVORAXSearchEdit::LocateDate() {
  const std::optional<std::string> date = CompletedSearchDate(Text());
  if (!date) return;
  const rtl::TDateTime value = rtl::StrToDateTime(*date);
  dataset_->Locate(&value, lkDateTime);
}

void TVORAXSearchEdit::LocateGuid() {
  const TGUID value = SmallestGuidBeginningWith(Text());
  dataset_->Locate(&value, lkGuid);
}

void TVORAXSearchEdit::MoveWithKey(vcl::WPARAM Key) {
  if (!EnableMoving || dataset_ == nullptr || !dataset_->GetActive()) return;
  if (Key == vcl::VK_UP) {
    dataset_->Prior();
  } else if (Key == vcl::VK_DOWN) {
    dataset_->Next();
  }
}

void TVORAXSearchEdit::SearchFieldChanged() {
  if (dataset_ == nullptr || ComponentState().Contains(rtl::csDesigning) ||
      dataset_->PrepareState() < psFieldsCreated) {
    return;
  }
  TakeSearchFieldLayout(!dataset_->SearchField().empty());
  // Emptied, the box moves a positioned dataset to its first row.
  SetText("");
}

void TVORAXSearchEdit::WndProc(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case vcl::WM_KEYDOWN: MoveWithKey(Message.WParam); break;
    case WM_VORAX_SEARCHFIELDCHANGED: SearchFieldChanged(); break;
    case WM_VORAX_DATASETDESTROYED: dataset_ = nullptr; break;
    default: break;
  }
  TMouseNotifying::WndProc(Message);
}

}  // namespace vorax
