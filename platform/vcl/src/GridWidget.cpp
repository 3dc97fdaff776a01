#include "GridWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "PaintedWidget.h"
#include "WindowScrollBar.h"
#include "vcl/Colors.h"
#include "vcl/Control.h"

namespace vcl::detail {

GridWidget::GridWidget()
    : horizontal_(new WindowScrollBar(Qt::Horizontal)), vertical_(new WindowScrollBar(Qt::Vertical)) {
  setHorizontalScrollBar(horizontal_);
  setVerticalScrollBar(vertical_);
  // The scroll area gives a new bar the old one's tracking; these bars never track.
  horizontal_->setTracking(false);
  vertical_->setTracking(false);
  horizontal_->OnShownChanged = [this] { LayOut(); };
  vertical_->OnShownChanged = [this] { LayOut(); };
  LayOut();
  // The grid paints every pixel of its client area itself.
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // The border in the classic colours, whatever the desktop's theme.
  QPalette colors = palette();
  colors.setColor(QPalette::Light, ColorToQColor(clBtnHighlight));
  colors.setColor(QPalette::Midlight, ColorToQColor(cl3DLight));
  colors.setColor(QPalette::Button, ColorToQColor(clBtnFace));
  colors.setColor(QPalette::Dark, ColorToQColor(clBtnShadow));
  colors.setColor(QPalette::Shadow, ColorToQColor(cl3DDkShadow));
  setPalette(colors);
  SetBorder(true);
}

void GridWidget::SetPainting(TControl& Control, TCanvas& Canvas, std::function<void()> Paint) {
  control_ = &Control;
  canvas_ = &Canvas;
  paint_ = std::move(Paint);
}

void GridWidget::SetBorder(bool Single) {
  setFrameStyle(Single ? (QFrame::WinPanel | QFrame::Sunken) : QFrame::NoFrame);
  LayOut();
}

int GridWidget::BarExtent(const WindowScrollBar& Bar) const {
  if (!Bar.Shown()) return 0;
  return Bar.orientation() == Qt::Vertical ? Bar.sizeHint().width() : Bar.sizeHint().height();
}

void GridWidget::LayOut() {
  setHorizontalScrollBarPolicy(horizontal_->Shown() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(vertical_->Shown() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // Setting the margins lays the children out now, shown or not.
  setViewportMargins(0, 0, 0, 0);
}

void GridWidget::paintEvent(QPaintEvent* event) {
  if (control_ == nullptr) return;
  QPainter painter(viewport());
  // The canvas's clip tells the grid which cells need painting.
  painter.setClipRegion(event->region());
  PaintControl(*control_, *canvas_, painter, paint_);
}

void GridWidget::resizeEvent(QResizeEvent*) {
  if (OnClientResized) OnClientResized();
}

void GridWidget::scrollContentsBy(int, int) {}

void GridWidget::keyPressEvent(QKeyEvent* event) { event->ignore(); }

void GridWidget::wheelEvent(QWheelEvent* event) { event->ignore(); }

void GridWidget::mousePressEvent(QMouseEvent* event) { event->accept(); }

void GridWidget::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void GridWidget::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void GridWidget::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

}  // namespace vcl::detail
