#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <functional>
#include <string>
#include <vector>

#include "EditRecorder.h"
#include "FormFixture.h"
#include "vcl/testing/UserInput.h"

namespace vcl {
namespace {

using testing::OnAForm;
using testing::PressKey;
using testing::TEditRecorder;
using testing::TypeText;
using Lines = std::vector<std::string>;

struct EditCase {
  const char* name;
  const char* text;  // the text before, selected whole
  const char* clipboard;
  std::function<void()> keys;
  Lines heard;
  const char* after;
  const char* clipboardAfter;
};

using Edits = OnAForm;

TEST_F(Edits, KeysPressesChangesAndClipboardRequestsComeInTheClassLibrarysOrder) {
  const EditCase cases[] = {
      {"typing",
       "",
       "",
       [] { TypeText("ab"); },
       {"KeyDown 65", "KeyPress 97", "Change a", "KeyDown 66", "KeyPress 98", "Change ab"},
       "ab",
       ""},
      {"typing over the selection",
       "xyz",
       "",
       [] { TypeText("q"); },
       {"KeyDown 81", "KeyPress 113", "Change q"},
       "q",
       ""},
      {"Backspace",
       "ab",
       "",
       [] {
         PressKey(Qt::Key_End);
         PressKey(Qt::Key_Backspace);
       },
       {"KeyDown 35", "KeyDown 8", "KeyPress 8", "Change a"},
       "a",
       ""},
      {"Delete",
       "ab",
       "",
       [] {
         PressKey(Qt::Key_Home);
         PressKey(Qt::Key_Delete);
       },
       {"KeyDown 36", "KeyDown 46", "Change b"},
       "b",
       ""},
      {"Ctrl+X",
       "ab",
       "",
       [] { PressKey(Qt::Key_X, Qt::ControlModifier); },
       {"KeyDown 88", "KeyPress 24", "WM_CUT", "Change "},
       "",
       "ab"},
      {"Ctrl+C",
       "ab",
       "",
       [] { PressKey(Qt::Key_C, Qt::ControlModifier); },
       {"KeyDown 67", "KeyPress 3", "WM_COPY"},
       "ab",
       "ab"},
      {"Ctrl+V",
       "ab",
       "cd",
       [] { PressKey(Qt::Key_V, Qt::ControlModifier); },
       {"KeyDown 86", "KeyPress 22", "WM_PASTE", "Change cd"},
       "cd",
       "cd"},
      {"Shift+Delete cuts",
       "ab",
       "",
       [] { PressKey(Qt::Key_Delete, Qt::ShiftModifier); },
       {"KeyDown 46", "WM_CUT", "Change "},
       "",
       "ab"},
      {"Ctrl+Insert copies",
       "ab",
       "",
       [] { PressKey(Qt::Key_Insert, Qt::ControlModifier); },
       {"KeyDown 45", "WM_COPY"},
       "ab",
       "ab"},
      {"Shift+Insert pastes",
       "ab",
       "cd",
       [] { PressKey(Qt::Key_Insert, Qt::ShiftModifier); },
       {"KeyDown 45", "WM_PASTE", "Change cd"},
       "cd",
       "cd"},
      {"Esc and Ctrl+Z type nothing",
       "ab",
       "",
       [] {
         PressKey(Qt::Key_Escape);
         PressKey(Qt::Key_Z, Qt::ControlModifier);
       },
       {"KeyDown 27", "KeyPress 27", "KeyDown 90", "KeyPress 26"},
       "ab",
       ""},
  };
  auto* edit = Place<TEditRecorder>(10, 10, 150, 21);
  ShowForm();
  edit->SetFocus();
  for (const EditCase& c : cases) {
    edit->SetText(c.text);
    edit->SelectAll();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
    edit->log.clear();
    c.keys();
    EXPECT_EQ(edit->log, c.heard) << c.name;
    EXPECT_EQ(edit->Text(), c.after) << c.name;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.clipboardAfter)) << c.name;
  }
}

TEST_F(Edits, AControlTakesAClipboardRequestOrAKeyForItself) {
  auto* edit = Place<TEditRecorder>(10, 10, 150, 21);
  edit->refusePaste = true;
  edit->OnKeyPress = [](rtl::TObject*, char& Key) {
    if (Key == 'x') Key = 0;
  };
  ShowForm();
  edit->SetFocus();
  QGuiApplication::clipboard()->setText("pasted");
  PressKey(Qt::Key_V, Qt::ControlModifier);
  PressKey(Qt::Key_Insert, Qt::ShiftModifier);
  TypeText("axb");
  EXPECT_EQ(edit->Text(), "ab") << "the refused paste and the swallowed x change nothing";
}

TEST_F(Edits, TheProgramsChangesRunChangeButAreNoModification) {
  auto* edit = Place<TEditRecorder>(10, 10, 150, 21);
  bool modifiedInChange = true;
  edit->OnChange = [&](rtl::TObject*) { modifiedInChange = edit->Modified(); };
  ShowForm();
  edit->SetFocus();
  edit->SetText("code");
  EXPECT_EQ(edit->log, Lines{"Change code"});
  EXPECT_FALSE(modifiedInChange);
  edit->SetText("code");
  EXPECT_EQ(edit->log.size(), 1u) << "the same text is no change";
  TypeText("x");
  EXPECT_TRUE(modifiedInChange) << "the user's change is a modification already in Change";
  EXPECT_TRUE(edit->Modified());
  edit->SetText("again");
  EXPECT_FALSE(edit->Modified());

  edit->OnChange = [](rtl::TObject*) { throw rtl::Exception("refused"); };
  EXPECT_THROW(edit->SetText("third"), rtl::Exception) << "a failing Change goes to the program that set the text";
}

TEST_F(Edits, ReadOnlyMaxLengthAndTheSelection) {
  auto* edit = Place<TEditRecorder>(10, 10, 150, 21);
  ShowForm();
  edit->SetFocus();
  edit->SetMaxLength(3);
  TypeText("abcd");
  EXPECT_EQ(edit->Text(), "abc");
  edit->SetSelStart(1);
  edit->SetSelLength(2);
  EXPECT_EQ(edit->SelStart(), 1);
  EXPECT_EQ(edit->SelLength(), 2);
  EXPECT_EQ(edit->SelText(), "bc");

  edit->SetReadOnly(true);
  QGuiApplication::clipboard()->setText("zz");
  TypeText("q");
  PressKey(Qt::Key_V, Qt::ControlModifier);
  PressKey(Qt::Key_X, Qt::ControlModifier);
  PressKey(Qt::Key_Backspace);
  EXPECT_EQ(edit->Text(), "abc") << "a read-only edit takes no change";
  PressKey(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "bc") << "but copies";
}

TEST_F(Edits, TheKeyboardEnteringSelectsTheWholeText) {
  auto* first = Place<TEditRecorder>(10, 10, 80, 21);
  auto* second = Place<TEditRecorder>(100, 10, 80, 21);
  second->SetText("whole");
  ShowForm();
  first->SetFocus();
  PressKey(Qt::Key_Tab);
  ASSERT_TRUE(second->Focused());
  EXPECT_EQ(second->SelText(), "whole");
  second->SetAutoSelect(false);
  PressKey(Qt::Key_Tab);
  PressKey(Qt::Key_Tab);
  EXPECT_EQ(second->SelLength(), 0);
}

// The first column, from the left, that holds a pixel of the text.
int FirstInkColumn(const QImage& image) {
  const QColor background = image.pixelColor(image.width() / 2, 2);
  for (int x = 3; x < image.width() - 3; ++x) {
    for (int y = 4; y < image.height() - 4; ++y) {
      if (image.pixelColor(x, y) != background) return x;
    }
  }
  return -1;
}

TEST_F(Edits, TheWindowStyleAlignsTheTextOnceTheWindowIsMadeAgain) {
  auto* edit = Place<TEditRecorder>(10, 10, 150, 21);
  edit->SetText("ii");
  ShowForm();
  const int left = FirstInkColumn(edit->Widget()->grab().toImage());
  ASSERT_GE(left, 0);
  EXPECT_LT(left, 30);
  edit->extraStyle = ES_RIGHT;
  edit->RecreateWnd();
  EXPECT_GT(FirstInkColumn(edit->Widget()->grab().toImage()), 120);
  edit->extraStyle = ES_CENTER;
  edit->RecreateWnd();
  const int centre = FirstInkColumn(edit->Widget()->grab().toImage());
  EXPECT_GT(centre, 50);
  EXPECT_LT(centre, 90);
}

}  // namespace
}  // namespace vcl
