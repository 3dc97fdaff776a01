// Translates the Qt events of a control's widget into the class library's input, in its order:
// keys become WM_KEYDOWN, WM_CHAR and WM_KEYUP through the control's message handling, whose
// default hands the key to the widget; the mouse counts in the client widget, where a press runs
// the widget's own handling first and then the control's; the mouse entering and leaving, focus,
// the wheel, context menus, drags and geometry changes made by Qt (the client area's size as
// WM_SIZE) reach the control too.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include "KeyTranslation.h"

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace vcl {
class TControl;
class TWinControl;
}  // namespace vcl

namespace vcl::detail {

// The control whose widget Widget is; null when there is none.
TControl* ControlOfWidget(const QWidget* Widget);
// Where the mouse was at the last mouse event a control saw, in screen coordinates.
QPoint LastMousePosition();

class ControlEvents final : public QObject {
 public:
  // Watches the control's widget (its client widget asks for the same).
  explicit ControlEvents(TControl& control);
  // The control is going away: no event reaches it any more.
  void Detach();

  // The defaults of the keyboard messages: the widget handles the key as it would have without
  // the control. A message sent by code, not by the key being handled, gets a key event of its
  // own.
  void ForwardKeyDown(Word Key);
  void ForwardChar(char Char);
  void ForwardKeyUp(Word Key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Hands Event to Target's own handling, past this filter.
  void Forward(QObject* Target, QEvent& Event);
  bool MousePressed(QObject* Watched, QMouseEvent& Event);
  bool MouseReleased(QObject* Watched, QMouseEvent& Event);
  bool MouseMoved(QObject* Watched, QMouseEvent& Event);
  // Runs Handle(translation, alive) with Event as the key being translated.
  template <typename Handle>
  void TranslatingKey(QKeyEvent& Event, Handle&& handle);
  bool KeyPressed(TWinControl& Control, QKeyEvent& Event);
  bool KeyReleased(TWinControl& Control, QKeyEvent& Event);

  TControl* control_;
  QPointer<QWidget> widget_;
  const QEvent* forwarded_ = nullptr;
  // The key event being translated, with its translation.
  QKeyEvent* key_ = nullptr;
  TranslatedKey translated_;
  bool pressForwarded_ = false;
};

}  // namespace vcl::detail
