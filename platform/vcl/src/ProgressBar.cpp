#include "vcl/ProgressBar.h"

#include <algorithm>

#include "rtl/ClassBuilder.h"

namespace vcl {

const rtl::TClassInfo& TProgressBar::StaticClass() {
  using T = TProgressBar;
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, TCustomControl>("TProgressBar")
                                          .Property("Enabled", &T::Enabled, &T::SetEnabled, true)
                                          .Property("Min", &T::Min, &T::SetMin, 0)
                                          .Property("Max", &T::Max, &T::SetMax, 100)
                                          .Property("Position", &T::Position, &T::SetPosition, 0)
                                          .Property("ShowHint", &T::ShowHint, &T::SetShowHint, false)
                                          .Property("Smooth", &T::Smooth, &T::SetSmooth, false)
                                          .Property("Step", &T::Step, &T::SetStep, 10)
                                          .Property("TabOrder", &T::TabOrder, &T::SetTabOrder)
                                          .Property("TabStop", &T::TabStop, &T::SetTabStop, false)
                                          .Property("Visible", &T::Visible, &T::SetVisible, true)
                                          .Build();
  return info;
}

const rtl::TClassInfo& TProgressBar::ClassType() const { return StaticClass(); }

TProgressBar::TProgressBar(rtl::TComponent* AOwner) : TCustomControl(AOwner) {
  SetColor(clBtnFace);
  SetBounds(0, 0, 150, 16);
}

void TProgressBar::SetMin(int Value) {
  min_ = Value;
  SetPosition(position_);
  Invalidate();
}

void TProgressBar::SetMax(int Value) {
  max_ = Value;
  SetPosition(position_);
  Invalidate();
}

void TProgressBar::SetPosition(int Value) {
  const int clamped = Value > max_ ? max_ : Value;
  position_ = clamped < min_ ? min_ : clamped;
  Invalidate();
}

void TProgressBar::SetSmooth(bool Value) {
  smooth_ = Value;
  Invalidate();
}

void TProgressBar::StepIt() {
  const int next = position_ + step_;
  SetPosition(next > max_ ? min_ + (next - max_) : next);
}

void TProgressBar::StepBy(int Delta) { SetPosition(position_ + Delta); }

void TProgressBar::Paint() {
  TCanvas& canvas = *Canvas();
  TRect area = ClientRect();
  canvas.FillRect(area);
  Frame3D(canvas, area, clBtnShadow, clBtnHighlight, 1);
  if (max_ <= min_ || position_ <= min_) return;
  const TRect bar = {area.Left + 1, area.Top + 1, area.Right - 1, area.Bottom - 1};
  const int filled = static_cast<int>(static_cast<long long>(bar.Width()) * (position_ - min_) / (max_ - min_));
  canvas.Brush()->SetColor(clHighlight);
  if (smooth_) {
    canvas.FillRect({bar.Left, bar.Top, bar.Left + filled, bar.Bottom});
    return;
  }
  // Blocks two thirds as wide as the bar is high, two pixels apart.
  const int block = std::max(2, bar.Height() * 2 / 3);
  for (int x = bar.Left; x < bar.Left + filled; x += block + 2) {
    canvas.FillRect({x, bar.Top, std::min(x + block, bar.Left + filled), bar.Bottom});
  }
}

}  // namespace vcl
