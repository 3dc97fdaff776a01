#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <string>
#include <vector>

#include "EditRecorder.h"
#include "FormFixture.h"
#include "rtl/DateTime.h"
#include "vcl/testing/DialogWatcher.h"
#include "vcl/testing/UserInput.h"

namespace vcl {
namespace {

using testing::DialogWatcher;
using testing::OnAForm;
using testing::PressKey;
using testing::TEditRecorder;
using testing::TypeText;
using Lines = std::vector<std::string>;

constexpr const char* kDateMask = "!9999.99.99;1; ";

class MaskEdits : public OnAForm {
 protected:
  // A date edit and another control to leave it for; the date edit has the focus.
  void SetUpDateEdit(const char* Mask) {
    date_ = Place<TEditRecorder>(10, 10, 100, 21);
    other_ = Place<TEditRecorder>(10, 35, 100, 21);
    date_->SetEditMask(Mask);
    ShowForm();
    date_->SetFocus();
    date_->SetSelStart(0);
    date_->log.clear();
  }
  TEditRecorder* date_ = nullptr;
  TEditRecorder* other_ = nullptr;
};

TEST_F(MaskEdits, ADateTypedDigitByDigitSkipsTheLiteralsAndEscUndoesIt) {
  SetUpDateEdit(kDateMask);
  EXPECT_EQ(date_->EditText(), "    .  .  ");
  TypeText("2001");
  EXPECT_EQ(date_->EditText(), "2001.  .  ");
  EXPECT_EQ(date_->SelStart(), 5) << "the caret passes the literal";
  TypeText("12");
  TypeText(".");
  EXPECT_EQ(date_->EditText(), "2001.12.  ") << "typing the literal under the caret steps over it";
  TypeText("x3");
  EXPECT_EQ(date_->EditText(), "2001.12.3 ") << "a letter has no place in a digit";
  TypeText("0");
  EXPECT_EQ(date_->log, (Lines{"KeyDown 50",        "KeyPress 50",       "Change 2   .  .  ", "KeyDown 48",
                               "KeyPress 48",       "Change 20  .  .  ", "KeyDown 48",        "KeyPress 48",
                               "Change 200 .  .  ", "KeyDown 49",        "KeyPress 49",       "Change 2001.  .  ",
                               "KeyDown 49",        "KeyPress 49",       "Change 2001.1 .  ", "KeyDown 50",
                               "KeyPress 50",       "Change 2001.12.  ", "KeyDown 190",       "KeyPress 46",
                               "KeyDown 88",        "KeyPress 120",      "KeyDown 51",        "KeyPress 51",
                               "Change 2001.12.3 ", "KeyDown 48",        "KeyPress 48",       "Change 2001.12.30"}));
  EXPECT_EQ(date_->Text(), "2001.12.30");
  EXPECT_TRUE(date_->Modified());

  PressKey(Qt::Key_Backspace);
  EXPECT_EQ(date_->EditText(), "2001.12.3 ");
  EXPECT_EQ(date_->SelStart(), 9);
  PressKey(Qt::Key_Left);
  PressKey(Qt::Key_Left);
  PressKey(Qt::Key_Delete);
  EXPECT_EQ(date_->EditText(), "2001.12.3 ") << "Delete leaves a literal alone";
  PressKey(Qt::Key_Left);
  PressKey(Qt::Key_Delete);
  EXPECT_EQ(date_->EditText(), "2001.1 .3 ") << "Delete empties the position under the caret";

  PressKey(Qt::Key_Escape);
  EXPECT_EQ(date_->EditText(), "    .  .  ") << "Esc returns to the text the focus found";
  EXPECT_FALSE(date_->Modified());
}

TEST_F(MaskEdits, EscReturnsToTheTextTheProgramLastSet) {
  SetUpDateEdit(kDateMask);
  date_->SetText("1999.01.02");
  date_->SetSelStart(0);
  TypeText("2000");
  EXPECT_EQ(date_->Text(), "2000.01.02");
  PressKey(Qt::Key_Escape);
  EXPECT_EQ(date_->Text(), "1999.01.02");
}

TEST_F(MaskEdits, AnIncompleteRequiredTextRefusesToLoseTheFocus) {
  SetUpDateEdit("!0000.00.00;1;_");
  DialogWatcher watcher;
  TypeText("200112");
  PressKey(Qt::Key_Tab);
  EXPECT_TRUE(date_->Focused());
  ASSERT_EQ(watcher.Dialogs().size(), 1u);
  EXPECT_EQ(watcher.Dialogs()[0].text, "Invalid input value.  Use escape key to abandon changes");
  EXPECT_EQ(date_->SelStart(), 8) << "the caret waits at the first empty position";
  testing::Click(*other_, {5, 5});
  EXPECT_TRUE(date_->Focused());
  EXPECT_EQ(watcher.Dialogs().size(), 2u);

  TypeText("30");
  PressKey(Qt::Key_Tab);
  EXPECT_TRUE(other_->Focused()) << "a complete text lets the focus go";
}

TEST_F(MaskEdits, AnUntouchedOrUndoneTextLeavesFreely) {
  SetUpDateEdit("!0000.00.00;1;_");
  DialogWatcher watcher;
  PressKey(Qt::Key_Tab);
  EXPECT_TRUE(other_->Focused()) << "an empty text that was never modified is not checked";
  date_->SetFocus();
  TypeText("20");
  PressKey(Qt::Key_Escape);
  PressKey(Qt::Key_Tab);
  EXPECT_TRUE(other_->Focused());
  EXPECT_TRUE(watcher.Dialogs().empty());
}

TEST_F(MaskEdits, ADateThatCannotBeReadKeepsTheFocusThroughTheExitHandler) {
  SetUpDateEdit(kDateMask);
  date_->OnExit = [this](rtl::TObject*) { rtl::StrToDate(date_->Text()); };
  DialogWatcher watcher;
  TypeText("20011");
  PressKey(Qt::Key_Tab);
  EXPECT_TRUE(date_->Focused()) << "the optional positions pass the mask, the conversion fails";
  EXPECT_EQ(watcher.Dialogs().size(), 1u);
  TypeText("2301");
  PressKey(Qt::Key_Tab);
  EXPECT_TRUE(other_->Focused());
  EXPECT_EQ(date_->Text(), "2001.12.30");
}

TEST_F(MaskEdits, CaseLiteralsAndSavedLiteralsShapeTheText) {
  SetUpDateEdit(">LL-<ll;0;_");
  TypeText("abCD");
  EXPECT_EQ(date_->EditText(), "AB-cd");
  EXPECT_EQ(date_->Text(), "ABcd") << "without saved literals the text leaves them out";
  date_->SetText("xy");
  EXPECT_EQ(date_->EditText(), "XY-__");
}

TEST_F(MaskEdits, CutAndPasteKeepTheMask) {
  SetUpDateEdit(kDateMask);
  QGuiApplication::clipboard()->setText("20011230");
  PressKey(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(date_->EditText(), "2001.12.30");
  date_->SetSelStart(5);
  date_->SetSelLength(2);
  PressKey(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(date_->EditText(), "2001.  .30");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "12");
  EXPECT_EQ(date_->log, (Lines{"KeyDown 86", "KeyPress 22", "WM_PASTE", "Change 2001.12.30", "KeyDown 88",
                               "KeyPress 24", "WM_CUT", "Change 2001.  .30"}));
}

}  // namespace
}  // namespace vcl
