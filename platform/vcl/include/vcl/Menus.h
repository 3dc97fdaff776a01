// TMenuItem and TPopupMenu: a menu of items (a caption with "&" before the accelerator, "-" for a
// separator line) that a right click on a control shows where the mouse is; the chosen item's
// OnClick runs once the menu has closed.
#pragma once

#include <string>
#include <vector>

#include "rtl/Component.h"
#include "rtl/Events.h"

namespace vcl {

class TMenuItem : public rtl::TComponent {
 public:
  explicit TMenuItem(rtl::TComponent* AOwner) : TComponent(AOwner) {}
  // Frees the items it holds and leaves the item that holds it.
  ~TMenuItem() override;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& Value) { caption_ = Value; }
  // A separator line: the caption "-".
  bool IsLine() const { return caption_ == "-"; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool Value) { enabled_ = Value; }
  bool Visible() const { return visible_; }
  void SetVisible(bool Value) { visible_ = Value; }

  // The items of this item's submenu; they are freed with it.
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int Index) const;
  TMenuItem* Parent() const { return parent_; }
  int IndexOf(const TMenuItem* Item) const;
  // Appends Item (taking it from the item that held it before).
  void Add(TMenuItem* Item);
  void Insert(int Index, TMenuItem* Item);
  // Takes Item out of the submenu without freeing it.
  void Remove(TMenuItem* Item);
  // Frees the item at Index.
  void Delete(int Index);

  // Fires OnClick.
  virtual void Click();
  rtl::TNotifyEvent OnClick;

  // Form resources keep sub-items inside their item or menu.
  rtl::TComponent* GetParentComponent() const override;
  bool HasParent() const override { return true; }
  void SetParentComponent(rtl::TComponent* Value) override;
  void GetChildren(const rtl::TGetChildProc& Proc, rtl::TComponent* Root) override;

 private:
  friend class TPopupMenu;

  std::string caption_;
  bool enabled_ = true;
  bool visible_ = true;
  std::vector<TMenuItem*> items_;
  TMenuItem* parent_ = nullptr;
  rtl::TComponent* menu_ = nullptr;  // the menu whose root holds this item (for streaming)
};

class TPopupMenu : public rtl::TComponent {
 public:
  explicit TPopupMenu(rtl::TComponent* AOwner);
  ~TPopupMenu() override;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // The menu's root item, whose items the menu shows.
  TMenuItem* Items() const { return items_; }
  // Whether a right click on a control shows the menu.
  bool AutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool Value) { autoPopup_ = Value; }
  // The control the menu was last shown for.
  rtl::TComponent* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(rtl::TComponent* Value);

  // Shows the menu with its top-left corner at the screen point (X, Y) and returns once it
  // closed, after the chosen item's Click.
  virtual void Popup(int X, int Y);

  void GetChildren(const rtl::TGetChildProc& Proc, rtl::TComponent* Root) override;

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) override;

 private:
  TMenuItem* items_;
  bool autoPopup_ = true;
  rtl::TComponent* popupComponent_ = nullptr;
};

}  // namespace vcl
