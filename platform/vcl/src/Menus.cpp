#include "vcl/Menus.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <map>

#include "rtl/ClassBuilder.h"
#include "vcl/QtText.h"

namespace vcl {

namespace {

using ActionItems = std::map<const QAction*, TMenuItem*>;

// Fills Menu with the visible items of Item, submenus included.
void AddItems(QMenu& menu, const TMenuItem& item, ActionItems& actions) {
  for (int i = 0; i < item.Count(); ++i) {
    TMenuItem* child = item.Items(i);
    if (!child->Visible()) continue;
    if (child->IsLine()) {
      menu.addSeparator();
    } else if (child->Count() > 0) {
      QMenu* submenu = menu.addMenu(ToQString(child->Caption()));
      submenu->setEnabled(child->Enabled());
      AddItems(*submenu, *child, actions);
    } else {
      QAction* action = menu.addAction(ToQString(child->Caption()));
      action->setEnabled(child->Enabled());
      actions[action] = child;
    }
  }
}

}  // namespace

// TMenuItem

const rtl::TClassInfo& TMenuItem::StaticClass() {
  using T = TMenuItem;
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, rtl::TComponent>("TMenuItem")
                                          .Property("Caption", &T::Caption, &T::SetCaption, "")
                                          .Property("Enabled", &T::Enabled, &T::SetEnabled, true)
                                          .Property("Visible", &T::Visible, &T::SetVisible, true)
                                          .Property("OnClick", &T::OnClick, &T::OnClick)
                                          .Build();
  return info;
}

const rtl::TClassInfo& TMenuItem::ClassType() const { return StaticClass(); }

TMenuItem::~TMenuItem() {
  Destroying();
  while (!items_.empty()) delete items_.back();
  if (parent_ != nullptr) parent_->Remove(this);
}

TMenuItem* TMenuItem::Items(int Index) const {
  if (Index < 0 || Index >= Count()) throw rtl::EListError("Menu index out of range (" + std::to_string(Index) + ")");
  return items_[static_cast<std::size_t>(Index)];
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
  const auto it = std::find(items_.begin(), items_.end(), Item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::Insert(int Index, TMenuItem* Item) {
  if (Item == nullptr || Item == this) return;
  if (Index < 0 || Index > Count()) throw rtl::EListError("Menu index out of range (" + std::to_string(Index) + ")");
  for (const TMenuItem* holder = this; holder != nullptr; holder = holder->parent_) {
    if (holder == Item) throw rtl::EListError("A menu item cannot hold itself");
  }
  if (Item->parent_ != nullptr) Item->parent_->Remove(Item);
  items_.insert(items_.begin() + Index, Item);
  Item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* Item) {
  const auto it = std::find(items_.begin(), items_.end(), Item);
  if (it == items_.end()) return;
  items_.erase(it);
  Item->parent_ = nullptr;
}

void TMenuItem::Delete(int Index) { delete Items(Index); }

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

rtl::TComponent* TMenuItem::GetParentComponent() const {
  if (parent_ != nullptr && parent_->menu_ != nullptr) return parent_->menu_;
  return parent_;
}

void TMenuItem::SetParentComponent(rtl::TComponent* Value) {
  if (auto* item = dynamic_cast<TMenuItem*>(Value)) {
    item->Add(this);
  } else if (auto* menu = dynamic_cast<TPopupMenu*>(Value)) {
    menu->Items()->Add(this);
  }
}

void TMenuItem::GetChildren(const rtl::TGetChildProc& Proc, rtl::TComponent*) {
  for (TMenuItem* item : items_) Proc(item);
}

// TPopupMenu

const rtl::TClassInfo& TPopupMenu::StaticClass() {
  using T = TPopupMenu;
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, rtl::TComponent>("TPopupMenu")
                                          .Property("AutoPopup", &T::AutoPopup, &T::SetAutoPopup, true)
                                          .Build();
  return info;
}

const rtl::TClassInfo& TPopupMenu::ClassType() const { return StaticClass(); }

TPopupMenu::TPopupMenu(rtl::TComponent* AOwner) : TComponent(AOwner), items_(new TMenuItem(this)) {
  items_->menu_ = this;
}

TPopupMenu::~TPopupMenu() { SetPopupComponent(nullptr); }

void TPopupMenu::SetPopupComponent(rtl::TComponent* Value) {
  if (popupComponent_ != nullptr) popupComponent_->RemoveFreeNotification(this);
  popupComponent_ = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

void TPopupMenu::Popup(int X, int Y) {
  QMenu menu;
  ActionItems actions;
  AddItems(menu, *items_, actions);
  if (menu.isEmpty()) return;
  const QAction* chosen = menu.exec(QPoint(X, Y));
  const auto it = actions.find(chosen);
  if (it != actions.end()) it->second->Click();
}

void TPopupMenu::GetChildren(const rtl::TGetChildProc& Proc, rtl::TComponent* Root) { items_->GetChildren(Proc, Root); }

void TPopupMenu::Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == rtl::opRemove && AComponent == popupComponent_) popupComponent_ = nullptr;
}

}  // namespace vcl
