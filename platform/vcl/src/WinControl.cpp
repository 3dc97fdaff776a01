/*
 * Keeps a window's child controls in two lists, one for alignment and messages and one for the tab
 * order, and routes keys, focus and sizes through them. A message from outside enters at
 * WindowProc, which guards WndProc; that calls the virtual handlers first and then the base class,
 * whose fallback is DefaultHandler. Focus is tracked in the topmost parent: activeControl_ is the
 * control that last took the keyboard, enteredControl_ the one that has had CM_ENTER and not yet a
 * completed CM_EXIT. While csLoading is set, tab orders and alignment are held back, and Loaded
 * catches up on both.
 */
#include "vcl/WinControl.h"

#include <algorithm>
#include <climits>

#include "ControlEvents.h"
#include "Guard.h"
#include "KeptFocus.h"
#include "KeyTranslation.h"
#include "rtl/ClassBuilder.h"
#include "vcl/Form.h"

namespace vcl {

const rtl::TClassInfo& TWinControl::StaticClass() {
  static const rtl::TClassInfo info = rtl::TClassBuilder<TWinControl, TControl>("TWinControl").Build();
  return info;
}

const rtl::TClassInfo& TWinControl::ClassType() const { return StaticClass(); }

TWinControl::TWinControl(rtl::TComponent* AOwner, QWidget* Widget) : TControl(AOwner, Widget) {
  // Matches SetTabStop(false): a click gives the focus, Tab passes the control by.
  Widget->setFocusPolicy(Qt::ClickFocus);
}

TWinControl::~TWinControl() {
  Destroying();
  // The topmost parent may still point at this control or at one inside it, so it must forget them
  // while the parent chain is intact.
  if (TWinControl* top = TopLevel(); top != this) top->ForgetFocus(this);
  // A parent frees its child controls, owned by it or not, before its own window goes.
  while (!controls_.empty()) {
    TControl* control = controls_.back();
    // Must come before the delete: RemoveControl still casts the child and walks the parents of
    // the focused control.
    RemoveControl(control);
    // Without a parent the child is its own TopLevel, so its destructor does not come back here to
    // clear the focus again.
    control->parent_ = nullptr;
    delete control;
  }
  handle_.reset();
}

win::HWND TWinControl::Handle() {
  HandleNeeded();
  return handle_->Get();
}

void TWinControl::HandleNeeded() {
  if (handle_) return;
  // handle_ is set before the window is created, so a call of Handle() from CreateParams or
  // CreateWindowHandle finds it and does not recurse.
  handle_ = std::make_unique<win::WindowHandle>(static_cast<win::WindowProcedure&>(*this));
  TCreateParams params;
  CreateParams(params);
  CreateWindowHandle(params);
}

void TWinControl::RecreateWnd() {
  // Nothing to rebuild before the first use; HandleNeeded will read the current properties then.
  // Otherwise the handle_ object stays and only the creation steps run again.
  if (!handle_) return;
  TCreateParams params;
  CreateParams(params);
  CreateWindowHandle(params);
}

void TWinControl::CreateParams(TCreateParams& Params) {
  Params.Caption = Caption();
  Params.X = Left();
  Params.Y = Top();
  Params.Width = Width();
  Params.Height = Height();
}

void TWinControl::CreateWindowHandle(const TCreateParams&) {}

LRESULT TWinControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Result starts at 0, which is what the sender gets if WndProc throws before it sets an answer.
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

// Qt counts the ancestors in both tests, so a control on a hidden or disabled parent cannot take
// the focus either.
bool TWinControl::CanFocus() const { return Widget()->isVisible() && Widget()->isEnabled(); }

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  // Must exist before setFocus: an exception from the exit handler of the control being left is
  // caught in WidgetFocusOut, inside Qt's event code, and can reach the caller only through
  // Rethrow.
  const detail::ExitFailureCapture failure;
  Widget()->setFocus(Qt::OtherFocusReason);
  failure.Rethrow();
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
    // The siblings may not all be there yet, so the number is only noted; Loaded sorts by it.
    loadedTabOrder_ = Value;
    return;
  }
  if (Parent() != nullptr) Parent()->MoveInTabList(this, Value);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
  // A container comes before its own children: A holding A1 and A2, followed by B, gives A, A1,
  // A2, B.
  for (TWinControl* control : tabList_) {
    List.push_back(control);
    control->GetTabOrderList(List);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const int count = static_cast<int>(list.size());
  int start = static_cast<int>(std::find(list.begin(), list.end(), CurControl) - list.begin());
  // An unknown or null CurControl starts just outside the wanted end: with 3 controls, forward
  // starts at 2 and steps to 0, backward starts at 0 and steps to 2.
  if (start == count) start = GoForward ? count - 1 : 0;
  int i = start;
  do {
    // Adding count - 1 steps back without a negative remainder: from 0 of 3, (0 + 2) % 3 is 2. The
    // start itself is tried last, so CurControl can be the answer when no other control fits.
    i = GoForward ? (i + 1) % count : (i + count - 1) % count;
    TWinControl* candidate = list[static_cast<std::size_t>(i)];
    if (candidate->CanFocus() && (!CheckTabStop || candidate->TabStop()) &&
        (!CheckParent || candidate->Parent() == this)) {
      return candidate;
    }
  } while (i != start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  // A search for tab stops goes into nested containers; a search that ignores them stays among the
  // direct children. Without a match the focus does not move.
  if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop)) next->SetFocus();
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
  Realign();
}

void TWinControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      Word key = static_cast<Word>(Message.WParam);
      KeyDown(key, detail::KeyboardShiftState());
      // The handler gets the key by reference: a changed key goes on to DefaultHandler in WParam,
      // and a key set to 0 ends the message here.
      Message.WParam = key;
      if (key == 0) return;
      break;
    }
    case WM_CHAR: {
      char key = static_cast<char>(Message.WParam);
      KeyPress(key);
      // Through unsigned char, a character above 127 stays 128 to 255 instead of being
      // sign-extended into a huge WParam.
      Message.WParam = static_cast<unsigned char>(key);
      if (key == 0) return;
      break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      Word key = static_cast<Word>(Message.WParam);
      KeyUp(key, detail::KeyboardShiftState());
      Message.WParam = key;
      if (key == 0) return;
      break;
    }
    case CM_ENTER: DoEnter(); break;
    case CM_EXIT: DoExit(); break;
    // Goes to the children alone; the base class does not see it, and Result tells whether one of
    // them took the key.
    case CM_DIALOGKEY: BroadcastDialogKey(Message); return;
    case WM_SIZE: Realign(); break;
    default: break;
  }
  TControl::WndProc(Message);
  // Sent after the base class has handled the change, so that the children hear of it last.
  if (Message.Msg == CM_FONTCHANGED) NotifyControls(CM_PARENTFONTCHANGED);
  if (Message.Msg == CM_COLORCHANGED) NotifyControls(CM_PARENTCOLORCHANGED);
  if (Message.Msg == CM_SHOWHINTCHANGED) NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

void TWinControl::Realign() {
  // Placing a child can ask for another alignment of this control; such a nested request is
  // dropped. The flag must be cleared on an exception too, or the control would never align again.
  if (aligning_ || ComponentState().Contains(rtl::csLoading)) return;
  aligning_ = true;
  try {
    TRect area = ClientRect();
    AdjustClientRect(area);
    AlignControls(area);
  } catch (...) {
    aligning_ = false;
    throw;
  }
  aligning_ = false;
}

void TWinControl::AdjustClientRect(TRect&) const {}

void TWinControl::AlignControls(TRect& Rect) {
  // The order decides who gets the corners: top and bottom take the full width, left and right
  // what remains between them, client the rest. In a 200 by 100 area, a top control 20 high and a
  // left one 50 wide leave the client control 150 by 80 at (50, 20).
  for (const TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
    // SetBounds may run code that changes controls_, so the loop walks a copy.
    for (TControl* control : std::vector<TControl*>(controls_)) {
      if (control->Align() != align || !control->Visible()) continue;
      const int width = control->Width();
      const int height = control->Height();
      switch (align) {
        case alTop:
          control->SetBounds(Rect.Left, Rect.Top, Rect.Width(), height);
          Rect.Top += height;
          break;
        case alBottom:
          control->SetBounds(Rect.Left, Rect.Bottom - height, Rect.Width(), height);
          Rect.Bottom -= height;
          break;
        case alLeft:
          control->SetBounds(Rect.Left, Rect.Top, width, Rect.Height());
          Rect.Left += width;
          break;
        case alRight:
          control->SetBounds(Rect.Right - width, Rect.Top, width, Rect.Height());
          Rect.Right -= width;
          break;
        // alClient does not shrink the area, so several such controls get the same rectangle and
        // overlap.
        default: control->SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height()); break;
      }
    }
  }
}

// Keys that the handlers let through are passed to events_ here, with any change they made. Other
// messages keep the Result of the base class.
void TWinControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (events_) events_->ForwardKeyDown(static_cast<Word>(Message.WParam));
      break;
    case WM_CHAR:
      if (events_) events_->ForwardChar(static_cast<char>(Message.WParam));
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (events_) events_->ForwardKeyUp(static_cast<Word>(Message.WParam));
      break;
    default: TControl::DefaultHandler(Message); return;
  }
  Message.Result = 0;
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

// Returns true only when the form used the key for navigation or a default action; the control
// then gets no WM_KEYDOWN. Keys with Alt skip that step and arrive as WM_SYSKEYDOWN.
bool TWinControl::WidgetKeyDown(const detail::TranslatedKey& Key) {
  if (Key.Key == 0) return false;
  if (!Key.Shift.Contains(ssAlt) && IsDialogKey(Key)) return true;
  Perform(Key.Shift.Contains(ssAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN, Key.Key, Key.KeyData);
  return false;
}

bool TWinControl::IsDialogKey(const detail::TranslatedKey& Key) {
  LRESULT wanted = 0;
  switch (Key.Key) {
    case VK_TAB: wanted = DLGC_WANTTAB; break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: wanted = DLGC_WANTARROWS; break;
    case VK_RETURN:
    case VK_ESCAPE: wanted = DLGC_WANTALLKEYS; break;
    default: return false;
  }
  // The control has the first say, by claiming this one key or by its dialog code. One that
  // answers DLGC_WANTARROWS keeps the arrows but still leaves Tab to the form.
  if (Perform(CM_WANTSPECIALKEY, Key.Key, Key.KeyData) != 0) return false;
  if ((Perform(WM_GETDLGCODE, 0, 0) & wanted) != 0) return false;
  TCustomForm* form = GetParentForm(this);
  return form != nullptr && form->Perform(CM_DIALOGKEY, Key.Key, Key.KeyData) != 0;
}

void TWinControl::BroadcastDialogKey(TMessage& Message) {
  // A handler may add or remove controls; walk a copy.
  const std::vector<TControl*> controls = controls_;
  for (TControl* control : controls) {
    // Compares pointers without following them, so a control removed by an earlier handler is
    // skipped even if it has been freed.
    if (std::find(controls_.begin(), controls_.end(), control) == controls_.end()) continue;
    control->WndProc(Message);
    if (Message.Result != 0) return;
  }
}

TWinControl* TWinControl::TopLevel() {
  TWinControl* top = this;
  while (top->Parent() != nullptr) top = top->Parent();
  return top;
}

void TWinControl::ForgetFocus(const TWinControl* Control) {
  // True for Control itself and for anything nested in it; a null candidate gives false.
  auto inside = [Control](const TWinControl* candidate) {
    for (const TWinControl* c = candidate; c != nullptr; c = c->Parent()) {
      if (c == Control) return true;
    }
    return false;
  };
  if (inside(activeControl_)) activeControl_ = nullptr;
  if (inside(enteredControl_)) enteredControl_ = nullptr;
}

void TWinControl::WidgetFocusIn(Qt::FocusReason) {
  TWinControl* top = TopLevel();
  if (top == this) return;
  top->activeControl_ = this;
  // The window was activated again with the same control, which never got CM_EXIT, so it gets no
  // second CM_ENTER.
  if (top->enteredControl_ == this) return;
  // The window was inactive while the focus moved: the control left hears of it now.
  if (TWinControl* left = top->enteredControl_) detail::Guarded(left, [left] { left->Perform(CM_EXIT, 0, 0); });
  // Set before CM_ENTER, so that a handler which moves the focus on finds this control entered and
  // sends it CM_EXIT.
  top->enteredControl_ = this;
  detail::Guarded(this, [this] { Perform(CM_ENTER, 0, 0); });
}

void TWinControl::WidgetFocusOut(Qt::FocusReason Reason) {
  // The window lost the keyboard or a popup took it for a while: the form keeps its control.
  if (Reason == Qt::ActiveWindowFocusReason || Reason == Qt::PopupFocusReason) return;
  TWinControl* top = TopLevel();
  if (top->enteredControl_ != this) return;
  try {
    Perform(CM_EXIT, 0, 0);
    // Cleared only after the exit succeeded. If it throws, the control still counts as entered,
    // and getting the focus back does not send CM_ENTER again.
    top->enteredControl_ = nullptr;
  } catch (...) {
    detail::KeepFocus(*this, Reason, std::current_exception());
  }
}

void TWinControl::InsertControl(TControl* Control) {
  controls_.push_back(Control);
  if (auto* winControl = dynamic_cast<TWinControl*>(Control)) {
    tabList_.push_back(winControl);
    ChainTabOrder();
  }
}

void TWinControl::RemoveControl(TControl* Control) {
  // Erasing a control that is not in the lists changes nothing.
  controls_.erase(std::remove(controls_.begin(), controls_.end(), Control), controls_.end());
  tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), Control), tabList_.end());
  if (auto* winControl = dynamic_cast<TWinControl*>(Control)) TopLevel()->ForgetFocus(winControl);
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
  // The control is already out of the list, so Position is its final index: moving A to 1 in A, B,
  // C gives B, A, C, and 9 is clamped to 2, the end.
  tabList_.insert(tabList_.begin() + std::clamp(Position, 0, last), Control);
  ChainTabOrder();
}

void TWinControl::ChainTabOrder() {
  // Qt places the second widget after the first, so the pairs must be linked from front to back.
  for (std::size_t i = 1; i < tabList_.size(); ++i)
    QWidget::setTabOrder(tabList_[i - 1]->Widget(), tabList_[i]->Widget());
}

}  // namespace vcl
