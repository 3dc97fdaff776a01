#include "controls/TVORAXIndexChange.h"

#include "Finally.h"
#include "rtl/ClassBuilder.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/VORAXErrors.h"
#include "vcl/Menus.h"

namespace vorax {

const rtl::TClassInfo& TVORAXIndexChange::StaticClass() {
  using T = TVORAXIndexChange;
  using namespace vcl;
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, TCustomComboBox>("TVORAXIndexChange")
                                          .Property("Dataset", &T::Dataset, &T::SetDataset)
                                          .Property("IndexItems", &T::IndexItems, &T::SetIndexItems)
                                          .Property("IndexDirections", &T::IndexDirections, &T::SetIndexDirections)
                                          .Property("OnMouseEnter", &T::OnMouseEnter, &T::OnMouseEnter)
                                          .Property("OnMouseLeave", &T::OnMouseLeave, &T::OnMouseLeave)
                                          // What the combo box shows of itself; its style is Loaded's.
                                          .Property("Color", &T::Color, &T::SetColor, clBtnFace)
                                          .Constants(ColorIdentifiers())
                                          .Property("DragMode", &T::DragMode, &T::SetDragMode, dmManual)
                                          .Property("DragCursor", &T::DragCursor, &T::SetDragCursor, crDrag)
                                          .Constants(CursorIdentifiers())
                                          .Property("DropDownCount", &T::DropDownCount, &T::SetDropDownCount, 8)
                                          .Property("Enabled", &T::Enabled, &T::SetEnabled, true)
                                          .Property("Font", &T::Font, nullptr)
                                          .Property("ItemHeight", &T::ItemHeight, &T::SetItemHeight, 13)
                                          .Property("Items", &T::Items, nullptr)
                                          .Property("MaxLength", &T::MaxLength, &T::SetMaxLength, 0)
                                          .Property("ParentColor", &T::ParentColor, &T::SetParentColor, false)
                                          .Property("ParentFont", &T::ParentFont, &T::SetParentFont, true)
                                          .Property("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint, true)
                                          .Property("PopupMenu", &T::PopupMenu, &T::SetPopupMenu)
                                          .Property("ShowHint", &T::ShowHint, &T::SetShowHint, false)
                                          .Property("Sorted", &T::Sorted, &T::SetSorted, false)
                                          .Property("TabOrder", &T::TabOrder, &T::SetTabOrder)
                                          .Property("TabStop", &T::TabStop, &T::SetTabStop, true)
                                          .Property("Text", &T::Text, &T::SetText, "")
                                          .Property("Visible", &T::Visible, &T::SetVisible, true)
                                          .Property("OnChange", &T::OnChange, &T::OnChange)
                                          .Property("OnClick", &T::OnClick, &T::OnClick)
                                          .Property("OnDblClick", &T::OnDblClick, &T::OnDblClick)
                                          .Property("OnDragDrop", &T::OnDragDrop, &T::OnDragDrop)
                                          .Property("OnDragOver", &T::OnDragOver, &T::OnDragOver)
                                          .Property("OnDropDown", &T::OnDropDown, &T::OnDropDown)
                                          .Property("OnEndDrag", &T::OnEndDrag, &T::OnEndDrag)
                                          .Property("OnEnter", &T::OnEnter, &T::OnEnter)
                                          .Property("OnExit", &T::OnExit, &T::OnExit)
                                          .Property("OnKeyDown", &T::OnKeyDown, &T::OnKeyDown)
                                          .Property("OnKeyPress", &T::OnKeyPress, &T::OnKeyPress)
                                          .Property("OnKeyUp", &T::OnKeyUp, &T::OnKeyUp)
                                          .Property("OnStartDrag", &T::OnStartDrag, &T::OnStartDrag)
                                          .Build();
  return info;
}

const rtl::TClassInfo& TVORAXIndexChange::ClassType() const { return StaticClass(); }

TVORAXIndexChange::TVORAXIndexChange(rtl::TComponent* AOwner)
    : TMouseNotifying(AOwner),
      indexItems_(std::make_unique<rtl::TStringList>()),
      indexDirections_(std::make_unique<rtl::TStringList>()) {
  SetColor(vcl::clBtnFace);
}

TVORAXIndexChange::~TVORAXIndexChange() {
  if (dataset_ != nullptr) dataset_->UnregisterControl(this);
}

void TVORAXIndexChange::SetDataset(TVORAXDataset* Value) {
  if (Value == dataset_) return;
  if (dataset_ != nullptr) dataset_->UnregisterControl(this);
  dataset_ = Value;
  if (dataset_ == nullptr) return;
  dataset_->RegisterControl(this);
  if (!dataset_->GetActive()) return;
  SetItemIndex(indexItems_->IndexOf(dataset_->SearchField()));
  if (ItemIndex() == -1) SetItemIndex(0);
}

void TVORAXIndexChange::SetIndexItems(const rtl::TStrings* Value) {
  if (Value != indexItems_.get()) indexItems_->Assign(*Value);
}

void TVORAXIndexChange::SetIndexDirections(const rtl::TStrings* Value) {
  if (Value == indexDirections_.get()) return;
  for (int i = 0; i < Value->Count(); ++i) {
    const std::string direction = Value->Get(i);
    if (direction != "A" && direction != "D") {
      RaiseVORAXErrorFmt(VORAX_ERR_BAD_SORT_DIRECTION, VORAXMessage(VORAX_ERR_BAD_SORT_DIRECTION), direction,
                         "TVORAXIndexChange.SetIndexDirections>1", Name());
    }
  }
  indexDirections_->Assign(*Value);
}

void TVORAXIndexChange::Loaded() {
  TMouseNotifying::Loaded();
  SetStyle(vcl::csDropDownList);
  SetItemIndex(0);
  if (dataset_ == nullptr) return;
  const int searchEntry = indexItems_->IndexOf(dataset_->SearchField());
  if (searchEntry != -1) SetItemIndex(searchEntry);
}

void TVORAXIndexChange::Change() {
  TMouseNotifying::Change();
  ApplyIndex();
}

void TVORAXIndexChange::ApplyIndex() {
  if (syncing_ || dataset_ == nullptr || dataset_->PrepareState() <= psCacheCreated) return;
  const int entry = ItemIndex();
  if (entry == -1) return;
  const std::string field = indexItems_->Get(entry);
  if (field == dataset_->SearchField()) return;
  dataset_->InternalClose(VORAX_CLOSE_RELEASE);
  dataset_->DestroyCache();
  dataset_->DestroyStatement();
  dataset_->StoreSearchDirection(indexDirections_->Get(entry) == "A" ? sdAscending : sdDescending);
  dataset_->StoreSearchField(field);
  dataset_->CreateStatement();
  dataset_->SetPrepareState(psFieldsCreated);  // the field components stay
  dataset_->InternalPrepare();
  dataset_->InternalOpen();
}

void TVORAXIndexChange::FollowSearchField() {
  if (dataset_ == nullptr || ComponentState().Contains(rtl::csDesigning) || dataset_->PrepareState() < psFieldsCreated)
    return;
  const std::string& searchField = dataset_->SearchField();
  syncing_ = true;
  detail::Finally([&] { SetItemIndex(searchField.empty() ? 0 : indexItems_->IndexOf(searchField)); },
                  [&] { syncing_ = false; });
}

void TVORAXIndexChange::WndProc(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case vcl::CB_SETCURSEL:
      TMouseNotifying::WndProc(Message);
      ApplyIndex();
      return;
    case WM_VORAX_SEARCHFIELDCHANGED: FollowSearchField(); return;
    case WM_VORAX_DATASETDESTROYED: dataset_ = nullptr; break;
    default: break;
  }
  TMouseNotifying::WndProc(Message);
}

}  // namespace vorax
