#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormFixture.h"
#include "vcl/ListBox.h"
#include "vcl/testing/UserInput.h"

namespace vcl {
namespace {

using testing::Click;
using testing::OnAForm;

// The middle of a line, each line 13 pixels high.
TPoint Line(int index) { return {20, index * 13 + 6}; }

std::vector<int> SelectedLines(const TListBox& list) {
  std::vector<int> selected;
  for (int i = 0; i < list.Items()->Count(); ++i) {
    if (list.Selected(i)) selected.push_back(i);
  }
  return selected;
}

class ListBoxes : public OnAForm {
 protected:
  TListBox* MakeList(bool multiSelect) {
    auto* list = Place<TListBox>(10, 5, 150, 50);
    list->SetMultiSelect(multiSelect);
    for (const char* line : {"alma", "barack", "citrom", "dinnye", "eper"}) list->Items()->AddObject(line, &record_);
    list->OnClick = [this](rtl::TObject*) { ++clicks_; };
    ShowForm();
    return list;
  }
  rtl::TObject record_;
  int clicks_ = 0;
};

TEST_F(ListBoxes, AMultiSelectListSelectsTheWindowsWayAndFramesTheLineClickedLast) {
  TListBox* list = MakeList(true);
  EXPECT_EQ(list->ItemIndex(), 0) << "the first line has the frame before any click";
  EXPECT_EQ(list->SelCount(), 0);
  Click(*list, Line(1));
  Click(*list, Line(3), Qt::ControlModifier);
  EXPECT_EQ(SelectedLines(*list), (std::vector<int>{1, 3}));
  Click(*list, Line(1), Qt::ControlModifier);
  EXPECT_EQ(SelectedLines(*list), (std::vector<int>{3}));
  EXPECT_EQ(list->ItemIndex(), 1) << "the line clicked last, though no longer selected";
  Click(*list, Line(2), Qt::ShiftModifier);
  EXPECT_EQ(SelectedLines(*list), (std::vector<int>{1, 2}));
  EXPECT_EQ(list->SelCount(), 2);
  EXPECT_EQ(clicks_, 4) << "each change of the selection by the user is a click";
  list->SetSelected(4, true);
  list->SetItemIndex(0);
  EXPECT_EQ(SelectedLines(*list), (std::vector<int>{1, 2, 4})) << "moving the frame selects nothing";
  EXPECT_EQ(clicks_, 4) << "the program's changes are no clicks";
  EXPECT_EQ(list->Items()->Objects(4), &record_);
}

TEST_F(ListBoxes, ASingleSelectListSelectsTheLineOfItsItemIndex) {
  TListBox* list = MakeList(false);
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(list->SelCount(), -1) << "as Windows answers for a single-select list";
  list->SetItemIndex(2);
  EXPECT_TRUE(list->Selected(2));
  Click(*list, Line(0));
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_FALSE(list->Selected(2));
  list->SetItemIndex(-1);
  EXPECT_EQ(SelectedLines(*list), std::vector<int>{});
}

TEST_F(ListBoxes, LinesAreItemHeightPixelsHigh) {
  TListBox* list = MakeList(false);
  EXPECT_EQ(list->ItemRect(2), Bounds(0, 26, list->ClientWidth(), 13));
  EXPECT_EQ(list->ItemAtPos({5, 27}, true), 2);
  EXPECT_EQ(list->ItemAtPos({5, 12}, true), 0);
  list->Items()->Delete(4);
  list->Items()->Delete(3);
  EXPECT_EQ(list->ItemAtPos({5, 45}, true), -1) << "below the last line";
  EXPECT_EQ(list->ItemAtPos({5, 45}, false), 3) << "or the number of lines";
  list->SetItemHeight(20);
  EXPECT_EQ(list->ItemAtPos({5, 25}, true), 1);
}

TEST_F(ListBoxes, AnAutomaticDragOfAMultiSelectListKeepsTheSelectionItStartsFrom) {
  TListBox* list = MakeList(true);
  list->SetDragMode(dmAutomatic);
  int starts = 0;
  list->OnStartDrag = [&](rtl::TObject*, TDragObject*&) { ++starts; };
  Click(*list, Line(0));
  EXPECT_EQ(starts, 1) << "a press selects and begins the drag";
  Click(*list, Line(2), Qt::ControlModifier);
  EXPECT_EQ(starts, 1) << "Ctrl extends the selection instead";
  EXPECT_EQ(SelectedLines(*list), (std::vector<int>{0, 2}));
  Click(*list, Line(2));
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(SelectedLines(*list), (std::vector<int>{0, 2})) << "a press on a selected line keeps the selection";
  Click(*list, Line(1));
  EXPECT_EQ(SelectedLines(*list), (std::vector<int>{1}));
  int doubleClicks = 0;
  list->OnDblClick = [&](rtl::TObject*) { ++doubleClicks; };
  testing::DoubleClick(*list, Line(3));
  EXPECT_EQ(doubleClicks, 1);
}

}  // namespace
}  // namespace vcl
