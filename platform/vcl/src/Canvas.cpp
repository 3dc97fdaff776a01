#include "vcl/Canvas.h"

#include <QFontMetrics>
#include <climits>
#include <cstdlib>

#include "vcl/QtText.h"

namespace vcl {

namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

int QtTextFlags(unsigned format) {
  int flags = (format & DT_CENTER) != 0 ? Qt::AlignHCenter : (format & DT_RIGHT) != 0 ? Qt::AlignRight : Qt::AlignLeft;
  if ((format & DT_SINGLELINE) != 0) {
    flags |= Qt::TextSingleLine | ((format & DT_VCENTER) != 0 ? Qt::AlignVCenter : Qt::AlignTop);
  } else {
    flags |= Qt::AlignTop;
  }
  if ((format & DT_NOPREFIX) == 0) flags |= Qt::TextShowMnemonic;
  return flags;
}

}  // namespace

void TCanvas::BeginPaint(QPainter& Painter) { painter_ = &Painter; }

void TCanvas::EndPaint() { painter_ = nullptr; }

QPainter& TCanvas::Painter() {
  if (painter_ == nullptr) throw EInvalidGraphic("Canvas does not allow drawing");
  return *painter_;
}

QPen TCanvas::QtPen() const {
  if (pen_.Style() == psClear) return QPen(Qt::NoPen);
  return QPen(ColorToQColor(pen_.Color()), pen_.Width() <= 1 ? 0 : pen_.Width());
}

QBrush TCanvas::QtBrush() const {
  return brush_.Style() == bsSolid ? QBrush(ColorToQColor(brush_.Color())) : QBrush(Qt::NoBrush);
}

void TCanvas::FillWithBrush(const QRect& rect) {
  if (brush_.Style() == bsSolid) Painter().fillRect(rect, ColorToQColor(brush_.Color()));
}

TRect TCanvas::ClipRect() const {
  if (painter_ == nullptr) return {};
  if (painter_->hasClipping()) return FromQRect(painter_->clipBoundingRect().toAlignedRect());
  const QPaintDevice* device = painter_->device();
  return Rect(0, 0, device->width(), device->height());
}

void TCanvas::MoveTo(int X, int Y) { penPos_ = {X, Y}; }

void TCanvas::LineTo(int X, int Y) {
  QPainter& painter = Painter();
  const int dx = X - penPos_.X;
  const int dy = Y - penPos_.Y;
  if (dx != 0 || dy != 0) {
    // The last pixel belongs to the next line, as in Windows: stop one step short along the
    // line's major axis.
    int endX = X;
    int endY = Y;
    if (std::abs(dx) >= std::abs(dy)) {
      endX = X - Sign(dx);
      endY = penPos_.Y + dy * (std::abs(dx) - 1) / std::abs(dx);
    } else {
      endY = Y - Sign(dy);
      endX = penPos_.X + dx * (std::abs(dy) - 1) / std::abs(dy);
    }
    painter.setPen(QtPen());
    painter.drawLine(penPos_.X, penPos_.Y, endX, endY);
  }
  penPos_ = {X, Y};
}

void TCanvas::FillRect(const TRect& Rect) { FillWithBrush(ToQRect(Rect)); }

void TCanvas::FrameRect(const TRect& Rect) {
  if (Rect.Width() <= 0 || Rect.Height() <= 0) return;
  QPainter& painter = Painter();
  const QColor color = ColorToQColor(brush_.Color());
  painter.fillRect(Rect.Left, Rect.Top, Rect.Width(), 1, color);
  painter.fillRect(Rect.Left, Rect.Bottom - 1, Rect.Width(), 1, color);
  painter.fillRect(Rect.Left, Rect.Top, 1, Rect.Height(), color);
  painter.fillRect(Rect.Right - 1, Rect.Top, 1, Rect.Height(), color);
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  QPainter& painter = Painter();
  painter.setPen(QtPen());
  painter.setBrush(QtBrush());
  painter.drawRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1);
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
  QPainter& painter = Painter();
  QPolygon polygon;
  polygon.reserve(static_cast<int>(Points.size()));
  for (const TPoint& point : Points) polygon.append(QPoint(point.X, point.Y));
  painter.setPen(QtPen());
  painter.setBrush(QtBrush());
  painter.drawPolygon(polygon);
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
  const QFont font = font_.ToQFont();
  const QFontMetrics metrics(font);
  const QString text = ToQString(Text);
  const int width = metrics.horizontalAdvance(text);
  FillWithBrush(QRect(X, Y, width, metrics.height()));
  DrawString(X, Y, text, font, metrics);
  penPos_ = {X + width, Y};
}

void TCanvas::TextRect(const TRect& Rect, int X, int Y, const std::string& Text) {
  QPainter& painter = Painter();
  painter.save();
  painter.setClipRect(ToQRect(Rect));
  FillWithBrush(ToQRect(Rect));
  const QFont font = font_.ToQFont();
  DrawString(X, Y, ToQString(Text), font, QFontMetrics(font));
  painter.restore();
}

void TCanvas::DrawString(int X, int Y, const QString& Text, const QFont& Font, const QFontMetrics& Metrics) {
  QPainter& painter = Painter();
  painter.setFont(Font);
  painter.setPen(ColorToQColor(font_.Color()));
  painter.drawText(X, Y + Metrics.ascent(), Text);
}

int TCanvas::TextWidth(const std::string& Text) const {
  return QFontMetrics(font_.ToQFont()).horizontalAdvance(ToQString(Text));
}

int TCanvas::TextHeight(const std::string&) const { return QFontMetrics(font_.ToQFont()).height(); }

TSize TCanvas::TextExtent(const std::string& Text) const { return {TextWidth(Text), TextHeight(Text)}; }

int TCanvas::DrawText(const std::string& Text, TRect& Rect, unsigned Format) {
  const QFont font = font_.ToQFont();
  const QString text = ToQString(Text);
  const int flags = QtTextFlags(Format);
  if ((Format & DT_CALCRECT) != 0) {
    const QRect needed =
        QFontMetrics(font).boundingRect(QRect(Rect.Left, Rect.Top, INT_MAX / 2, INT_MAX / 2),
                                        flags & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter), text);
    Rect.Right = Rect.Left + needed.width();
    Rect.Bottom = Rect.Top + needed.height();
    return needed.height();
  }
  QPainter& painter = Painter();
  painter.setFont(font);
  painter.setPen(ColorToQColor(font_.Color()));
  QRect drawn;
  painter.drawText(ToQRect(Rect), flags, text, &drawn);
  return drawn.height();
}

void TCanvas::Draw(int X, int Y, const TBitmap& Bitmap, bool Transparent) {
  if (Bitmap.Empty()) return;
  Painter().drawImage(X, Y, Transparent ? Bitmap.TransparentImage() : Bitmap.Image());
}

void Frame3D(TCanvas& Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
  QPainter& painter = Canvas.Painter();
  const QColor top = ColorToQColor(TopColor);
  const QColor bottom = ColorToQColor(BottomColor);
  for (int i = 0; i < Width && Rect.Width() > 0 && Rect.Height() > 0; ++i) {
    painter.fillRect(Rect.Left, Rect.Top, Rect.Width(), 1, top);
    painter.fillRect(Rect.Left, Rect.Top, 1, Rect.Height(), top);
    painter.fillRect(Rect.Left, Rect.Bottom - 1, Rect.Width(), 1, bottom);
    painter.fillRect(Rect.Right - 1, Rect.Top, 1, Rect.Height(), bottom);
    Rect = {Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1};
  }
}

}  // namespace vcl
