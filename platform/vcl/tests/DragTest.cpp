#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "InputRecorder.h"
#include "vcl/testing/UserInput.h"

namespace vcl {
namespace {

using testing::OnAForm;
using testing::TInputRecorder;
using Lines = std::vector<std::string>;

const char* StateName(TDragState state) {
  switch (state) {
    case dsDragEnter: return "enter";
    case dsDragLeave: return "leave";
    case dsDragMove: return "move";
  }
  return "?";
}

// Adds Line unless it repeats the last one (a target hears a move for every step of the mouse).
void Note(Lines& log, const std::string& line) {
  if (log.empty() || log.back() != line) log.push_back(line);
}

// The cursor shown over the screen now.
Qt::CursorShape ShownCursor() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor == nullptr ? Qt::ArrowCursor : cursor->shape();
}

using DragAndDrop = OnAForm;

TEST_F(DragAndDrop, AnAutomaticDragAsksTheTargetsAndDropsOnTheOneThatAccepts) {
  auto* source = Place<TInputRecorder>(10, 10, 50, 20);
  auto* refusing = Place<TInputRecorder>(70, 10, 50, 20);
  auto* target = Place<TInputRecorder>(130, 10, 50, 20);
  source->SetDragMode(dmAutomatic);
  source->SetDragCursor(crMultiDrag);
  Lines log;
  std::vector<Qt::CursorShape> cursors;
  source->OnStartDrag = [&](rtl::TObject*, TDragObject*&) { log.push_back("start"); };
  source->OnEndDrag = [&](rtl::TObject*, rtl::TObject* Target, int x, int y) {
    log.push_back(std::string("end ") + (Target == target ? "on target " : "nowhere ") + std::to_string(x) + "," +
                  std::to_string(y));
  };
  source->OnMouseDown = [&](rtl::TObject*, TMouseButton, TShiftState, int, int) { log.push_back("mouse down"); };
  refusing->OnDragOver = [&](rtl::TObject*, rtl::TObject*, int, int, TDragState State, bool& Accept) {
    Note(log, std::string("refusing ") + StateName(State));
    cursors.push_back(ShownCursor());
    Accept = false;
  };
  target->OnDragOver = [&](rtl::TObject*, rtl::TObject* Source, int, int, TDragState State, bool& Accept) {
    Note(log, std::string("target ") + StateName(State));
    cursors.push_back(ShownCursor());
    EXPECT_TRUE(Accept) << "a target with a handler accepts unless it refuses";
    Accept = Source == source;
  };
  target->OnDragDrop = [&](rtl::TObject*, rtl::TObject* Source, int x, int y) {
    log.push_back("drop " + std::to_string(x) + "," + std::to_string(y) + (Source == source ? " from source" : ""));
  };
  ShowForm();

  testing::Drag(*source, {5, 5}, *target, {20, 10});
  EXPECT_EQ(log, (Lines{"start", "refusing enter", "refusing move", "refusing leave", "target enter", "target move",
                        "drop 20,10 from source", "end on target 20,10"}))
      << "the press belongs to the drag alone";
  ASSERT_FALSE(cursors.empty());
  EXPECT_EQ(cursors.back(), CursorShape(crMultiDrag)) << "an accepting target shows the source's drag cursor";
  EXPECT_NE(std::find(cursors.begin(), cursors.end(), CursorShape(crNoDrop)), cursors.end())
      << "no drop is shown where no target accepts";
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor is back after the drop";
  EXPECT_FALSE(source->Dragging());

  log.clear();
  testing::Drag(*source, {5, 5}, *refusing, {20, 10});
  EXPECT_EQ(log.front(), "start");
  EXPECT_EQ(log.back(), "end nowhere 0,0") << "a drag released where nobody accepts drops nothing";
}

}  // namespace
}  // namespace vcl
