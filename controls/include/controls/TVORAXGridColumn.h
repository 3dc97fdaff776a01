// TVORAXGridColumn: one column of a TVORAXGrid: the field it shows, its title, alignment,
// colour, font, width, display mask and check-box settings. Colour, width and font follow the
// grid until they are given explicitly (AssignedValues). Every change that the grid must show
// is reported through the column's collection.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "controls/TVORAXGridColCheck.h"
#include "rtl/Collection.h"
#include "rtl/Set.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "vcl/Colors.h"
#include "vcl/Font.h"

namespace vorax {

class TVORAXGrid;

// May replace the text of a cell: aFieldValue is the formatted field text, aDisplayValue what
// the cell shows (the same text when the handler leaves it).
using TOnGetDisplayText =
    std::function<void(rtl::TObject* Sender, const std::string& aFieldValue, std::string& aDisplayValue)>;

// The values of a column that were given explicitly rather than taken from the grid.
enum TVORAXGridColumnValue : std::uint8_t { cvColor, cvWidth, cvFont };
using TVORAXGridColumnValues = rtl::TSet<TVORAXGridColumnValue>;

class TVORAXGridColumn : public rtl::TCollectionItem {
 public:
  // Joins Collection inside the grid's layout bracket, so that the grid lays itself out once,
  // with the new column counted.
  explicit TVORAXGridColumn(rtl::TCollection* Collection);
  ~TVORAXGridColumn() override;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // Takes the settings of another column; the check settings become shared with it, colour and
  // font stay this column's own. Anything but a column raises the assignment error.
  void Assign(const rtl::TPersistent* Source) override;

  // The grid of the column's collection, when that is a grid's column collection.
  TVORAXGrid* GetGrid() const;
  TVORAXGridColumnValues AssignedValues() const { return assignedValues_; }

  TVORAXAlignment GetAlignment() const { return alignment_; }
  virtual void SetAlignment(TVORAXAlignment Value);
  // The explicit colour, else the grid's colour (clWindow without a grid).
  vcl::TColor GetColor() const;
  void SetColor(vcl::TColor Value);
  vcl::TColor DefaultColor() const;
  // The column's own font, first brought in line with the grid's while it is not assigned.
  vcl::TFont* GetFont() const;
  void SetFont(const vcl::TFont* Value);
  const vcl::TFont* DefaultFont() const;
  // The explicit width, else the default width.
  int GetWidth() const;
  virtual void SetWidth(int Value);
  // 64 without a grid, the grid's DefaultColWidth without a field, else measured from
  // DisplayWidth in the column's font.
  int DefaultWidth() const;
  const std::string& FieldName() const { return fieldName_; }
  void SetFieldName(const std::string& Value);
  bool Visible() const { return visible_; }
  void SetVisible(bool Value);
  TVORAXGridColCheck* Check() const { return check_.get(); }
  // The settings object is shared by every column that refers to it.
  void SetCheck(std::shared_ptr<TVORAXGridColCheck> Value) { check_ = std::move(Value); }

  // Stored and read without telling the grid; it shows them at its next repaint or layout.
  std::string DisplayLabel;
  std::string DisplayMask;
  std::int32_t DisplayWidth = 0;
  // A font reference the column neither owns nor draws with: titles use the grid's font.
  vcl::TFont* TitleFont = nullptr;
  TOnGetDisplayText OnGetDisplayText;

 private:
  void FontChanged();
  // (width of "0" - overhang) x DisplayWidth + overhang + 4 in the column's font.
  int MeasuredWidth(TVORAXGrid& Grid) const;

  TVORAXAlignment alignment_ = faLeft;
  TVORAXGridColumnValues assignedValues_;
  vcl::TColor color_ = vcl::clWindow;
  std::string fieldName_;
  std::unique_ptr<vcl::TFont> font_;
  std::shared_ptr<TVORAXGridColCheck> check_;
  bool visible_ = false;
  int width_ = 0;
};

}  // namespace vorax
