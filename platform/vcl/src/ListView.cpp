#include "vcl/ListView.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>

#include "Guard.h"
#include "rtl/ClassBuilder.h"
#include "vcl/QtText.h"

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TViewStyle>() {
  static const TEnumInfo info("TViewStyle", {"vsIcon", "vsSmallIcon", "vsList", "vsReport"});
  return info;
}

namespace vcl {

// The sub-items of one item: every change shows in the item's row.
class SubItemStrings final : public rtl::TStringList {
 public:
  explicit SubItemStrings(TListItem& item) : item_(item) {}

  int Add(std::string_view s) override {
    const int index = TStringList::Add(s);
    item_.Changed();
    return index;
  }
  void Clear() override {
    TStringList::Clear();
    item_.Changed();
  }
  void Delete(int index) override {
    TStringList::Delete(index);
    item_.Changed();
  }
  void Exchange(int index1, int index2) override {
    TStringList::Exchange(index1, index2);
    item_.Changed();
  }
  void Insert(int index, std::string_view s) override {
    TStringList::Insert(index, s);
    item_.Changed();
  }
  void Put(int index, std::string_view s) override {
    TStringList::Put(index, s);
    item_.Changed();
  }

 private:
  TListItem& item_;
};

// TListColumn

const rtl::TClassInfo& TListColumn::StaticClass() {
  using T = TListColumn;
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, rtl::TCollectionItem>("TListColumn")
                                          .Property("Caption", &T::Caption, &T::SetCaption, "")
                                          .Property("Width", &T::Width, &T::SetWidth, 50)
                                          .Build();
  return info;
}

const rtl::TClassInfo& TListColumn::ClassType() const { return StaticClass(); }

void TListColumn::SetCaption(const std::string& Value) {
  caption_ = Value;
  Changed(false);
}

void TListColumn::SetWidth(int Value) {
  width_ = Value;
  Changed(false);
}

// TListColumns

TListColumns::TListColumns(TListView& Owner) : TCollection(TCollection::ItemsOf<TListColumn>()), owner_(Owner) {}

const rtl::TClassInfo& TListColumns::StaticClass() {
  static const rtl::TClassInfo info = rtl::TClassBuilder<TListColumns, rtl::TCollection>("TListColumns").Build();
  return info;
}

const rtl::TClassInfo& TListColumns::ClassType() const { return StaticClass(); }

rtl::TPersistent* TListColumns::GetOwner() const { return &owner_; }

void TListColumns::Update(rtl::TCollectionItem*) { owner_.ColumnsChanged(); }

// TListItem

TListItem::TListItem(TListItems& Owner) : owner_(Owner), subItems_(std::make_unique<SubItemStrings>(*this)) {}

void TListItem::SetCaption(const std::string& Value) {
  caption_ = Value;
  Changed();
}

int TListItem::Index() const { return owner_.IndexOf(this); }

void TListItem::Changed() {
  const int row = Index();
  if (row >= 0) owner_.Owner().RowChanged(row);
}

// TListItems

TListItem* TListItems::Add() {
  items_.push_back(std::make_unique<TListItem>(*this));
  owner_.RowInserted(Count() - 1);
  return items_.back().get();
}

TListItem* TListItems::Item(int Index) const {
  if (Index < 0 || Index >= Count()) throw rtl::EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return items_[static_cast<std::size_t>(Index)].get();
}

void TListItems::Delete(int Index) {
  Item(Index);
  items_.erase(items_.begin() + Index);
  owner_.RowRemoved(Index);
}

void TListItems::Clear() {
  items_.clear();
  owner_.RowsCleared();
}

int TListItems::IndexOf(const TListItem* Item) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].get() == Item) return static_cast<int>(i);
  }
  return -1;
}

// TListView

const rtl::TClassInfo& TListView::StaticClass() {
  using T = TListView;
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, TWinControl>("TListView")
                                          .Property("Color", &T::Color, &T::SetColor, clWindow)
                                          .Constants(ColorIdentifiers())
                                          .Property("Columns", &T::Columns, nullptr)
                                          .Property("Enabled", &T::Enabled, &T::SetEnabled, true)
                                          .Property("Font", &T::Font, nullptr)
                                          .Property("GridLines", &T::GridLines, &T::SetGridLines, false)
                                          .Property("ParentFont", &T::ParentFont, &T::SetParentFont, true)
                                          .Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly, false)
                                          .Property("RowSelect", &T::RowSelect, &T::SetRowSelect, false)
                                          .Property("ShowHint", &T::ShowHint, &T::SetShowHint, false)
                                          .Property("TabOrder", &T::TabOrder, &T::SetTabOrder)
                                          .Property("TabStop", &T::TabStop, &T::SetTabStop, true)
                                          .Property("ViewStyle", &T::ViewStyle, &T::SetViewStyle, vsIcon)
                                          .Property("Visible", &T::Visible, &T::SetVisible, true)
                                          .Build();
  return info;
}

const rtl::TClassInfo& TListView::ClassType() const { return StaticClass(); }

TListView::TListView(rtl::TComponent* AOwner)
    : TWinControl(AOwner, new QTableWidget),
      columns_(std::make_unique<TListColumns>(*this)),
      items_(std::make_unique<TListItems>(*this)) {
  QTableWidget& table = Table();
  table.verticalHeader()->hide();
  table.horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  table.horizontalHeader()->setHighlightSections(false);
  table.horizontalHeader()->setSectionsClickable(false);
  table.setSelectionMode(QAbstractItemView::SingleSelection);
  table.setWordWrap(false);
  table.setShowGrid(false);
  QObject::connect(&table, &QTableWidget::itemChanged, [this](QTableWidgetItem* cell) {
    detail::Guarded(this, [&] { CellEdited(cell->row(), cell->column()); });
  });
  SetTabStop(true);
  SetBounds(0, 0, 250, 150);
  ApplyColors();
  SetReadOnly(false);
  SetRowSelect(false);
  ColumnsChanged();
  ApplyRowHeight();
}

TListView::~TListView() {
  Destroying();
  Table().disconnect();
}

QTableWidget& TListView::Table() const { return *static_cast<QTableWidget*>(Widget()); }

void TListView::SetViewStyle(TViewStyle Value) {
  viewStyle_ = Value;
  ColumnsChanged();
}

void TListView::SetGridLines(bool Value) {
  gridLines_ = Value;
  Table().setShowGrid(Value);
}

void TListView::SetReadOnly(bool Value) {
  readOnly_ = Value;
  Table().setEditTriggers(Value ? QAbstractItemView::NoEditTriggers
                                : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::SelectedClicked);
  ColumnsChanged();
}

void TListView::SetRowSelect(bool Value) {
  rowSelect_ = Value;
  Table().setSelectionBehavior(Value ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void TListView::WndProc(TMessage& Message) {
  TWinControl::WndProc(Message);
  if (Message.Msg == CM_FONTCHANGED) ApplyRowHeight();
}

void TListView::ColumnsChanged() {
  if (ComponentState().Contains(rtl::csDestroying) || !items_) return;
  QTableWidget& table = Table();
  const bool report = viewStyle_ == vsReport;
  table.setColumnCount(report ? columns_->Count() : 1);
  table.horizontalHeader()->setVisible(report);
  table.horizontalHeader()->setStretchLastSection(!report);
  if (report) {
    for (int i = 0; i < columns_->Count(); ++i) {
      const TListColumn* column = columns_->Items(i);
      table.setHorizontalHeaderItem(i, new QTableWidgetItem(ToQString(column->Caption())));
      table.setColumnWidth(i, column->Width());
    }
  }
  for (int row = 0; row < items_->Count(); ++row) RowChanged(row);
}

void TListView::RowChanged(int Row) {
  QTableWidget& table = Table();
  const TListItem* item = items_->Item(Row);
  const bool wasRefreshing = refreshing_;
  refreshing_ = true;
  for (int column = 0; column < table.columnCount(); ++column) {
    const rtl::TStrings& subItems = *item->SubItems();
    const std::string text = column == 0                     ? item->Caption()
                             : column - 1 < subItems.Count() ? subItems.Get(column - 1)
                                                             : std::string();
    QTableWidgetItem* cell = table.item(Row, column);
    if (cell == nullptr) {
      cell = new QTableWidgetItem;
      table.setItem(Row, column, cell);
    }
    cell->setText(ToQString(text));
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (column == 0 && !readOnly_) flags |= Qt::ItemIsEditable;
    cell->setFlags(flags);
  }
  refreshing_ = wasRefreshing;
}

void TListView::RowInserted(int Row) {
  Table().insertRow(Row);
  RowChanged(Row);
}

void TListView::RowRemoved(int Row) { Table().removeRow(Row); }

void TListView::RowsCleared() { Table().setRowCount(0); }

void TListView::ApplyRowHeight() {
  QHeaderView& rows = *Table().verticalHeader();
  rows.setMinimumSectionSize(1);
  rows.setDefaultSectionSize(QFontMetrics(Font()->ToQFont()).height() + 4);
}

void TListView::CellEdited(int Row, int Column) {
  if (refreshing_ || Column != 0 || Row < 0 || Row >= items_->Count()) return;
  items_->Item(Row)->SetCaption(FromQString(Table().item(Row, Column)->text()));
}

}  // namespace vcl
