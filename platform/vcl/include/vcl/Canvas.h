// TCanvas: the drawing surface of a control while it paints, over a QPainter. Coordinates are
// client pixels; rectangles exclude their right and bottom edges.
#pragma once

#include <string>
#include <vector>

#include <QFontMetrics>
#include <QPainter>

#include "vcl/Bitmap.h"
#include "vcl/Font.h"
#include "vcl/Geometry.h"
#include "vcl/GraphicsObjects.h"

namespace vcl {

// Formats of DrawText, with the values of Windows.
constexpr unsigned DT_LEFT = 0x0000;
constexpr unsigned DT_CENTER = 0x0001;
constexpr unsigned DT_RIGHT = 0x0002;
constexpr unsigned DT_VCENTER = 0x0004;
constexpr unsigned DT_SINGLELINE = 0x0020;
constexpr unsigned DT_CALCRECT = 0x0400;
constexpr unsigned DT_NOPREFIX = 0x0800;

class TCanvas : public rtl::TPersistent {
 public:
  TFont* Font() { return &font_; }
  const TFont* Font() const { return &font_; }
  TBrush* Brush() { return &brush_; }
  TPen* Pen() { return &pen_; }
  TPoint PenPos() const { return penPos_; }

  // Whether the canvas has a surface now (a control's canvas only while the control paints).
  bool HandleAllocated() const { return painter_ != nullptr; }
  // The painted controls bind the painter of their paint event for its duration.
  void BeginPaint(QPainter& Painter);
  void EndPaint();
  // The bound painter; EInvalidGraphic "Canvas does not allow drawing" when there is none.
  QPainter& Painter();

  // The part of the surface that this paint covers (the update area); empty without a surface.
  TRect ClipRect() const;

  void MoveTo(int X, int Y);
  // A line from the pen position to (X, Y), that last pixel excluded; the pen moves there.
  void LineTo(int X, int Y);
  // Fills with the brush, no outline.
  void FillRect(const TRect& Rect);
  // An outline of one pixel in the brush colour.
  void FrameRect(const TRect& Rect);
  // Outline with the pen, inside filled with the brush.
  void Rectangle(int X1, int Y1, int X2, int Y2);
  // The text cell starts at (X, Y); its background is filled with the brush unless the brush is
  // bsClear. The pen position moves to the cell's right end.
  void TextOut(int X, int Y, const std::string& Text);
  // Outline through Points with the pen (closed back to the first), inside filled with the brush.
  void Polygon(const std::vector<TPoint>& Points);
  // Text clipped to Rect, which is filled with the brush first (unless bsClear); the pen stays
  // where it is.
  void TextRect(const TRect& Rect, int X, int Y, const std::string& Text);
  // Text measures work without a surface too, as on the screen: a control without a window
  // measures with its canvas as it is.
  int TextWidth(const std::string& Text) const;
  int TextHeight(const std::string& Text) const;
  TSize TextExtent(const std::string& Text) const;
  // Windows' DrawText: places Text in Rect by Format without filling the background. "&"
  // underlines the next character and "&&" writes one "&", unless DT_NOPREFIX. With
  // DT_CALCRECT nothing is drawn and Rect's right and bottom edges are set to fit the text.
  // Returns the height of the text.
  int DrawText(const std::string& Text, TRect& Rect, unsigned Format);
  // Draws Bitmap with its top-left corner at (X, Y); with Transparent, the pixels of its
  // transparent colour are left out.
  void Draw(int X, int Y, const TBitmap& Bitmap, bool Transparent = false);

 private:
  QPen QtPen() const;
  QBrush QtBrush() const;
  void FillWithBrush(const QRect& rect);
  // Text in the font's colour, its cell's top-left corner at (X, Y).
  void DrawString(int X, int Y, const QString& Text, const QFont& Font, const QFontMetrics& Metrics);

  TFont font_;
  TBrush brush_;
  TPen pen_;
  TPoint penPos_;
  QPainter* painter_ = nullptr;
};

// Draws a frame of Width pixels just inside Rect, TopColor on the top and left edges and
// BottomColor on the bottom and right ones (raised or sunken), and shrinks Rect by it.
void Frame3D(TCanvas& Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width);

}  // namespace vcl
