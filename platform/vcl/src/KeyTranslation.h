// The one table between Qt's keyboard and the Windows keyboard that controls hear: the virtual-
// key code and shift state of a Qt key event, the Windows-1250 character (or control character)
// it types, and, for keyboard messages sent by code, Qt key events that stand for them.
#pragma once

#include <QKeyEvent>

#include "vcl/Keys.h"
#include "vcl/Messages.h"
#include "vcl/Mouse.h"

namespace vcl::detail {

struct TranslatedKey {
  Word Key = 0;  // 0: a key without a virtual-key code (it may still type a character)
  TShiftState Shift;
  bool HasChar = false;
  char Char = 0;  // Windows-1250, or a control character: 8, 9, 13, 27, Ctrl+A to Ctrl+Z as 1 to 26
  LPARAM KeyData = 0;
};

TranslatedKey TranslateKeyEvent(const QKeyEvent& Event);
TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons = Qt::NoButton);
// The shift state of the keyboard now.
TShiftState KeyboardShiftState();

// Qt key events that stand for a virtual key pressed or released and for a character typed.
QKeyEvent KeyEventForVirtualKey(QEvent::Type Type, Word Key, TShiftState Shift);
QKeyEvent KeyEventForChar(char Char);

// The key data of a keyboard message: bit 29 when Alt is held, bit 30 for a repeated press.
constexpr LPARAM KF_ALTDOWN = LPARAM{1} << 29;
constexpr LPARAM KF_REPEAT = LPARAM{1} << 30;

}  // namespace vcl::detail
