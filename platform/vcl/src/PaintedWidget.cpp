#include "PaintedWidget.h"

#include <QPainter>

#include "Guard.h"
#include "vcl/Canvas.h"
#include "vcl/Control.h"

namespace vcl::detail {

void PaintedWidget::SetPainting(TControl& Control, TCanvas& Canvas, std::function<void()> Paint) {
  control_ = &Control;
  canvas_ = &Canvas;
  paint_ = std::move(Paint);
}

void PaintControl(TControl& Control, TCanvas& Canvas, QPainter& Painter, const std::function<void()>& Paint) {
  Canvas.BeginPaint(Painter);
  Guarded(&Control, [&] {
    Canvas.Font()->Assign(Control.Font());
    Canvas.Brush()->SetColor(Control.Color());
    Canvas.Brush()->SetStyle(bsSolid);
    Paint();
  });
  Canvas.EndPaint();
}

void PaintedWidget::paintEvent(QPaintEvent*) {
  if (control_ == nullptr || control_->Widget() != this) return;
  QPainter painter(this);
  PaintControl(*control_, *canvas_, painter, paint_);
}

}  // namespace vcl::detail
