#include "vcl/Bevel.h"

#include "rtl/ClassBuilder.h"
#include "vcl/Canvas.h"

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TBevelShape>() {
  static const TEnumInfo info(
      "TBevelShape", {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine", "bsSpacer"});
  return info;
}

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TBevelStyle>() {
  static const TEnumInfo info("TBevelStyle", {"bsLowered", "bsRaised"});
  return info;
}

namespace vcl {

namespace {

// A line of one pixel from (X1, Y1) to (X2, Y2), both ends included.
void Line(TCanvas& canvas, TColor color, int x1, int y1, int x2, int y2) {
  canvas.Brush()->SetColor(color);
  canvas.FillRect(Rect(x1, y1, x2 + 1, y2 + 1));
}

// The outline of Box: First on the top and left edges, Second on the bottom and right ones.
void Outline(TCanvas& canvas, const TRect& box, TColor first, TColor second) {
  Line(canvas, first, box.Left, box.Top, box.Right - 1, box.Top);
  Line(canvas, first, box.Left, box.Top, box.Left, box.Bottom - 1);
  Line(canvas, second, box.Left, box.Bottom - 1, box.Right - 1, box.Bottom - 1);
  Line(canvas, second, box.Right - 1, box.Top, box.Right - 1, box.Bottom - 1);
}

}  // namespace

const rtl::TClassInfo& TBevel::StaticClass() {
  using T = TBevel;
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, TGraphicControl>("TBevel")
                                          .Property("Align", &T::Align, &T::SetAlign, alNone)
                                          .Property("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint, true)
                                          .Property("Shape", &T::Shape, &T::SetShape, bsBox)
                                          .Property("ShowHint", &T::ShowHint, &T::SetShowHint, false)
                                          .Property("Style", &T::Style, &T::SetStyle, bsLowered)
                                          .Property("Visible", &T::Visible, &T::SetVisible, true)
                                          .Build();
  return info;
}

const rtl::TClassInfo& TBevel::ClassType() const { return StaticClass(); }

TBevel::TBevel(rtl::TComponent* AOwner) : TGraphicControl(AOwner) {
  SetParentColor(true);
  SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape Value) {
  shape_ = Value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
  style_ = Value;
  Invalidate();
}

void TBevel::Paint() {
  TCanvas& canvas = *Canvas();
  TColor first = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
  TColor second = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
  const int right = Width() - 1;
  const int bottom = Height() - 1;
  switch (shape_) {
    case bsBox: Outline(canvas, ClientRect(), first, second); break;
    case bsFrame:
      // Two outlines, one pixel apart, in crossed colours: an engraved (or embossed) frame.
      Outline(canvas, Rect(1, 1, Width(), Height()), second, second);
      Outline(canvas, Rect(0, 0, Width() - 1, Height() - 1), first, first);
      break;
    case bsTopLine:
      Line(canvas, first, 0, 0, right, 0);
      Line(canvas, second, 0, 1, right, 1);
      break;
    case bsBottomLine:
      Line(canvas, first, 0, bottom - 1, right, bottom - 1);
      Line(canvas, second, 0, bottom, right, bottom);
      break;
    case bsLeftLine:
      Line(canvas, first, 0, 0, 0, bottom);
      Line(canvas, second, 1, 0, 1, bottom);
      break;
    case bsRightLine:
      Line(canvas, first, right - 1, 0, right - 1, bottom);
      Line(canvas, second, right, 0, right, bottom);
      break;
    case bsSpacer: break;
  }
}

}  // namespace vcl
