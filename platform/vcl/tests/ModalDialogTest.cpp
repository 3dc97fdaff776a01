#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <memory>
#include <string>
#include <vector>

#include "PickDialog.h"
#include "vcl/Create.h"
#include "vcl/Dialogs.h"
#include "vcl/testing/ApplicationTest.h"
#include "vcl/testing/DialogWatcher.h"
#include "vcl/testing/ModalSession.h"
#include "vcl/testing/UserInput.h"

namespace vcl {
namespace {

using testing::Click;
using testing::Cp;
using testing::DialogWatcher;
using testing::ModalSession;
using testing::PressKey;
using testing::TPickDialog;
using Lines = std::vector<std::string>;

// The texts of a list's lines.
Lines LinesOf(const TListBox& list) {
  Lines lines;
  for (int i = 0; i < list.Items()->Count(); ++i) lines.push_back(list.Items()->Get(i));
  return lines;
}

// The middle of a line of a list.
TPoint LineAt(const TListBox& list, int index) {
  const TRect place = list.ItemRect(index);
  return {place.Left + 20, (place.Top + place.Bottom) / 2};
}

class ModalDialogs : public testing::ApplicationTest {
 protected:
  ModalDialogs() {
    testing::RegisterPickDialog();
    dialog_.reset(Create<TPickDialog>(&application_));
    for (const char* name : {"alma", "barack", "citrom", "dinnye"}) {
      dialog_->records.push_back(std::make_unique<testing::TLineRecord>(name));
      dialog_->chosen.push_back(std::string(name) != "dinnye");
    }
  }
  std::unique_ptr<TPickDialog> dialog_;
};

TEST_F(ModalDialogs, TheResourceSetsTheDialogAndItsControls) {
  TPickDialog& dialog = *dialog_;
  EXPECT_EQ(dialog.BorderStyle(), bsToolWindow);
  EXPECT_EQ(dialog.Position(), poDesktopCenter);
  EXPECT_EQ(dialog.ActiveControl(), dialog.ListChosen);
  EXPECT_TRUE(dialog.ListChosen->MultiSelect());
  EXPECT_EQ(dialog.ListChosen->DragMode(), dmAutomatic);
  EXPECT_EQ(dialog.ListChosen->ItemHeight(), 13);
  EXPECT_EQ(dialog.ListChosen->TabOrder(), 0);
  EXPECT_EQ(dialog.ListOther->BoundsRect(), Bounds(262, 7, 209, 202));
  EXPECT_EQ(dialog.Bevel->Shape(), bsBottomLine);
  EXPECT_TRUE(dialog.ButtonOk->Default());
  EXPECT_EQ(dialog.ButtonOk->ModalResult(), mrOk);
  EXPECT_TRUE(dialog.ButtonCancel->Cancel());
  EXPECT_EQ(dialog.ButtonCancel->Caption(), Cp("&Mégsem"));
  EXPECT_TRUE(dialog.ButtonToOther->Flat());
}

TEST_F(ModalDialogs, LinesDraggedBetweenTheListsAndWithinOneAreThereWhenOkCloses) {
  TPickDialog& dialog = *dialog_;
  TCursor cursorDuringDrag = crDefault;
  dialog.ListOther->OnDragOver = [&](rtl::TObject* Sender, rtl::TObject* Source, int X, int Y, TDragState State,
                                     bool& Accept) {
    cursorDuringDrag = dialog.startCursor;
    dialog.ListOtherDragOver(Sender, Source, X, Y, State, Accept);
  };
  ModalSession session({[&] {
    EXPECT_TRUE(dialog.ListChosen->Focused()) << "the ActiveControl has the focus when the dialog shows";
    EXPECT_EQ(LinesOf(*dialog.ListChosen), (Lines{"alma", "barack", "citrom"}));
    // barack to the other list
    testing::Drag(*dialog.ListChosen, LineAt(*dialog.ListChosen, 1), *dialog.ListOther, {50, 150});
    EXPECT_EQ(LinesOf(*dialog.ListOther), (Lines{"dinnye", "barack"}));
    EXPECT_EQ(dialog.startCursor, crDrag) << "one line dragged";
    // both lines of the other list back, anywhere on the first one
    Click(*dialog.ListOther, LineAt(*dialog.ListOther, 0));
    Click(*dialog.ListOther, LineAt(*dialog.ListOther, 1), Qt::ControlModifier);
    testing::Drag(*dialog.ListOther, LineAt(*dialog.ListOther, 0), *dialog.ListChosen, {50, 150});
    EXPECT_EQ(dialog.startCursor, crMultiDrag) << "two lines dragged";
    EXPECT_EQ(LinesOf(*dialog.ListChosen), (Lines{"alma", "citrom", "dinnye", "barack"}));
    // within the first list: barack onto alma
    Click(*dialog.ListChosen, LineAt(*dialog.ListChosen, 3));
    testing::Drag(*dialog.ListChosen, LineAt(*dialog.ListChosen, 3), *dialog.ListChosen, LineAt(*dialog.ListChosen, 0));
    EXPECT_EQ(LinesOf(*dialog.ListChosen), (Lines{"barack", "alma", "citrom", "dinnye"}));
    // the other list takes no drag from itself
    testing::DoubleClick(*dialog.ListChosen, LineAt(*dialog.ListChosen, 2));
    EXPECT_EQ(LinesOf(*dialog.ListOther), (Lines{"citrom"})) << "a double click moves the line";
    Click(*dialog.ListOther, LineAt(*dialog.ListOther, 0));
    testing::Drag(*dialog.ListOther, LineAt(*dialog.ListOther, 0), *dialog.ListOther, {50, 150});
    EXPECT_EQ(LinesOf(*dialog.ListOther), (Lines{"citrom"}));
    PressKey(Qt::Key_Return);
  }});
  EXPECT_EQ(dialog.ShowModal(), mrOk) << "Enter is the default button's";
  EXPECT_TRUE(session.Done());
  EXPECT_EQ(dialog.closedWith, (Lines{"barack", "alma", "dinnye"}));
  EXPECT_EQ(dialog.shows, 1);
  EXPECT_FALSE(dialog.Visible());
  EXPECT_EQ(cursorDuringDrag, crDrag);
}

TEST_F(ModalDialogs, CancelEscAndTheCloseBoxEndWithCancel) {
  TPickDialog& dialog = *dialog_;
  {
    ModalSession session({[&] { Click(*dialog.ButtonCancel, {10, 10}); }});
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
  }
  {
    ModalSession session({[&] { PressKey(Qt::Key_Escape); }});
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
  }
  {
    ModalSession session({[&] { dialog.Widget()->close(); }});
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
  }
  EXPECT_TRUE(dialog.closedWith.empty()) << "OnClose writes only for OK";
  EXPECT_EQ(dialog.shows, 3);
}

TEST_F(ModalDialogs, CloseQueryRefusesEveryWayOfClosingWhileTheFirstListIsEmpty) {
  TPickDialog& dialog = *dialog_;
  DialogWatcher watcher;
  ModalSession session({
      [&] {
        // With nothing selected, the line with the focus frame moves.
        for (int i = 0; i < 3; ++i) Click(*dialog.ButtonToOther, {5, 5});
        EXPECT_EQ(dialog.ListChosen->Items()->Count(), 0);
      },
      // The focus is still in the first list: Enter goes to the default button.
      [&] { PressKey(Qt::Key_Return); },
      [&] {
        Click(*dialog.ButtonOk, {10, 10});
      },
      [&] { PressKey(Qt::Key_Escape); },
      [&] { dialog.Widget()->close(); },
      [&] {
        EXPECT_TRUE(dialog.Visible()) << "the dialog stays open";
        Click(*dialog.ListOther, LineAt(*dialog.ListOther, 1));
        Click(*dialog.ButtonToChosen, {5, 5});
      },
      [&] {
        Click(*dialog.ButtonOk, {10, 10});
      },
  });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  ASSERT_EQ(watcher.Dialogs().size(), 4u);
  EXPECT_EQ(watcher.Dialogs()[0].text, QString::fromUtf8("Legalább egy sort ki kell választani!"));
  EXPECT_EQ(watcher.Dialogs()[0].title, QString::fromUtf8("Figyelmeztetés"));
  EXPECT_EQ(watcher.Dialogs()[0].icon, QMessageBox::Warning);
  EXPECT_EQ(watcher.Dialogs()[0].buttons, 1);
  EXPECT_TRUE(session.Done());
  EXPECT_EQ(dialog.closedWith, (Lines{"alma"}));
}

TEST_F(ModalDialogs, OnDestroyRunsWhileTheDialogIsWholeHoweverItIsFreed) {
  int linesAtDestroy = -1;
  dialog_->onDestroyed = [&](int lines) { linesAtDestroy = lines; };
  {
    ModalSession session({[&] { PressKey(Qt::Key_Return); }});
    dialog_->ShowModal();
  }
  dialog_.reset();
  EXPECT_EQ(linesAtDestroy, 3);

  auto* owned = Create<TPickDialog>(&application_);
  bool destroyed = false;
  owned->onDestroyed = [&](int) { destroyed = true; };
  application_.DestroyComponents();
  EXPECT_TRUE(destroyed) << "freed by its owner";
}

}  // namespace
}  // namespace vcl
