#include "vcl/Screen.h"

#include <QCursor>
#include <QGuiApplication>

namespace vcl {

namespace {
// Constant-initialised, so it is usable from any other module's start-up.
TScreen screen;
}  // namespace

TScreen* const Screen = &screen;

void TScreen::SetCursor(TCursor Value) {
  if (Value == cursor_) return;
  cursor_ = Value;
  Apply();
}

void TScreen::Apply() {
  if (QGuiApplication::instance() == nullptr) return;
  if (cursor_ == crDefault) {
    if (overriding_) QGuiApplication::restoreOverrideCursor();
    overriding_ = false;
  } else if (overriding_) {
    QGuiApplication::changeOverrideCursor(QCursor(CursorShape(cursor_)));
  } else {
    QGuiApplication::setOverrideCursor(QCursor(CursorShape(cursor_)));
    overriding_ = true;
  }
}

}  // namespace vcl
