// TVORAXIndexChange: the drop-down list from which the user picks the order of a searchable
// dataset. Entry i shows Items[i] and stands for the search field IndexItems[i] in the direction
// IndexDirections[i] ("A" ascending, "D" descending). Selecting an entry, by the user or by code,
// rebuilds the dataset's statements for that field and direction and opens it again; when the
// dataset reports a new search field, the selector shows its entry without rebuilding anything.
#pragma once

#include <memory>

#include "controls/TMouseNotifying.h"
#include "rtl/Strings.h"
#include "uVORAXDatabase/TVORAXDataControl.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "vcl/ComboBox.h"

namespace vorax {

class TVORAXIndexChange : public TMouseNotifying<vcl::TCustomComboBox>, public TVORAXDataControl {
 public:
  explicit TVORAXIndexChange(rtl::TComponent* AOwner);
  // Leaves the dataset's controls.
  ~TVORAXIndexChange() override;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  TVORAXDataset* Dataset() const { return dataset_; }
  // Joins the new dataset's controls; on an open dataset it selects the entry of its search
  // field, or entry 0 when there is none, which applies that entry.
  void SetDataset(TVORAXDataset* Value);
  rtl::TStrings* IndexItems() const { return indexItems_.get(); }
  void SetIndexItems(const rtl::TStrings* Value);
  rtl::TStrings* IndexDirections() const { return indexDirections_.get(); }
  // Every line must be "A" or "D"; the first other one raises -70040 and nothing is copied.
  void SetIndexDirections(const rtl::TStrings* Value);

  // What the dataset sees of the selector.
  win::HWND DataWindow() override { return Handle(); }
  TVORAXControlKind DataControlKind() const override { return TVORAXControlKind::IndexChange; }
  void RefreshControl() override { Repaint(); }
  bool Focused() const override { return TCustomComboBox::Focused(); }

  void WndProc(vcl::TMessage& Message) override;

 protected:
  // Makes the control a pure drop-down list and selects entry 0, then the entry of the dataset's
  // search field.
  void Loaded() override;
  void Change() override;

 private:
  // Reopens the dataset ordered by the selected entry, unless that is its search field already.
  void ApplyIndex();
  // Selects the entry of the dataset's new search field without applying it.
  void FollowSearchField();

  TVORAXDataset* dataset_ = nullptr;
  std::unique_ptr<rtl::TStringList> indexItems_;
  std::unique_ptr<rtl::TStringList> indexDirections_;
  // While set, a selection only shows the dataset's state and is not applied back to it.
  bool syncing_ = false;
};

}  // namespace vorax
