// The published properties that many controls share, added to a class description one group at a
// time, as each control's class publishes them.
#pragma once

#include "rtl/ClassBuilder.h"
#include "vcl/Control.h"
#include "vcl/Cursors.h"
#include "vcl/Menus.h"

namespace vcl::detail {

template <class T, class Parent>
rtl::TClassBuilder<T, Parent>& PublishMouseEvents(rtl::TClassBuilder<T, Parent>& Builder) {
  return Builder.Property("OnClick", &T::OnClick, &T::OnClick)
      .Property("OnDblClick", &T::OnDblClick, &T::OnDblClick)
      .Property("OnMouseDown", &T::OnMouseDown, &T::OnMouseDown)
      .Property("OnMouseMove", &T::OnMouseMove, &T::OnMouseMove)
      .Property("OnMouseUp", &T::OnMouseUp, &T::OnMouseUp);
}

template <class T, class Parent>
rtl::TClassBuilder<T, Parent>& PublishDragAndDrop(rtl::TClassBuilder<T, Parent>& Builder) {
  return Builder.Property("DragCursor", &T::DragCursor, &T::SetDragCursor, crDrag)
      .Constants(CursorIdentifiers())
      .Property("DragMode", &T::DragMode, &T::SetDragMode, dmManual)
      .Property("OnDragDrop", &T::OnDragDrop, &T::OnDragDrop)
      .Property("OnDragOver", &T::OnDragOver, &T::OnDragOver)
      .Property("OnEndDrag", &T::OnEndDrag, &T::OnEndDrag)
      .Property("OnStartDrag", &T::OnStartDrag, &T::OnStartDrag);
}

// The focus and keyboard events and the tab order of a windowed control.
template <class T, class Parent>
rtl::TClassBuilder<T, Parent>& PublishKeyboard(rtl::TClassBuilder<T, Parent>& Builder) {
  return Builder.Property("TabOrder", &T::TabOrder, &T::SetTabOrder)
      .Property("TabStop", &T::TabStop, &T::SetTabStop)
      .Property("OnEnter", &T::OnEnter, &T::OnEnter)
      .Property("OnExit", &T::OnExit, &T::OnExit)
      .Property("OnKeyDown", &T::OnKeyDown, &T::OnKeyDown)
      .Property("OnKeyPress", &T::OnKeyPress, &T::OnKeyPress)
      .Property("OnKeyUp", &T::OnKeyUp, &T::OnKeyUp);
}

// What every visible control publishes of its look: colour, font, enabling, visibility, whether it
// shows its hint, and the popup menu.
template <class T, class Parent>
rtl::TClassBuilder<T, Parent>& PublishLook(rtl::TClassBuilder<T, Parent>& Builder, TColor DefaultColor) {
  return Builder.Property("Color", &T::Color, &T::SetColor, DefaultColor)
      .Constants(ColorIdentifiers())
      .Property("Enabled", &T::Enabled, &T::SetEnabled, true)
      .Property("Font", &T::Font, nullptr)
      .Property("ParentColor", &T::ParentColor, &T::SetParentColor, false)
      .Property("ParentFont", &T::ParentFont, &T::SetParentFont, true)
      .Property("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint, true)
      .Property("PopupMenu", &T::PopupMenu, &T::SetPopupMenu)
      .Property("ShowHint", &T::ShowHint, &T::SetShowHint, false)
      .Property("Visible", &T::Visible, &T::SetVisible, true);
}

// What an edit publishes of its editing (its Text comes after its mask, if it has one).
template <class T, class Parent>
rtl::TClassBuilder<T, Parent>& PublishEditing(rtl::TClassBuilder<T, Parent>& Builder) {
  return Builder.Property("AutoSelect", &T::AutoSelect, &T::SetAutoSelect, true)
      .Property("MaxLength", &T::MaxLength, &T::SetMaxLength, 0)
      .Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly, false)
      .Property("OnChange", &T::OnChange, &T::OnChange);
}

// The description of a windowed control: what Builder has, then the look, the keyboard, the
// mouse and dragging.
template <class T, class Parent>
rtl::TClassInfo BuildWindowedControl(rtl::TClassBuilder<T, Parent>& Builder, TColor DefaultColor) {
  PublishLook(Builder, DefaultColor);
  PublishKeyboard(Builder);
  PublishMouseEvents(Builder);
  PublishDragAndDrop(Builder);
  return Builder.Build();
}

}  // namespace vcl::detail
