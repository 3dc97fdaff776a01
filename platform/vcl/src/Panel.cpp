#include "vcl/Panel.h"

#include "Published.h"

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TBevelCut>() {
  static const TEnumInfo info("TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"});
  return info;
}

namespace vcl {

namespace {

// The colours of a bevel's top-left and bottom-right edges.
void BevelColors(TBevelCut cut, TColor& top, TColor& bottom) {
  top = cut == bvLowered ? clBtnShadow : clBtnHighlight;
  bottom = cut == bvLowered ? clBtnHighlight : clBtnShadow;
}

}  // namespace

const rtl::TClassInfo& TCustomPanel::StaticClass() {
  static const rtl::TClassInfo info = rtl::TClassBuilder<TCustomPanel, TCustomControl>("TCustomPanel").Build();
  return info;
}

const rtl::TClassInfo& TCustomPanel::ClassType() const { return StaticClass(); }

TCustomPanel::TCustomPanel(rtl::TComponent* AOwner) : TCustomControl(AOwner) {
  SetColor(clBtnFace);
  SetBounds(0, 0, 185, 41);
}

void TCustomPanel::SetBevelInner(TBevelCut Value) {
  bevelInner_ = Value;
  Changed();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value) {
  bevelOuter_ = Value;
  Changed();
}

void TCustomPanel::SetBevelWidth(int Value) {
  bevelWidth_ = Value < 1 ? 1 : Value;
  Changed();
}

void TCustomPanel::SetBorderWidth(int Value) {
  borderWidth_ = Value < 0 ? 0 : Value;
  Changed();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
  borderStyle_ = Value == bsSingle ? bsSingle : bsNone;
  Changed();
}

void TCustomPanel::Changed() {
  Realign();
  Invalidate();
}

void TCustomPanel::AdjustClientRect(TRect& Rect) const {
  TCustomControl::AdjustClientRect(Rect);
  int inset = borderWidth_;
  if (borderStyle_ == bsSingle) ++inset;
  if (bevelOuter_ != bvNone) inset += bevelWidth_;
  if (bevelInner_ != bvNone) inset += bevelWidth_;
  Rect = {Rect.Left + inset, Rect.Top + inset, Rect.Right - inset, Rect.Bottom - inset};
}

void TCustomPanel::Paint() {
  TCanvas& canvas = *Canvas();
  TRect area = ClientRect();
  TColor top;
  TColor bottom;
  if (borderStyle_ == bsSingle) Frame3D(canvas, area, clWindowFrame, clWindowFrame, 1);
  if (bevelOuter_ != bvNone) {
    BevelColors(bevelOuter_, top, bottom);
    Frame3D(canvas, area, top, bottom, bevelWidth_);
  }
  Frame3D(canvas, area, Color(), Color(), borderWidth_);
  if (bevelInner_ != bvNone) {
    BevelColors(bevelInner_, top, bottom);
    Frame3D(canvas, area, top, bottom, bevelWidth_);
  }
  canvas.FillRect(area);
  if (Caption().empty()) return;
  // Centred on whole pixels, as Windows places it.
  TRect size = Rect(0, 0, 0, 0);
  canvas.DrawText(Caption(), size, DT_CALCRECT | DT_SINGLELINE);
  TRect text = Bounds(area.Left + (area.Width() - size.Width()) / 2, area.Top + (area.Height() - size.Height()) / 2,
                      size.Width(), size.Height());
  canvas.DrawText(Caption(), text, DT_LEFT | DT_SINGLELINE);
}

const rtl::TClassInfo& TPanel::StaticClass() {
  using T = TPanel;
  static const rtl::TClassInfo info = [] {
    rtl::TClassBuilder<T, TCustomPanel> builder("TPanel");
    builder.Property("Align", &T::Align, &T::SetAlign, alNone)
        .Property("BevelInner", &T::BevelInner, &T::SetBevelInner, bvNone)
        .Property("BevelOuter", &T::BevelOuter, &T::SetBevelOuter, bvRaised)
        .Property("BevelWidth", &T::BevelWidth, &T::SetBevelWidth, 1)
        .Property("BorderStyle", &T::BorderStyle, &T::SetBorderStyle, bsNone)
        .Property("BorderWidth", &T::BorderWidth, &T::SetBorderWidth, 0)
        .Property("Caption", &T::Caption, &T::SetCaption, "")
        .Property("OnResize", &T::OnResize, &T::OnResize);
    return detail::BuildWindowedControl(builder, clBtnFace);
  }();
  return info;
}

const rtl::TClassInfo& TPanel::ClassType() const { return StaticClass(); }

}  // namespace vcl
