#include "vcl/Button.h"

#include <QPushButton>

#include "Guard.h"
#include "KeyTranslation.h"
#include "Published.h"
#include "vcl/Form.h"
#include "vcl/QtText.h"

namespace vcl {

namespace {

// The builder steps the two button classes publish alike.
template <class T, class Parent>
rtl::TClassInfo PublishButton(rtl::TClassBuilder<T, Parent>& Builder) {
  Builder.Property("Cancel", &T::Cancel, &T::SetCancel, false)
      .Property("Caption", &T::Caption, &T::SetCaption, "")
      .Property("Default", &T::Default, &T::SetDefault, false)
      .Property("ModalResult", &T::ModalResult, &T::SetModalResult, 0);
  return detail::BuildWindowedControl(Builder, clBtnFace);
}

}  // namespace

const rtl::TClassInfo& TButton::StaticClass() {
  static const rtl::TClassInfo info = [] {
    rtl::TClassBuilder<TButton, TWinControl> builder("TButton");
    return PublishButton(builder);
  }();
  return info;
}

const rtl::TClassInfo& TButton::ClassType() const { return StaticClass(); }

TButton::TButton(rtl::TComponent* AOwner) : TWinControl(AOwner, new QPushButton) {
  // The click comes from the widget: a release over it, Space, or the accelerator.
  SetControlStyle({});
  SetTabStop(true);
  SetColor(clBtnFace);
  SetBounds(0, 0, 75, 25);
  Button().setAutoDefault(false);
  QObject::connect(&Button(), &QPushButton::clicked, Widget(), [this] { detail::Guarded(this, [this] { Click(); }); });
}

QPushButton& TButton::Button() const { return *static_cast<QPushButton*>(Widget()); }

void TButton::SetDefault(bool Value) {
  default_ = Value;
  Button().setDefault(Value);
}

void TButton::Click() {
  if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
  TWinControl::Click();
}

bool TButton::TakesEnter() const {
  const TCustomForm* form = GetParentForm(this);
  const TWinControl* focused = form != nullptr ? form->ActiveControl() : nullptr;
  if (dynamic_cast<const TButton*>(focused) != nullptr) return focused == this;
  return default_;
}

void TButton::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED: Button().setText(ToQString(Caption())); break;
    case CM_DIALOGKEY: {
      const bool key = (Message.WParam == VK_RETURN && TakesEnter()) || (Message.WParam == VK_ESCAPE && cancel_);
      if (key && detail::KeyboardShiftState().Empty() && CanFocus()) {
        Click();
        Message.Result = 1;
        return;
      }
      break;
    }
    default: break;
  }
  TWinControl::WndProc(Message);
}

const rtl::TClassInfo& TBitBtn::StaticClass() {
  static const rtl::TClassInfo info = [] {
    rtl::TClassBuilder<TBitBtn, TButton> builder("TBitBtn");
    return PublishButton(builder);
  }();
  return info;
}

const rtl::TClassInfo& TBitBtn::ClassType() const { return StaticClass(); }

}  // namespace vcl
