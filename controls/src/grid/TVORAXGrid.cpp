// The grid as a component: its published interface, creation, form loading and destruction,
// the binding to a dataset and what each of the dataset's messages does.
#include "controls/TVORAXGrid.h"

#include <exception>
#include <utility>

#include "rtl/ClassBuilder.h"
#include "rtl/Cp1250.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "vcl/Menus.h"

namespace vorax {

const rtl::TClassInfo& TVORAXGrid::StaticClass() {
  using T = TVORAXGrid;
  using namespace vcl;
  static const rtl::TClassInfo info =
      rtl::TClassBuilder<T, TCustomGrid>("TVORAXGrid")
          .Property("AllowRightClickToSetup", &T::AllowRightClickToSetup, &T::AllowRightClickToSetup, false)
          .Property("Columns", &T::Columns, nullptr)
          .Property("Dataset", &T::Dataset, &T::SetDataset)
          .Property("EnableDirectionChange", &T::EnableDirectionChange, &T::EnableDirectionChange, true)
          .Property("EnableKeyScroll", &T::EnableKeyScroll, &T::EnableKeyScroll, true)
          .Property("MultiSelect", &T::MultiSelect, &T::SetMultiSelect, false)
          .Property("NULLVisible", &T::NULLVisible, &T::SetNULLVisible, false)
          .Property("AfterColumnsSetup", &T::AfterColumnsSetup, &T::AfterColumnsSetup)
          .Property("OnDrawCell", &T::OnDrawCell, &T::OnDrawCell)
          .Property("OnDrawDataCell", &T::OnDrawDataCell, &T::OnDrawDataCell)
          .Property("OnDrawColumnCell", &T::OnDrawColumnCell, &T::OnDrawColumnCell)
          .Property("OnMouseEnter", &T::OnMouseEnter, &T::OnMouseEnter)
          .Property("OnMouseLeave", &T::OnMouseLeave, &T::OnMouseLeave)
          // What the base grid and control show of themselves, with their declared defaults.
          .Property("Align", &T::Align, &T::SetAlign)
          .Property("BorderStyle", &T::BorderStyle, &T::SetBorderStyle, bsSingle)
          .Property("Color", &T::Color, &T::SetColor, clWindow)
          .Constants(ColorIdentifiers())
          .Property("DefaultColWidth", &T::DefaultColWidth, &T::SetDefaultColWidth, 64)
          .Property("DefaultRowHeight", &T::DefaultRowHeight, &T::SetDefaultRowHeight, 24)
          .Property("DefaultDrawing", &T::DefaultDrawing, &T::SetDefaultDrawing, true)
          .Property("DragCursor", &T::DragCursor, &T::SetDragCursor, crDrag)
          .Constants(CursorIdentifiers())
          .Property("DragMode", &T::DragMode, &T::SetDragMode)
          .Property("Enabled", &T::Enabled, &T::SetEnabled)
          .Property("FixedColor", &T::FixedColor, &T::SetFixedColor, clBtnFace)
          .Constants(ColorIdentifiers())
          .Property("FixedCols", &T::FixedCols, &T::SetFixedCols, 1)
          .Property("FixedRows", &T::FixedRows, &T::SetFixedRows, 1)
          .Property("Font", &T::Font, nullptr)
          .Property("GridLineWidth", &T::GridLineWidth, &T::SetGridLineWidth, 1)
          .Property("Options", &T::Options, &T::SetOptions,
                    TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect})
          .Property("ParentColor", &T::ParentColor, &T::SetParentColor)
          .Property("ParentFont", &T::ParentFont, &T::SetParentFont)
          .Property("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint)
          .Property("PopupMenu", &T::PopupMenu, &T::SetPopupMenu)
          .Property("ScrollBars", &T::ScrollBars, &T::SetScrollBars, ssBoth)
          .Property("ShowHint", &T::ShowHint, &T::SetShowHint)
          .Property("TabOrder", &T::TabOrder, &T::SetTabOrder)
          .Property("TabStop", &T::TabStop, &T::SetTabStop, true)
          .Property("Visible", &T::Visible, &T::SetVisible)
          .Property("OnClick", &T::OnClick, &T::OnClick)
          .Property("OnDblClick", &T::OnDblClick, &T::OnDblClick)
          .Property("OnDragDrop", &T::OnDragDrop, &T::OnDragDrop)
          .Property("OnDragOver", &T::OnDragOver, &T::OnDragOver)
          .Property("OnEndDrag", &T::OnEndDrag, &T::OnEndDrag)
          .Property("OnEnter", &T::OnEnter, &T::OnEnter)
          .Property("OnExit", &T::OnExit, &T::OnExit)
          .Property("OnKeyDown", &T::OnKeyDown, &T::OnKeyDown)
          .Property("OnKeyPress", &T::OnKeyPress, &T::OnKeyPress)
          .Property("OnKeyUp", &T::OnKeyUp, &T::OnKeyUp)
          .Property("OnMouseDown", &T::OnMouseDown, &T::OnMouseDown)
          .Property("OnMouseMove", &T::OnMouseMove, &T::OnMouseMove)
          .Property("OnMouseUp", &T::OnMouseUp, &T::OnMouseUp)
          .Property("OnMouseWheelDown", &T::OnMouseWheelDown, &T::OnMouseWheelDown)
          .Property("OnMouseWheelUp", &T::OnMouseWheelUp, &T::OnMouseWheelUp)
          .Property("OnStartDrag", &T::OnStartDrag, &T::OnStartDrag)
          .Build();
  return info;
}

const rtl::TClassInfo& TVORAXGrid::ClassType() const { return StaticClass(); }

TVORAXGrid::TVORAXGrid(rtl::TComponent* AOwner)
    : TMouseNotifying(AOwner),
      selectedKeys_(std::make_unique<rtl::TStringList>()),
      greyedKeys_(std::make_unique<rtl::TStringList>()) {
  using namespace vcl;
  SetOptions(Options() + TGridOptions{goColSizing, goRowSelect} -
             TGridOptions{goRangeSelect, goDrawFocusSelected, goRowMoving, goEditing});
  SetDefaultRowHeight(18);
  CreateColumns();
  SetRowCount(2);
  SetColCount(2);
  // Without a dataset: one column, one data row, and the fixed column gone with the others.
  RebuildColumns();
}

TVORAXGrid::~TVORAXGrid() {
  if (dataset_ != nullptr) dataset_->UnregisterControl(this);
  ClearColumns();
}

void TVORAXGrid::CreateColumns() { columns_ = std::make_unique<TVORAXGridColumns>(this); }

bool TVORAXGrid::IsBeingLoaded() const { return ComponentState().Contains(rtl::csLoading); }

void TVORAXGrid::Loaded() {
  TMouseNotifying::Loaded();
  if (dataset_ != nullptr && dataset_->GetActive()) {
    win::SendMessage(Handle(), WM_VORAX_DATAEVENT, deRecordMoved, 0);
  }
  if (columns_->Count() > 0) {
    SetColCount(columns_->Count());
    LayoutChanged();
  }
  if (AllowRightClickToSetup && !ComponentState().Contains(rtl::csDesigning)) AddColumnsSetupItem();
}

void TVORAXGrid::AddColumnsSetupItem() {
  vcl::TPopupMenu* menu = PopupMenu();
  if (menu == nullptr) {
    menu = new vcl::TPopupMenu(this);
    SetPopupMenu(menu);
  } else if (menu->Items()->Count() > 0) {
    auto* line = new vcl::TMenuItem(menu);
    line->SetCaption("-");
    menu->Items()->Add(line);
  }
  auto* item = new vcl::TMenuItem(menu);
  item->SetCaption(rtl::W("&Oszlopok beállítása"));
  item->OnClick = [this](rtl::TObject*) { ColumnsSetup(); };
  menu->Items()->Add(item);
}

void TVORAXGrid::SetDataset(TVORAXDataset* Value) {
  if (Value == dataset_) return;
  if (dataset_ != nullptr) dataset_->UnregisterControl(this);
  dataset_ = Value;
  if (dataset_ != nullptr) dataset_->RegisterControl(this);
  RebuildColumns();
}

void TVORAXGrid::SetColumns(const TVORAXGridColumns* Value) { columns_->Assign(Value); }

void TVORAXGrid::SetNULLVisible(bool Value) {
  nullVisible_ = Value;
  InvalidateGrid();
}

void TVORAXGrid::SetMultiSelect(bool Value) {
  multiSelect_ = Value;
  if (Value) return;
  selectedKeys_->Clear();
  InvalidateGrid();
}

void TVORAXGrid::WndProc(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case WM_VORAX_DATAEVENT: WMDataEvent(static_cast<int>(Message.WParam)); break;
    // The dataset unregisters the grid itself.
    case WM_VORAX_DATASETDESTROYED: dataset_ = nullptr; break;
    // The base grid would set the vertical bar from its rows; it shows the record position.
    case vcl::WM_SIZE: break;
    case vcl::WM_VSCROLL: WMVScroll(vcl::ScrollMessageParts(Message)); break;
    case kPaintFailedMessage:
      // Shown by the message handling, as any failure of a message.
      if (paintFailure_) std::rethrow_exception(std::exchange(paintFailure_, nullptr));
      break;
    case vcl::CM_FONTCHANGED:
      TMouseNotifying::WndProc(Message);
      BeginLayout();
      EndLayout();
      break;
    default: TMouseNotifying::WndProc(Message);
  }
}

void TVORAXGrid::WMDataEvent(int Code) {
  if (dataset_ == nullptr) return;
  switch (Code) {
    case deRecordMoved:
    case deFieldChanged:
    case deRecordRefresh:
      if (columns_->Count() > 0) SyncRows();
      break;
    case deDatasetOpened:
      ForgetPaintFailures();
      ClearSelection();
      ClearGreyedKeys();
      RebuildColumns();
      break;
    case deDatasetClosed: RebuildColumns(); break;
    case deRepaint: Repaint(); break;
    default: break;
  }
}

}  // namespace vorax
