#include "vcl/Bitmap.h"

#include <QByteArray>
#include <QFile>

#include "rtl/PathResolver.h"

namespace vcl {

void TBitmap::LoadFromStream(rtl::TStream& Stream) {
  QByteArray bytes;
  char chunk[4096];
  for (std::int64_t read; (read = Stream.Read(chunk, sizeof chunk)) > 0;) bytes.append(chunk, static_cast<qsizetype>(read));
  QImage image;
  if (!image.loadFromData(bytes)) throw EInvalidGraphic("Bitmap image is not valid");
  SetImage(image);
}

void TBitmap::LoadFromFile(std::string_view FileName) {
  QFile file(QString::fromStdString(rtl::CurrentPathResolver().ToHost(FileName)));
  QImage image;
  if (!file.open(QIODevice::ReadOnly) || !image.loadFromData(file.readAll())) {
    throw EInvalidGraphic("Bitmap image is not valid");
  }
  SetImage(image);
}

TColor TBitmap::TransparentColor() const {
  if (image_.isNull()) return clBlack;
  const QRgb pixel = image_.pixel(0, image_.height() - 1);
  return static_cast<TColor>(qRed(pixel) | (qGreen(pixel) << 8) | (qBlue(pixel) << 16));
}

void TBitmap::Assign(const rtl::TPersistent* Source) {
  if (const auto* bitmap = dynamic_cast<const TBitmap*>(Source)) {
    SetImage(bitmap->image_);
    return;
  }
  TGraphicsObject::Assign(Source);
}

void TBitmap::SetImage(const QImage& Value) {
  image_ = Value;
  Changed();
}

}  // namespace vcl
