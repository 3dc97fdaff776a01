// TWinControl: a control with a window handle of platform/win, so that others can send and post
// it messages, and with child controls, focus and a tab order of its own.
#pragma once

#include <memory>
#include <vector>

#include "vcl/Control.h"
#include "win/WindowMessages.h"

namespace vcl {

class TWinControl : public TControl, private win::WindowProcedure {
 public:
  ~TWinControl() override;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // The window handle; made on first use, it lives as long as the control. Messages sent or
  // posted to it reach WndProc; an exception there is shown, never passed to the sender.
  win::HWND Handle();
  bool HandleAllocated() const { return handle_ != nullptr; }

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int Index) const;

  bool Focused() const;
  // Visible and enabled, its window included.
  bool CanFocus() const;
  // Gives the control the keyboard focus; EInvalidOperation when it cannot take it.
  void SetFocus();
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool Value);
  // The control's place among its parent's controls in the order the Tab key visits them.
  int TabOrder() const;
  void SetTabOrder(int Value);

  void WndProc(TMessage& Message) override;

 protected:
  TWinControl(rtl::TComponent* AOwner, QWidget* Widget);
  void Loaded() override;

 private:
  friend class TControl;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void InsertControl(TControl* Control);
  void RemoveControl(TControl* Control);
  void NotifyControls(UINT Msg);
  // Puts Control at Position of the tab list and chains the widgets in that order.
  void MoveInTabList(TWinControl* Control, int Position);
  void ChainTabOrder();

  std::unique_ptr<win::WindowHandle> handle_;
  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tabList_;
  bool tabStop_ = false;
  // The tab order a form resource asked for, applied once the whole resource is read.
  int loadedTabOrder_ = -1;
};

// A request that the control's state does not allow.
class EInvalidOperation : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};

}  // namespace vcl
