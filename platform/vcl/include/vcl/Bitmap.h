// TBitmap: an image held in memory (a Qt image), loaded from a stream or a file in any format
// Qt reads, Windows bitmaps among them.
#pragma once

#include <string_view>

#include <QImage>

#include "rtl/Stream.h"
#include "vcl/Colors.h"
#include "vcl/GraphicsObjects.h"

namespace vcl {

class TBitmap : public TGraphicsObject {
 public:
  bool Empty() const { return image_.isNull(); }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }

  // Reads the image from the stream's position to its end; EInvalidGraphic when it is not an
  // image.
  void LoadFromStream(rtl::TStream& Stream);
  // A Windows-form path, through the path resolver.
  void LoadFromFile(std::string_view FileName);
  // The program's bitmap resource of that name (vcl/Resources.h); EResNotFound when there is none.
  void LoadFromResourceName(std::string_view Name);

  // The colour drawn as transparent where a bitmap is drawn with transparency: the colour of
  // its bottom-left pixel, as for button glyphs.
  TColor TransparentColor() const;
  // The image with the pixels of the transparent colour left out.
  QImage TransparentImage() const;

  void Assign(const rtl::TPersistent* Source) override;

  const QImage& Image() const { return image_; }
  void SetImage(const QImage& Value);

 private:
  QImage image_;
};

}  // namespace vcl
