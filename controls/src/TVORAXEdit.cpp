#include "controls/TVORAXEdit.h"

#include "rtl/ClassBuilder.h"
#include "rtl/Cp1250.h"
#include "rtl/FormatSettings.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TVORAXDateTimeField.h"
#include "uVORAXDatabase/TVORAXFloatField.h"
#include "uVORAXDatabase/TVORAXIntegerField.h"
#include "uVORAXDatabase/TVORAXRealField.h"
#include "uVORAXDatabase/TVORAXSmallintField.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {
namespace {

// Their values are written once, by UpdateData, not at every keystroke: a half-typed date or
// number is no value yet.
bool WritesOnExit(TVORAXField& Field) {
  return dynamic_cast<TVORAXDateTimeField*>(&Field) != nullptr || dynamic_cast<TVORAXFloatField*>(&Field) != nullptr ||
         dynamic_cast<TVORAXRealField*>(&Field) != nullptr;
}

bool IsIntegerField(TVORAXField& Field) {
  return dynamic_cast<TVORAXIntegerField*>(&Field) != nullptr || dynamic_cast<TVORAXSmallintField*>(&Field) != nullptr;
}

// The text of a date mask with no position filled: four blanks, the date separator, two blanks,
// the separator, two blanks.
std::string BlankDateText() {
  const std::string separator(1, rtl::FormatSettings().DateSeparator);
  return "    " + separator + "  " + separator + "  ";
}

}  // namespace

const rtl::TClassInfo& TVORAXEdit::StaticClass() {
  using T = TVORAXEdit;
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, vcl::TMaskEdit>("TVORAXEdit")
                                          .Property("Alignment", &T::Alignment, &T::SetAlignment, vcl::taLeftJustify)
                                          .Property("Dataset", &T::Dataset, &T::SetDataset)
                                          .Property("FieldName", &T::FieldName, &T::SetFieldName)
                                          .Property("BeforeChange", &T::BeforeChange, &T::BeforeChange)
                                          .Property("AfterChange", &T::AfterChange, &T::AfterChange)
                                          .Property("OnUpdateData", &T::OnUpdateData, &T::OnUpdateData)
                                          .Property("OnMouseEnter", &T::OnMouseEnter, &T::OnMouseEnter)
                                          .Property("OnMouseLeave", &T::OnMouseLeave, &T::OnMouseLeave)
                                          .Build();
  return info;
}

const rtl::TClassInfo& TVORAXEdit::ClassType() const { return StaticClass(); }

TVORAXEdit::TVORAXEdit(rtl::TComponent* AOwner) : TMouseNotifying(AOwner) {}

TVORAXEdit::~TVORAXEdit() {
  if (dataset_ != nullptr) dataset_->UnregisterControl(this);
}

void TVORAXEdit::SetAlignment(vcl::TAlignment Value) {
  if (Value == alignment_) return;
  alignment_ = Value;
  RecreateWnd();
  ShowFieldText();
}

void TVORAXEdit::CreateParams(vcl::TCreateParams& Params) {
  TMaskEdit::CreateParams(Params);
  switch (alignment_) {
    case vcl::taLeftJustify: Params.Style |= vcl::ES_LEFT; break;
    case vcl::taRightJustify: Params.Style |= vcl::ES_RIGHT; break;
    case vcl::taCenter: Params.Style |= vcl::ES_CENTER; break;
  }
}

void TVORAXEdit::SetDataset(TVORAXDataset* Value) {
  if (Value == dataset_) return;
  if (dataset_ != nullptr && !fieldName_.empty()) SetFieldName("");
  if (dataset_ != nullptr) RemoveFreeNotification(dataset_);
  dataset_ = Value;
  // An edit without a field name is not registered, so the dataset's destroyed message would
  // miss it: the component's free notification clears the reference.
  if (dataset_ != nullptr) FreeNotification(dataset_);
}

void TVORAXEdit::Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) {
  TMaskEdit::Notification(AComponent, Operation);
  if (Operation == rtl::opRemove && AComponent == dataset_) dataset_ = nullptr;
}

void TVORAXEdit::SetFieldName(const std::string& Value) {
  if (ComponentState().Contains(rtl::csLoading)) {
    loadedFieldName_ = Value;
    return;
  }
  BindField(Value);
}

void TVORAXEdit::BindField(const std::string& Value) {
  if (Value.empty() && dataset_ == nullptr) {
    fieldName_.clear();
    return;
  }
  if (Value == fieldName_) return;
  if (dataset_ == nullptr) {
    RaiseVORAXErrorFmt(VORAX_ERR_NO_DATASET, VORAXMessage(VORAX_ERR_NO_DATASET), Name(), "TVORAXEdit.SetFieldName>1",
                       Name());
  }
  if (!fieldName_.empty()) dataset_->UnregisterControl(this);
  if (!Value.empty()) {
    CalculateFieldIndex(Value);
    dataset_->RegisterControl(this);
  } else {
    fieldIndex_ = -1;
  }
  fieldName_ = Value;
  ShowFieldText();
}

void TVORAXEdit::CalculateFieldIndex(const std::string& Name) {
  if (dataset_->Fields() == nullptr || dataset_->PrepareState() < psFieldsCreated) return;
  TVORAXField* field = dataset_->FindField(Name);
  fieldIndex_ = field != nullptr ? dataset_->Fields()->IndexOf(field) : -1;
  if (fieldIndex_ < 0) RaiseFieldNotFound(dataset_->Name(), Name, "TVORAXEdit.CalculateFieldIndex>1", this->Name());
  SetEditMask(field->EditMask);
}

void TVORAXEdit::Loaded() {
  BindField(loadedFieldName_);
  if (dataset_ != nullptr && dataset_->GetActive()) win::PostMessage(Handle(), WM_VORAX_DATAEVENT, deRecordMoved, 0);
  TMaskEdit::Loaded();
}

void TVORAXEdit::ShowFieldText() { win::SendMessage(Handle(), WM_VORAX_DATAEVENT, deRecordMoved, 0); }

TVORAXField* TVORAXEdit::BoundField() const {
  if (dataset_ == nullptr || fieldIndex_ < 0) return nullptr;
  return dataset_->Fields()->Items(fieldIndex_);
}

void TVORAXEdit::HandleDataEvent(const vcl::TMessage& Message) {
  // A value typed but not yet written stays in the edit: the only rows shown meanwhile are the
  // one it belongs to (a move posts it first), such as the new row of the insert its first key
  // started.
  if (updatePending_) return;
  std::string text;
  if (dataset_ != nullptr && fieldIndex_ >= 0 && dataset_->GetActive()) {
    const auto code = static_cast<int>(Message.WParam);
    const char* changedField = reinterpret_cast<const char*>(Message.LParam);
    const bool shows = code == deRecordMoved || code == deRecordRefresh ||
                       (code == deFieldChanged && (changedField == nullptr || rtl::SameText(changedField, fieldName_)));
    if (!shows) return;
    text = BoundField()->GetDisplayText();
  }
  // The program's text is never written back, whatever the user pressed before without changing
  // the text.
  userEdited_ = false;
  SetText(text);
}

void TVORAXEdit::WndProc(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case WM_VORAX_DATAEVENT: HandleDataEvent(Message); break;
    case WM_VORAX_FIELDSCHANGED: CalculateFieldIndex(fieldName_); break;
    case WM_VORAX_DATASETDESTROYED: dataset_ = nullptr; break;
    // Set before the cut or paste, so that the Change it makes writes the new text.
    case vcl::WM_CUT: UserEditing("TVORAXEdit.WMCut>1"); break;
    case vcl::WM_PASTE: UserEditing("TVORAXEdit.WMPaste>1"); break;
    case vcl::CM_EXIT:
      // The masked edit checks its mask first and may keep the focus.
      TMouseNotifying::WndProc(Message);
      DoUpdateData();
      return;
    default: break;
  }
  TMouseNotifying::WndProc(Message);
}

void TVORAXEdit::CheckDatasetWritable(const char* Caller) const {
  if (dataset_ != nullptr && dataset_->ReadOnly) {
    RaiseVORAXError(VORAX_ERR_NOT_PERMITTED, VORAXMessage(VORAX_ERR_NOT_PERMITTED), Caller, Name());
  }
}

void TVORAXEdit::UserEditing(const char* Caller) {
  CheckDatasetWritable(Caller);
  userEdited_ = true;
}

void TVORAXEdit::KeyDown(vcl::Word& Key, vcl::TShiftState Shift) {
  if (Key == vcl::VK_DELETE || (Key == vcl::VK_INSERT && Shift.Contains(vcl::ssShift))) {
    UserEditing("TVORAXEdit.KeyDown>1");
  }
  TMaskEdit::KeyDown(Key, Shift);
}

void TVORAXEdit::KeyPress(char& Key) {
  const auto typed = static_cast<unsigned char>(Key);
  if (typed == '\b' || typed == 0x16 || typed == 0x18 || typed >= 0x20) {
    UserEditing("TVORAXEdit.KeyPress>1");
  } else if (typed == 0x1B) {
    // A text or integer field already holds what was typed: the text put back goes back into the
    // field, or the row would be posted with a value the user abandoned and no longer sees.
    userEdited_ = dataset_ != nullptr && !dataset_->ReadOnly;
    Reset();
    userEdited_ = false;
    SelectAll();
    Key = 0;
  }
  TMaskEdit::KeyPress(Key);
}

void TVORAXEdit::Change() {
  if (BeforeChange) BeforeChange(this);
  TMaskEdit::Change();
  if (userEdited_) {
    userEdited_ = false;
    if (TVORAXField* field = BoundField()) {
      if (WritesOnExit(*field)) {
        StartPendingValue();
      } else {
        WriteTypedText(*field);
      }
    }
  }
  if (AfterChange) AfterChange(this);
}

void TVORAXEdit::StartPendingValue() {
  if (dataset_->DataMode() < dsEdit) {
    if (!dataset_->AutoEdit) {
      RaiseVORAXErrorFmt(VORAX_ERR_NOT_EDITING, VORAXMessage(VORAX_ERR_NOT_EDITING),
                         dataset_->Name() + " (TVORAXEdit.Change)", "TVORAXEdit.Change>1", dataset_->Name());
    }
    if (dataset_->IsEmpty()) {
      dataset_->Insert();
    } else {
      dataset_->Edit();
    }
  }
  updatePending_ = true;
}

void TVORAXEdit::WriteTypedText(TVORAXField& Field) {
  const std::string typed = EditText();
  if (typed.empty() && IsIntegerField(Field)) {
    Field.SetNull();
    return;
  }
  // The field's change event puts its text back into the edit; the caret stays where it was.
  const int caret = SelStart();
  Field.SetAsString(typed);
  SetSelStart(caret);
}

void TVORAXEdit::UpdateData() {
  if (!updatePending_) return;
  if (OnUpdateData) OnUpdateData(this);
  updatePending_ = false;
  TVORAXField* field = BoundField();
  if (field == nullptr) return;
  const std::string text = Text();
  if (text.empty() || text == BlankDateText()) {
    field->SetNull();
  } else {
    field->SetAsString(EditText());
  }
}

void TVORAXEdit::DoUpdateData() { UpdateData(); }

}  // namespace vorax
