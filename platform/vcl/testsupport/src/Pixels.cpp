#include "vcl/testing/Pixels.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "vcl/Canvas.h"

namespace vcl::testing {

namespace {

int ChannelDifference(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

}  // namespace

bool ContainsImage(const QImage& Haystack, const QImage& Needle, const QRect& Area, int Tolerance) {
  const QImage hay = Haystack.convertToFormat(QImage::Format_RGB32);
  const QImage needle = Needle.convertToFormat(QImage::Format_RGB32);
  const int allowed = needle.width() * needle.height() / 20;
  for (int top = Area.top(); top + needle.height() <= Area.bottom() + 1; ++top) {
    for (int left = Area.left(); left + needle.width() <= Area.right() + 1; ++left) {
      int misses = 0;
      for (int y = 0; y < needle.height() && misses <= allowed; ++y) {
        for (int x = 0; x < needle.width(); ++x) {
          const int difference = ChannelDifference(hay.pixel(left + x, top + y), needle.pixel(x, y));
          if (difference > Tolerance) {
            misses = allowed + 1;
            break;
          }
          if (difference > 0) ++misses;
        }
      }
      if (misses <= allowed) return true;
    }
  }
  return false;
}

QImage RenderedText(const TFont& Font, const std::string& Text, TColor Background) {
  TCanvas canvas;
  canvas.Font()->Assign(&Font);
  TRect size = Rect(0, 0, 0, 0);
  canvas.DrawText(Text, size, DT_CALCRECT | DT_SINGLELINE);
  QImage image(size.Width(), size.Height(), QImage::Format_RGB32);
  image.fill(ColorToQColor(Background));
  QPainter painter(&image);
  canvas.BeginPaint(painter);
  canvas.DrawText(Text, size, DT_LEFT | DT_SINGLELINE);
  canvas.EndPaint();
  return image;
}

int CountDifferentPixels(const QImage& Image, const QRect& Area, QColor Background) {
  int count = 0;
  for (int y = Area.top(); y <= Area.bottom(); ++y) {
    for (int x = Area.left(); x <= Area.right(); ++x) {
      if (ChannelDifference(Image.pixel(x, y), Background.rgb()) > 16) ++count;
    }
  }
  return count;
}

}  // namespace vcl::testing
