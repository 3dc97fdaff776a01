#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <string>

#include "vcl/testing/ApplicationTest.h"
#include "rtl/ClassRegistry.h"
#include "rtl/FileStream.h"
#include "rtl/TypeInfo.h"
#include "vcl/Canvas.h"
#include "vcl/Colors.h"
#include "vcl/Font.h"

namespace vcl {
namespace {

using testing::Cp;

TEST(Colors, RgbValuesKeepRedInTheLowByteAndSystemColoursUseTheClassicScheme) {
  struct Case {
    TColor color;
    QColor expected;
  };
  const Case cases[] = {
      {clRed, QColor(255, 0, 0)},
      {clBlue, QColor(0, 0, 255)},
      {0x00336699, QColor(0x99, 0x66, 0x33)},
      {clBtnFace, QColor(0xD4, 0xD0, 0xC8)},
      {clWindow, QColor(255, 255, 255)},
      {clHighlight, QColor(0x0A, 0x24, 0x6A)},
      {clWindowText, QColor(0, 0, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(ColorToQColor(c.color), c.expected) << std::hex << c.color;
}

TEST(Colors, FormResourcesNameColoursByTheirIdentifiers) {
  EXPECT_EQ(ColorIdentifiers().ValueOf("clBtnFace"), clBtnFace);
  EXPECT_EQ(ColorIdentifiers().ValueOf("CLWINDOWTEXT"), clWindowText);
  EXPECT_EQ(ColorIdentifiers().NameOf(clRed), "clRed");
  EXPECT_FALSE(ColorIdentifiers().ValueOf("clNoSuchColour"));
}

TEST(Font, TheFormFontIsElevenPixelsHighAndEightPoints) {
  TFont font;
  EXPECT_EQ(font.Name(), "MS Sans Serif");
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Size(), 8);
  const QFont qt = font.ToQFont();
  EXPECT_EQ(qt.pixelSize(), 11);
  EXPECT_EQ(qt.styleHint(), QFont::SansSerif);
  EXPECT_FALSE(qt.bold());
  // Whatever face the machine substitutes, it is a proportional one.
  EXPECT_FALSE(QFontInfo(qt).fixedPitch());
}

TEST(Font, SizeAndHeightConvertAtNinetySixPixelsPerInch) {
  TFont font;
  font.SetSize(12);
  EXPECT_EQ(font.Height(), -16);
  font.SetHeight(-13);
  EXPECT_EQ(font.Size(), 10);
}

TEST(Font, StyleAndKindOfFaceReachTheQtFont) {
  TFont font;
  font.SetStyle({fsBold, fsUnderline});
  font.SetName("Courier New");
  const QFont qt = font.ToQFont();
  EXPECT_TRUE(qt.bold());
  EXPECT_TRUE(qt.underline());
  EXPECT_FALSE(qt.italic());
  EXPECT_EQ(qt.styleHint(), QFont::TypeWriter);
}

TEST(Font, EveryChangeOfTheFaceReachesTheQtFont) {
  TFont font;
  EXPECT_FALSE(font.ToQFont().bold());
  font.SetStyle({fsBold});
  EXPECT_TRUE(font.ToQFont().bold());
  font.SetHeight(-20);
  EXPECT_EQ(font.ToQFont().pixelSize(), 20);
  font.SetName("Courier New");
  EXPECT_EQ(font.ToQFont().styleHint(), QFont::TypeWriter);
  TFont other;
  font.Assign(&other);
  EXPECT_FALSE(font.ToQFont().bold());
  EXPECT_EQ(font.ToQFont().pixelSize(), 11);
  EXPECT_EQ(font.ToQFont().styleHint(), QFont::SansSerif);
}

TEST(Font, APositiveHeightIsTheWholeCell) {
  TFont font;
  font.SetHeight(20);
  EXPECT_LE(QFontMetrics(font.ToQFont()).height(), 20);
  EXPECT_GE(QFontMetrics(font.ToQFont()).height(), 16);
}

TEST(Font, EveryChangeIsReportedOnceAndAssignCopiesAll) {
  TFont source;
  source.SetName("Arial");
  source.SetStyle({fsItalic});
  source.SetColor(clRed);
  TFont target;
  int changes = 0;
  target.OnChange = [&](rtl::TObject*) { ++changes; };
  target.Assign(&source);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(target.Name(), "Arial");
  EXPECT_EQ(target.Style(), TFontStyles{fsItalic});
  EXPECT_EQ(target.Color(), clRed);
  target.SetColor(clRed);
  EXPECT_EQ(changes, 1) << "setting the same value is no change";
}

TEST(Font, PublishesWhatFormResourcesWrite) {
  const rtl::TClassInfo& info = TFont::StaticClass();
  for (const char* name : {"Charset", "Color", "Height", "Name", "Size", "Style"}) {
    EXPECT_NE(info.FindProperty(name), nullptr) << name;
  }
  EXPECT_EQ(info.FindProperty("Charset")->IntegerConsts()->ValueOf("DEFAULT_CHARSET"), DEFAULT_CHARSET);
  EXPECT_EQ(rtl::EnumInfo<TFontStyle>().Ordinal("fsBold"), 0);
}

// A canvas drawing into an image of its own.
class CanvasOnImage : public ::testing::Test {
 protected:
  CanvasOnImage() : image_(40, 30, QImage::Format_RGB32) {
    image_.fill(Qt::white);
    painter_.begin(&image_);
    canvas_.BeginPaint(painter_);
  }
  QImage Finish() {
    canvas_.EndPaint();
    painter_.end();
    return image_;
  }

  QImage image_;
  QPainter painter_;
  TCanvas canvas_;
};

TEST_F(CanvasOnImage, FillRectCoversTheRectangleWithoutItsRightAndBottomEdges) {
  canvas_.Brush()->SetColor(clBlue);
  canvas_.FillRect(Rect(2, 3, 10, 8));
  const QImage image = Finish();
  EXPECT_EQ(image.pixelColor(2, 3), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(9, 7), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(10, 7), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(9, 8), QColor(Qt::white));
}

TEST_F(CanvasOnImage, LineToLeavesOutTheLastPixelAndMovesThePen) {
  canvas_.Pen()->SetColor(clRed);
  canvas_.MoveTo(1, 5);
  canvas_.LineTo(11, 5);
  EXPECT_EQ(canvas_.PenPos(), (TPoint{11, 5}));
  canvas_.MoveTo(20, 1);
  canvas_.LineTo(20, 9);
  const QImage image = Finish();
  EXPECT_EQ(image.pixelColor(1, 5), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(10, 5), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(11, 5), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(20, 8), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(20, 9), QColor(Qt::white));
}

TEST_F(CanvasOnImage, Frame3DDrawsRaisedEdgesAndShrinksTheRectangle) {
  TRect area = Rect(0, 0, 10, 10);
  Frame3D(canvas_, area, clWhite, clBlack, 2);
  EXPECT_EQ(area, Rect(2, 2, 8, 8));
  const QImage image = Finish();
  EXPECT_EQ(image.pixelColor(9, 5), QColor(0, 0, 0));
  EXPECT_EQ(image.pixelColor(5, 8), QColor(0, 0, 0));
  EXPECT_EQ(image.pixelColor(1, 5), QColor(255, 255, 255));
}

TEST_F(CanvasOnImage, TextOutFillsItsCellWithTheBrushUnlessClear) {
  canvas_.Brush()->SetColor(clYellow);
  canvas_.TextOut(0, 0, "Hi");
  const int width = canvas_.TextWidth("Hi");
  const int height = canvas_.TextHeight("Hi");
  EXPECT_EQ(canvas_.PenPos(), (TPoint{width, 0}));
  canvas_.Brush()->SetStyle(bsClear);
  canvas_.TextOut(0, 15, "Hi");
  const QImage image = Finish();
  EXPECT_EQ(image.pixelColor(width - 1, height - 1), QColor(255, 255, 0));
  EXPECT_GT(testing::CountDifferentPixels(image, QRect(0, 0, width, height), QColor(255, 255, 0)), 0) << "text drawn";
  EXPECT_EQ(image.pixelColor(width - 1, 15 + height - 1), QColor(Qt::white));
  EXPECT_GT(testing::CountDifferentPixels(image, QRect(0, 15, width, height), Qt::white), 0);
}

TEST_F(CanvasOnImage, DrawTextMeasuresCaptionsWithoutTheirAcceleratorMark) {
  TRect plain = Rect(0, 0, 0, 0);
  TRect marked = Rect(0, 0, 0, 0);
  TRect literal = Rect(0, 0, 0, 0);
  canvas_.DrawText("START", plain, DT_CALCRECT | DT_SINGLELINE);
  canvas_.DrawText("&START", marked, DT_CALCRECT | DT_SINGLELINE);
  canvas_.DrawText("&START", literal, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(marked, plain);
  EXPECT_GT(literal.Width(), plain.Width());
  EXPECT_EQ(plain.Width(), canvas_.TextWidth("START"));
  Finish();
}

TEST(Canvas, DrawingWithoutASurfaceIsRefusedButMeasuringWorks) {
  TCanvas canvas;
  EXPECT_FALSE(canvas.HandleAllocated());
  EXPECT_THROW(canvas.FillRect(Rect(0, 0, 1, 1)), EInvalidGraphic);
  EXPECT_GT(canvas.TextWidth(Cp("Mégsem")), canvas.TextWidth("M"));
}

TEST_F(CanvasOnImage, TransparentBitmapsLeaveOutTheirBottomLeftColour) {
  QImage glyph(4, 4, QImage::Format_RGB32);
  glyph.fill(QColor(255, 0, 255));
  glyph.setPixelColor(1, 1, QColor(0, 128, 0));
  TBitmap bitmap;
  bitmap.SetImage(glyph);
  EXPECT_EQ(bitmap.TransparentColor(), clFuchsia);
  canvas_.Draw(0, 0, bitmap, true);
  canvas_.Draw(10, 0, bitmap);
  const QImage image = Finish();
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(1, 1), QColor(0, 128, 0));
  EXPECT_EQ(image.pixelColor(10, 0), QColor(255, 0, 255));
}

TEST_F(CanvasOnImage, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  canvas_.Pen()->SetColor(clRed);
  canvas_.Brush()->SetColor(clLime);
  canvas_.Rectangle(2, 2, 12, 10);
  canvas_.Brush()->SetColor(clBlue);
  canvas_.TextRect(Rect(20, 2, 30, 12), 21, 3, "WWWWWWWW");
  const QImage image = Finish();
  EXPECT_EQ(image.pixelColor(2, 2), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(11, 9), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(12, 9), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(6, 6), QColor(0, 255, 0));
  EXPECT_EQ(canvas_.PenPos(), (TPoint{})) << "a clipped text leaves the pen";
  EXPECT_EQ(image.pixelColor(20, 2), QColor(0, 0, 255)) << "the rectangle's background";
  EXPECT_EQ(image.pixelColor(30, 5), QColor(Qt::white)) << "the text is clipped to the rectangle";
}

TEST_F(CanvasOnImage, PolygonOutlinesWithThePenAndFillsWithTheBrushUnlessClear) {
  canvas_.Pen()->SetColor(clRed);
  canvas_.Brush()->SetColor(clLime);
  canvas_.Polygon({{10, 2}, {4, 14}, {16, 14}});
  canvas_.Brush()->SetStyle(bsClear);
  canvas_.Polygon({{30, 2}, {24, 14}, {36, 14}});
  const QImage image = Finish();
  EXPECT_EQ(image.pixelColor(10, 2), QColor(255, 0, 0)) << "a corner";
  EXPECT_EQ(image.pixelColor(10, 14), QColor(255, 0, 0)) << "the closing side";
  EXPECT_EQ(image.pixelColor(10, 10), QColor(0, 255, 0));
  EXPECT_EQ(image.pixelColor(4, 4), QColor(Qt::white)) << "outside";
  EXPECT_EQ(image.pixelColor(30, 10), QColor(Qt::white)) << "a clear brush leaves the inside";
  EXPECT_EQ(image.pixelColor(30, 14), QColor(255, 0, 0));
}

TEST_F(CanvasOnImage, ClipRectIsThePartBeingPainted) {
  EXPECT_EQ(canvas_.ClipRect(), Rect(0, 0, 40, 30)) << "without a clip, the whole surface";
  painter_.setClipRect(5, 6, 10, 8);
  EXPECT_EQ(canvas_.ClipRect(), Rect(5, 6, 15, 14));
  canvas_.TextRect(Rect(0, 0, 3, 3), 0, 0, "W");
  EXPECT_EQ(canvas_.ClipRect(), Rect(5, 6, 15, 14)) << "a clipped text leaves the paint's clip as it was";
  Finish();
  EXPECT_EQ(canvas_.ClipRect(), TRect{}) << "no surface, nothing to paint";
}

// A file in the test's own folder (the current one when run by hand).
std::string WorkFile(const char* name) {
  const char* work = std::getenv("VORAX_TEST_WORKDIR");
  return std::string(work != nullptr ? work : ".") + "/" + name;
}

// An image file in the test's own folder.
std::string ImageFile(const char* name, const QImage& image) {
  const std::string path = WorkFile(name);
  EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
  return path;
}

TEST(Bitmap, LoadsWindowsBitmapsFromFilesAndStreams) {
  QImage source(6, 3, QImage::Format_RGB32);
  source.fill(QColor(10, 20, 30));
  source.setPixelColor(5, 0, QColor(200, 100, 50));
  const std::string path = ImageFile("glyph.bmp", source);

  TBitmap fromFile;
  int changes = 0;
  fromFile.OnChange = [&](rtl::TObject*) { ++changes; };
  fromFile.LoadFromFile(path);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(fromFile.Width(), 6);
  EXPECT_EQ(fromFile.Height(), 3);
  EXPECT_EQ(fromFile.Image().pixelColor(5, 0), QColor(200, 100, 50));

  rtl::TFileStream stream(path, rtl::fmOpenRead);
  TBitmap fromStream;
  fromStream.LoadFromStream(stream);
  EXPECT_EQ(fromStream.Image().pixelColor(0, 2), QColor(10, 20, 30));
}

TEST(Bitmap, DataThatIsNoImageIsRefusedAndKeepsThePicture) {
  const std::string path = WorkFile("not-an-image.bmp");
  {
    rtl::TFileStream out(path, rtl::fmCreate);
    out.Write("BMnot really", 12);
  }
  TBitmap bitmap;
  QImage picture(2, 2, QImage::Format_RGB32);
  picture.fill(Qt::red);
  bitmap.SetImage(picture);
  EXPECT_THROW(bitmap.LoadFromFile(path), EInvalidGraphic);
  EXPECT_THROW(bitmap.LoadFromFile(path + ".missing"), EInvalidGraphic);
  EXPECT_EQ(bitmap.Width(), 2);
}

}  // namespace
}  // namespace vcl
