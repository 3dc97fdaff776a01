// The grid's columns: what they take from the grid while nothing is given explicitly, the
// width measured from DisplayWidth, which setters report a change to the collection and how,
// assignment sharing the check settings, and the font that follows the grid's.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/TVORAXGrid.h"
#include "controls/TVORAXGridColumns.h"
#include "rtl/Cp1250.h"
#include "rtl/Exceptions.h"
#include "vcl/Canvas.h"
#include "vcl/testing/ApplicationTest.h"

namespace vorax::testing {
namespace {

using vcl::testing::ApplicationTest;

// A collection without a grid that records the reports of its columns: the item's index, or -1
// for a change of all of them.
class RecordingColumns : public TVORAXGridColumns {
 public:
  // Without a grid there is no layout to notify, so the override of Update alone sees what the
  // columns report.
  RecordingColumns() : TVORAXGridColumns(nullptr) {}
  std::vector<int> reports;

 protected:
  // The collection passes the changed item, or null when the change concerns the whole collection;
  // -1 cannot be mistaken for an index.
  void Update(rtl::TCollectionItem* Item) override { reports.push_back(Item != nullptr ? Item->Index() : -1); }
};

TEST(GridColumnsWithoutAGrid, AColumnTakesItsOwnDefaults) {
  TVORAXGridColumns columns(nullptr);
  auto& column = *static_cast<TVORAXGridColumn*>(columns.Add());
  EXPECT_EQ(column.GetGrid(), nullptr);
  EXPECT_EQ(column.GetColor(), vcl::clWindow);
  // With no grid to take a font from, the column's default font is its own.
  EXPECT_EQ(column.DefaultFont(), column.GetFont());
  column.SetFieldName("Nev");
  column.DisplayWidth = 20;
  // A field name and a display width are given, yet the width stays at the fixed 64, as there is
  // no grid canvas to measure text with.
  EXPECT_EQ(column.GetWidth(), 64);
  EXPECT_TRUE(column.Visible());
  EXPECT_EQ(column.GetAlignment(), faLeft);
  // Neither the field name nor the display width counts as an assigned value; that set covers
  // colour, width and font here.
  EXPECT_TRUE(column.AssignedValues().Empty());
  EXPECT_FALSE(column.Check()->CheckColumn);
}

TEST(GridColumnsWithoutAGrid, EachSetterReportsAsItShould) {
  struct Case {
    const char* name;
    void (*change)(TVORAXGridColumn&);
    // The expected reports in their order: 1 is the index of the tested column, -1 a change of the
    // whole collection.
    std::vector<int> reports;
  };
  const Case cases[] = {
      {"the width, also when unchanged", [](TVORAXGridColumn& c) { c.SetWidth(c.GetWidth()); }, {1}},
      {"a new colour", [](TVORAXGridColumn& c) { c.SetColor(vcl::clRed); }, {1}},
      {"the assigned colour again",
       [](TVORAXGridColumn& c) {
         // The first call reports and the second, with the colour already assigned, does not, so
         // two calls give one report.
         c.SetColor(vcl::clRed);
         c.SetColor(vcl::clRed);
       },
       {1}},
      {"the same alignment", [](TVORAXGridColumn& c) { c.SetAlignment(faLeft); }, {}},
      {"another alignment", [](TVORAXGridColumn& c) { c.SetAlignment(faCenter); }, {1}},
      {"the same visibility", [](TVORAXGridColumn& c) { c.SetVisible(true); }, {}},
      {"hidden", [](TVORAXGridColumn& c) { c.SetVisible(false); }, {-1}},
      {"the field name, also when unchanged", [](TVORAXGridColumn& c) { c.SetFieldName(c.FieldName()); }, {1}},
      {"a font attribute", [](TVORAXGridColumn& c) { c.GetFont()->SetHeight(-20); }, {1}},
      {"texts that the grid shows at its next paint",
       [](TVORAXGridColumn& c) {
         // These three are plain fields without a setter, so writing them cannot tell the
         // collection anything.
         c.DisplayLabel = rtl::W("Cím");
         c.DisplayMask = "0.00";
         c.DisplayWidth = 9;
       },
       {}},
  };
  for (const Case& c : cases) {
    RecordingColumns columns;
    // A column in front gives the tested one index 1, so a report of its own index differs from a
    // plain 0.
    columns.Add();
    auto& column = *static_cast<TVORAXGridColumn*>(columns.Add());
    // Adding columns can itself cause reports; clearing leaves those of the tested change.
    columns.reports.clear();
    c.change(column);
    EXPECT_EQ(columns.reports, c.reports) << c.name;
  }
}

TEST(GridColumnsWithoutAGrid, ExplicitValuesJoinTheAssignedValues) {
  TVORAXGridColumns columns(nullptr);
  auto& column = *static_cast<TVORAXGridColumn*>(columns.Add());
  // Each setter adds its own member to the assigned values, while the rest of the column goes on
  // using defaults.
  column.SetColor(vcl::clRed);
  column.SetWidth(33);
  EXPECT_EQ(column.AssignedValues(), (TVORAXGridColumnValues{cvColor, cvWidth}));
  EXPECT_EQ(column.GetColor(), vcl::clRed);
  EXPECT_EQ(column.GetWidth(), 33);
  vcl::TFont font;
  font.SetStyle({vcl::fsItalic});
  column.SetFont(&font);
  // Giving a whole font marks it as assigned, as changing an attribute of the column's font does.
  EXPECT_TRUE(column.AssignedValues().Contains(cvFont));
  EXPECT_EQ(column.GetFont()->Style(), vcl::TFontStyles{vcl::fsItalic});
}

TEST(GridColumnsWithoutAGrid, AssignmentSharesTheCheckSettingsAndKeepsColourAndFont) {
  TVORAXGridColumns columns(nullptr);
  auto& source = *static_cast<TVORAXGridColumn*>(columns.Add());
  auto& copy = *static_cast<TVORAXGridColumn*>(columns.Add());
  source.SetFieldName("Osszeg");
  source.DisplayLabel = rtl::W("Összeg");
  source.DisplayMask = "0.00";
  source.DisplayWidth = 12;
  source.SetAlignment(faRight);
  // Colour and font are set on the source so that the checks can show they are not taken over.
  source.SetColor(vcl::clYellow);
  source.GetFont()->SetHeight(-20);
  source.SetVisible(false);
  // Only a pointer to the title font is stored, so both columns refer to this one object
  // afterwards.
  vcl::TFont title;
  source.TitleFont = &title;
  bool handled = false;
  source.OnGetDisplayText = [&](rtl::TObject*, const std::string&, std::string&) { handled = true; };

  copy.Assign(&source);
  EXPECT_EQ(copy.FieldName(), "Osszeg");
  EXPECT_EQ(copy.DisplayLabel, rtl::W("Összeg"));
  EXPECT_EQ(copy.DisplayMask, "0.00");
  EXPECT_EQ(copy.DisplayWidth, 12);
  EXPECT_EQ(copy.GetAlignment(), faRight);
  EXPECT_FALSE(copy.Visible());
  EXPECT_EQ(copy.TitleFont, &title);
  // The source was never given a width: the 64 in effect is copied and becomes an explicit value
  // of the copy.
  EXPECT_EQ(copy.GetWidth(), 64) << "the source's width as it was in effect";
  EXPECT_TRUE(copy.AssignedValues().Contains(cvWidth));
  EXPECT_EQ(copy.GetColor(), vcl::clWindow) << "the copy's own colour";
  EXPECT_NE(copy.GetFont()->Height(), -20) << "the copy's own font";
  std::string text;
  // Calling the copy's handler sets the flag captured by the source's lambda, which shows that the
  // event was assigned too.
  copy.OnGetDisplayText(nullptr, "", text);
  EXPECT_TRUE(handled);

  // Set through the copy and read through the source: later changes to the check settings on
  // either column affect both.
  copy.Check()->CheckColumn = true;
  EXPECT_TRUE(source.Check()->CheckColumn) << "one settings object for both";

  // An object of another class cannot be assigned to a column and ends in an exception.
  vcl::TFont notAColumn;
  EXPECT_THROW(copy.Assign(&notAColumn), rtl::EConvertError);
}

// Columns in a grid's collection, measured with the grid's canvas.
class GridColumns : public ApplicationTest {
 protected:
  // owner_ is declared before grid_ and so exists when the grid is made; it owns the grid, which
  // is why grid_ is a plain pointer.
  GridColumns() : owner_(std::make_unique<rtl::TComponent>(nullptr)), grid_(new TVORAXGrid(owner_.get())) {}
  TVORAXGridColumn& Add() { return *static_cast<TVORAXGridColumn*>(grid_->Columns()->Add()); }

  std::unique_ptr<rtl::TComponent> owner_;
  TVORAXGrid* grid_;
};

TEST_F(GridColumns, TheDefaultWidthIsMeasuredFromTheDisplayWidthInTheColumnsFont) {
  // Serves as the fallback for as long as a column has nothing to measure.
  grid_->SetDefaultColWidth(50);
  grid_->Font()->SetName("Courier New");
  grid_->Font()->SetHeight(-13);
  TVORAXGridColumn& column = Add();
  EXPECT_EQ(column.DefaultWidth(), 50) << "without a field nothing is measured";
  column.DisplayWidth = 6;
  // A display width alone is not enough; the column still has no field name.
  EXPECT_EQ(column.DefaultWidth(), 50);
  column.SetFieldName("Nev");
  // A separate canvas with the grid's font gives the expected width independently of the grid's
  // own measuring.
  vcl::TCanvas reference;
  reference.Font()->Assign(grid_->Font());
  // Six digits and 4 pixels more: with a digit 8 pixels wide this would be 52.
  EXPECT_EQ(column.DefaultWidth(), reference.TextWidth("0") * 6 + 4);
  EXPECT_EQ(column.GetWidth(), column.DefaultWidth()) << "the grid took it and gave it back as the column's own";
  EXPECT_TRUE(column.AssignedValues().Contains(cvWidth));
  column.DisplayWidth = 0;
  EXPECT_EQ(column.DefaultWidth(), 4) << "the overhang (none) and 4";
  EXPECT_EQ(column.GetColor(), grid_->Color());
  grid_->SetColor(vcl::clAqua);
  // The column has no colour of its own, so it reads the grid's each time instead of keeping the
  // earlier one.
  EXPECT_EQ(column.GetColor(), vcl::clAqua) << "follows the grid";
}

TEST_F(GridColumns, AnUnassignedFontFollowsTheGridsFontAtItsNextUse) {
  TVORAXGridColumn& following = Add();
  TVORAXGridColumn& own = Add();
  // Changing the font obtained from GetFont() already makes it the column's own, without a call to
  // SetFont.
  own.GetFont()->SetStyle({vcl::fsBold});
  // The grid's font changes after both columns exist, so the new height can only arrive by
  // following, not by a copy made at creation.
  grid_->Font()->SetHeight(-17);
  grid_->Font()->SetColor(vcl::clMaroon);
  EXPECT_EQ(following.GetFont()->Height(), -17);
  EXPECT_EQ(following.GetFont()->Color(), vcl::clMaroon);
  EXPECT_FALSE(following.AssignedValues().Contains(cvFont)) << "following is not assigning";
  EXPECT_NE(own.GetFont()->Height(), -17);
  EXPECT_TRUE(own.AssignedValues().Contains(cvFont));
}

TEST_F(GridColumns, ANewColumnIsCountedByTheGridsLayout) {
  Add();
  EXPECT_EQ(grid_->ColCount(), 1);
  // An empty grid also has a ColCount() of 1, so it takes the second column to show that columns
  // are counted.
  TVORAXGridColumn& second = Add();
  EXPECT_EQ(grid_->ColCount(), 2);
  second.SetWidth(77);
  EXPECT_EQ(grid_->ColWidths(1), 77);
  grid_->Columns()->Delete(0);
  EXPECT_EQ(grid_->ColCount(), 1);
  // With the first column gone the second becomes grid column 0 and brings its width of 77 along.
  EXPECT_EQ(grid_->ColWidths(0), 77);
}

}  // namespace
}  // namespace vorax::testing
