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
  if (control == nullptr) return false;
  const bool fromClient = watched == control->ClientWidget();
  const bool fromWidget = watched == control->Widget();
  if (!fromClient && !fromWidget) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
      // The mouse counts in the client area only; a disabled control, or one in a disabled
      // parent, hears none.
      if (!fromClient || !control->Widget()->isEnabled()) break;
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
    case QEvent::Enter:
      if (fromWidget) Guarded(control, [&] { control->Perform(CM_MOUSEENTER, 0, 0); });
      break;
    case QEvent::Leave:
      if (fromWidget) Guarded(control, [&] { control->Perform(CM_MOUSELEAVE, 0, 0); });
      break;
    case QEvent::FocusIn:
      if (fromWidget) Guarded(control, [&] { control->Perform(CM_ENTER, 0, 0); });
      break;
    case QEvent::FocusOut:
      if (fromWidget) Guarded(control, [&] { control->Perform(CM_EXIT, 0, 0); });
      break;
    case QEvent::Resize: {
      if (fromWidget) {
        const QSize size = static_cast<const QResizeEvent&>(*event).size();
        control->WidgetResized(size.width(), size.height());
      }
      if (fromClient) Guarded(control, [&] { control->ClientResized(); });
      break;
    }
    case QEvent::Move: {
      if (!fromWidget) break;
      const QPoint position = static_cast<const QMoveEvent&>(*event).pos();
      control->WidgetMoved(position.x(), position.y());
      break;
    }
    default: break;
  }
  return false;
}

}  // namespace vcl::detail
