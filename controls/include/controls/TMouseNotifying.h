// TMouseNotifying<Base>: a control of class Base that tells of the mouse entering and leaving it
// through OnMouseEnter and OnMouseLeave, once the class library has handled CM_MOUSEENTER and
// CM_MOUSELEAVE. Each data-aware control derives from it and publishes the two events where its own
// properties place them.
#pragma once

#include "controls/TMouseNotifyEvent.h"
#include "vcl/Messages.h"

namespace vorax {

template <class Base>
class TMouseNotifying : public Base {
 public:
  using Base::Base;

  TMouseNotifyEvent OnMouseEnter;
  TMouseNotifyEvent OnMouseLeave;

  void WndProc(vcl::TMessage& Message) override {
    Base::WndProc(Message);
    if (Message.Msg == vcl::CM_MOUSEENTER) {
      DoMouseEnter();
    } else if (Message.Msg == vcl::CM_MOUSELEAVE) {
      DoMouseLeave();
    }
  }

 protected:
  virtual void DoMouseEnter() {
    if (OnMouseEnter) OnMouseEnter(this);
  }
  virtual void DoMouseLeave() {
    if (OnMouseLeave) OnMouseLeave(this);
  }
};

}  // namespace vorax
