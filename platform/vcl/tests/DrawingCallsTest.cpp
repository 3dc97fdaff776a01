// The Windows drawing calls on a canvas: the classic check box in its three states, the
// inverting focus frame, and the text metrics, which need no surface.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>

#include "vcl/DrawingCalls.h"
#include "vcl/testing/ApplicationTest.h"

namespace vcl {
namespace {

// What Draw leaves on a yellow image of 20 x 20 pixels.
QImage DrawnOnYellow(const std::function<void(TCanvas&)>& Draw, QImage image = {}) {
  if (image.isNull()) {
    image = QImage(20, 20, QImage::Format_RGB32);
    image.fill(ColorToQColor(clYellow));
  }
  QPainter painter(&image);
  TCanvas canvas;
  canvas.BeginPaint(painter);
  Draw(canvas);
  canvas.EndPaint();
  return image;
}

int CountPixels(const QImage& image, const QRect& area, TColor color) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += image.pixelColor(x, y) == ColorToQColor(color);
  }
  return count;
}

TEST(DrawFrameControl, TheThreeCheckBoxStatesDifferInTheirPixels) {
  // The box of a check column: 14 wide and 13 high, so the square is 13 x 13.
  const TRect box = Rect(3, 3, 17, 16);
  const auto draw = [&](UINT state) {
    return DrawnOnYellow([&](TCanvas& canvas) { EXPECT_TRUE(DrawFrameControl(canvas, box, DFC_BUTTON, state)); });
  };
  const QImage unticked = draw(DFCS_BUTTONCHECK);
  const QImage ticked = draw(DFCS_BUTTONCHECK | DFCS_CHECKED);
  const QImage grey = draw(DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_BUTTON3STATE);
  const QRect inside(5, 5, 9, 9);
  // The sunken border is the same in all three; the square leaves the rectangle's last column.
  for (const QImage* image : {&unticked, &ticked, &grey}) {
    EXPECT_EQ(image->pixelColor(3, 3), ColorToQColor(clBtnShadow));
    EXPECT_EQ(image->pixelColor(4, 4), ColorToQColor(cl3DDkShadow));
    EXPECT_EQ(image->pixelColor(15, 15), ColorToQColor(clBtnHighlight));
    EXPECT_EQ(image->pixelColor(14, 14), ColorToQColor(cl3DLight));
    EXPECT_EQ(image->pixelColor(16, 8), ColorToQColor(clYellow));
  }
  EXPECT_EQ(CountPixels(unticked, inside, clWindow), 81) << "empty and white";
  EXPECT_EQ(CountPixels(ticked, inside, clWindowText), 21) << "a black tick of 7 x 3 pixels";
  EXPECT_EQ(CountPixels(ticked, inside, clWindow), 81 - 21);
  EXPECT_EQ(CountPixels(grey, inside, clBtnShadow), 21) << "a grey tick";
  EXPECT_EQ(CountPixels(grey, inside, clBtnFace), 81 - 21) << "on grey";
  EXPECT_EQ(draw(DFCS_BUTTONCHECK | DFCS_BUTTON3STATE), unticked) << "an unticked three-state box";
}

TEST(DrawFrameControl, OtherKindsAreRefusedAndDrawNothing) {
  const QImage untouched = DrawnOnYellow([](TCanvas&) {});
  const QImage drawn = DrawnOnYellow([](TCanvas& canvas) {
    EXPECT_FALSE(DrawFrameControl(canvas, Rect(0, 0, 13, 13), 3, DFCS_BUTTONCHECK));
    EXPECT_FALSE(DrawFrameControl(canvas, Rect(0, 0, 13, 13), DFC_BUTTON, 0x0010));
  });
  EXPECT_EQ(drawn, untouched);
}

TEST(DrawFocusRect, InvertsEveryOtherPixelOfTheOutlineAndASecondCallUndoesIt) {
  const QImage before = DrawnOnYellow([](TCanvas&) {});
  const TRect frame = Rect(2, 3, 12, 9);
  const QImage once = DrawnOnYellow([&](TCanvas& canvas) { EXPECT_TRUE(DrawFocusRect(canvas, frame)); });
  const QColor inverted(0, 0, 255);
  EXPECT_EQ(once.pixelColor(2, 4), inverted) << "the left edge, where x + y is even";
  EXPECT_EQ(once.pixelColor(3, 3), inverted);
  EXPECT_EQ(once.pixelColor(2, 3), ColorToQColor(clYellow)) << "its neighbour stays";
  EXPECT_EQ(once.pixelColor(11, 5), inverted) << "the right edge";
  EXPECT_EQ(once.pixelColor(5, 8), ColorToQColor(clYellow));
  EXPECT_EQ(once.pixelColor(6, 8), inverted) << "the bottom edge";
  EXPECT_EQ(testing::CountDifferentPixels(once, QRect(3, 4, 8, 4), ColorToQColor(clYellow)), 0) << "the inside";
  EXPECT_EQ(testing::CountDifferentPixels(once, QRect(12, 0, 8, 20), ColorToQColor(clYellow)), 0) << "outside";
  const QImage twice = DrawnOnYellow([&](TCanvas& canvas) { DrawFocusRect(canvas, frame); }, once);
  EXPECT_EQ(twice, before);
}

TEST(GetTextMetrics, MeasuresTheCanvasFontWithoutASurface) {
  TCanvas canvas;
  canvas.Font()->SetHeight(-13);
  TTextMetric metric;
  ASSERT_TRUE(GetTextMetrics(canvas, metric));
  EXPECT_EQ(metric.tmHeight, canvas.TextHeight("0"));
  EXPECT_EQ(metric.tmAscent + metric.tmDescent, metric.tmHeight);
  EXPECT_GE(metric.tmAscent, 10) << "13 pixels of character height, most of it above the base line";
  EXPECT_GT(metric.tmAveCharWidth, 0);
  EXPECT_EQ(metric.tmOverhang, 0);
  canvas.Font()->SetStyle({fsBold, fsItalic});
  ASSERT_TRUE(GetTextMetrics(canvas, metric));
  EXPECT_EQ(metric.tmOverhang, 0) << "outline faces have no synthesised overhang";
  EXPECT_EQ(canvas.TextExtent("00"), (TSize{canvas.TextWidth("00"), canvas.TextHeight("00")}));
}

}  // namespace
}  // namespace vcl
