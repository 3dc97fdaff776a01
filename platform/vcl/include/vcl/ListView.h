// TListView: a list of items, each a caption and sub-items. In the report view the caption and
// sub-items stand in columns under headers, optionally with grid lines and whole-row selection;
// the other view styles show the captions alone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rtl/Collection.h"
#include "rtl/Strings.h"
#include "rtl/TypeInfo.h"
#include "vcl/WinControl.h"

class QTableWidget;

namespace vcl {

class TListView;
class TListItems;

class TListColumn : public rtl::TCollectionItem {
 public:
  explicit TListColumn(rtl::TCollection* Collection) : TCollectionItem(Collection) {}

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& Value);
  int Width() const { return width_; }
  void SetWidth(int Value);

 private:
  std::string caption_;
  int width_ = 50;
};

class TListColumns : public rtl::TCollection {
 public:
  explicit TListColumns(TListView& Owner);

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  TListColumn* Add() { return static_cast<TListColumn*>(TCollection::Add()); }
  TListColumn* Items(int Index) const { return static_cast<TListColumn*>(TCollection::Items(Index)); }
  rtl::TPersistent* GetOwner() const override;

 protected:
  void Update(rtl::TCollectionItem* Item) override;

 private:
  TListView& owner_;
};

class TListItem {
 public:
  explicit TListItem(TListItems& Owner);
  TListItem(const TListItem&) = delete;
  TListItem& operator=(const TListItem&) = delete;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& Value);
  // The texts of the columns after the first.
  rtl::TStrings* SubItems() const { return subItems_.get(); }
  int Index() const;
  TListItems& Owner() const { return owner_; }

 private:
  friend class SubItemStrings;
  void Changed();

  TListItems& owner_;
  std::string caption_;
  std::unique_ptr<rtl::TStringList> subItems_;
};

class TListItems {
 public:
  explicit TListItems(TListView& Owner) : owner_(Owner) {}
  TListItems(const TListItems&) = delete;
  TListItems& operator=(const TListItems&) = delete;

  // A new, empty item at the end.
  TListItem* Add();
  int Count() const { return static_cast<int>(items_.size()); }
  // EListError when Index is outside the list.
  TListItem* Item(int Index) const;
  void Delete(int Index);
  void Clear();
  TListView& Owner() const { return owner_; }

 private:
  friend class TListItem;
  int IndexOf(const TListItem* Item) const;

  TListView& owner_;
  std::vector<std::unique_ptr<TListItem>> items_;
};

enum TViewStyle : unsigned char { vsIcon, vsSmallIcon, vsList, vsReport };

class TListView : public TWinControl {
 public:
  explicit TListView(rtl::TComponent* AOwner);
  ~TListView() override;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  TListColumns* Columns() const { return columns_.get(); }
  TListItems* Items() const { return items_.get(); }
  // Removes every item.
  void Clear() { items_->Clear(); }

  TViewStyle ViewStyle() const { return viewStyle_; }
  void SetViewStyle(TViewStyle Value);
  bool GridLines() const { return gridLines_; }
  void SetGridLines(bool Value);
  // Whether the user can edit captions in place.
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool Value);
  bool RowSelect() const { return rowSelect_; }
  void SetRowSelect(bool Value);

  void WndProc(TMessage& Message) override;

 protected:
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

 private:
  friend class TListColumns;
  friend class TListItem;
  friend class TListItems;

  QTableWidget& Table() const;
  void ColumnsChanged();
  void RowChanged(int Row);
  void RowInserted(int Row);
  void RowRemoved(int Row);
  void RowsCleared();
  void ApplyRowHeight();
  void CellEdited(int Row, int Column);

  std::unique_ptr<TListColumns> columns_;
  std::unique_ptr<TListItems> items_;
  TViewStyle viewStyle_ = vsIcon;
  bool gridLines_ = false;
  bool readOnly_ = false;
  bool rowSelect_ = false;
  bool refreshing_ = false;
};

}  // namespace vcl

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TViewStyle>();
