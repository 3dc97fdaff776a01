#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "vcl/ComboBox.h"
#include "vcl/testing/UserInput.h"

namespace vcl {
namespace {

using testing::OnAForm;
using testing::PressKey;
using Lines = std::vector<std::string>;

// A combo box that writes down the selections that reach its message handling, its Change calls
// and its clicks.
class TComboRecorder final : public TComboBox {
 public:
  explicit TComboRecorder(rtl::TComponent* AOwner) : TComboBox(AOwner) {
    OnClick = [this](rtl::TObject*) { log.push_back("Click " + std::to_string(ItemIndex())); };
    OnDropDown = [this](rtl::TObject*) { log.push_back("DropDown"); };
  }
  Lines log;
  void WndProc(TMessage& Message) override {
    if (Message.Msg == CB_SETCURSEL) log.push_back("CB_SETCURSEL " + std::to_string(static_cast<int>(Message.WParam)));
    TComboBox::WndProc(Message);
  }

 protected:
  void Change() override {
    log.push_back("Change " + Text());
    TComboBox::Change();
  }
};

using ComboBoxes = OnAForm;

TEST_F(ComboBoxes, SelectionsByCodeGoThroughCbSetCurSelAndTheUsersPickIsAChange) {
  auto* combo = Place<TComboRecorder>(10, 10, 150, 21);
  combo->SetStyle(csDropDownList);
  for (const char* line : {"alma", "barack", "citrom"}) combo->Items()->Add(line);
  EXPECT_EQ(combo->ItemIndex(), -1) << "nothing is selected until someone selects";
  combo->SetItemIndex(1);
  EXPECT_EQ(combo->Text(), "barack");
  combo->SetItemIndex(-1);
  EXPECT_EQ(combo->Text(), "");
  EXPECT_EQ(combo->log, (Lines{"CB_SETCURSEL 1", "CB_SETCURSEL -1"})) << "the program's selections change nothing";

  ShowForm();
  combo->SetFocus();
  combo->log.clear();
  testing::PickFromList(*combo, "citrom");
  EXPECT_EQ(combo->log, (Lines{"DropDown", "Click 2", "Change citrom"}));
  combo->log.clear();
  PressKey(Qt::Key_Up);
  EXPECT_EQ(combo->log, (Lines{"Click 1", "Change barack"})) << "a pick with the keyboard is the user's too";
  combo->SetText("ALMA");
  EXPECT_EQ(combo->ItemIndex(), 0) << "a list's text selects the line of that text";
}

TEST_F(ComboBoxes, ADropDownBoxHasAnEditWhoseTypingIsAChange) {
  auto* combo = Place<TComboRecorder>(10, 10, 150, 21);
  combo->SetMaxLength(4);
  combo->SetDropDownCount(3);
  for (const char* line : {"alma", "barack"}) combo->Items()->Add(line);
  ShowForm();
  combo->SetFocus();
  combo->SetText("al");
  EXPECT_EQ(combo->log, Lines{}) << "the program's text is no change";
  combo->Widget()->findChild<QLineEdit*>()->end(false);
  testing::TypeText("mafa");
  EXPECT_EQ(combo->Text(), "alma") << "MaxLength";
  EXPECT_EQ(combo->log, (Lines{"Change alm", "Change alma"}));
  const auto& widget = *static_cast<QComboBox*>(combo->Widget());
  EXPECT_EQ(widget.maxVisibleItems(), 3);
  combo->SetItemHeight(17);
  EXPECT_EQ(widget.itemData(1, Qt::SizeHintRole).toSize().height(), 17) << "the lines of the open list";
}

TEST_F(ComboBoxes, ASortedBoxKeepsItsLinesInOrder) {
  auto* combo = Place<TComboRecorder>(10, 10, 150, 21);
  combo->SetStyle(csDropDownList);
  for (const char* line : {"citrom", "alma"}) combo->Items()->Add(line);
  combo->SetItemIndex(0);
  combo->SetSorted(true);
  combo->Items()->Add("barack");
  const auto& widget = *static_cast<QComboBox*>(combo->Widget());
  ASSERT_EQ(widget.count(), 3);
  EXPECT_EQ(widget.itemText(0), "alma");
  EXPECT_EQ(widget.itemText(1), "barack");
  EXPECT_EQ(widget.itemText(2), "citrom");
  EXPECT_EQ(combo->Text(), "citrom") << "the selected line stays selected";
}

}  // namespace
}  // namespace vcl
