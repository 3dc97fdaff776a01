#include "ControlEvents.h"

#include <QEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>

#include "Guard.h"
#include "vcl/Control.h"

namespace vcl::detail {

namespace {

bool ToButton(Qt::MouseButton button, TMouseButton& result) {
  switch (button) {
    case Qt::LeftButton: result = mbLeft; return true;
    case Qt::RightButton: result = mbRight; return true;
    case Qt::MiddleButton: result = mbMiddle; return true;
    default: return false;
  }
}

TShiftState ToShift(const QMouseEvent& event) {
  TShiftState shift;
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if (modifiers & Qt::ShiftModifier) shift.Include(ssShift);
  if (modifiers & Qt::AltModifier) shift.Include(ssAlt);
  if (modifiers & Qt::ControlModifier) shift.Include(ssCtrl);
  const Qt::MouseButtons buttons = event.buttons() | event.button();
  if (buttons & Qt::LeftButton) shift.Include(ssLeft);
  if (buttons & Qt::RightButton) shift.Include(ssRight);
  if (buttons & Qt::MiddleButton) shift.Include(ssMiddle);
  return shift;
}

}  // namespace

bool ControlEvents::eventFilter(QObject* watched, QEvent* event) {
  TControl* control = control_;
  if (control == nullptr || watched != control->Widget()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
      // A disabled control, or one in a disabled parent, hears no mouse input.
      if (!control->Widget()->isEnabled()) break;
      const auto& mouse = static_cast<const QMouseEvent&>(*event);
      TMouseButton button;
      if (!ToButton(mouse.button(), button)) break;
      const QPoint at = mouse.position().toPoint();
      TShiftState shift = ToShift(mouse);
      if (event->type() == QEvent::MouseButtonDblClick) shift.Include(ssDouble);
      Guarded(control, [&] {
        if (event->type() == QEvent::MouseButtonRelease) {
          control->WidgetMouseUp(button, shift, at.x(), at.y());
        } else {
          control->WidgetMouseDown(button, shift, at.x(), at.y());
        }
      });
      break;
    }
    case QEvent::Enter: Guarded(control, [&] { control->Perform(CM_MOUSEENTER, 0, 0); }); break;
    case QEvent::Leave: Guarded(control, [&] { control->Perform(CM_MOUSELEAVE, 0, 0); }); break;
    case QEvent::FocusIn: Guarded(control, [&] { control->Perform(CM_ENTER, 0, 0); }); break;
    case QEvent::FocusOut: Guarded(control, [&] { control->Perform(CM_EXIT, 0, 0); }); break;
    case QEvent::Resize: {
      const QSize size = static_cast<const QResizeEvent&>(*event).size();
      control->WidgetResized(size.width(), size.height());
      break;
    }
    case QEvent::Move: {
      const QPoint position = static_cast<const QMoveEvent&>(*event).pos();
      control->WidgetMoved(position.x(), position.y());
      break;
    }
    default: break;
  }
  return false;
}

}  // namespace vcl::detail
