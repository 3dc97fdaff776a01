#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "InputRecorder.h"
#include "vcl/testing/UserInput.h"

namespace vcl {
namespace {

using testing::OnAForm;
using testing::PressKey;
using testing::TInputRecorder;
using testing::TypeText;
using Lines = std::vector<std::string>;

using Keyboard = OnAForm;

struct KeyCase {
  const char* name;
  std::function<void()> type;
  Lines heard;
};

TEST_F(Keyboard, KeysArriveAsVirtualKeysAndWindows1250Characters) {
  const KeyCase cases[] = {
      {"a letter", [] { PressKey(Qt::Key_A); }, {"KeyDown 65", "KeyPress 97", "KeyUp 65"}},
      {"a capital",
       [] { PressKey(Qt::Key_B, Qt::ShiftModifier); },
       {"KeyDown 66 shift", "KeyPress 66", "KeyUp 66 shift"}},
      {"a digit", [] { PressKey(Qt::Key_7); }, {"KeyDown 55", "KeyPress 55", "KeyUp 55"}},
      {"a digit of the number pad",
       [] { PressKey(Qt::Key_7, Qt::KeypadModifier); },
       {"KeyDown 103", "KeyPress 55", "KeyUp 103"}},
      {"Backspace", [] { PressKey(Qt::Key_Backspace); }, {"KeyDown 8", "KeyPress 8", "KeyUp 8"}},
      {"Enter", [] { PressKey(Qt::Key_Return); }, {"KeyDown 13", "KeyPress 13", "KeyUp 13"}},
      {"Esc", [] { PressKey(Qt::Key_Escape); }, {"KeyDown 27", "KeyPress 27", "KeyUp 27"}},
      {"Tab", [] { PressKey(Qt::Key_Tab); }, {"KeyDown 9", "KeyPress 9", "KeyUp 9"}},
      {"Ctrl+V", [] { PressKey(Qt::Key_V, Qt::ControlModifier); }, {"KeyDown 86 ctrl", "KeyPress 22", "KeyUp 86 ctrl"}},
      {"Ctrl+X", [] { PressKey(Qt::Key_X, Qt::ControlModifier); }, {"KeyDown 88 ctrl", "KeyPress 24", "KeyUp 88 ctrl"}},
      {"Ctrl+C", [] { PressKey(Qt::Key_C, Qt::ControlModifier); }, {"KeyDown 67 ctrl", "KeyPress 3", "KeyUp 67 ctrl"}},
      {"Ctrl+1 types nothing", [] { PressKey(Qt::Key_1, Qt::ControlModifier); }, {"KeyDown 49 ctrl", "KeyUp 49 ctrl"}},
      {"Delete", [] { PressKey(Qt::Key_Delete); }, {"KeyDown 46", "KeyUp 46"}},
      {"Shift+Insert", [] { PressKey(Qt::Key_Insert, Qt::ShiftModifier); }, {"KeyDown 45 shift", "KeyUp 45 shift"}},
      {"Page Up", [] { PressKey(Qt::Key_PageUp); }, {"KeyDown 33", "KeyUp 33"}},
      {"Page Down", [] { PressKey(Qt::Key_PageDown); }, {"KeyDown 34", "KeyUp 34"}},
      {"End", [] { PressKey(Qt::Key_End); }, {"KeyDown 35", "KeyUp 35"}},
      {"Home", [] { PressKey(Qt::Key_Home); }, {"KeyDown 36", "KeyUp 36"}},
      {"Left", [] { PressKey(Qt::Key_Left); }, {"KeyDown 37", "KeyUp 37"}},
      {"Up", [] { PressKey(Qt::Key_Up); }, {"KeyDown 38", "KeyUp 38"}},
      {"Right", [] { PressKey(Qt::Key_Right); }, {"KeyDown 39", "KeyUp 39"}},
      {"Down", [] { PressKey(Qt::Key_Down); }, {"KeyDown 40", "KeyUp 40"}},
      {"F5", [] { PressKey(Qt::Key_F5); }, {"KeyDown 116", "KeyUp 116"}},
      {"Alt+F is a menu key", [] { PressKey(Qt::Key_F, Qt::AltModifier); }, {"KeyDown 70 alt", "KeyUp 70 alt"}},
      {"a Hungarian letter", [] { TypeText("ő"); }, {"KeyPress 245"}},
      {"a Hungarian capital", [] { TypeText("Ű"); }, {"KeyPress 219"}},
  };
  auto* recorder = Place<TInputRecorder>(10, 10, 50, 20);
  ShowForm();
  recorder->SetFocus();
  for (const KeyCase& c : cases) {
    recorder->log.clear();
    c.type();
    EXPECT_EQ(recorder->KeysWithoutModifiers(), c.heard) << c.name;
  }
}

TEST_F(Keyboard, TheMessageComesFirstThenTheKeyEventThenItsHandler) {
  auto* recorder = Place<TInputRecorder>(10, 10, 50, 20);
  recorder->OnKeyDown = [&](rtl::TObject*, Word& Key, TShiftState) {
    recorder->log.push_back("OnKeyDown " + std::to_string(Key));
    Key = 0;
  };
  recorder->OnKeyPress = [&](rtl::TObject*, char& Key) {
    recorder->log.push_back("OnKeyPress " + std::to_string(Key));
  };
  recorder->OnKeyUp = [&](rtl::TObject*, Word& Key, TShiftState) {
    recorder->log.push_back("OnKeyUp " + std::to_string(Key));
  };
  ShowForm();
  recorder->SetFocus();
  recorder->log.clear();
  PressKey(Qt::Key_A);
  // A key swallowed by KeyDown still types its character, as Windows translated it already.
  EXPECT_EQ(recorder->log, (Lines{"WM_KEYDOWN 65", "KeyDown 65", "OnKeyDown 65", "WM_CHAR 97", "KeyPress 97",
                                  "OnKeyPress 97", "WM_KEYUP 65", "KeyUp 65", "OnKeyUp 65"}));
}

// The keys pressed on the control: the release of a key that moved the focus reaches the control
// that has the focus then, as on Windows.
Lines Pressed(const TInputRecorder& recorder) {
  Lines pressed;
  for (const std::string& line : recorder.KeysWithoutModifiers()) {
    if (line.rfind("KeyUp", 0) != 0) pressed.push_back(line);
  }
  return pressed;
}

TEST_F(Keyboard, TabAndArrowsMoveTheFocusUnlessTheControlTakesThem) {
  auto* first = Place<TInputRecorder>(10, 10, 50, 20);
  auto* second = Place<TInputRecorder>(10, 40, 50, 20);
  auto* third = Place<TInputRecorder>(10, 70, 50, 20);
  third->SetTabStop(false);
  for (TInputRecorder* recorder : {first, second, third}) recorder->dialogCode = 0;
  ShowForm();
  first->SetFocus();

  PressKey(Qt::Key_Tab);
  EXPECT_TRUE(second->Focused());
  PressKey(Qt::Key_Tab);
  EXPECT_TRUE(first->Focused()) << "Tab passes over a control without a tab stop and wraps";
  PressKey(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_TRUE(second->Focused()) << "Shift+Tab goes back";
  PressKey(Qt::Key_Down);
  EXPECT_TRUE(third->Focused()) << "the arrows visit the controls without a tab stop too";
  PressKey(Qt::Key_Up);
  EXPECT_TRUE(second->Focused());
  for (TInputRecorder* recorder : {first, second, third}) EXPECT_EQ(Pressed(*recorder), Lines{});

  second->dialogCode = DLGC_WANTTAB;
  second->log.clear();
  PressKey(Qt::Key_Tab);
  EXPECT_TRUE(second->Focused());
  EXPECT_EQ(second->KeysWithoutModifiers(), (Lines{"KeyDown 9", "KeyPress 9", "KeyUp 9"}));

  second->log.clear();
  PressKey(Qt::Key_Return);
  EXPECT_EQ(second->KeysWithoutModifiers(), (Lines{"KeyDown 13", "KeyPress 13", "KeyUp 13"}))
      << "Enter with no button to take it reaches the control";
}

}  // namespace
}  // namespace vcl
