#include "vcl/Label.h"

#include "rtl/ClassBuilder.h"

namespace vcl {

namespace {

// An empty caption still takes the height of one line.
std::string MeasuredText(const std::string& caption) { return caption.empty() ? std::string(" ") : caption; }

}  // namespace

const rtl::TClassInfo& TLabel::StaticClass() {
  using T = TLabel;
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, TGraphicControl>("TLabel")
                                          .Property("AutoSize", &T::AutoSize, &T::SetAutoSize, true)
                                          .Property("Caption", &T::Caption, &T::SetCaption, "")
                                          .Property("Color", &T::Color, &T::SetColor)
                                          .Constants(ColorIdentifiers())
                                          .Property("Enabled", &T::Enabled, &T::SetEnabled, true)
                                          .Property("Font", &T::Font, nullptr)
                                          .Property("ParentColor", &T::ParentColor, &T::SetParentColor, true)
                                          .Property("ParentFont", &T::ParentFont, &T::SetParentFont, true)
                                          .Property("ShowHint", &T::ShowHint, &T::SetShowHint, false)
                                          .Property("Visible", &T::Visible, &T::SetVisible, true)
                                          .Property("OnClick", &T::OnClick, &T::OnClick)
                                          .Build();
  return info;
}

const rtl::TClassInfo& TLabel::ClassType() const { return StaticClass(); }

TLabel::TLabel(rtl::TComponent* AOwner) : TGraphicControl(AOwner) {
  SetParentColor(true);
  SetBounds(0, 0, 65, 17);
}

void TLabel::SetAutoSize(bool Value) {
  autoSize_ = Value;
  AdjustBounds();
}

void TLabel::WndProc(TMessage& Message) {
  TGraphicControl::WndProc(Message);
  if (Message.Msg == CM_TEXTCHANGED || Message.Msg == CM_FONTCHANGED) AdjustBounds();
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TLabel::AdjustBounds() {
  if (!autoSize_ || ComponentState().Contains(rtl::csLoading)) return;
  Canvas()->Font()->Assign(Font());
  TRect needed = Rect(0, 0, 0, 0);
  Canvas()->DrawText(MeasuredText(Caption()), needed, DT_LEFT | DT_CALCRECT);
  SetBounds(Left(), Top(), needed.Width(), needed.Height());
}

void TLabel::Paint() {
  TCanvas& canvas = *Canvas();
  canvas.FillRect(ClientRect());
  if (!Enabled()) canvas.Font()->SetColor(clGrayText);
  TRect area = ClientRect();
  canvas.DrawText(MeasuredText(Caption()), area, DT_LEFT);
}

}  // namespace vcl
