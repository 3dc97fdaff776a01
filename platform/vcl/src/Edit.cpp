#include "vcl/Edit.h"

#include <QGuiApplication>
#include <QLineEdit>

#include "DepthCount.h"
#include "EditWidget.h"
#include "Guard.h"
#include "KeyTranslation.h"
#include "Published.h"
#include "vcl/QtText.h"

namespace vcl {

const rtl::TClassInfo& TCustomEdit::StaticClass() {
  static const rtl::TClassInfo info = rtl::TClassBuilder<TCustomEdit, TWinControl>("TCustomEdit").Build();
  return info;
}

const rtl::TClassInfo& TCustomEdit::ClassType() const { return StaticClass(); }

TCustomEdit::TCustomEdit(rtl::TComponent* AOwner) : TWinControl(AOwner, new detail::EditWidget) {
  SetTabStop(true);
  SetBounds(0, 0, 121, 21);
  // The background is the edit's base colour, now that the edit says so.
  ApplyColors();
  QObject::connect(&LineEdit(), &QLineEdit::textChanged, Widget(), [this] { TextChanged(); });
}

QLineEdit& TCustomEdit::LineEdit() const { return *static_cast<QLineEdit*>(Widget()); }

std::string TCustomEdit::Text() const { return FromQString(LineEdit().text()); }

void TCustomEdit::SetText(const std::string& Value) {
  if (Value != Text()) ReplaceText(Value, -1, false);
}

void TCustomEdit::ReplaceText(const std::string& Text, int Caret, bool ByUser) {
  // A change by the program clears Modified before Change sees it, and its failure goes to the
  // program.
  std::exception_ptr failure;
  std::exception_ptr* outerFailure = changeFailure_;
  const int outerEditing = userEditing_;
  changeFailure_ = ByUser ? outerFailure : &failure;
  userEditing_ = ByUser ? outerEditing + 1 : 0;
  modified_ = ByUser;
  LineEdit().setText(ToQString(Text));
  userEditing_ = outerEditing;
  changeFailure_ = outerFailure;
  if (Caret >= 0) LineEdit().setCursorPosition(Caret);
  if (failure) std::rethrow_exception(failure);
}

void TCustomEdit::TextChanged() {
  if (userEditing_ > 0) modified_ = true;
  try {
    Change();
  } catch (...) {
    if (changeFailure_ != nullptr && !*changeFailure_) {
      *changeFailure_ = std::current_exception();
    } else {
      detail::ShowCurrentException(this);
    }
  }
}

template <typename Step>
void TCustomEdit::UserEdit(Step&& step) {
  const detail::DepthCount editing(userEditing_);
  step();
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::SetMaxLength(int Value) {
  maxLength_ = Value < 0 ? 0 : Value;
  LimitText();
}

void TCustomEdit::LimitText() { LineEdit().setMaxLength(detail::LineEditLimit(maxLength_)); }

bool TCustomEdit::ReadOnly() const { return LineEdit().isReadOnly(); }

void TCustomEdit::SetReadOnly(bool Value) { LineEdit().setReadOnly(Value); }

int TCustomEdit::SelStart() const {
  return LineEdit().hasSelectedText() ? LineEdit().selectionStart() : LineEdit().cursorPosition();
}

void TCustomEdit::SetSelStart(int Value) { LineEdit().setCursorPosition(Value); }

int TCustomEdit::SelLength() const { return LineEdit().hasSelectedText() ? LineEdit().selectionLength() : 0; }

void TCustomEdit::SetSelLength(int Value) {
  const int start = SelStart();
  if (Value <= 0) {
    LineEdit().setCursorPosition(start);
  } else {
    LineEdit().setSelection(start, Value);
  }
}

std::string TCustomEdit::SelText() const { return FromQString(LineEdit().selectedText()); }

void TCustomEdit::SelectAll() { LineEdit().selectAll(); }

void TCustomEdit::CutToClipboard() { Perform(WM_CUT, 0, 0); }

void TCustomEdit::CopyToClipboard() { Perform(WM_COPY, 0, 0); }

void TCustomEdit::PasteFromClipboard() { Perform(WM_PASTE, 0, 0); }

void TCustomEdit::WndProc(TMessage& Message) {
  // The keyboard (or code) bringing the focus selects the whole text; a click places the caret.
  if (Message.Msg == CM_ENTER && autoSelect_ && QGuiApplication::mouseButtons() == Qt::NoButton) SelectAll();
  TWinControl::WndProc(Message);
}

void TCustomEdit::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Style |= ES_LEFT;
}

void TCustomEdit::CreateWindowHandle(const TCreateParams& Params) {
  TWinControl::CreateWindowHandle(Params);
  Qt::Alignment alignment = Qt::AlignLeft;
  if ((Params.Style & ES_RIGHT) != 0) {
    alignment = Qt::AlignRight;
  } else if ((Params.Style & ES_CENTER) != 0) {
    alignment = Qt::AlignHCenter;
  }
  LineEdit().setAlignment(alignment | Qt::AlignVCenter);
}

void TCustomEdit::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_KEYDOWN: {
      const TShiftState shift = detail::KeyboardShiftState();
      if (Message.WParam == VK_DELETE && shift.Contains(ssShift)) {
        Perform(WM_CUT, 0, 0);
      } else if (Message.WParam == VK_INSERT && shift.Contains(ssCtrl)) {
        Perform(WM_COPY, 0, 0);
      } else if (Message.WParam == VK_INSERT && shift.Contains(ssShift)) {
        Perform(WM_PASTE, 0, 0);
      } else {
        UserEdit([&] { TWinControl::DefaultHandler(Message); });
      }
      return;
    }
    case WM_CHAR:
      switch (static_cast<char>(Message.WParam)) {
        case '\x16': Perform(WM_PASTE, 0, 0); return;
        case '\x18': Perform(WM_CUT, 0, 0); return;
        case '\x03': Perform(WM_COPY, 0, 0); return;
        case '\b': UserEdit([&] { TWinControl::DefaultHandler(Message); }); return;
        default:
          // The other control characters type nothing into an edit.
          if (Message.WParam >= 0x20) UserEdit([&] { TWinControl::DefaultHandler(Message); });
          return;
      }
    case WM_CUT:
      if (!ReadOnly()) UserEdit([this] { LineEdit().cut(); });
      return;
    case WM_COPY: LineEdit().copy(); return;
    case WM_PASTE:
      if (!ReadOnly()) UserEdit([this] { LineEdit().paste(); });
      return;
    case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return;
    default: TWinControl::DefaultHandler(Message);
  }
}

const rtl::TClassInfo& TEdit::StaticClass() {
  using T = TEdit;
  static const rtl::TClassInfo info = [] {
    rtl::TClassBuilder<T, TCustomEdit> builder("TEdit");
    detail::PublishEditing(builder).Property("Text", &T::Text, &T::SetText, "");
    return detail::BuildWindowedControl(builder, clWindow);
  }();
  return info;
}

const rtl::TClassInfo& TEdit::ClassType() const { return StaticClass(); }

}  // namespace vcl
