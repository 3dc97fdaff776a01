#include "DragSession.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>

#include "ControlEvents.h"
#include "vcl/Control.h"

namespace vcl::detail {

namespace {

struct Drag {
  TControl* source = nullptr;
  TDragObject* dragObject = nullptr;
  QPoint start;
  int threshold = DragThreshold;
  bool following = false;  // past the threshold: targets are asked
  TControl* target = nullptr;
  bool accepted = false;
  QPoint last;
  bool cursorShown = false;
};

Drag current;

// What targets see as the Source: the drag object OnStartDrag handed over, or the control.
rtl::TObject* SourceObject(const Drag& drag) {
  if (drag.dragObject != nullptr) return drag.dragObject;
  return drag.source;
}

// The enabled control under a screen point.
TControl* ControlAt(const QPoint& global) {
  for (QWidget* widget = QApplication::widgetAt(global); widget != nullptr; widget = widget->parentWidget()) {
    TControl* control = ControlOfWidget(widget);
    if (control != nullptr && control->Enabled()) return control;
  }
  return nullptr;
}

bool AskTarget(TControl& target, const QPoint& global, TDragState state) {
  const TPoint at = target.ScreenToClient({global.x(), global.y()});
  bool accept = false;
  target.DragOver(SourceObject(current), at.X, at.Y, state, accept);
  return accept;
}

void ShowCursor(TCursor cursor) {
  const QCursor shape(CursorShape(cursor));
  if (current.cursorShown) {
    QGuiApplication::changeOverrideCursor(shape);
  } else {
    QGuiApplication::setOverrideCursor(shape);
    current.cursorShown = true;
  }
}

void FollowTo(const QPoint& global) {
  current.last = global;
  TControl* target = ControlAt(global);
  if (target != current.target) {
    TControl* left = current.target;
    current.target = target;
    current.accepted = false;
    if (left != nullptr) AskTarget(*left, global, dsDragLeave);
    // A handler may have ended the drag.
    if (current.source == nullptr) return;
    if (target != nullptr) current.accepted = AskTarget(*target, global, dsDragEnter);
  } else if (target != nullptr) {
    current.accepted = AskTarget(*target, global, dsDragMove);
  }
  if (current.source == nullptr) return;
  ShowCursor(current.accepted ? current.source->DragCursor() : crNoDrop);
}

}  // namespace

void DragSession::Begin(TControl& Source, bool Immediate, int Threshold, const QPoint& Start) {
  if (current.source != nullptr) return;
  current = Drag{};
  current.source = &Source;
  current.start = Start;
  current.last = Start;
  current.threshold = Threshold < 0 ? DragThreshold : Threshold;
  TDragObject* dragObject = nullptr;
  try {
    Source.DoStartDrag(dragObject);
  } catch (...) {
    current = Drag{};
    throw;
  }
  if (current.source != &Source) return;
  current.dragObject = dragObject;
  if (Immediate) {
    current.following = true;
    FollowTo(Start);
  }
}

bool DragSession::IsSource(const TControl& Control) { return current.source == &Control; }

void DragSession::MouseMoved(const QPoint& Global) {
  if (current.source == nullptr) return;
  if (!current.following) {
    const QPoint moved = Global - current.start;
    if (std::abs(moved.x()) < current.threshold && std::abs(moved.y()) < current.threshold) return;
    current.following = true;
  }
  FollowTo(Global);
}

void DragSession::ButtonReleased(const QPoint& Global) {
  if (current.source == nullptr) return;
  if (current.following) FollowTo(Global);
  End(true);
}

void DragSession::End(bool Drop) {
  if (current.source == nullptr) return;
  const Drag ended = current;
  current = Drag{};
  if (ended.cursorShown) QGuiApplication::restoreOverrideCursor();
  TControl* dropTarget = Drop && ended.following && ended.accepted ? ended.target : nullptr;
  TPoint at;
  if (dropTarget != nullptr) {
    at = dropTarget->ScreenToClient({ended.last.x(), ended.last.y()});
    dropTarget->DragDrop(SourceObject(ended), at.X, at.Y);
  } else if (ended.target != nullptr) {
    bool ignored = false;
    const TPoint left = ended.target->ScreenToClient({ended.last.x(), ended.last.y()});
    ended.target->DragOver(SourceObject(ended), left.X, left.Y, dsDragLeave, ignored);
  }
  ended.source->DoEndDrag(dropTarget, at.X, at.Y);
}

void DragSession::Forget(const TControl& Control) {
  if (current.source == &Control) {
    if (current.cursorShown) QGuiApplication::restoreOverrideCursor();
    current = Drag{};
  } else if (current.target == &Control) {
    current.target = nullptr;
    current.accepted = false;
  }
}

}  // namespace vcl::detail
