/*
 * Drives the columns of a grid through additions, moves, deletions and copies, and checks both
 * their order and the reports the collection makes. Reports logs "Update all" for a change to the
 * whole and "Update n" for a change to the item at index n; tests clear it before the step they
 * measure. Between BeginUpdate and EndUpdate reports are held back and merged. An item belongs to
 * its collection until it is deleted or taken out, and one taken out must be freed by hand.
 */
#include "rtl/Collection.h"

#include <gtest/gtest.h>

#include "TestComponents.h"
#include "rtl/Exceptions.h"

namespace rtl::test {
namespace {

using Reports = std::vector<std::string>;

class CollectionTest : public ::testing::Test {
 protected:
  // The cast holds because this collection creates TTestColumn items. The report comes from Add
  // itself; setting FieldName makes none.
  TTestColumn* Add(const std::string& fieldName) {
    auto* column = static_cast<TTestColumn*>(columns.Add());
    column->FieldName = fieldName;
    return column;
  }
  std::vector<std::string> FieldNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < columns.Count(); ++i) names.push_back(columns.Column(i)->FieldName);
    return names;
  }

  // Must stay declared before columns, which refers into it, because members are initialised in
  // order of declaration.
  TTestGrid grid{nullptr};
  TTestColumns& columns = *grid.Columns();
};

TEST_F(CollectionTest, AddReportsOnceTheItemIsCompleteAndNumbersItems) {
  TTestColumn* a = Add("a");
  TTestColumn* b = Add("b");
  EXPECT_EQ(columns.Reports, (Reports{"Update all", "Update all"}));
  EXPECT_EQ(columns.Count(), 2);
  EXPECT_EQ(a->Index(), 0);
  EXPECT_EQ(b->Index(), 1);
  EXPECT_EQ(a->Collection(), &columns);
  EXPECT_EQ(a->GetOwner(), &columns);
  EXPECT_EQ(columns.GetOwner(), &grid);
  // The ID is a second numbering beside the index. FindItemID answers null for an unknown ID,
  // while Items throws for a bad index.
  EXPECT_NE(a->ID(), b->ID());
  EXPECT_EQ(columns.FindItemID(b->ID()), b);
  EXPECT_EQ(columns.FindItemID(99), nullptr);
  EXPECT_THROW(columns.Items(2), EListError);
}

TEST_F(CollectionTest, AnItemReportsItselfAndNestedUpdatesReportOnceAtTheOutermostEnd) {
  Add("a");
  TTestColumn* b = Add("b");
  columns.Reports.clear();
  b->SetWidth(80);
  // b is the second item, so it reports itself as 1.
  EXPECT_EQ(columns.Reports, (Reports{"Update 1"}));

  columns.Reports.clear();
  columns.BeginUpdate();
  columns.BeginUpdate();
  b->SetWidth(90);
  Add("c");
  // The first EndUpdate only takes the count from 2 to 1, so nothing is reported. The second takes
  // it to 0, and the changed width and the added item come out as a single report on the whole.
  columns.EndUpdate();
  EXPECT_TRUE(columns.Reports.empty());
  columns.EndUpdate();
  EXPECT_EQ(columns.Reports, (Reports{"Update all"}));
  EXPECT_EQ(columns.UpdateCount(), 0);
}

TEST_F(CollectionTest, IndexMovesInsertDeleteAndClear) {
  Add("a");
  Add("b");
  TTestColumn* c = Add("c");
  columns.Reports.clear();
  c->SetIndex(0);
  EXPECT_EQ(FieldNames(), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(columns.Reports, (Reports{"Update all"}));
  c->SetIndex(0);  // no move, no report
  EXPECT_EQ(columns.Reports.size(), 1u);
  // Three items have the indexes 0 to 2. The refused move leaves c in its place.
  EXPECT_THROW(c->SetIndex(3), EListError);
  EXPECT_EQ(c->Index(), 0);

  static_cast<TTestColumn*>(columns.Insert(1))->FieldName = "x";
  EXPECT_EQ(FieldNames(), (std::vector<std::string>{"c", "x", "a", "b"}));
  // With four items, 5 lies beyond even the place after the last one.
  EXPECT_THROW(columns.Insert(5), EListError);
  // Removes c and leaves x, a, b, so index 2 on the next line is b.
  columns.Delete(0);
  delete columns.Items(2);  // an item freed alone leaves its collection
  EXPECT_EQ(FieldNames(), (std::vector<std::string>{"x", "a"}));

  columns.Reports.clear();
  columns.Clear();
  EXPECT_EQ(columns.Count(), 0);
  EXPECT_EQ(columns.Reports, (Reports{"Update all"}));
}

TEST_F(CollectionTest, AnItemMovesBetweenCollections) {
  TTestGrid other(nullptr);
  TTestColumn* a = Add("a");
  // The item itself changes hands: it leaves the old collection and joins the new one without
  // being copied.
  a->SetCollection(other.Columns());
  EXPECT_EQ(columns.Count(), 0);
  EXPECT_EQ(other.Columns()->Count(), 1);
  EXPECT_EQ(a->Collection(), other.Columns());
  a->SetCollection(nullptr);
  // An item in no collection has index -1 and no owner, so the test frees it.
  EXPECT_EQ(a->Index(), -1);
  delete a;
}

TEST_F(CollectionTest, AssignCopiesEveryItemInsideOneUpdate) {
  TTestGrid source(nullptr);
  auto* s1 = static_cast<TTestColumn*>(source.Columns()->Add());
  s1->FieldName = "id";
  s1->SetWidth(40);
  s1->Font()->Style = {fsBold};
  static_cast<TTestColumn*>(source.Columns()->Add())->FieldName = "name";
  Add("old");
  columns.Reports.clear();

  // The old item is replaced by new ones that copy the values, nested font included, so the
  // pointers differ from the source's. Removing one item and adding two still gives one report.
  columns.Assign(source.Columns());
  EXPECT_EQ(FieldNames(), (std::vector<std::string>{"id", "name"}));
  EXPECT_EQ(columns.Column(0)->Width(), 40);
  EXPECT_EQ(columns.Column(0)->Font()->Style, TFontStyles{fsBold});
  EXPECT_NE(columns.Column(0), s1);
  EXPECT_EQ(columns.Reports, (Reports{"Update all"}));

  // Assigning a collection to itself must keep the items; clearing the target first would destroy
  // the source.
  columns.Assign(&columns);
  EXPECT_EQ(columns.Count(), 2);
  TTestFont font;
  EXPECT_THROW(columns.Assign(&font), EConvertError);
}

}  // namespace
}  // namespace rtl::test
