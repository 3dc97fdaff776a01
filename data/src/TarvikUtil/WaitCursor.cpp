/*
 * Shows the hourglass during nested waits: each begin saves the current cursor and each end
 * restores the latest one saved, so the calls must be paired.
 */
#include <vector>

#include "ScreenCursor.h"
#include "TarvikUtil.h"

namespace vorax {
namespace {

// The cursors saved by BeginWaitCursor, innermost last.
std::vector<TCursor>& WaitCursorStack() {
  static std::vector<TCursor> stack;
  return stack;
}

}  // namespace

void BeginWaitCursor() {
  WaitCursorStack().push_back(ScreenCursor().Cursor());
  ScreenCursor().SetCursor(crHourGlass);
}

void EndWaitCursor() {
  auto& stack = WaitCursorStack();
  if (stack.empty()) {
    // An end without a begin must not touch the empty stack.
    ScreenCursor().SetCursor(crDefault);
    return;
  }
  ScreenCursor().SetCursor(stack.back());
  stack.pop_back();
}

}  // namespace vorax
