// TWinControl: a control with a window handle of platform/win, so that others can send and post
// it messages, with child controls, the keyboard (WM_KEYDOWN, WM_CHAR and WM_KEYUP through its
// message handling, then KeyDown, KeyPress and KeyUp), the focus (CM_ENTER and CM_EXIT, OnEnter
// and OnExit), a tab order of its own, window styles (CreateParams) and its size message.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <Qt>

#include "vcl/Control.h"
#include "vcl/Keys.h"
#include "win/WindowMessages.h"

namespace vcl {

namespace detail {
struct TranslatedKey;
}

// Key is the virtual-key code, Char the Windows-1250 character; a handler that sets either to 0
// keeps the key from the control's own handling.
using TKeyEvent = std::function<void(rtl::TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(rtl::TObject* Sender, char& Key)>;

// What a control's window is made with: the control's caption and bounds and the window styles
// that CreateParams gathers (the edits' ES_ alignment, for one).
struct TCreateParams {
  std::string Caption;
  std::uint32_t Style = 0;
  std::uint32_t ExStyle = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
};

class TWinControl : public TControl, private win::WindowProcedure {
 public:
  ~TWinControl() override;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // The window handle; made on first use (or when the control is first shown, whichever comes
  // first), it lives as long as the control. Messages sent or posted to it reach WndProc; an
  // exception there is shown, never passed to the sender.
  win::HWND Handle();
  // Makes the window when there is none: CreateParams, then CreateWindowHandle.
  void HandleNeeded();
  bool HandleAllocated() const { return handle_ != nullptr; }
  // Gathers the window styles again and gives them to the window, when it exists.
  void RecreateWnd();

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int Index) const;
  // Places the aligned controls inside this one again (Align); done by itself whenever the client
  // area or an aligned control's place or visibility changes.
  void Realign();

  bool Focused() const;
  // Visible and enabled, its window included.
  bool CanFocus() const;
  // Gives the control the keyboard focus; EInvalidOperation when it cannot take it. When the
  // control that has the focus refuses to lose it (an exception while leaving), the focus stays
  // there and the exception goes to the caller.
  void SetFocus();
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool Value);
  // The control's place among its parent's controls in the order the Tab key visits them.
  int TabOrder() const;
  void SetTabOrder(int Value);
  // The controls inside this one in tab order, each followed by those inside it.
  void GetTabOrderList(std::vector<TWinControl*>& List) const;
  // The control after (or before) CurControl in the tab order that can take the focus, has a tab
  // stop when CheckTabStop and lies directly in this control when CheckParent; null for none.
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent) const;
  // Focuses that control; arrows (CheckTabStop false) stay among this control's own children.
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

  rtl::TNotifyEvent OnEnter;
  rtl::TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;

  void WndProc(TMessage& Message) override;

 protected:
  TWinControl(rtl::TComponent* AOwner, QWidget* Widget);
  void Loaded() override;
  void DefaultHandler(TMessage& Message) override;
  // The window styles of the control; descendants add theirs to the inherited ones.
  virtual void CreateParams(TCreateParams& Params);
  // Gives the control's widget what Params asks for.
  virtual void CreateWindowHandle(const TCreateParams& Params);
  // The part of the client area that aligned controls share (a frame of its own taken off).
  virtual void AdjustClientRect(TRect& Rect) const;
  // Places the visible controls with an Align inside Rect, in the order alTop, alBottom, alLeft,
  // alRight, alClient, each kind in the order of the controls.
  virtual void AlignControls(TRect& Rect);
  // Fire OnKeyDown, OnKeyPress and OnKeyUp. A descendant that handles a key itself sets it to 0
  // (or #0), which keeps it from the widget.
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  virtual void KeyUp(Word& Key, TShiftState Shift);
  // Fire OnEnter and OnExit (on CM_ENTER and CM_EXIT).
  virtual void DoEnter();
  virtual void DoExit();
  // Of a top-level control (a form): the control inside it that has the focus, or had it last
  // while the window was active.
  TWinControl* FocusedControl() const { return activeControl_; }
  void SetFocusedControl(TWinControl* Control) { activeControl_ = Control; }

 private:
  friend class TControl;
  friend class detail::ControlEvents;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // A key pressed on the focused control: a dialog key the form takes (true), or WM_KEYDOWN.
  bool WidgetKeyDown(const detail::TranslatedKey& Key);
  bool IsDialogKey(const detail::TranslatedKey& Key);
  void WidgetFocusIn(Qt::FocusReason Reason);
  void WidgetFocusOut(Qt::FocusReason Reason);
  // The outermost control this one lies in (itself without a parent): it remembers which of its
  // controls has the focus.
  TWinControl* TopLevel();
  void ForgetFocus(const TWinControl* Control);
  void InsertControl(TControl* Control);
  void RemoveControl(TControl* Control);
  void NotifyControls(UINT Msg);
  void BroadcastDialogKey(TMessage& Message);
  // Puts Control at Position of the tab list and chains the widgets in that order.
  void MoveInTabList(TWinControl* Control, int Position);
  void ChainTabOrder();

  std::unique_ptr<win::WindowHandle> handle_;
  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tabList_;
  bool tabStop_ = false;
  bool aligning_ = false;
  // The tab order a form resource asked for, applied once the whole resource is read.
  int loadedTabOrder_ = -1;
  // Of a top-level control: the control with the focus, and the one that last had CM_ENTER.
  TWinControl* activeControl_ = nullptr;
  TWinControl* enteredControl_ = nullptr;
};

// A request that the control's state does not allow.
class EInvalidOperation : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};

}  // namespace vcl
