// TVORAXEdit: the data-aware text box, a masked edit bound to one field of a dataset. It shows the
// field's display text of the current row whenever the dataset tells it that the row or the value
// changed, and writes what the user types back: text, integer, small-integer and GUID fields at
// every keystroke, date-time, float and real fields once, when the user leaves the edit or the
// dataset posts. While its dataset is read-only it refuses every change.
#pragma once

#include <cstdint>
#include <string>

#include "controls/TMouseNotifying.h"
#include "rtl/Events.h"
#include "uVORAXDatabase/TVORAXDataControl.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "vcl/Alignment.h"
#include "vcl/MaskEdit.h"

namespace vorax {

class TVORAXField;

class TVORAXEdit : public TMouseNotifying<vcl::TMaskEdit>, public TVORAXDataControl {
 public:
  explicit TVORAXEdit(rtl::TComponent* AOwner);
  // Leaves the dataset's controls.
  ~TVORAXEdit() override;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  vcl::TAlignment Alignment() const { return alignment_; }
  // The window is made again with the new alignment, and the field's text shown anew.
  void SetAlignment(vcl::TAlignment Value);
  TVORAXDataset* Dataset() const { return dataset_; }
  // Another dataset leaves the old one and empties FieldName first: the edit is bound again only
  // once it gets a field name.
  void SetDataset(TVORAXDataset* Value);
  const std::string& FieldName() const { return fieldName_; }
  // Registers the edit with its dataset and shows the field. While the edit is read from a form
  // the name waits for Loaded; without a dataset it raises -70025, for a field the dataset does
  // not have -70013 (the edit then unregistered and unbound, FieldName as it was).
  void SetFieldName(const std::string& Value);
  // The bound field's position in the dataset's Fields; -1 while there is none.
  std::int32_t FieldIndex() const { return fieldIndex_; }

  // Fired at the start and at the end of Change.
  rtl::TNotifyEvent BeforeChange;
  rtl::TNotifyEvent AfterChange;
  // Fired by UpdateData before a pending value is written.
  rtl::TNotifyEvent OnUpdateData;

  // What the dataset sees of the edit.
  win::HWND DataWindow() override { return Handle(); }
  TVORAXControlKind DataControlKind() const override { return TVORAXControlKind::Edit; }
  void RefreshControl() override { Repaint(); }
  bool Focused() const override { return TMaskEdit::Focused(); }
  // Writes a pending date-time, float or real value into the bound field: NULL for an empty text
  // or the blank date, else the edit text.
  void UpdateData() override;

  void WndProc(vcl::TMessage& Message) override;

 protected:
  void Loaded() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) override;
  void CreateParams(vcl::TCreateParams& Params) override;
  void Change() override;
  void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
  void KeyPress(char& Key) override;
  // Finds the field of that name once the dataset has fields, and takes its edit mask.
  virtual void CalculateFieldIndex(const std::string& Name);
  virtual void DoUpdateData();

 private:
  // SetFieldName once the edit is not being read from a form.
  void BindField(const std::string& Value);
  // The edit sends itself the data event of a moved row, which shows the field's text.
  void ShowFieldText();
  void HandleDataEvent(const vcl::TMessage& Message);
  // -70048 at Caller while the dataset is read-only.
  void CheckDatasetWritable(const char* Caller) const;
  // The user is about to change the text: checked at Caller, and the next Change writes.
  void UserEditing(const char* Caller);
  TVORAXField* BoundField() const;
  // Typing into the field starts editing at once; the value is written by UpdateData.
  void StartPendingValue();
  void WriteTypedText(TVORAXField& Field);

  TVORAXDataset* dataset_ = nullptr;
  std::string fieldName_;
  std::int32_t fieldIndex_ = -1;
  std::string loadedFieldName_;
  bool userEdited_ = false;
  bool updatePending_ = false;
  vcl::TAlignment alignment_ = vcl::taLeftJustify;
};

}  // namespace vorax
