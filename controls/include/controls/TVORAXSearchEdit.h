// TVORAXSearchEdit: the locate-as-you-type box, a masked edit bound to a dataset rather than a
// field. Whatever the user types becomes a value of the dataset's search field and goes to the
// dataset's Locate, which moves to the first row at or after it in the search order; an emptied box
// moves to the first row. With EnableMoving, Up and Down move the dataset. When the search field
// changes, the box takes the field's edit mask and size.
#pragma once

#include "controls/TMouseNotifying.h"
#include "uVORAXDatabase/TVORAXDataControl.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "vcl/MaskEdit.h"

namespace vorax {

class TVORAXSearchEdit : public TMouseNotifying<vcl::TMaskEdit>, public TVORAXDataControl {
 public:
  explicit TVORAXSearchEdit(rtl::TComponent* AOwner);
  // Leaves the dataset's controls.
  ~TVORAXSearchEdit() override;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  TVORAXDataset* Dataset() const { return dataset_; }
  // Leaves the old dataset's controls and joins the new one's.
  void SetDataset(TVORAXDataset* Value);
  // Set once loading has ended: only then does typing search, so a box made at run time searches
  // after its Loaded.
  bool Ready() const { return ready_; }

  // Up and Down move the dataset to the row before and after.
  bool EnableMoving = false;

  // What the dataset sees of the box.
  win::HWND DataWindow() override { return Handle(); }
  TVORAXControlKind DataControlKind() const override { return TVORAXControlKind::SearchEdit; }
  void RefreshControl() override { Repaint(); }

  void WndProc(vcl::TMessage& Message) override;

 protected:
  void Loaded() override;
  void Change() override;
  // The typed text as a value of the search field, handed to Locate; a text that is no such
  // value raises the conversion error and leaves the dataset where it was.
  virtual void LocateInteger();
  virtual void LocateFloat();
  virtual void LocateReal();
  virtual void LocateDate();
  virtual void LocateGuid();

 private:
  void LocateText();
  // A "," or "." typed where the settings have the other separator is corrected in the box, the
  // caret kept; the corrected text searches once more through Change.
  void CorrectDecimalSeparator(char Typed);
  double TypedNumber();
  void MoveWithKey(vcl::WPARAM Key);
  void SearchFieldChanged();
  // The search field's edit mask and size, or no mask and no limit.
  void TakeSearchFieldLayout(bool HasSearchField);

  TVORAXDataset* dataset_ = nullptr;
  bool ready_ = false;
};

}  // namespace vorax
