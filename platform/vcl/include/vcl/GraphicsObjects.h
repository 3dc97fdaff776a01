// The drawing tools of a canvas: the brush that fills and the pen that draws lines. Each
// reports its changes through OnChange.
#pragma once

#include "rtl/Events.h"
#include "rtl/Exceptions.h"
#include "rtl/Persistent.h"
#include "vcl/Colors.h"

namespace vcl {

// Drawing on a canvas that has no surface, or an image that cannot be read.
class EInvalidGraphic : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};

class TGraphicsObject : public rtl::TPersistent {
 public:
  rtl::TNotifyEvent OnChange;

 protected:
  void Changed();
};

enum TBrushStyle : unsigned char { bsSolid, bsClear };

class TBrush : public TGraphicsObject {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor Value);
  // bsClear: shapes and texts are drawn without filling their background.
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle Value);
  void Assign(const rtl::TPersistent* Source) override;

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
};

enum TPenStyle : unsigned char { psSolid, psClear };

class TPen : public TGraphicsObject {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor Value);
  int Width() const { return width_; }
  void SetWidth(int Value);
  // psClear: outlines are not drawn.
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle Value);
  void Assign(const rtl::TPersistent* Source) override;

 private:
  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
};

}  // namespace vcl
