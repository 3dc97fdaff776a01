/*
 * Carries changes in the column collection to its grid: a change to one visible column updates
 * that grid column, any wider change lays out the whole grid.
 */
#include "controls/TVORAXGridColumns.h"

#include "controls/TVORAXGrid.h"
#include "rtl/ClassBuilder.h"

namespace vorax {

const rtl::TClassInfo& TVORAXGridColumns::StaticClass() {
  static const rtl::TClassInfo info =
      rtl::TClassBuilder<TVORAXGridColumns, rtl::TCollection>("TVORAXGridColumns").Build();
  return info;
}

const rtl::TClassInfo& TVORAXGridColumns::ClassType() const { return StaticClass(); }

TVORAXGridColumns::TVORAXGridColumns(TVORAXGrid* Grid, ItemFactory MakeItem)
    : TCollection(std::move(MakeItem)), grid_(Grid) {}

TVORAXGridColumn* TVORAXGridColumns::GetColumn(int Index) const { return static_cast<TVORAXGridColumn*>(Items(Index)); }

rtl::TPersistent* TVORAXGridColumns::GetOwner() const { return grid_; }

void TVORAXGridColumns::Update(rtl::TCollectionItem* Item) {
  if (grid_ == nullptr || grid_->ComponentState().Contains(rtl::csLoading)) return;
  // LayoutChanged does nothing while the grid holds an update or layout lock, so a report raised
  // from within EndLayout cannot start another layout.
  if (Item == nullptr) {
    grid_->LayoutChanged();
    return;
  }
  const auto& column = static_cast<const TVORAXGridColumn&>(*Item);
  // For a hidden column, VisibleIndexOfColumn gives the preceding visible one, whose width would
  // be overwritten.
  if (!column.Visible()) return;
  // With one fixed column and column 0 hidden, column 2 is at visible position 1, so grid column
  // 2.
  const int gridColumn = grid_->VisibleIndexOfColumn(column.Index()) + grid_->FixedCols();
  grid_->InvalidateCol(gridColumn);
  if (gridColumn > grid_->ColCount() - 1) grid_->SetColCount(grid_->ColCount() + 1);
  grid_->SetColWidths(gridColumn, column.GetWidth());
}

}  // namespace vorax
