// TControl: the base of every visible control. A control is a component with a Qt widget of its
// own (created by the concrete class), a place in its parent, bounds, visibility, enabling,
// a caption, a font and a colour that it can take from its parent, a hint, a popup menu, the
// mouse (buttons, moves, double clicks, the wheel), drag and drop, and a message procedure
// (WndProc) through which it hears of its own changes and of Perform calls.
#pragma once

#include <functional>
#include <string>

#include <QPalette>
#include <QPointer>
#include <QWidget>

#include "rtl/Component.h"
#include "rtl/Events.h"
#include "vcl/Colors.h"
#include "vcl/Cursors.h"
#include "vcl/Dragging.h"
#include "vcl/Font.h"
#include "vcl/Geometry.h"
#include "vcl/Messages.h"
#include "vcl/Mouse.h"

class QEvent;

namespace vcl {

class TWinControl;
class TPopupMenu;

// Where a control keeps itself in its parent: at its own bounds, or along an edge of what the
// controls aligned before it left of the parent's client area (top ones first, then bottom, left,
// right), or filling the rest.
enum TAlign : unsigned char { alNone, alTop, alBottom, alLeft, alRight, alClient };

// csClickEvents: a press and release of the left button on the control is a Click (controls
// whose clicks come from their widget, buttons and lists, leave it out).
enum TControlStyleItem : unsigned char { csClickEvents };
using TControlStyle = rtl::TSet<TControlStyleItem>;

namespace detail {
class ControlEvents;
class DragSession;
}  // namespace detail

class TControl : public rtl::TComponent {
 public:
  ~TControl() override;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  TWinControl* Parent() const { return parent_; }
  // Moves the control into AParent's client area (or out of any with null).
  virtual void SetParent(TWinControl* AParent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int Value) { SetBounds(Value, top_, width_, height_); }
  void SetTop(int Value) { SetBounds(left_, Value, width_, height_); }
  void SetWidth(int Value) { SetBounds(left_, top_, Value, height_); }
  void SetHeight(int Value) { SetBounds(left_, top_, width_, Value); }
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
  // The client area in the control's own coordinates; the whole control unless a descendant
  // has a frame of its own.
  virtual TRect ClientRect() const { return Rect(0, 0, width_, height_); }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  void SetClientWidth(int Value) { SetWidth(width_ - ClientWidth() + Value); }
  void SetClientHeight(int Value) { SetHeight(height_ - ClientHeight() + Value); }

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool Value);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& Value);

  TFont* Font() const { return &font_; }
  // While true the control's font follows its parent's; changing the font itself clears it.
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool Value);
  TColor Color() const { return color_; }
  void SetColor(TColor Value);
  // While true the control's colour follows its parent's; setting the colour clears it.
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool Value);

  TAlign Align() const { return align_; }
  void SetAlign(TAlign Value);
  TControlStyle ControlStyle() const { return controlStyle_; }
  void SetControlStyle(TControlStyle Value) { controlStyle_ = Value; }

  // Shown as a tooltip while ShowHint is set.
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& Value);
  bool ShowHint() const { return showHint_; }
  // Setting it clears ParentShowHint.
  void SetShowHint(bool Value);
  // While true the control's ShowHint follows its parent's.
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool Value);

  rtl::TNotifyEvent OnClick;
  rtl::TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;
  // Fired by Resize, after each change of the control's size.
  rtl::TNotifyEvent OnResize;

  // Shown by a right click on the control (the menu's AutoPopup allowing); not owned.
  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* Value);

  // Client coordinates to screen coordinates and back.
  TPoint ClientToScreen(const TPoint& Point) const;
  TPoint ScreenToClient(const TPoint& Point) const;

  // Drag and drop. With dmAutomatic a press of the left button begins a drag that starts once
  // the mouse moves DragThreshold pixels.
  TDragMode DragMode() const { return dragMode_; }
  void SetDragMode(TDragMode Value) { dragMode_ = Value; }
  // The cursor while a drop target accepts the drag (crNoDrop shows where none does).
  TCursor DragCursor() const { return dragCursor_; }
  void SetDragCursor(TCursor Value) { dragCursor_ = Value; }
  // Begins a drag of this control: OnStartDrag fires now; the drag follows the mouse at once
  // (Immediate) or after it moved Threshold pixels (-1: DragThreshold), and ends when the left
  // button is released.
  void BeginDrag(bool Immediate, int Threshold = -1);
  // Ends this control's drag, with the drop on the accepting target under the mouse when Drop.
  void EndDrag(bool Drop);
  bool Dragging() const;
  TStartDragEvent OnStartDrag;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TEndDragEvent OnEndDrag;
  // Asked while a drag is over the control (Source the dragged control or its drag object):
  // refuses unless OnDragOver is assigned, which decides with Accept starting True.
  virtual void DragOver(rtl::TObject* Source, int X, int Y, TDragState State, bool& Accept);
  // The drop of an accepted drag: fires OnDragDrop.
  virtual void DragDrop(rtl::TObject* Source, int X, int Y);

  // Schedules a repaint of the whole control, its client widget included; Repaint paints at once.
  void Invalidate();
  void Repaint();

  // Runs the message through the control's message procedure and returns its result.
  LRESULT Perform(UINT Msg, WPARAM WParam, LPARAM LParam);
  // The message procedure. A descendant that handles a message overrides it and hands every
  // other message to its ancestor's; what nobody handles ends in DefaultHandler.
  virtual void WndProc(TMessage& Message);

  // The control's Qt widget; null once the control's destruction has begun.
  QWidget* Widget() const { return widget_; }
  // The widget of the client area, which hears the mouse in client coordinates: Widget itself
  // unless the control's client area is a child widget of its own (a scroll area's viewport).
  QWidget* ClientWidget() const { return client_ ? client_.data() : widget_.data(); }

  rtl::TComponent* GetParentComponent() const override;
  bool HasParent() const override { return true; }
  void SetParentComponent(rtl::TComponent* Value) override;

 protected:
  // Widget is the concrete control's Qt widget; the control owns it from here on.
  TControl(rtl::TComponent* AOwner, QWidget* Widget);

  virtual void DefaultHandler(TMessage& Message);
  // The size changed: fires OnResize.
  virtual void Resize();
  virtual void Click();
  // The second press of a double click; MouseDown follows with ssDouble.
  virtual void DblClick();
  // Fire OnMouseDown, OnMouseMove and OnMouseUp; the widget's own handling of the press (a list
  // selecting an item) has happened before.
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  // A press of a mouse button on the control (ssDouble in Shift for the second press of a double
  // click). WidgetPress is the widget's own handling (a list selecting an item); the default
  // runs it, then DblClick and MouseDown, unless the left button begins an automatic drag,
  // which takes the press alone.
  virtual void ButtonPressed(TMouseButton Button, TShiftState Shift, int X, int Y,
                             const std::function<void()>& WidgetPress);
  // Begins the drag of a control with DragMode dmAutomatic.
  virtual void BeginAutoDrag();
  // The press without the automatic drag: the widget's handling, then DblClick and MouseDown.
  void WMButtonDown(TMouseButton Button, TShiftState Shift, int X, int Y, const std::function<void()>& WidgetPress);
  // The wheel turned by WheelDelta (WHEEL_DELTA a notch, negative towards the user): whole
  // notches go to DoMouseWheelDown and DoMouseWheelUp. True when the turn was used; otherwise
  // the widget scrolls itself.
  virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, const TPoint& MousePos);
  // Fire OnMouseWheelDown and OnMouseWheelUp and give their Handled.
  virtual bool DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos);
  virtual bool DoMouseWheelUp(TShiftState Shift, const TPoint& MousePos);
  // Fire OnStartDrag and OnEndDrag.
  virtual void DoStartDrag(TDragObject*& DragObject);
  virtual void DoEndDrag(rtl::TObject* Target, int X, int Y);
  void Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) override;
  // The palette role the control's colour paints; the text roles follow the font colour.
  virtual QPalette::ColorRole BackgroundRole() const { return QPalette::Window; }
  // Gives the widget the control's colour and font colour.
  void ApplyColors();
  // The bounds changed; forms keep the widget's own geometry in step differently.
  virtual void ApplyBounds();
  // Shows or hides the widget as Visible says, where the control's place allows it.
  virtual void ApplyVisibility();
  // Client is a child of Widget that shows the client area; the mouse is heard there.
  void SetClientWidget(QWidget* Client);

 private:
  friend class TWinControl;
  friend class detail::ControlEvents;
  friend class detail::DragSession;

  void FontChanged();
  void TakeParentFont();
  void TakeParentColor();
  void TakeParentShowHint();
  void ApplyToolTip();
  // Asks the parent to align its controls again after this one's place or visibility changed.
  void RequestAlign();
  // Input from the widget, translated by ControlEvents.
  void WidgetMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  // Screen coordinates; true when the menu was shown.
  bool WidgetContextMenu(const TPoint& MousePos);
  void WidgetResized(int AWidth, int AHeight);
  // The client area has its new size: the control hears WM_SIZE.
  void ClientResized();
  void WidgetMoved(int ALeft, int ATop);

  QPointer<QWidget> widget_;
  QPointer<QWidget> client_;
  QPointer<detail::ControlEvents> events_;
  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  std::string caption_;
  mutable TFont font_;
  bool parentFont_ = true;
  bool takingParentFont_ = false;
  TColor color_ = clWindow;
  bool parentColor_ = false;
  std::string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TAlign align_ = alNone;
  TControlStyle controlStyle_{csClickEvents};
  bool clicked_ = false;
  int wheelAccumulator_ = 0;
  TPopupMenu* popupMenu_ = nullptr;
  TDragMode dragMode_ = dmManual;
  TCursor dragCursor_ = crDrag;
};

}  // namespace vcl

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TAlign>();
