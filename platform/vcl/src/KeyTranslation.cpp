#include "KeyTranslation.h"

#include <QGuiApplication>
#include <utility>

#include "vcl/QtText.h"

namespace vcl::detail {

namespace {

// Keys whose virtual-key code is not their character code.
constexpr std::pair<int, Word> kKeyTable[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
};

// The operator keys of the number pad.
constexpr std::pair<int, Word> kKeypadTable[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},     {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Slash, VK_DIVIDE},
};

Word VirtualKeyOf(int key, Qt::KeyboardModifiers modifiers) {
  if ((modifiers & Qt::KeypadModifier) != 0) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<Word>(VK_NUMPAD0 + (key - Qt::Key_0));
    for (const auto& [qt, vk] : kKeypadTable) {
      if (qt == key) return vk;
    }
  }
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return static_cast<Word>(key);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return static_cast<Word>(VK_F1 + (key - Qt::Key_F1));
  for (const auto& [qt, vk] : kKeyTable) {
    if (qt == key) return vk;
  }
  return 0;
}

int QtKeyOf(Word vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return vk;
  if (vk >= VK_F1 && vk <= VK_F1 + 11) return Qt::Key_F1 + (vk - VK_F1);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return Qt::Key_0 + (vk - VK_NUMPAD0);
  for (const auto& [qt, key] : kKeyTable) {
    if (key == vk) return qt;
  }
  return Qt::Key_unknown;
}

Qt::KeyboardModifiers ModifiersOf(TShiftState shift) {
  Qt::KeyboardModifiers modifiers;
  if (shift.Contains(ssShift)) modifiers |= Qt::ShiftModifier;
  if (shift.Contains(ssCtrl)) modifiers |= Qt::ControlModifier;
  if (shift.Contains(ssAlt)) modifiers |= Qt::AltModifier;
  return modifiers;
}

// The character a key types, as Windows' keyboard translation gives it.
bool CharOf(const QKeyEvent& event, char& result) {
  const int key = event.key();
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
  const bool alt = (modifiers & Qt::AltModifier) != 0;
  switch (key) {
    case Qt::Key_Backspace: result = ctrl ? '\x7F' : '\b'; return !alt;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: result = '\t'; return !ctrl && !alt;
    case Qt::Key_Return:
    case Qt::Key_Enter: result = ctrl ? '\n' : '\r'; return !alt;
    case Qt::Key_Escape: result = '\x1B'; return !alt;
    default: break;
  }
  if (ctrl && !alt) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
      result = static_cast<char>(key - Qt::Key_A + 1);
      return true;
    }
    if (key == Qt::Key_BracketLeft || key == Qt::Key_Backslash || key == Qt::Key_BracketRight) {
      result = static_cast<char>(key - Qt::Key_BracketLeft + 0x1B);
      return true;
    }
    return false;
  }
  // Alt alone makes menu keys, no characters; Ctrl with Alt is AltGr.
  if (alt && !ctrl) return false;
  const QString text = event.text();
  if (text.size() != 1 || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F) return false;
  const std::string converted = FromQString(text);
  if (converted.size() != 1 || (converted[0] == '?' && text != "?")) return false;
  result = converted[0];
  return true;
}

}  // namespace

TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons) {
  TShiftState shift;
  if (Modifiers & Qt::ShiftModifier) shift.Include(ssShift);
  if (Modifiers & Qt::AltModifier) shift.Include(ssAlt);
  if (Modifiers & Qt::ControlModifier) shift.Include(ssCtrl);
  if (Buttons & Qt::LeftButton) shift.Include(ssLeft);
  if (Buttons & Qt::RightButton) shift.Include(ssRight);
  if (Buttons & Qt::MiddleButton) shift.Include(ssMiddle);
  return shift;
}

TShiftState KeyboardShiftState() { return ShiftStateOf(QGuiApplication::keyboardModifiers()); }

TranslatedKey TranslateKeyEvent(const QKeyEvent& Event) {
  TranslatedKey key;
  key.Key = VirtualKeyOf(Event.key(), Event.modifiers());
  key.Shift = ShiftStateOf(Event.modifiers());
  key.HasChar = Event.type() == QEvent::KeyPress && CharOf(Event, key.Char);
  if (key.Shift.Contains(ssAlt)) key.KeyData |= KF_ALTDOWN;
  if (Event.isAutoRepeat()) key.KeyData |= KF_REPEAT;
  return key;
}

QKeyEvent KeyEventForVirtualKey(QEvent::Type Type, Word Key, TShiftState Shift) {
  return QKeyEvent(Type, QtKeyOf(Key), ModifiersOf(Shift));
}

QKeyEvent KeyEventForChar(char Char) {
  switch (Char) {
    case '\b': return QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    case '\r': return QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    case '\x1B': return QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    default: break;
  }
  const auto code = static_cast<unsigned char>(Char);
  if (code >= 1 && code <= 26) return QKeyEvent(QEvent::KeyPress, Qt::Key_A + code - 1, Qt::ControlModifier);
  return QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, ToQString(std::string(1, Char)));
}

}  // namespace vcl::detail
