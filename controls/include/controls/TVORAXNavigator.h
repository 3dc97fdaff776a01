// TVORAXNavigator: a panel of four speed buttons that move a dataset to its first, previous,
// next and last row. It registers with its dataset and, on every data event, enables the first
// and prior buttons unless the dataset is at its first row (Bof) and the next and last buttons
// unless it is past its last row (Eof); a closed dataset disables all four.
#pragma once

#include <memory>
#include <vector>

#include "controls/TMouseNotifying.h"
#include "controls/TVORAXNavButton.h"
#include "rtl/Strings.h"
#include "uVORAXDatabase/TVORAXDataControl.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "vcl/Panel.h"

namespace vorax {

class TVORAXNavigator : public TMouseNotifying<vcl::TCustomPanel>, public TVORAXDataControl {
 public:
  explicit TVORAXNavigator(rtl::TComponent* AOwner);
  // Leaves the dataset's controls.
  ~TVORAXNavigator() override;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  TVORAXDataset* Dataset() const { return dataset_; }
  // Leaves the old dataset's controls, joins the new one's and shows its state.
  void SetDataset(TVORAXDataset* Value);
  // Reaches the buttons when it changes and when the navigator is read from a form; until then
  // a navigator made by code keeps the speed buttons' own look.
  bool Flat() const { return flat_; }
  void SetFlat(bool Value);
  // Line i, when not empty, is the hint of button i in place of its default.
  rtl::TStrings* Hints() const { return hints_.get(); }
  void SetHints(const rtl::TStrings* Value);

  // What the dataset sees of the navigator.
  win::HWND DataWindow() override { return Handle(); }
  TVORAXControlKind DataControlKind() const override { return TVORAXControlKind::Navigator; }
  void RefreshControl() override { Repaint(); }
  bool Focused() const override { return TCustomPanel::Focused(); }

  void WndProc(vcl::TMessage& Message) override;

 protected:
  void Loaded() override;

 private:
  // The buttons side by side, each a quarter of the width, inside a one-pixel margin.
  void ArrangeButtons();
  void UpdateButtons();
  void ApplyHints();

  TVORAXDataset* dataset_ = nullptr;
  bool flat_ = true;
  std::unique_ptr<rtl::TStringList> hints_;
  // In the order of their kinds.
  std::vector<TVORAXNavButton*> buttons_;
};

}  // namespace vorax
