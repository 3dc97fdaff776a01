// TVORAXGridColumns: the column collection of a TVORAXGrid. It reports every change of its
// columns to the grid: a change of one visible column repaints and sizes that grid column, a
// change of all of them (visibility, adding, removing, moving, the end of an update) lays the
// grid out again. Nothing reaches the grid while it is read from a form.
#pragma once

#include "controls/TVORAXGridColumn.h"
#include "rtl/Collection.h"

namespace vorax {

class TVORAXGrid;

class TVORAXGridColumns : public rtl::TCollection {
 public:
  explicit TVORAXGridColumns(TVORAXGrid* Grid, ItemFactory MakeItem = ItemsOf<TVORAXGridColumn>());

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  TVORAXGrid* Grid() const { return grid_; }
  TVORAXGridColumn* GetColumn(int Index) const;
  // The grid, which names the columns at design time.
  rtl::TPersistent* GetOwner() const override;

 protected:
  void Update(rtl::TCollectionItem* Item) override;

 private:
  TVORAXGrid* grid_;
};

}  // namespace vorax
