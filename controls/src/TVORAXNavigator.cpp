#include "controls/TVORAXNavigator.h"

#include "rtl/ClassBuilder.h"
#include "vcl/Menus.h"

namespace vorax {
namespace {

constexpr TVORAXNavButtonKind kButtonKinds[] = {bkFirst, bkPrior, bkNext, bkLast};

}  // namespace

const rtl::TClassInfo& TVORAXNavigator::StaticClass() {
  using T = TVORAXNavigator;
  using namespace vcl;
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, TCustomPanel>("TVORAXNavigator")
                                          .Property("Dataset", &T::Dataset, &T::SetDataset)
                                          .Property("Flat", &T::Flat, &T::SetFlat, true)
                                          .Property("Hints", &T::Hints, &T::SetHints)
                                          .Property("OnMouseEnter", &T::OnMouseEnter, &T::OnMouseEnter)
                                          .Property("OnMouseLeave", &T::OnMouseLeave, &T::OnMouseLeave)
                                          // What the panel shows of itself.
                                          .Property("Align", &T::Align, &T::SetAlign, alNone)
                                          .Property("BevelInner", &T::BevelInner, &T::SetBevelInner, bvNone)
                                          .Property("BevelOuter", &T::BevelOuter, &T::SetBevelOuter, bvNone)
                                          .Property("BevelWidth", &T::BevelWidth, &T::SetBevelWidth, 1)
                                          .Property("BorderWidth", &T::BorderWidth, &T::SetBorderWidth, 0)
                                          .Property("BorderStyle", &T::BorderStyle, &T::SetBorderStyle, bsNone)
                                          .Property("DragCursor", &T::DragCursor, &T::SetDragCursor, crDrag)
                                          .Constants(CursorIdentifiers())
                                          .Property("DragMode", &T::DragMode, &T::SetDragMode, dmManual)
                                          .Property("Enabled", &T::Enabled, &T::SetEnabled, true)
                                          .Property("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint, true)
                                          .Property("PopupMenu", &T::PopupMenu, &T::SetPopupMenu)
                                          .Property("ShowHint", &T::ShowHint, &T::SetShowHint, false)
                                          .Property("TabOrder", &T::TabOrder, &T::SetTabOrder)
                                          .Property("TabStop", &T::TabStop, &T::SetTabStop, false)
                                          .Property("Visible", &T::Visible, &T::SetVisible, true)
                                          .Property("OnClick", &T::OnClick, &T::OnClick)
                                          .Property("OnDblClick", &T::OnDblClick, &T::OnDblClick)
                                          .Property("OnDragDrop", &T::OnDragDrop, &T::OnDragDrop)
                                          .Property("OnDragOver", &T::OnDragOver, &T::OnDragOver)
                                          .Property("OnEndDrag", &T::OnEndDrag, &T::OnEndDrag)
                                          .Property("OnEnter", &T::OnEnter, &T::OnEnter)
                                          .Property("OnExit", &T::OnExit, &T::OnExit)
                                          .Property("OnResize", &T::OnResize, &T::OnResize)
                                          .Property("OnStartDrag", &T::OnStartDrag, &T::OnStartDrag)
                                          .Build();
  return info;
}

const rtl::TClassInfo& TVORAXNavigator::ClassType() const { return StaticClass(); }

TVORAXNavigator::TVORAXNavigator(rtl::TComponent* AOwner)
    : TMouseNotifying(AOwner), hints_(std::make_unique<rtl::TStringList>()) {
  SetBevelOuter(vcl::bvNone);
  SetCaption("");
  for (TVORAXNavButtonKind kind : kButtonKinds) {
    auto* button = new TVORAXNavButton(this, kind);
    button->SetParent(this);
    buttons_.push_back(button);
  }
  ArrangeButtons();
}

TVORAXNavigator::~TVORAXNavigator() {
  if (dataset_ != nullptr) dataset_->UnregisterControl(this);
  for (TVORAXNavButton* button : buttons_) delete button;
}

void TVORAXNavigator::SetDataset(TVORAXDataset* Value) {
  if (Value == dataset_) return;
  if (dataset_ != nullptr) dataset_->UnregisterControl(this);
  dataset_ = Value;
  if (dataset_ != nullptr) dataset_->RegisterControl(this);
  UpdateButtons();
}

void TVORAXNavigator::SetFlat(bool Value) {
  if (Value != flat_) {
    flat_ = Value;
    for (TVORAXNavButton* button : buttons_) button->SetFlat(Value);
  }
  SetCaption("");
}

void TVORAXNavigator::SetHints(const rtl::TStrings* Value) {
  if (Value != hints_.get()) hints_->Assign(*Value);
  ApplyHints();
}

void TVORAXNavigator::ApplyHints() {
  for (int i = 0; i < static_cast<int>(buttons_.size()) && i < hints_->Count(); ++i) {
    const std::string hint = hints_->Get(i);
    if (!hint.empty()) buttons_[i]->SetHint(hint);
  }
}

void TVORAXNavigator::Loaded() {
  TMouseNotifying::Loaded();
  ApplyHints();
  for (TVORAXNavButton* button : buttons_) button->SetFlat(flat_);
  UpdateButtons();
}

void TVORAXNavigator::ArrangeButtons() {
  const int width = Width() / 4;
  for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
    buttons_[i]->SetBounds(i * width + 1, 1, width, Height() - 2);
  }
  Invalidate();
}

void TVORAXNavigator::UpdateButtons() {
  const bool open = dataset_ != nullptr && dataset_->GetActive();
  for (TVORAXNavButton* button : buttons_) {
    const bool towardsStart = button->ButtonKind() == bkFirst || button->ButtonKind() == bkPrior;
    button->SetEnabled(open && !(towardsStart ? dataset_->Bof() : dataset_->Eof()));
  }
}

void TVORAXNavigator::WndProc(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case WM_VORAX_DATAEVENT: UpdateButtons(); return;
    case WM_VORAX_DATASETDESTROYED: dataset_ = nullptr; break;
    case vcl::WM_SIZE:
      // In place of the panel's own resize handling, so OnResize never fires.
      ArrangeButtons();
      return;
    default: break;
  }
  TMouseNotifying::WndProc(Message);
}

}  // namespace vorax
