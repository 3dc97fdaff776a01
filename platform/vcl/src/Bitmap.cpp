#include "vcl/Bitmap.h"

#include <QByteArray>
#include <QFile>

#include "rtl/Cp1250.h"
#include "rtl/PathResolver.h"
#include "vcl/FormResources.h"

namespace vcl {

void TBitmap::LoadFromStream(rtl::TStream& Stream) {
  QByteArray bytes;
  char chunk[4096];
  for (std::int64_t read; (read = Stream.Read(chunk, sizeof chunk)) > 0;)
    bytes.append(chunk, static_cast<qsizetype>(read));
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

void TBitmap::LoadFromResourceName(std::string_view Name) {
  const QString path = QStringLiteral(":/vcl/bitmaps/") + QString::fromStdString(rtl::UpperCase(Name));
  QFile file(path);
  QImage image;
  if (!file.open(QIODevice::ReadOnly)) throw EResNotFound("Resource " + std::string(Name) + " not found");
  if (!image.loadFromData(file.readAll())) throw EInvalidGraphic("Bitmap image is not valid");
  SetImage(image);
}

TColor TBitmap::TransparentColor() const {
  if (image_.isNull()) return clBlack;
  const QRgb pixel = image_.pixel(0, image_.height() - 1);
  return static_cast<TColor>(qRed(pixel) | (qGreen(pixel) << 8) | (qBlue(pixel) << 16));
}

QImage TBitmap::TransparentImage() const {
  QImage image = image_.convertToFormat(QImage::Format_ARGB32);
  const QRgb transparent = ColorToQColor(TransparentColor()).rgb() | 0xFF000000u;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if ((line[x] | 0xFF000000u) == transparent) line[x] = 0;
    }
  }
  return image;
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
