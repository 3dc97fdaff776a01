#include "vcl/DrawingCalls.h"

#include <QFontMetrics>
#include <QPolygon>
#include <algorithm>

namespace vcl {

namespace {

// The classic tick, seven pixels wide and three high in each column, from its top-left corner.
constexpr int kTickSize = 7;
constexpr int kTickTops[kTickSize] = {2, 3, 4, 3, 2, 1, 0};

void FillPixels(QPainter& painter, int left, int top, int width, int height, TColor color) {
  if (width > 0 && height > 0) painter.fillRect(left, top, width, height, ColorToQColor(color));
}

}  // namespace

bool DrawFrameControl(TCanvas& DC, const TRect& Rect, UINT Type, UINT State) {
  constexpr UINT kCheckStyles = DFCS_BUTTONCHECK | DFCS_BUTTON3STATE;
  if (Type != DFC_BUTTON || (State & 0xFF & ~kCheckStyles) != 0) return false;
  QPainter& painter = DC.Painter();
  const int side = std::min(Rect.Width(), Rect.Height());
  if (side <= 0) return true;
  const int left = Rect.Left + (Rect.Width() - side) / 2;
  const int top = Rect.Top + (Rect.Height() - side) / 2;
  const int right = left + side;
  const int bottom = top + side;
  // The sunken border: shadow and dark shadow above and left, highlight and light below and right.
  FillPixels(painter, left, top, side - 1, 1, clBtnShadow);
  FillPixels(painter, left, top, 1, side - 1, clBtnShadow);
  FillPixels(painter, left, bottom - 1, side, 1, clBtnHighlight);
  FillPixels(painter, right - 1, top, 1, side, clBtnHighlight);
  FillPixels(painter, left + 1, top + 1, side - 3, 1, cl3DDkShadow);
  FillPixels(painter, left + 1, top + 1, 1, side - 3, cl3DDkShadow);
  FillPixels(painter, left + 1, bottom - 2, side - 2, 1, cl3DLight);
  FillPixels(painter, right - 2, top + 1, 1, side - 2, cl3DLight);

  const bool checked = (State & DFCS_CHECKED) != 0;
  const bool grey = checked && (State & DFCS_BUTTON3STATE) != 0;
  FillPixels(painter, left + 2, top + 2, side - 4, side - 4, grey ? clBtnFace : clWindow);
  if (!checked) return true;
  painter.save();
  painter.setClipRect(left + 2, top + 2, side - 4, side - 4);
  const int tickLeft = left + (side - kTickSize) / 2;
  const int tickTop = top + (side - kTickSize) / 2;
  for (int x = 0; x < kTickSize; ++x)
    FillPixels(painter, tickLeft + x, tickTop + kTickTops[x], 1, 3, grey ? clBtnShadow : clWindowText);
  painter.restore();
  return true;
}

bool DrawFocusRect(TCanvas& DC, const TRect& Rect) {
  if (Rect.Width() <= 0 || Rect.Height() <= 0) return true;
  QPolygon dots;
  // A checkerboard tied to the surface, as Windows' dotted pattern is.
  const auto dot = [&dots](int x, int y) {
    if (((x + y) & 1) == 0) dots.append(QPoint(x, y));
  };
  for (int x = Rect.Left; x < Rect.Right; ++x) {
    dot(x, Rect.Top);
    if (Rect.Height() > 1) dot(x, Rect.Bottom - 1);
  }
  for (int y = Rect.Top + 1; y < Rect.Bottom - 1; ++y) {
    dot(Rect.Left, y);
    if (Rect.Width() > 1) dot(Rect.Right - 1, y);
  }
  QPainter& painter = DC.Painter();
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.setPen(QPen(Qt::white, 0));
  painter.drawPoints(dots);
  painter.restore();
  return true;
}

bool GetTextMetrics(const TCanvas& DC, TTextMetric& TM) {
  const QFontMetrics metrics(DC.Font()->ToQFont());
  TM.tmHeight = metrics.height();
  TM.tmAscent = metrics.ascent();
  TM.tmDescent = metrics.descent();
  TM.tmAveCharWidth = metrics.averageCharWidth();
  TM.tmOverhang = 0;
  return true;
}

}  // namespace vcl
