#include "vcl/ListBox.h"

#include <QListWidget>
#include <algorithm>

#include "DepthCount.h"
#include "Guard.h"
#include "ItemStrings.h"
#include "Published.h"
#include "vcl/QtText.h"

namespace vcl {

const rtl::TClassInfo& TCustomListBox::StaticClass() {
  static const rtl::TClassInfo info = rtl::TClassBuilder<TCustomListBox, TWinControl>("TCustomListBox").Build();
  return info;
}

const rtl::TClassInfo& TCustomListBox::ClassType() const { return StaticClass(); }

TCustomListBox::TCustomListBox(rtl::TComponent* AOwner) : TWinControl(AOwner, new QListWidget) {
  QListWidget& list = List();
  SetClientWidget(list.viewport());
  SetControlStyle({});
  SetTabStop(true);
  SetBounds(0, 0, 121, 97);
  ApplyColors();
  list.setSelectionMode(QAbstractItemView::SingleSelection);
  list.setUniformItemSizes(true);
  list.setEditTriggers(QAbstractItemView::NoEditTriggers);
  items_ = std::make_unique<detail::ItemStrings>(detail::ItemStrings::View{
      [this](int Index, const std::string& Text) {
        ByProgram([&] {
          auto* item = new QListWidgetItem(ToQString(Text));
          item->setSizeHint(QSize(0, itemHeight_));
          List().insertItem(Index, item);
          FrameFirstLine();
        });
      },
      [this](int Index) { ByProgram([&] { delete List().takeItem(Index); }); },
      [this](int Index, const std::string& Text) { List().item(Index)->setText(ToQString(Text)); },
      [this] { ByProgram([&] { List().clear(); }); },
  });
  // The user's change of the selection is a click, as the list's notification is on Windows.
  QObject::connect(&list, &QListWidget::itemSelectionChanged, Widget(), [this] {
    if (programChanges_ == 0) detail::Guarded(this, [this] { Click(); });
  });
}

TCustomListBox::~TCustomListBox() = default;

QListWidget& TCustomListBox::List() const { return *static_cast<QListWidget*>(Widget()); }

template <typename Step>
void TCustomListBox::ByProgram(Step&& step) {
  const detail::DepthCount change(programChanges_);
  step();
}

rtl::TStrings* TCustomListBox::Items() const { return items_.get(); }

void TCustomListBox::Clear() { items_->Clear(); }

void TCustomListBox::SetMultiSelect(bool Value) {
  multiSelect_ = Value;
  ByProgram([&] {
    List().setSelectionMode(Value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    FrameFirstLine();
  });
}

void TCustomListBox::FrameFirstLine() {
  // A multi-select list of Windows always has a line with the focus frame, the first one until
  // another is clicked.
  if (multiSelect_ && List().currentRow() < 0 && List().count() > 0)
    List().setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

bool TCustomListBox::Selected(int Index) const {
  const QListWidgetItem* item = List().item(Index);
  if (item == nullptr) throw rtl::EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return item->isSelected();
}

void TCustomListBox::SetSelected(int Index, bool Value) {
  QListWidgetItem* item = List().item(Index);
  if (item == nullptr) throw rtl::EListError("List index out of bounds (" + std::to_string(Index) + ")");
  if (multiSelect_) {
    ByProgram([&] { item->setSelected(Value); });
  } else if (Value) {
    SetItemIndex(Index);
  } else if (ItemIndex() == Index) {
    SetItemIndex(-1);
  }
}

int TCustomListBox::SelCount() const {
  // A single-select list answers the Windows error value.
  return multiSelect_ ? static_cast<int>(List().selectedItems().size()) : -1;
}

int TCustomListBox::ItemIndex() const {
  if (multiSelect_) return List().currentRow();
  // A single-select list answers its selected line.
  const QList<QListWidgetItem*> selected = List().selectedItems();
  return selected.isEmpty() ? -1 : List().row(selected.front());
}

void TCustomListBox::SetItemIndex(int Value) {
  ByProgram([&] {
    if (multiSelect_) {
      List().setCurrentRow(Value, QItemSelectionModel::NoUpdate);
    } else {
      List().setCurrentRow(Value);
      if (Value < 0) List().clearSelection();
    }
  });
}

void TCustomListBox::SetItemHeight(int Value) {
  if (Value <= 0) return;
  itemHeight_ = Value;
  for (int i = 0; i < List().count(); ++i) List().item(i)->setSizeHint(QSize(0, Value));
}

int TCustomListBox::ItemAtPos(const TPoint& Pos, bool Existing) const {
  const QModelIndex index = List().indexAt(QPoint(Pos.X, Pos.Y));
  if (index.isValid()) return index.row();
  return Existing ? -1 : items_->Count();
}

TRect TCustomListBox::ClientRect() const { return FromQRect(List().viewport()->rect()); }

TRect TCustomListBox::ItemRect(int Index) const {
  const QListWidgetItem* item = List().item(Index);
  if (item == nullptr) return Rect(0, 0, 0, 0);
  return FromQRect(List().visualItemRect(item));
}

void TCustomListBox::SelectRange(int Line) {
  if (Line < 0) return;
  ByProgram([&] {
    List().clearSelection();
    for (int i = std::min(anchor_, Line); i <= std::max(anchor_, Line); ++i) List().item(i)->setSelected(true);
    List().setCurrentRow(Line, QItemSelectionModel::NoUpdate);
  });
  detail::Guarded(this, [this] { Click(); });
}

void TCustomListBox::ButtonPressed(TMouseButton Button, TShiftState Shift, int X, int Y,
                                   const std::function<void()>& ListPress) {
  const int line = ItemAtPos({X, Y}, true);
  const bool range = Button == mbLeft && multiSelect_ && Shift.Contains(ssShift) && !Shift.Contains(ssCtrl);
  if (Button == mbLeft && !Shift.Contains(ssShift) && line >= 0) anchor_ = line;
  const std::function<void()> WidgetPress =
      range ? std::function<void()>([this, line] { SelectRange(line); }) : ListPress;
  if (Button != mbLeft || DragMode() != dmAutomatic || Dragging() || ComponentState().Contains(rtl::csDesigning)) {
    TWinControl::ButtonPressed(Button, Shift, X, Y, WidgetPress);
    return;
  }
  // The list takes the automatic drag from the control, so that a press still selects.
  const bool doubleClick = Shift.Contains(ssDouble);
  if (!doubleClick && multiSelect_ && (!Shift.Contains(ssShift) || Shift.Contains(ssCtrl))) {
    if (line >= 0 && Selected(line)) {
      BeginDrag(false);
      return;
    }
  }
  WMButtonDown(Button, Shift, X, Y, WidgetPress);
  if (!doubleClick && !(multiSelect_ && (Shift.Contains(ssCtrl) || Shift.Contains(ssShift)))) BeginDrag(false);
}

void TCustomListBox::DefaultHandler(TMessage& Message) {
  if (Message.Msg == WM_GETDLGCODE) {
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
    return;
  }
  TWinControl::DefaultHandler(Message);
}

const rtl::TClassInfo& TListBox::StaticClass() {
  using T = TListBox;
  static const rtl::TClassInfo info = [] {
    rtl::TClassBuilder<T, TCustomListBox> builder("TListBox");
    builder.Property("Align", &T::Align, &T::SetAlign, alNone)
        .Property("ItemHeight", &T::ItemHeight, &T::SetItemHeight, 13)
        .Property("Items", &T::Items, nullptr)
        .Property("MultiSelect", &T::MultiSelect, &T::SetMultiSelect, false);
    return detail::BuildWindowedControl(builder, clWindow);
  }();
  return info;
}

const rtl::TClassInfo& TListBox::ClassType() const { return StaticClass(); }

}  // namespace vcl
