#include "vcl/WinControl.h"

#include <algorithm>
#include <climits>

#include "Guard.h"
#include "rtl/ClassBuilder.h"

namespace vcl {

const rtl::TClassInfo& TWinControl::StaticClass() {
  static const rtl::TClassInfo info = rtl::TClassBuilder<TWinControl, TControl>("TWinControl").Build();
  return info;
}

const rtl::TClassInfo& TWinControl::ClassType() const { return StaticClass(); }

TWinControl::TWinControl(rtl::TComponent* AOwner, QWidget* Widget) : TControl(AOwner, Widget) {
  Widget->setFocusPolicy(Qt::ClickFocus);
}

TWinControl::~TWinControl() {
  Destroying();
  // A parent frees its child controls, owned by it or not, before its own window goes.
  while (!controls_.empty()) {
    TControl* control = controls_.back();
    RemoveControl(control);
    control->parent_ = nullptr;
    delete control;
  }
  handle_.reset();
}

win::HWND TWinControl::Handle() {
  if (!handle_) handle_ = std::make_unique<win::WindowHandle>(static_cast<win::WindowProcedure&>(*this));
  return handle_->Get();
}

LRESULT TWinControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  TMessage received{message, wParam, lParam, 0};
  detail::Guarded(this, [&] { WndProc(received); });
  return received.Result;
}

TControl* TWinControl::Controls(int Index) const {
  if (Index < 0 || Index >= ControlCount())
    throw rtl::EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return controls_[static_cast<std::size_t>(Index)];
}

bool TWinControl::Focused() const { return Widget()->hasFocus(); }

bool TWinControl::CanFocus() const { return Widget()->isVisible() && Widget()->isEnabled(); }

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  Widget()->setFocus(Qt::OtherFocusReason);
}

void TWinControl::SetTabStop(bool Value) {
  tabStop_ = Value;
  Widget()->setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
}

int TWinControl::TabOrder() const {
  if (Parent() == nullptr) return -1;
  const auto& list = Parent()->tabList_;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int Value) {
  if (ComponentState().Contains(rtl::csLoading)) {
    loadedTabOrder_ = Value;
    return;
  }
  if (Parent() != nullptr) Parent()->MoveInTabList(this, Value);
}

void TWinControl::Loaded() {
  TControl::Loaded();
  // The resource's tab orders hold once all children are there.
  std::stable_sort(tabList_.begin(), tabList_.end(), [](const TWinControl* a, const TWinControl* b) {
    return (a->loadedTabOrder_ < 0 ? INT_MAX : a->loadedTabOrder_) <
           (b->loadedTabOrder_ < 0 ? INT_MAX : b->loadedTabOrder_);
  });
  for (TWinControl* control : tabList_) control->loadedTabOrder_ = -1;
  ChainTabOrder();
}

void TWinControl::WndProc(TMessage& Message) {
  TControl::WndProc(Message);
  if (Message.Msg == CM_FONTCHANGED) NotifyControls(CM_PARENTFONTCHANGED);
  if (Message.Msg == CM_COLORCHANGED) NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::InsertControl(TControl* Control) {
  controls_.push_back(Control);
  if (auto* winControl = dynamic_cast<TWinControl*>(Control)) {
    tabList_.push_back(winControl);
    ChainTabOrder();
  }
}

void TWinControl::RemoveControl(TControl* Control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), Control), controls_.end());
  tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), Control), tabList_.end());
}

void TWinControl::NotifyControls(UINT Msg) {
  // A handler may add or remove controls; walk a copy.
  const std::vector<TControl*> controls = controls_;
  for (TControl* control : controls) control->Perform(Msg, 0, 0);
}

void TWinControl::MoveInTabList(TWinControl* Control, int Position) {
  const auto it = std::find(tabList_.begin(), tabList_.end(), Control);
  if (it == tabList_.end()) return;
  tabList_.erase(it);
  const int last = static_cast<int>(tabList_.size());
  tabList_.insert(tabList_.begin() + std::clamp(Position, 0, last), Control);
  ChainTabOrder();
}

void TWinControl::ChainTabOrder() {
  for (std::size_t i = 1; i < tabList_.size(); ++i)
    QWidget::setTabOrder(tabList_[i - 1]->Widget(), tabList_[i]->Widget());
}

}  // namespace vcl
