#include "vcl/MaskEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include "EditWidget.h"
#include "Published.h"
#include "vcl/QtText.h"

namespace vcl {

namespace {

constexpr const char* SMaskEditErr = "Invalid input value.  Use escape key to abandon changes";

}  // namespace

const rtl::TClassInfo& TCustomMaskEdit::StaticClass() {
  static const rtl::TClassInfo info = rtl::TClassBuilder<TCustomMaskEdit, TCustomEdit>("TCustomMaskEdit").Build();
  return info;
}

const rtl::TClassInfo& TCustomMaskEdit::ClassType() const { return StaticClass(); }

void TCustomMaskEdit::SetEditMask(const std::string& Value) {
  const std::string text = Text();
  editMask_ = Value;
  mask_ = TEditMask(Value);
  LimitText();
  ProgramText(IsMasked() ? mask_.FormatText(text) : text);
}

void TCustomMaskEdit::LimitText() {
  // A masked text always holds every position of its mask.
  if (IsMasked()) {
    LineEdit().setMaxLength(detail::LineEditLimit(0));
  } else {
    TCustomEdit::LimitText();
  }
}

std::string TCustomMaskEdit::EditText() const { return TCustomEdit::Text(); }

void TCustomMaskEdit::SetEditText(const std::string& Value) {
  ProgramText(IsMasked() ? mask_.FormatEditText(Value) : Value);
}

std::string TCustomMaskEdit::Text() const { return IsMasked() ? mask_.TextOf(EditText()) : EditText(); }

void TCustomMaskEdit::SetText(const std::string& Value) { ProgramText(IsMasked() ? mask_.FormatText(Value) : Value); }

void TCustomMaskEdit::ProgramText(const std::string& EditText) {
  if (EditText == this->EditText()) return;
  oldValue_ = EditText;
  ReplaceText(EditText, -1, false);
}

void TCustomMaskEdit::Reset() {
  if (Modified()) ReplaceText(oldValue_, -1, false);
}

void TCustomMaskEdit::ValidateEdit() {
  if (!IsMasked() || !Modified()) return;
  const int missing = mask_.FirstMissing(EditText());
  if (missing < 0) return;
  SetSelStart(missing);
  throw EDBEditError(SMaskEditErr);
}

void TCustomMaskEdit::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_ENTER: oldValue_ = EditText(); break;
    // The check comes before OnExit; its failure keeps the focus here.
    case CM_EXIT: ValidateEdit(); break;
    case CM_WANTSPECIALKEY:
      // Esc undoes a modification before a dialog could take it.
      if (Message.WParam == VK_ESCAPE && IsMasked() && Modified()) {
        Message.Result = 1;
        return;
      }
      break;
    case WM_CUT:
      if (!IsMasked()) break;
      if (!ReadOnly() && SelLength() > 0) {
        LineEdit().copy();
        std::string text = EditText();
        int caret = 0;
        ClearSelection(text, caret);
        Edited(text, caret);
      }
      return;
    case WM_PASTE:
      if (!IsMasked()) break;
      if (!ReadOnly()) Paste(FromQString(QGuiApplication::clipboard()->text()));
      return;
    default: break;
  }
  TCustomEdit::WndProc(Message);
}

void TCustomMaskEdit::KeyDown(Word& Key, TShiftState Shift) {
  TCustomEdit::KeyDown(Key, Shift);
  if (!IsMasked() || Key == 0 || Shift.Contains(ssAlt)) return;
  const bool select = Shift.Contains(ssShift);
  switch (Key) {
    case VK_LEFT: LineEdit().cursorBackward(select); break;
    case VK_RIGHT: LineEdit().cursorForward(select); break;
    case VK_HOME: LineEdit().home(select); break;
    case VK_END: LineEdit().end(select); break;
    case VK_DELETE:
      // Shift+Delete goes on to WM_CUT.
      if (select) return;
      DeleteForward();
      break;
    default: return;
  }
  Key = 0;
}

void TCustomMaskEdit::KeyPress(char& Key) {
  TCustomEdit::KeyPress(Key);
  // Ctrl+C, Ctrl+V and Ctrl+X go on to the clipboard messages.
  if (!IsMasked() || Key == 0 || Key == '\x03' || Key == '\x16' || Key == '\x18') return;
  if (Key == '\x1B') {
    Reset();
  } else if (Key == '\b') {
    DeleteBack();
  } else if (static_cast<unsigned char>(Key) >= 0x20) {
    Type(Key);
  }
  Key = 0;
}

bool TCustomMaskEdit::ClearSelection(std::string& EditText, int& Caret) const {
  if (SelLength() == 0) return false;
  const int start = SelStart();
  const int end = std::min(start + SelLength(), mask_.Length());
  for (int i = start; i < end; ++i) {
    if (mask_.IsInput(i)) EditText[static_cast<std::size_t>(i)] = mask_.Blank();
  }
  Caret = start;
  return true;
}

void TCustomMaskEdit::Type(char Char) {
  if (ReadOnly()) return;
  const int start = SelStart();
  // The literal under the caret is typed over by typing it.
  if (SelLength() == 0 && start < mask_.Length() && !mask_.IsInput(start) && mask_.Position(start).Literal == Char) {
    SetSelStart(start + 1);
    return;
  }
  const int at = mask_.InputAtOrAfter(start);
  char typed = Char;
  if (at >= mask_.Length() || !mask_.Accepts(at, typed)) return;
  std::string text = EditText();
  int caret = start;
  ClearSelection(text, caret);
  text[static_cast<std::size_t>(at)] = typed;
  Edited(text, mask_.InputAtOrAfter(at + 1));
}

void TCustomMaskEdit::DeleteBack() {
  if (ReadOnly()) return;
  std::string text = EditText();
  int caret = SelStart();
  if (!ClearSelection(text, caret)) {
    caret = mask_.InputBefore(caret);
    if (caret < 0) return;
    text[static_cast<std::size_t>(caret)] = mask_.Blank();
  }
  Edited(text, caret);
}

void TCustomMaskEdit::DeleteForward() {
  if (ReadOnly()) return;
  std::string text = EditText();
  int caret = SelStart();
  if (!ClearSelection(text, caret)) {
    if (caret >= mask_.Length() || !mask_.IsInput(caret)) return;
    text[static_cast<std::size_t>(caret)] = mask_.Blank();
  }
  Edited(text, caret);
}

void TCustomMaskEdit::Paste(const std::string& Text) {
  std::string text = EditText();
  int caret = SelStart();
  ClearSelection(text, caret);
  for (const char c : Text) {
    if (c == '\r' || c == '\n') break;
    if (caret < mask_.Length() && !mask_.IsInput(caret) && mask_.Position(caret).Literal == c) {
      ++caret;
      continue;
    }
    const int at = mask_.InputAtOrAfter(caret);
    if (at >= mask_.Length()) break;
    char typed = c;
    if (!mask_.Accepts(at, typed)) continue;
    text[static_cast<std::size_t>(at)] = typed;
    caret = mask_.InputAtOrAfter(at + 1);
  }
  Edited(text, caret);
}

void TCustomMaskEdit::Edited(const std::string& EditText, int Caret) { ReplaceText(EditText, Caret, true); }

const rtl::TClassInfo& TMaskEdit::StaticClass() {
  using T = TMaskEdit;
  static const rtl::TClassInfo info = [] {
    rtl::TClassBuilder<T, TCustomMaskEdit> builder("TMaskEdit");
    builder.Property("EditMask", &T::EditMask, &T::SetEditMask, "");
    detail::PublishEditing(builder).Property("Text", &T::Text, &T::SetText, "");
    return detail::BuildWindowedControl(builder, clWindow);
  }();
  return info;
}

const rtl::TClassInfo& TMaskEdit::ClassType() const { return StaticClass(); }

}  // namespace vcl
