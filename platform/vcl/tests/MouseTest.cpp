#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormFixture.h"
#include "InputRecorder.h"
#include "vcl/Menus.h"
#include "vcl/testing/UserInput.h"

namespace vcl {
namespace {

using testing::Click;
using testing::DoubleClick;
using testing::OnAForm;
using testing::TInputRecorder;
using Lines = std::vector<std::string>;

std::string Shift(TShiftState shift) {
  std::string text;
  const std::pair<TShiftStateItem, const char*> names[] = {
      {ssShift, " shift"}, {ssCtrl, " ctrl"}, {ssLeft, " left"}, {ssRight, " right"}, {ssDouble, " double"}};
  for (const auto& [item, name] : names) {
    if (shift.Contains(item)) text += name;
  }
  return text;
}

std::string At(int x, int y) { return " " + std::to_string(x) + "," + std::to_string(y); }

// Writes the control's mouse events into a log.
void Record(TControl& control, Lines& log) {
  control.OnMouseDown = [&log](rtl::TObject*, TMouseButton, TShiftState s, int x, int y) {
    log.push_back("down" + Shift(s) + At(x, y));
  };
  control.OnMouseUp = [&log](rtl::TObject*, TMouseButton, TShiftState s, int x, int y) {
    log.push_back("up" + Shift(s) + At(x, y));
  };
  control.OnClick = [&log](rtl::TObject*) { log.push_back("click"); };
  control.OnDblClick = [&log](rtl::TObject*) { log.push_back("dblclick"); };
}

using Mouse = OnAForm;

TEST_F(Mouse, ClicksAndDoubleClicksInTheClassLibrarysOrder) {
  auto* recorder = Place<TInputRecorder>(10, 10, 50, 20);
  Lines log;
  Record(*recorder, log);
  ShowForm();

  Click(*recorder, {5, 6});
  EXPECT_EQ(log, (Lines{"down left 5,6", "up left 5,6", "click"}));
  log.clear();
  Click(*recorder, {7, 8}, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(log, (Lines{"down shift ctrl left 7,8", "up shift ctrl left 7,8", "click"}));
  log.clear();
  DoubleClick(*recorder, {3, 4});
  EXPECT_EQ(log, (Lines{"down left 3,4", "up left 3,4", "click", "dblclick", "down left double 3,4", "up left 3,4"}))
      << "the second press of a double click is a double click, not a click";
  log.clear();
  testing::RightClick(*recorder, {1, 2});
  EXPECT_EQ(log, (Lines{"down right 1,2", "up right 1,2"}));
}

TEST_F(Mouse, MovesComeInClientCoordinates) {
  auto* recorder = Place<TInputRecorder>(10, 10, 50, 20);
  Lines log;
  recorder->OnMouseMove = [&](rtl::TObject*, TShiftState s, int x, int y) {
    log.push_back("move" + Shift(s) + At(x, y));
  };
  ShowForm();
  testing::MoveMouse(*recorder, {12, 3});
  testing::MoveMouse(*recorder, {20, 9});
  EXPECT_EQ(log, (Lines{"move 12,3", "move 20,9"}));
}

TEST_F(Mouse, TheMouseEntersAndLeavesTheControlsItMovesOver) {
  auto* first = Place<TInputRecorder>(10, 10, 50, 20);
  auto* second = Place<TInputRecorder>(100, 10, 50, 20);
  ShowForm();
  testing::MoveMouse(*form_, {190, 50});
  first->log.clear();
  second->log.clear();
  testing::MoveMouse(*first, {5, 5});
  testing::MoveMouse(*second, {5, 5});
  EXPECT_EQ(first->log, (Lines{"CM_MOUSEENTER", "CM_MOUSELEAVE"}));
  EXPECT_EQ(second->log, (Lines{"CM_MOUSEENTER"}));
}

TEST_F(Mouse, AControlIsNotLeftWhileTheMouseIsOverOneOfItsChildren) {
  auto* parent = Place<TInputRecorder>(10, 10, 100, 40);
  auto* child = new TInputRecorder(form_.get());
  child->SetParent(parent);
  child->SetBounds(10, 10, 30, 20);
  ShowForm();
  testing::MoveMouse(*form_, {190, 55});
  parent->log.clear();
  child->log.clear();
  testing::MoveMouse(*parent, {2, 2});
  testing::MoveMouse(*child, {5, 5});
  testing::MoveMouse(*parent, {2, 2});
  testing::MoveMouse(*form_, {190, 55});
  EXPECT_EQ(parent->log, (Lines{"CM_MOUSEENTER", "CM_MOUSELEAVE"}));
  EXPECT_EQ(child->log, (Lines{"CM_MOUSEENTER", "CM_MOUSELEAVE"}));
}

TEST_F(Mouse, TheWheelTurnsInWholeNotchesAndAHandlerCanKeepIt) {
  auto* recorder = Place<TInputRecorder>(10, 10, 50, 20);
  Lines log;
  bool handled = true;
  recorder->OnMouseWheelDown = [&](rtl::TObject*, TShiftState s, const TPoint& at, bool& Handled) {
    const TPoint local = recorder->ScreenToClient(at);
    log.push_back("wheel down" + Shift(s) + At(local.X, local.Y));
    Handled = handled;
  };
  recorder->OnMouseWheelUp = [&](rtl::TObject*, TShiftState s, const TPoint&, bool& Handled) {
    log.push_back("wheel up" + Shift(s));
    Handled = handled;
  };
  ShowForm();
  testing::TurnWheel(*recorder, {4, 5}, -WHEEL_DELTA);
  testing::TurnWheel(*recorder, {4, 5}, 2 * WHEEL_DELTA, Qt::ControlModifier);
  testing::TurnWheel(*recorder, {4, 5}, WHEEL_DELTA / 2);
  EXPECT_EQ(log, (Lines{"wheel down 4,5", "wheel up ctrl", "wheel up ctrl"})) << "half a notch is not a turn yet";
  testing::TurnWheel(*recorder, {4, 5}, WHEEL_DELTA / 2);
  EXPECT_EQ(log.size(), 4u) << "two halves make a notch";
}

TEST_F(Mouse, ARightClickShowsThePopupMenuOfTheControlOrOfItsParent) {
  auto* menu = new TPopupMenu(form_.get());
  auto* first = new TMenuItem(form_.get());
  first->SetCaption(testing::Cp("&Első"));
  auto* line = new TMenuItem(form_.get());
  line->SetCaption("-");
  auto* second = new TMenuItem(form_.get());
  second->SetCaption(testing::Cp("&Második"));
  for (TMenuItem* item : {first, line, second}) menu->Items()->Add(item);
  rtl::TObject* clicked = nullptr;
  second->OnClick = [&](rtl::TObject* Sender) { clicked = Sender; };
  auto* recorder = Place<TInputRecorder>(10, 10, 50, 20);
  recorder->SetPopupMenu(menu);
  ShowForm();

  {
    testing::PopupMenuChooser chooser("Második");
    testing::RightClick(*recorder, {5, 5});
    ASSERT_EQ(chooser.Menus().size(), 1u);
    EXPECT_EQ(chooser.Menus()[0], (QStringList{"Első", "-", "Második"}));
  }
  EXPECT_EQ(clicked, second);
  EXPECT_EQ(menu->PopupComponent(), recorder);

  // A control without a menu shows its parent's.
  auto* plain = Place<TInputRecorder>(10, 40, 50, 20);
  form_->SetPopupMenu(menu);
  clicked = nullptr;
  {
    testing::PopupMenuChooser chooser("Második");
    testing::RightClick(*plain, {5, 5});
  }
  EXPECT_EQ(clicked, second);
  EXPECT_EQ(menu->PopupComponent(), plain);

  delete menu;
  EXPECT_EQ(recorder->PopupMenu(), nullptr) << "a control hears that its menu is gone";
}

TEST(MenuItems, ItemsAreFreedWithTheirMenuAndLeaveItWhenFreedAlone) {
  int freed = 0;
  struct TCountedItem final : TMenuItem {
    TCountedItem(int& freed) : TMenuItem(nullptr), freed_(freed) {}
    ~TCountedItem() override { ++freed_; }
    int& freed_;
  };
  auto menu = std::make_unique<TPopupMenu>(nullptr);
  auto* parent = new TCountedItem(freed);
  auto* child = new TCountedItem(freed);
  auto* alone = new TCountedItem(freed);
  menu->Items()->Add(parent);
  parent->Add(child);
  menu->Items()->Add(alone);
  delete alone;
  EXPECT_EQ(menu->Items()->Count(), 1);
  EXPECT_EQ(freed, 1);
  EXPECT_THROW(child->Add(parent), rtl::EListError) << "an item cannot hold the item that holds it";
  menu.reset();
  EXPECT_EQ(freed, 3);
}

}  // namespace
}  // namespace vcl
