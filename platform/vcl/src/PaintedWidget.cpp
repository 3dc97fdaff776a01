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

void PaintedWidget::paintEvent(QPaintEvent*) {
  if (control_ == nullptr || control_->Widget() != this) return;
  QPainter painter(this);
  canvas_->BeginPaint(painter);
  Guarded(control_, [&] {
    canvas_->Font()->Assign(control_->Font());
    canvas_->Brush()->SetColor(control_->Color());
    canvas_->Brush()->SetStyle(bsSolid);
    paint_();
  });
  canvas_->EndPaint();
}

}  // namespace vcl::detail
