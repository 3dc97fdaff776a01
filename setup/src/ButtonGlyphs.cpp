#include "ButtonGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace vorax::setup {

namespace {

constexpr int kSize = 16;
// The bottom-left pixel keeps this colour, which the button leaves transparent.
const QColor kTransparent(128, 128, 0);
const QColor kDisabled(128, 128, 128);

// Draws the shape once in its colour and once in the disabled grey beside it.
QImage TwoStateGlyph(const QColor& colour, const std::function<void(QPainter&)>& shape) {
  QImage image(2 * kSize, kSize, QImage::Format_RGB32);
  image.fill(kTransparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const QColor& state : {colour, kDisabled}) {
    painter.setPen(QPen(state, 2));
    painter.setBrush(state);
    shape(painter);
    painter.translate(kSize, 0);
  }
  return image;
}

}  // namespace

QImage StartGlyph() {
  return TwoStateGlyph(QColor(0, 128, 0), [](QPainter& painter) {
    const QPoint arrow[] = {{4, 2}, {12, 8}, {4, 13}};
    painter.drawPolygon(arrow, 3);
  });
}

QImage CancelGlyph() {
  return TwoStateGlyph(QColor(192, 0, 0), [](QPainter& painter) {
    painter.drawLine(3, 3, 12, 12);
    painter.drawLine(12, 3, 3, 12);
  });
}

QImage CloseGlyph() {
  return TwoStateGlyph(QColor(0, 128, 0), [](QPainter& painter) {
    painter.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(2, 8);
    tick.lineTo(6, 12);
    tick.lineTo(13, 3);
    painter.drawPath(tick);
  });
}

}  // namespace vorax::setup
