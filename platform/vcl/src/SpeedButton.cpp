#include "vcl/SpeedButton.h"

#include <QKeySequence>
#include <QShortcut>

#include "Guard.h"
#include "rtl/ClassBuilder.h"
#include "vcl/QtText.h"

namespace vcl {

namespace {

constexpr int kSpacing = 4;  // between glyph and caption

QImage Greyed(const QImage& image) {
  QImage grey = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < grey.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
    for (int x = 0; x < grey.width(); ++x) {
      const int level = 128 + qGray(line[x]) / 2;
      line[x] = qRgba(level, level, level, qAlpha(line[x]));
    }
  }
  return grey;
}

}  // namespace

const rtl::TClassInfo& TSpeedButton::StaticClass() {
  using T = TSpeedButton;
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, TGraphicControl>("TSpeedButton")
                                          .Property("Caption", &T::Caption, &T::SetCaption, "")
                                          .Property("Enabled", &T::Enabled, &T::SetEnabled, true)
                                          .Property("Flat", &T::Flat, &T::SetFlat, false)
                                          .Property("Font", &T::Font, nullptr)
                                          .Property("NumGlyphs", &T::NumGlyphs, &T::SetNumGlyphs, 1)
                                          .Property("ParentFont", &T::ParentFont, &T::SetParentFont, true)
                                          .Property("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint, true)
                                          .Property("ShowHint", &T::ShowHint, &T::SetShowHint, false)
                                          .Property("Visible", &T::Visible, &T::SetVisible, true)
                                          .Property("OnClick", &T::OnClick, &T::OnClick)
                                          .Build();
  return info;
}

const rtl::TClassInfo& TSpeedButton::ClassType() const { return StaticClass(); }

TSpeedButton::TSpeedButton(rtl::TComponent* AOwner) : TGraphicControl(AOwner), accelerator_(new QShortcut(Widget())) {
  SetColor(clBtnFace);
  SetBounds(0, 0, 23, 22);
  glyph_.OnChange = [this](rtl::TObject*) { GlyphChanged(); };
  accelerator_->setContext(Qt::WindowShortcut);
  QObject::connect(accelerator_, &QShortcut::activated, [this] {
    detail::Guarded(this, [this] {
      if (Enabled() && Visible()) Click();
    });
  });
}

void TSpeedButton::SetFlat(bool Value) {
  flat_ = Value;
  Invalidate();
}

void TSpeedButton::GlyphChanged() {
  // A glyph of square images side by side tells how many it holds, as the class library reads it.
  if (glyph_.Height() > 0 && glyph_.Width() % glyph_.Height() == 0) {
    const int images = glyph_.Width() / glyph_.Height();
    SetNumGlyphs(images > 4 ? 1 : images);
  }
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(int Value) {
  numGlyphs_ = Value >= 1 && Value <= 4 ? Value : 1;
  Invalidate();
}

void TSpeedButton::Click() { TGraphicControl::Click(); }

void TSpeedButton::WndProc(TMessage& Message) {
  TGraphicControl::WndProc(Message);
  switch (Message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      mouseInControl_ = Message.Msg == CM_MOUSEENTER;
      if (flat_) Invalidate();
      break;
    case CM_TEXTCHANGED: UpdateAccelerator(); break;
    case CM_ENABLEDCHANGED: pressed_ = false; break;
    default: break;
  }
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    pressed_ = true;
    Invalidate();
  }
  TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    pressed_ = false;
    Invalidate();
  }
  TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TSpeedButton::UpdateAccelerator() { accelerator_->setKey(QKeySequence::mnemonic(ToQString(Caption()))); }

QImage TSpeedButton::GlyphImage() const {
  if (glyph_.Empty()) return QImage();
  const int width = glyph_.Width() / numGlyphs_;
  // Images: 0 up, 1 disabled, 2 pressed, 3 down.
  const int wanted = !Enabled() ? 1 : pressed_ ? 2 : 0;
  const int index = wanted < numGlyphs_ ? wanted : 0;
  // The whole glyph's bottom-left colour is transparent in every image.
  QImage part = glyph_.TransparentImage().copy(index * width, 0, width, glyph_.Height());
  if (!Enabled() && numGlyphs_ < 2) part = Greyed(part);
  return part;
}

void TSpeedButton::Paint() {
  TCanvas& canvas = *Canvas();
  TRect area = ClientRect();
  canvas.FillRect(area);
  const bool sunken = pressed_ && mouseInControl_;
  if (flat_) {
    if (sunken) {
      Frame3D(canvas, area, clBtnShadow, clBtnHighlight, 1);
    } else if (mouseInControl_ && Enabled()) {
      Frame3D(canvas, area, clBtnHighlight, clBtnShadow, 1);
    }
  } else if (sunken) {
    Frame3D(canvas, area, cl3DDkShadow, clBtnHighlight, 1);
    Frame3D(canvas, area, clBtnShadow, cl3DLight, 1);
  } else {
    Frame3D(canvas, area, clBtnHighlight, cl3DDkShadow, 1);
    Frame3D(canvas, area, cl3DLight, clBtnShadow, 1);
  }

  // Glyph left of the caption, the two centred together; a pressed button moves its content.
  TBitmap glyph;
  glyph.SetImage(GlyphImage());
  TRect textSize = Rect(0, 0, 0, 0);
  if (!Caption().empty()) canvas.DrawText(Caption(), textSize, DT_CALCRECT | DT_SINGLELINE);
  const int gap = !glyph.Empty() && !Caption().empty() ? kSpacing : 0;
  const int total = glyph.Width() + gap + textSize.Width();
  const int shift = sunken ? 1 : 0;
  int x = (Width() - total) / 2 + shift;
  if (!glyph.Empty()) {
    canvas.Draw(x, (Height() - glyph.Height()) / 2 + shift, glyph);
    x += glyph.Width() + gap;
  }
  if (Caption().empty()) return;
  TRect text = Bounds(x, (Height() - textSize.Height()) / 2 + shift, textSize.Width(), textSize.Height());
  if (Enabled()) {
    canvas.DrawText(Caption(), text, DT_LEFT | DT_SINGLELINE);
    return;
  }
  // Disabled: the caption engraved, a light copy under a shadowed one.
  TRect engraved = Bounds(text.Left + 1, text.Top + 1, text.Width(), text.Height());
  canvas.Font()->SetColor(clBtnHighlight);
  canvas.DrawText(Caption(), engraved, DT_LEFT | DT_SINGLELINE);
  canvas.Font()->SetColor(clBtnShadow);
  canvas.DrawText(Caption(), text, DT_LEFT | DT_SINGLELINE);
}

}  // namespace vcl
