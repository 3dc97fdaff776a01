/*
 * Tests the application object and what hangs on it: the message queue, the display of exceptions,
 * the main loop, the message dialogs and the screen cursor. Most tests share one fixture under
 * several suite names and use its application_; a DialogWatcher records the dialogs that the code
 * under test shows, so they can be checked afterwards. Messages are aimed at a small recording
 * control, either posted and then pumped or sent directly. Tests that call Run queue their actions
 * on timers first, because Run does not return until the loop ends.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <stdexcept>
#include <vector>

#include "vcl/testing/ApplicationTest.h"
#include "TestForms.h"
#include "rtl/FileNames.h"
#include "vcl/Application.h"
#include "vcl/CustomControl.h"
#include "vcl/Dialogs.h"
#include "vcl/Screen.h"
#include "win/WindowMessages.h"

namespace vcl {
namespace {

using testing::ApplicationTest;
using testing::Cp;
using testing::DialogWatcher;

// Counted from WM_USER, so that they do not collide with system messages that TRecorder passes on.
constexpr UINT WM_TEST = win::WM_USER + 1;
constexpr UINT WM_TEST_FAIL = win::WM_USER + 2;

// A window control that records the messages that reach it and fails on WM_TEST_FAIL.
class TRecorder final : public TCustomControl {
 public:
  explicit TRecorder(rtl::TComponent* AOwner) : TCustomControl(AOwner) {}
  // The WParam of each test message in order of arrival; the tests number their messages with it.
  std::vector<WPARAM> received;

  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_TEST || Message.Msg == WM_TEST_FAIL) {
      // Recorded before the throw, so a failing message is seen to have arrived too.
      received.push_back(Message.WParam);
      if (Message.Msg == WM_TEST_FAIL) throw rtl::Exception(Cp("Hibás üzenet"));
      // Differs from the default of 0, so a test can tell a real answer from none.
      Message.Result = 42;
      return;
    }
    TCustomControl::WndProc(Message);
  }

 protected:
  void Paint() override {}
};

using Messages = ApplicationTest;

TEST_F(Messages, PostedMessagesWaitForTheLoopAndArriveInOrder) {
  TRecorder recorder(nullptr);
  const win::HWND handle = recorder.Handle();
  ASSERT_TRUE(win::PostMessage(handle, WM_TEST, 1, 0));
  ASSERT_TRUE(win::PostMessage(handle, WM_TEST, 2, 0));
  // Posting alone delivers nothing, even for a control on the same thread.
  EXPECT_TRUE(recorder.received.empty());
  application_.ProcessMessages();
  EXPECT_EQ(recorder.received, (std::vector<WPARAM>{1, 2}));
}

TEST_F(Messages, TheEventLoopDispatchesPostedMessagesByItself) {
  TRecorder recorder(nullptr);
  win::PostMessage(recorder.Handle(), WM_TEST, 7, 0);
  // Plain Qt event processing, without application_.ProcessMessages, must be enough to empty the
  // queue.
  QApplication::processEvents();
  EXPECT_EQ(recorder.received, (std::vector<WPARAM>{7}));
}

TEST_F(Messages, AFailingWindowProcedureIsShownAndTheQueueGoesOn) {
  DialogWatcher dialogs;
  application_.SetTitle("Setup");
  TRecorder recorder(nullptr);
  win::PostMessage(recorder.Handle(), WM_TEST, 1, 0);
  win::PostMessage(recorder.Handle(), WM_TEST_FAIL, 2, 0);
  win::PostMessage(recorder.Handle(), WM_TEST, 3, 0);
  application_.ProcessMessages();
  // Message 3 was queued behind the failing one; its arrival shows that the exception did not stop
  // the queue.
  EXPECT_EQ(recorder.received, (std::vector<WPARAM>{1, 2, 3}));
  ASSERT_EQ(dialogs.Dialogs().size(), 1u);
  EXPECT_EQ(dialogs.Dialogs()[0].title, "Setup");
  EXPECT_EQ(dialogs.Dialogs()[0].text, QString::fromUtf8("Hibás üzenet"));
  EXPECT_EQ(dialogs.Dialogs()[0].icon, QMessageBox::Critical);
  EXPECT_EQ(dialogs.Dialogs()[0].buttons, 1);
}

TEST_F(Messages, SendMessageAnswersAtOnceAndKeepsExceptionsFromTheSender) {
  DialogWatcher dialogs;
  TRecorder recorder(nullptr);
  EXPECT_EQ(win::SendMessage(recorder.Handle(), WM_TEST, 5, 0), 42);
  // Perform needs no window handle and gives the same answer.
  EXPECT_EQ(recorder.Perform(WM_TEST, 6, 0), 42);
  // Starts at -1, so the 0 expected below must have come from SendMessage and not from the initial
  // value.
  LRESULT answer = -1;
  EXPECT_NO_THROW(answer = win::SendMessage(recorder.Handle(), WM_TEST_FAIL, 7, 0));
  EXPECT_EQ(answer, 0);
  // The exception did not reach the sender, but it was shown to the user instead of being lost.
  EXPECT_EQ(dialogs.Dialogs().size(), 1u);
}

TEST_F(Messages, MessagesToAFreedControlAreDropped) {
  // On the heap, so that the test can free it while a message is still waiting.
  auto* recorder = new TRecorder(nullptr);
  // Copied out, because the control cannot be asked for its handle once it is freed.
  const win::HWND handle = recorder->Handle();
  win::PostMessage(handle, WM_TEST, 1, 0);
  delete recorder;
  EXPECT_FALSE(win::IsWindow(handle));
  // Delivers what was posted before the delete; the waiting message must not call into the freed
  // control.
  application_.ProcessMessages();
  EXPECT_FALSE(win::PostMessage(handle, WM_TEST, 2, 0));
}

using Exceptions = ApplicationTest;

TEST_F(Exceptions, HandleExceptionShowsTheMessageExceptForEAbort) {
  DialogWatcher dialogs;
  application_.SetTitle(Cp("Tarvik frissítése"));
  struct Case {
    std::function<void()> raise;
    const char* shown;  // null: nothing shown
  };
  // One case for the library's own exception, one for a standard C++ exception and one for EAbort,
  // which must stay silent.
  const Case cases[] = {
      {[] { throw rtl::Exception(Cp("Nem sikerült kapcsolódni az adatbázishoz!")); },
       "Nem sikerült kapcsolódni az adatbázishoz!"},
      {[] { throw std::runtime_error("plain failure"); }, "plain failure"},
      {[] { throw rtl::EAbort("silent"); }, nullptr},
  };
  for (const Case& c : cases) {
    // The watcher collects dialogs over all cases, so each case is measured against the count
    // before it.
    const std::size_t before = dialogs.Dialogs().size();
    try {
      c.raise();
    } catch (...) {
      // Gets the sender but not the exception, so it must be called inside the catch block, where
      // the exception is still the current one.
      application_.HandleException(&application_);
    }
    if (c.shown == nullptr) {
      EXPECT_EQ(dialogs.Dialogs().size(), before);
      continue;
    }
    ASSERT_EQ(dialogs.Dialogs().size(), before + 1);
    // The text went in through Cp and must come out of the dialog with its accented letters
    // intact.
    EXPECT_EQ(dialogs.Dialogs().back().text, QString::fromUtf8(c.shown));
    EXPECT_EQ(dialogs.Dialogs().back().title, QString::fromUtf8("Tarvik frissítése"));
  }
}

TEST_F(Exceptions, TheTitleIsTheProgramNameUntilSet) {
  // The name of the test program itself; renaming that program means changing both expectations.
  EXPECT_EQ(rtl::ExtractFileName(application_.ExeName()), "vcl_tests");
  EXPECT_EQ(application_.Title(), "vcl_tests");
}

// Runs without the fixture, since it needs to start with no application at all.
TEST(ApplicationObject, ThereIsOneAtATime) {
  EXPECT_EQ(Application, nullptr);
  {
    TApplication first(nullptr);
    EXPECT_EQ(Application, &first);
    EXPECT_THROW(TApplication second(nullptr), std::logic_error);
    // The failed constructor must leave the first object registered.
    EXPECT_EQ(Application, &first);
  }
  EXPECT_EQ(Application, nullptr);
}

using Loop = ApplicationTest;

TEST_F(Loop, AnApplicationTerminatedBeforeRunShowsNoWindow) {
  testing::TTestForm* form = nullptr;
  application_.CreateForm(form);
  application_.Terminate();
  // Must return at once; if it entered the loop, nothing here would end it.
  application_.Run();
  EXPECT_FALSE(form->Widget()->isVisible());
  EXPECT_FALSE(form->Visible());
}

TEST_F(Loop, RunShowsTheMainFormAndClosingItEndsTheLoop) {
  testing::TTestForm* first = nullptr;
  testing::TOtherForm* second = nullptr;
  application_.CreateForm(first);
  application_.CreateForm(second);
  // The form created first becomes the main form; the second does not replace it.
  EXPECT_EQ(application_.MainForm(), first);
  bool shownDuringRun = false;
  // Queued now, but run only once Run processes events, when the main form should be on screen.
  QTimer::singleShot(0, [&] {
    shownDuringRun = first->Widget()->isVisible();
    second->Close();  // not the main form: the loop goes on
    // A second timer gives the loop another turn after the other form has closed. Had that ended
    // the loop, the first form would not be closed and would still be visible at the end.
    QTimer::singleShot(0, [&] { first->Close(); });
  });
  application_.Run();
  EXPECT_TRUE(shownDuringRun);
  EXPECT_TRUE(application_.Terminated());
  EXPECT_FALSE(first->Visible());
}

TEST_F(Loop, TheTitleBarCloseBoxClosesTheMainForm) {
  testing::TTestForm* form = nullptr;
  application_.CreateForm(form);
  // Closes the Qt widget, not the form, which is the way a click on the close box comes in.
  QTimer::singleShot(0, [&] { form->Widget()->close(); });
  application_.Run();
  EXPECT_TRUE(application_.Terminated());
  EXPECT_FALSE(form->Widget()->isVisible());
}

TEST_F(Loop, FreeingTheMainFormForgetsIt) {
  testing::TTestForm* form = nullptr;
  application_.CreateForm(form);
  delete form;
  EXPECT_EQ(application_.MainForm(), nullptr);
  // The form also leaves the application's list of components, so the application will not free it
  // a second time.
  EXPECT_EQ(application_.ComponentCount(), 0);
}

TEST_F(Loop, BringToFrontActivatesTheMainForm) {
  testing::TTestForm* main = nullptr;
  testing::TOtherForm* other = nullptr;
  application_.CreateForm(main);
  application_.CreateForm(other);
  main->Show();
  other->Show();
  other->Widget()->activateWindow();
  // Makes sure that the main form is not the active one beforehand, or the last check would prove
  // nothing. Activation is up to the window system and takes time, hence the waiting.
  ASSERT_TRUE(QTest::qWaitForWindowActive(other->Widget()));
  application_.BringToFront();
  EXPECT_TRUE(QTest::qWaitForWindowActive(main->Widget()));
}

using Dialogs = ApplicationTest;

TEST_F(Dialogs, MessageDlgCaptionsAndIconsFollowTheType) {
  DialogWatcher dialogs;
  EXPECT_EQ(MessageDlg(Cp("Nem található a \"setup.ini\" file!"), mtError, {mbOK}, 0), mrOk);
  EXPECT_EQ(MessageDlg(Cp("A frissítés befejeződött!"), mtInformation, {mbOK}, 0), mrOk);
  EXPECT_EQ(MessageDlg(Cp("1 lépés nem sikerült."), mtWarning, {mbOK}, 0), mrOk);
  // The earlier captions follow the message type; ShowMessage has no type and takes the
  // application's title.
  application_.SetTitle("Setup");
  ShowMessage("Hello");
  // An assertion that stops the test, because the lines below index the first four entries.
  ASSERT_EQ(dialogs.Dialogs().size(), 4u);
  EXPECT_EQ(dialogs.Dialogs()[0].title, "Hiba");
  EXPECT_EQ(dialogs.Dialogs()[0].text, QString::fromUtf8("Nem található a \"setup.ini\" file!"));
  EXPECT_EQ(dialogs.Dialogs()[0].icon, QMessageBox::Critical);
  EXPECT_EQ(dialogs.Dialogs()[1].title, QString::fromUtf8("Információ"));
  EXPECT_EQ(dialogs.Dialogs()[1].icon, QMessageBox::Information);
  EXPECT_EQ(dialogs.Dialogs()[2].title, QString::fromUtf8("Figyelmeztetés"));
  EXPECT_EQ(dialogs.Dialogs()[2].icon, QMessageBox::Warning);
  EXPECT_EQ(dialogs.Dialogs()[3].title, "Setup");
  for (const auto& shown : dialogs.Dialogs()) EXPECT_EQ(shown.buttons, 1);
}

TEST(ScreenCursor, OverridesEveryWindowUntilSetBackToDefault) {
  // Screen is shared with other tests, so the default cursor is both the required start and the
  // state to leave behind.
  ASSERT_EQ(Screen->Cursor(), crDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  Screen->SetCursor(crHourGlass);
  // Stops the test on null, since the next line follows the pointer.
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // Changes one override directly into another. Qt keeps overrides on a stack, so the new cursor
  // must replace the hourglass: if it were pushed on top, a single restore would bring the
  // hourglass back.
  Screen->SetCursor(crDrag);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::DragMoveCursor);
  Screen->SetCursor(crDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "no cursor left on Qt's stack";
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

}  // namespace
}  // namespace vcl
