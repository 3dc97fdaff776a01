// TButton and TBitBtn: a push button over a Qt push button. Its caption's "&" marks the
// accelerator (Alt with the letter clicks it); a click sets its form's ModalResult to the
// button's ModalResult before OnClick. On a form, Enter clicks the Default button (or the focused
// button) and Esc the Cancel button.
#pragma once

#include "vcl/WinControl.h"

class QPushButton;

namespace vcl {

class TButton : public TWinControl {
 public:
  explicit TButton(rtl::TComponent* AOwner);

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  bool Default() const { return default_; }
  void SetDefault(bool Value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool Value) { cancel_ = Value; }
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int Value) { modalResult_ = Value; }

  // Sets the form's ModalResult, then fires OnClick.
  void Click() override;

  void WndProc(TMessage& Message) override;

 private:
  QPushButton& Button() const;
  // Whether Enter clicks this button: it has the focus, or it is the default button and no
  // other button has the focus.
  bool TakesEnter() const;

  bool default_ = false;
  bool cancel_ = false;
  int modalResult_ = 0;
};

class TBitBtn : public TButton {
 public:
  explicit TBitBtn(rtl::TComponent* AOwner) : TButton(AOwner) {}

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;
};

}  // namespace vcl
