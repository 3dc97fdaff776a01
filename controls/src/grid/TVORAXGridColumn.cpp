#include "controls/TVORAXGridColumn.h"

#include "Finally.h"
#include "controls/TVORAXGrid.h"
#include "controls/TVORAXGridColumns.h"
#include "rtl/ClassBuilder.h"
#include "vcl/DrawingCalls.h"

namespace vorax {

namespace {

TVORAXGrid* GridOf(const rtl::TCollection* Collection) {
  const auto* columns = dynamic_cast<const TVORAXGridColumns*>(Collection);
  return columns != nullptr ? columns->Grid() : nullptr;
}

// Fonts that draw alike; a column font that follows the grid's is copied only when they differ.
bool SameFont(const vcl::TFont& A, const vcl::TFont& B) {
  return A.Name() == B.Name() && A.Height() == B.Height() && A.Style() == B.Style() && A.Color() == B.Color() &&
         A.Charset() == B.Charset();
}

}  // namespace

const rtl::TClassInfo& TVORAXGridColumn::StaticClass() {
  using T = TVORAXGridColumn;
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, rtl::TCollectionItem>("TVORAXGridColumn")
                                          .Property("Alignment", &T::GetAlignment, &T::SetAlignment)
                                          .Property("Check", &T::Check, nullptr)
                                          .Property("Color", &T::GetColor, &T::SetColor)
                                          .Constants(vcl::ColorIdentifiers())
                                          .Property("DisplayLabel", &T::DisplayLabel, &T::DisplayLabel)
                                          .Property("DisplayMask", &T::DisplayMask, &T::DisplayMask)
                                          .Property("DisplayWidth", &T::DisplayWidth, &T::DisplayWidth)
                                          .Property("FieldName", &T::FieldName, &T::SetFieldName)
                                          .Property("Font", &T::GetFont, nullptr)
                                          .Property("TitleFont", &T::TitleFont, nullptr)
                                          .Property("Visible", &T::Visible, &T::SetVisible, true)
                                          .Property("Width", &T::GetWidth, &T::SetWidth)
                                          .Property("OnGetDisplayText", &T::OnGetDisplayText, &T::OnGetDisplayText)
                                          .Build();
  return info;
}

const rtl::TClassInfo& TVORAXGridColumn::ClassType() const { return StaticClass(); }

TVORAXGridColumn::TVORAXGridColumn(rtl::TCollection* Collection) : TCollectionItem(nullptr) {
  TVORAXGrid* grid = GridOf(Collection);
  if (grid != nullptr) grid->BeginLayout();
  detail::Finally(
      [&] {
        SetCollection(Collection);
        check_ = std::make_shared<TVORAXGridColCheck>();
        font_ = std::make_unique<vcl::TFont>();
        // Copied before the handler is attached: following the grid's font is not assigning one.
        font_->Assign(DefaultFont());
        font_->OnChange = [this](rtl::TObject*) { FontChanged(); };
        visible_ = true;
      },
      [&] {
        if (grid != nullptr) grid->EndLayout();
      });
}

TVORAXGridColumn::~TVORAXGridColumn() = default;

void TVORAXGridColumn::Assign(const rtl::TPersistent* Source) {
  const auto* source = dynamic_cast<const TVORAXGridColumn*>(Source);
  if (source == nullptr) {
    TCollectionItem::Assign(Source);
    return;
  }
  rtl::TCollection* collection = Collection();
  if (collection != nullptr) collection->BeginUpdate();
  detail::Finally(
      [&] {
        SetAlignment(source->alignment_);
        check_ = source->check_;
        DisplayLabel = source->DisplayLabel;
        DisplayMask = source->DisplayMask;
        DisplayWidth = source->DisplayWidth;
        SetFieldName(source->fieldName_);
        TitleFont = source->TitleFont;
        SetVisible(source->visible_);
        SetWidth(source->GetWidth());
        OnGetDisplayText = source->OnGetDisplayText;
      },
      [&] {
        if (collection != nullptr) collection->EndUpdate();
      });
}

TVORAXGrid* TVORAXGridColumn::GetGrid() const { return GridOf(Collection()); }

void TVORAXGridColumn::SetAlignment(TVORAXAlignment Value) {
  if (Value == alignment_) return;
  alignment_ = Value;
  Changed(false);
}

vcl::TColor TVORAXGridColumn::DefaultColor() const {
  const TVORAXGrid* grid = GetGrid();
  return grid != nullptr ? grid->Color() : vcl::clWindow;
}

vcl::TColor TVORAXGridColumn::GetColor() const { return assignedValues_.Contains(cvColor) ? color_ : DefaultColor(); }

void TVORAXGridColumn::SetColor(vcl::TColor Value) {
  if (assignedValues_.Contains(cvColor) && Value == color_) return;
  color_ = Value;
  assignedValues_.Include(cvColor);
  Changed(false);
}

const vcl::TFont* TVORAXGridColumn::DefaultFont() const {
  const TVORAXGrid* grid = GetGrid();
  return grid != nullptr ? grid->Font() : font_.get();
}

vcl::TFont* TVORAXGridColumn::GetFont() const {
  const vcl::TFont* defaultFont = DefaultFont();
  if (!assignedValues_.Contains(cvFont) && !SameFont(*font_, *defaultFont)) {
    // Following the grid's font does not make the column's font an assigned one.
    rtl::TNotifyEvent handler = std::move(font_->OnChange);
    font_->OnChange = nullptr;
    font_->Assign(defaultFont);
    font_->OnChange = std::move(handler);
  }
  return font_.get();
}

void TVORAXGridColumn::SetFont(const vcl::TFont* Value) {
  font_->Assign(Value);
  assignedValues_.Include(cvFont);
  Changed(false);
}

void TVORAXGridColumn::FontChanged() {
  assignedValues_.Include(cvFont);
  Changed(false);
}

int TVORAXGridColumn::DefaultWidth() const {
  TVORAXGrid* grid = GetGrid();
  if (grid == nullptr) return 64;
  if (fieldName_.empty()) return grid->DefaultColWidth();
  return MeasuredWidth(*grid);
}

int TVORAXGridColumn::MeasuredWidth(TVORAXGrid& Grid) const {
  // The canvas measures without a surface, also before the grid has a window.
  vcl::TCanvas& canvas = *Grid.Canvas();
  canvas.Font()->Assign(GetFont());
  vcl::TTextMetric metrics;
  vcl::GetTextMetrics(canvas, metrics);
  return (canvas.TextWidth("0") - metrics.tmOverhang) * DisplayWidth + metrics.tmOverhang + 4;
}

int TVORAXGridColumn::GetWidth() const { return assignedValues_.Contains(cvWidth) ? width_ : DefaultWidth(); }

void TVORAXGridColumn::SetWidth(int Value) {
  width_ = Value;
  assignedValues_.Include(cvWidth);
  Changed(false);
}

void TVORAXGridColumn::SetFieldName(const std::string& Value) {
  fieldName_ = Value;
  Changed(false);
}

void TVORAXGridColumn::SetVisible(bool Value) {
  if (Value == visible_) return;
  visible_ = Value;
  Changed(true);
}

}  // namespace vorax
