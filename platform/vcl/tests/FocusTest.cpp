#include <gtest/gtest.h>

#include <string>

#include "FormFixture.h"
#include "InputRecorder.h"
#include "vcl/Dialogs.h"
#include "vcl/testing/DialogWatcher.h"
#include "vcl/testing/UserInput.h"

namespace vcl {
namespace {

using testing::Click;
using testing::Cp;
using testing::DialogWatcher;
using testing::OnAForm;
using testing::PressKey;
using testing::TInputRecorder;

using Focus = OnAForm;

TEST_F(Focus, ALeavingThatFailsKeepsTheFocusWhereItWasAfterTheErrorBox) {
  auto* first = Place<TInputRecorder>(10, 10, 50, 20);
  auto* second = Place<TInputRecorder>(10, 40, 50, 20);
  first->dialogCode = 0;
  bool refuse = true;
  int exits = 0;
  first->OnExit = [&](rtl::TObject*) {
    ++exits;
    if (refuse) throw rtl::Exception(Cp("Érvénytelen dátum"));
  };
  int enters = 0;
  second->OnEnter = [&](rtl::TObject*) { ++enters; };
  int presses = 0;
  second->OnMouseDown = [&](rtl::TObject*, TMouseButton, TShiftState, int, int) { ++presses; };
  ShowForm();
  first->SetFocus();
  DialogWatcher watcher;

  PressKey(Qt::Key_Tab);
  EXPECT_TRUE(first->Focused());
  ASSERT_EQ(watcher.Dialogs().size(), 1u);
  EXPECT_EQ(watcher.Dialogs()[0].text, QString::fromUtf8("Érvénytelen dátum"));

  Click(*second, {5, 5});
  EXPECT_TRUE(first->Focused());
  EXPECT_EQ(presses, 0) << "the click that tried to take the focus is not carried out";
  EXPECT_EQ(watcher.Dialogs().size(), 2u);

  EXPECT_THROW(second->SetFocus(), rtl::Exception) << "a focus change by code hands the failure to its caller";
  EXPECT_TRUE(first->Focused());
  EXPECT_EQ(watcher.Dialogs().size(), 2u);
  EXPECT_EQ(enters, 0) << "the control that never got the focus was never entered";

  refuse = false;
  Click(*second, {5, 5});
  EXPECT_TRUE(second->Focused());
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 4);
}

TEST_F(Focus, AnotherWindowOrABoxTakingTheKeyboardIsNoEnterOrExit) {
  auto* recorder = Place<TInputRecorder>(10, 10, 50, 20);
  int enters = 0;
  int exits = 0;
  recorder->OnEnter = [&](rtl::TObject*) { ++enters; };
  recorder->OnExit = [&](rtl::TObject*) { ++exits; };
  ShowForm();
  recorder->SetFocus();
  {
    DialogWatcher watcher;
    ShowMessage("box");
  }
  form_->Widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_->Widget()));
  EXPECT_TRUE(recorder->Focused());
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(form_->ActiveControl(), recorder);
}

}  // namespace
}  // namespace vcl
