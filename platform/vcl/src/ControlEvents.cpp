#include "ControlEvents.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QWheelEvent>

#include "DragSession.h"
#include "Guard.h"
#include "vcl/WinControl.h"

namespace vcl::detail {

namespace {

constexpr const char* kControlProperty = "vclControl";

QPoint lastMousePosition;

bool ToButton(Qt::MouseButton button, TMouseButton& result) {
  switch (button) {
    case Qt::LeftButton: result = mbLeft; return true;
    case Qt::RightButton: result = mbRight; return true;
    case Qt::MiddleButton: result = mbMiddle; return true;
    default: return false;
  }
}

void Register(QWidget* widget, TControl* control) {
  if (widget != nullptr) widget->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(control)));
}

}  // namespace

QPoint LastMousePosition() { return lastMousePosition; }

TControl* ControlOfWidget(const QWidget* Widget) {
  if (Widget == nullptr) return nullptr;
  return static_cast<TControl*>(Widget->property(kControlProperty).value<void*>());
}

ControlEvents::ControlEvents(TControl& control) : control_(&control), widget_(control.Widget()) {
  // The filter belongs to the widget, so it goes with it.
  setParent(widget_);
  widget_->installEventFilter(this);
  widget_->setMouseTracking(true);
  Register(widget_, &control);
}

void ControlEvents::Detach() {
  control_ = nullptr;
  Register(widget_, nullptr);
}

void ControlEvents::Forward(QObject* Target, QEvent& Event) {
  const QPointer<ControlEvents> alive(this);
  const QEvent* previous = forwarded_;
  forwarded_ = &Event;
  QCoreApplication::sendEvent(Target, &Event);
  if (alive) forwarded_ = previous;
}

void ControlEvents::ForwardKeyDown(Word Key) {
  if (key_ != nullptr && key_->type() == QEvent::KeyPress && translated_.Key == Key) {
    // The character's default does the widget's work for keys that type one.
    if (!translated_.HasChar) Forward(widget_, *key_);
    return;
  }
  QKeyEvent event = KeyEventForVirtualKey(QEvent::KeyPress, Key, KeyboardShiftState());
  Forward(widget_, event);
}

void ControlEvents::ForwardChar(char Char) {
  // Tab moves the focus in Qt's own handling; a control that takes Tab uses it itself.
  if (Char == '\t') return;
  if (key_ != nullptr && key_->type() == QEvent::KeyPress && translated_.HasChar && translated_.Char == Char) {
    Forward(widget_, *key_);
    return;
  }
  QKeyEvent event = KeyEventForChar(Char);
  Forward(widget_, event);
}

void ControlEvents::ForwardKeyUp(Word Key) {
  if (key_ != nullptr && key_->type() == QEvent::KeyRelease && translated_.Key == Key) {
    Forward(widget_, *key_);
    return;
  }
  QKeyEvent event = KeyEventForVirtualKey(QEvent::KeyRelease, Key, KeyboardShiftState());
  Forward(widget_, event);
}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event) {
  TControl* control = control_;
  if (control == nullptr || event == forwarded_) return false;
  const bool fromClient = watched == control->ClientWidget();
  const bool fromWidget = watched == widget_;
  if (!fromClient && !fromWidget) return false;
  if (event->isPointerEvent()) {
    if (auto* pointer = dynamic_cast<QSinglePointEvent*>(event))
      lastMousePosition = pointer->globalPosition().toPoint();
  }
  switch (event->type()) {
    // The mouse counts in the client area only.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: return fromClient && MousePressed(watched, static_cast<QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease: return fromClient && MouseReleased(watched, static_cast<QMouseEvent&>(*event));
    case QEvent::MouseMove: return fromClient && MouseMoved(watched, static_cast<QMouseEvent&>(*event));
    case QEvent::Wheel: {
      if (!fromClient) return false;
      const auto& wheel = static_cast<const QWheelEvent&>(*event);
      const QPoint at = wheel.globalPosition().toPoint();
      bool handled = false;
      Guarded(control, [&] {
        handled = control->DoMouseWheel(ShiftStateOf(wheel.modifiers(), wheel.buttons()), wheel.angleDelta().y(),
                                        {at.x(), at.y()});
      });
      return handled;
    }
    case QEvent::ContextMenu: {
      // The control's popup menu or none: the widgets' own menus would bypass the control.
      const QPoint at = static_cast<const QContextMenuEvent&>(*event).globalPos();
      Guarded(control, [&] { control->WidgetContextMenu({at.x(), at.y()}); });
      return true;
    }
    case QEvent::Resize:
      if (fromWidget) {
        const QSize size = static_cast<const QResizeEvent&>(*event).size();
        control->WidgetResized(size.width(), size.height());
      }
      if (fromClient) Guarded(control, [&] { control->ClientResized(); });
      return false;
    default: break;
  }
  if (!fromWidget) return false;
  auto* winControl = dynamic_cast<TWinControl*>(control);
  switch (event->type()) {
    case QEvent::KeyPress:
      if (winControl == nullptr || QApplication::focusWidget() != widget_) return false;
      return KeyPressed(*winControl, static_cast<QKeyEvent&>(*event));
    case QEvent::KeyRelease:
      if (winControl == nullptr || QApplication::focusWidget() != widget_) return false;
      return KeyReleased(*winControl, static_cast<QKeyEvent&>(*event));
    case QEvent::FocusIn:
      if (winControl != nullptr) winControl->WidgetFocusIn(static_cast<const QFocusEvent&>(*event).reason());
      break;
    case QEvent::FocusOut:
      if (winControl != nullptr) winControl->WidgetFocusOut(static_cast<const QFocusEvent&>(*event).reason());
      break;
    case QEvent::Show:
      if (winControl != nullptr) Guarded(control, [&] { winControl->HandleNeeded(); });
      break;
    case QEvent::Enter: Guarded(control, [&] { control->Perform(CM_MOUSEENTER, 0, 0); }); break;
    case QEvent::Leave: Guarded(control, [&] { control->Perform(CM_MOUSELEAVE, 0, 0); }); break;
    case QEvent::Move: {
      const QPoint position = static_cast<const QMoveEvent&>(*event).pos();
      control->WidgetMoved(position.x(), position.y());
      break;
    }
    default: break;
  }
  return false;
}

bool ControlEvents::MousePressed(QObject* watched, QMouseEvent& event) {
  TControl* control = control_;
  // A disabled control, or one in a disabled parent, hears no mouse input.
  if (!control->Widget()->isEnabled()) return false;
  TMouseButton button;
  if (!ToButton(event.button(), button)) return false;
  const QPoint at = event.position().toPoint();
  TShiftState shift = ShiftStateOf(event.modifiers(), event.buttons() | event.button());
  if (event.type() == QEvent::MouseButtonDblClick) shift.Include(ssDouble);
  const QPointer<ControlEvents> alive(this);
  pressForwarded_ = false;
  Guarded(control, [&] {
    control->ButtonPressed(button, shift, at.x(), at.y(), [&] {
      if (!alive) return;
      pressForwarded_ = true;
      Forward(watched, event);
    });
  });
  return true;
}

bool ControlEvents::MouseReleased(QObject* watched, QMouseEvent& event) {
  TControl* control = control_;
  const QPoint global = event.globalPosition().toPoint();
  if (DragSession::IsSource(*control)) {
    const QPointer<ControlEvents> alive(this);
    if (pressForwarded_) Forward(watched, event);
    if (!alive) return true;
    pressForwarded_ = false;
    Guarded(control, [&] { DragSession::ButtonReleased(global); });
    return true;
  }
  if (!control->Widget()->isEnabled()) return false;
  TMouseButton button;
  if (!ToButton(event.button(), button)) return false;
  const QPoint at = event.position().toPoint();
  const QPointer<ControlEvents> alive(this);
  // The widget hears the release of a press it heard.
  if (pressForwarded_) Forward(watched, event);
  if (!alive || control_ == nullptr) return true;
  pressForwarded_ = false;
  Guarded(control, [&] {
    control->WidgetMouseUp(button, ShiftStateOf(event.modifiers(), event.buttons() | event.button()), at.x(), at.y());
  });
  return true;
}

bool ControlEvents::MouseMoved(QObject* watched, QMouseEvent& event) {
  TControl* control = control_;
  if (DragSession::IsSource(*control)) {
    const QPoint global = event.globalPosition().toPoint();
    Guarded(control, [&] { DragSession::MouseMoved(global); });
    return true;
  }
  if (!control->Widget()->isEnabled()) return false;
  const QPoint at = event.position().toPoint();
  const QPointer<ControlEvents> alive(this);
  Forward(watched, event);
  if (!alive || control_ == nullptr) return true;
  Guarded(control, [&] { control->MouseMove(ShiftStateOf(event.modifiers(), event.buttons()), at.x(), at.y()); });
  return true;
}

template <typename Handle>
void ControlEvents::TranslatingKey(QKeyEvent& Event, Handle&& handle) {
  const QPointer<ControlEvents> alive(this);
  QKeyEvent* outer = key_;
  const TranslatedKey outerTranslated = translated_;
  key_ = &Event;
  translated_ = TranslateKeyEvent(Event);
  handle(translated_, alive);
  if (!alive) return;
  key_ = outer;
  translated_ = outerTranslated;
}

bool ControlEvents::KeyPressed(TWinControl& Control, QKeyEvent& Event) {
  TranslatingKey(Event, [&](const TranslatedKey key, const QPointer<ControlEvents>& alive) {
    bool dialogKey = false;
    Guarded(&Control, [&] { dialogKey = Control.WidgetKeyDown(key); });
    if (!alive || control_ == nullptr || dialogKey || !key.HasChar) return;
    Guarded(&Control, [&] { Control.Perform(WM_CHAR, static_cast<unsigned char>(key.Char), key.KeyData); });
  });
  return true;
}

bool ControlEvents::KeyReleased(TWinControl& Control, QKeyEvent& Event) {
  // Windows has no key-up for the repeats of a held key.
  if (Event.isAutoRepeat()) return true;
  TranslatingKey(Event, [&](const TranslatedKey key, const QPointer<ControlEvents>&) {
    if (key.Key == 0) {
      Forward(widget_, Event);
      return;
    }
    Guarded(&Control,
            [&] { Control.Perform(key.Shift.Contains(ssAlt) ? WM_SYSKEYUP : WM_KEYUP, key.Key, key.KeyData); });
  });
  return true;
}

}  // namespace vcl::detail
