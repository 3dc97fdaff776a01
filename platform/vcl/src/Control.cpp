#include "vcl/Control.h"

#include <cstdlib>

#include "ControlEvents.h"
#include "DragSession.h"
#include "rtl/ClassBuilder.h"
#include "vcl/Menus.h"
#include "vcl/QtText.h"
#include "vcl/WinControl.h"

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TAlign>() {
  static const TEnumInfo info("TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"});
  return info;
}

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TDragMode>() {
  static const TEnumInfo info("TDragMode", {"dmManual", "dmAutomatic"});
  return info;
}

namespace vcl {

const rtl::TClassInfo& TControl::StaticClass() {
  static const rtl::TClassInfo info = rtl::TClassBuilder<TControl, rtl::TComponent>("TControl")
                                          .Property("Left", &TControl::Left, &TControl::SetLeft)
                                          .Property("Top", &TControl::Top, &TControl::SetTop)
                                          .Property("Width", &TControl::Width, &TControl::SetWidth)
                                          .Property("Height", &TControl::Height, &TControl::SetHeight)
                                          .Property("Hint", &TControl::Hint, &TControl::SetHint, "")
                                          .Build();
  return info;
}

const rtl::TClassInfo& TControl::ClassType() const { return StaticClass(); }

TControl::TControl(rtl::TComponent* AOwner, QWidget* Widget) : TComponent(AOwner), widget_(Widget) {
  events_ = new detail::ControlEvents(*this);
  font_.OnChange = [this](rtl::TObject*) { FontChanged(); };
  widget_->setFont(font_.ToQFont());
  ApplyColors();
}

TControl::~TControl() {
  Destroying();
  detail::DragSession::Forget(*this);
  SetPopupMenu(nullptr);
  if (events_) events_->Detach();
  if (parent_ != nullptr) parent_->RemoveControl(this);
  parent_ = nullptr;
  delete widget_.data();
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == parent_) return;
  if (AParent == this) throw rtl::Exception("A control cannot have itself as its parent");
  if (parent_ != nullptr) parent_->RemoveControl(this);
  parent_ = AParent;
  widget_->setParent(AParent != nullptr ? AParent->Widget() : nullptr);
  if (AParent == nullptr) return;
  AParent->InsertControl(this);
  ApplyBounds();
  if (parentFont_) TakeParentFont();
  if (parentColor_) TakeParentColor();
  if (parentShowHint_) TakeParentShowHint();
  ApplyVisibility();
  RequestAlign();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_) return;
  left_ = ALeft;
  top_ = ATop;
  width_ = AWidth;
  height_ = AHeight;
  ApplyBounds();
  RequestAlign();
}

void TControl::ApplyBounds() { widget_->setGeometry(left_, top_, width_, height_); }

void TControl::SetClientWidget(QWidget* Client) {
  client_ = Client;
  Client->installEventFilter(events_);
  Client->setMouseTracking(true);
}

void TControl::ApplyVisibility() {
  if (widget_->parentWidget() != nullptr) widget_->setVisible(visible_);
}

void TControl::SetVisible(bool Value) {
  if (Value == visible_) return;
  visible_ = Value;
  ApplyVisibility();
  Perform(CM_VISIBLECHANGED, Value, 0);
  RequestAlign();
}

void TControl::SetAlign(TAlign Value) {
  if (Value == align_) return;
  align_ = Value;
  RequestAlign();
}

void TControl::RequestAlign() {
  if (parent_ != nullptr && align_ != alNone) parent_->Realign();
}

void TControl::SetEnabled(bool Value) {
  if (Value == enabled_) return;
  enabled_ = Value;
  widget_->setEnabled(Value);
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetCaption(const std::string& Value) {
  if (Value == caption_) return;
  caption_ = Value;
  Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value) {
  parentFont_ = Value;
  if (Value) TakeParentFont();
}

void TControl::SetColor(TColor Value) {
  if (Value == color_) return;
  color_ = Value;
  parentColor_ = false;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value) {
  parentColor_ = Value;
  if (Value) TakeParentColor();
}

void TControl::SetHint(const std::string& Value) {
  hint_ = Value;
  ApplyToolTip();
}

void TControl::SetShowHint(bool Value) {
  parentShowHint_ = false;
  if (Value == showHint_) return;
  showHint_ = Value;
  ApplyToolTip();
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool Value) {
  parentShowHint_ = Value;
  if (Value) TakeParentShowHint();
}

void TControl::TakeParentShowHint() {
  if (parent_ == nullptr || parent_->ShowHint() == showHint_) return;
  showHint_ = parent_->ShowHint();
  ApplyToolTip();
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

// Qt repaints a child widget of its own only when asked for it.
void TControl::Invalidate() {
  widget_->update();
  if (client_) client_->update();
}

void TControl::Repaint() {
  widget_->repaint();
  if (client_) client_->repaint();
}

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
  TMessage message{Msg, WParam, LParam, 0};
  WndProc(message);
  return message.Result;
}

void TControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_FONTCHANGED:
      widget_->setFont(font_.ToQFont());
      ApplyColors();
      Invalidate();
      break;
    case CM_COLORCHANGED:
      ApplyColors();
      Invalidate();
      break;
    case CM_PARENTFONTCHANGED:
      if (parentFont_) TakeParentFont();
      break;
    case CM_PARENTCOLORCHANGED:
      if (parentColor_) TakeParentColor();
      break;
    case CM_PARENTSHOWHINTCHANGED:
      if (parentShowHint_) TakeParentShowHint();
      break;
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED: Invalidate(); break;
    case WM_SIZE:
      Resize();
      DefaultHandler(Message);
      break;
    default: DefaultHandler(Message);
  }
}

void TControl::DefaultHandler(TMessage& Message) { Message.Result = 0; }

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::ButtonPressed(TMouseButton Button, TShiftState Shift, int X, int Y,
                             const std::function<void()>& WidgetPress) {
  if (Button == mbLeft && dragMode_ == dmAutomatic && !ComponentState().Contains(rtl::csDesigning)) {
    BeginAutoDrag();
    return;
  }
  WMButtonDown(Button, Shift, X, Y, WidgetPress);
}

void TControl::WMButtonDown(TMouseButton Button, TShiftState Shift, int X, int Y,
                            const std::function<void()>& WidgetPress) {
  WidgetPress();
  const bool doubleClick = Shift.Contains(ssDouble);
  if (Button == mbLeft) {
    clicked_ = !doubleClick;
    if (doubleClick) DblClick();
  }
  MouseDown(Button, Shift, X, Y);
}

void TControl::BeginAutoDrag() { BeginDrag(true, DragThreshold); }

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, const TPoint& MousePos) {
  bool handled = false;
  wheelAccumulator_ += WheelDelta;
  while (std::abs(wheelAccumulator_) >= WHEEL_DELTA) {
    const bool down = wheelAccumulator_ < 0;
    wheelAccumulator_ += down ? WHEEL_DELTA : -WHEEL_DELTA;
    handled = down ? DoMouseWheelDown(Shift, MousePos) : DoMouseWheelUp(Shift, MousePos);
  }
  return handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos) {
  bool handled = false;
  if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, handled);
  return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, const TPoint& MousePos) {
  bool handled = false;
  if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, handled);
  return handled;
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  if (Value == popupMenu_) return;
  if (popupMenu_ != nullptr) popupMenu_->RemoveFreeNotification(this);
  popupMenu_ = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

void TControl::Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == rtl::opRemove && AComponent == popupMenu_) popupMenu_ = nullptr;
}

TPoint TControl::ClientToScreen(const TPoint& Point) const {
  const QPoint global = ClientWidget()->mapToGlobal(QPoint(Point.X, Point.Y));
  return {global.x(), global.y()};
}

TPoint TControl::ScreenToClient(const TPoint& Point) const {
  const QPoint local = ClientWidget()->mapFromGlobal(QPoint(Point.X, Point.Y));
  return {local.x(), local.y()};
}

void TControl::BeginDrag(bool Immediate, int Threshold) {
  if (ComponentState().Contains(rtl::csDesigning)) return;
  detail::DragSession::Begin(*this, Immediate, Threshold, detail::LastMousePosition());
}

void TControl::EndDrag(bool Drop) {
  if (Dragging()) detail::DragSession::End(Drop);
}

bool TControl::Dragging() const { return detail::DragSession::IsSource(*this); }

void TControl::DragOver(rtl::TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  Accept = false;
  if (!OnDragOver) return;
  Accept = true;
  OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(rtl::TObject* Source, int X, int Y) {
  if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

void TControl::DoStartDrag(TDragObject*& DragObject) {
  if (OnStartDrag) OnStartDrag(this, DragObject);
}

void TControl::DoEndDrag(rtl::TObject* Target, int X, int Y) {
  if (OnEndDrag) OnEndDrag(this, Target, X, Y);
}

rtl::TComponent* TControl::GetParentComponent() const { return parent_; }

void TControl::SetParentComponent(rtl::TComponent* Value) {
  if (auto* parent = dynamic_cast<TWinControl*>(Value)) SetParent(parent);
}

void TControl::FontChanged() {
  if (!takingParentFont_) parentFont_ = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::TakeParentFont() {
  if (parent_ == nullptr) return;
  takingParentFont_ = true;
  try {
    font_.Assign(parent_->Font());
  } catch (...) {
    takingParentFont_ = false;
    throw;
  }
  takingParentFont_ = false;
}

void TControl::TakeParentColor() {
  if (parent_ == nullptr || parent_->Color() == color_) return;
  color_ = parent_->Color();
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::ApplyColors() {
  QPalette palette = widget_->palette();
  palette.setColor(BackgroundRole(), ColorToQColor(color_));
  const QColor text = ColorToQColor(font_.Color());
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::ButtonText, text);
  widget_->setPalette(palette);
}

void TControl::ApplyToolTip() { widget_->setToolTip(showHint_ ? ToQString(hint_) : QString()); }

void TControl::WidgetMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const bool click = Button == mbLeft && clicked_;
  if (Button == mbLeft) clicked_ = false;
  MouseUp(Button, Shift, X, Y);
  if (click && controlStyle_.Contains(csClickEvents) && X >= 0 && Y >= 0 && X < width_ && Y < height_) Click();
}

bool TControl::WidgetContextMenu(const TPoint& MousePos) {
  // A control without a menu of its own shows its parent's, as a window passes the request on.
  for (TControl* control = this; control != nullptr; control = control->Parent()) {
    TPopupMenu* menu = control->popupMenu_;
    if (menu == nullptr || !menu->AutoPopup()) continue;
    menu->SetPopupComponent(this);
    menu->Popup(MousePos.X, MousePos.Y);
    return true;
  }
  return false;
}

void TControl::WidgetResized(int AWidth, int AHeight) {
  width_ = AWidth;
  height_ = AHeight;
}

void TControl::ClientResized() {
  const TRect client = ClientRect();
  Perform(WM_SIZE, SIZE_RESTORED, static_cast<LPARAM>((client.Height() & 0xFFFF) << 16 | (client.Width() & 0xFFFF)));
}

void TControl::WidgetMoved(int ALeft, int ATop) {
  left_ = ALeft;
  top_ = ATop;
}

}  // namespace vcl
