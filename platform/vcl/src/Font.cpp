#include "vcl/Font.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "rtl/ClassBuilder.h"
#include "rtl/Cp1250.h"
#include "vcl/QtText.h"

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TFontStyle>() {
  static const TEnumInfo info("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
  return info;
}

namespace vcl {

namespace {

const rtl::TIntegerConsts& CharsetIdentifiers() {
  static const rtl::TIntegerConsts identifiers({
      {"ANSI_CHARSET", ANSI_CHARSET},
      {"DEFAULT_CHARSET", DEFAULT_CHARSET},
      {"EASTEUROPE_CHARSET", EASTEUROPE_CHARSET},
  });
  return identifiers;
}

// Windows' MulDiv: a * b / c rounded to the nearest integer.
int MulDiv(int a, int b, int c) { return static_cast<int>(std::lround(static_cast<double>(a) * b / c)); }

// The kind of face a Windows font name stands for, so that a machine without it picks a
// face of the same kind.
QFont::StyleHint StyleHintFor(const std::string& name) {
  const std::string upper = rtl::UpperCase(name);
  if (upper.find("COURIER") != std::string::npos || upper.find("CONSOLE") != std::string::npos ||
      upper.find("FIXEDSYS") != std::string::npos) {
    return QFont::TypeWriter;
  }
  if (upper.find("TIMES") != std::string::npos || upper == "MS SERIF" || upper.find("ROMAN") != std::string::npos) {
    return QFont::Serif;
  }
  return QFont::SansSerif;
}

}  // namespace

const rtl::TClassInfo& TFont::StaticClass() {
  static const rtl::TClassInfo info = rtl::TClassBuilder<TFont, rtl::TPersistent>("TFont")
                                          .Property("Charset", &TFont::Charset, &TFont::SetCharset, DEFAULT_CHARSET)
                                          .Constants(CharsetIdentifiers())
                                          .Property("Color", &TFont::Color, &TFont::SetColor, clWindowText)
                                          .Constants(ColorIdentifiers())
                                          .Property("Height", &TFont::Height, &TFont::SetHeight)
                                          .Property("Name", &TFont::Name, &TFont::SetName)
                                          .Property("Size", &TFont::Size, &TFont::SetSize)
                                          .Property("Style", &TFont::Style, &TFont::SetStyle, TFontStyles{})
                                          .Build();
  return info;
}

const rtl::TClassInfo& TFont::ClassType() const { return StaticClass(); }

void TFont::SetName(const std::string& Value) {
  if (Value == name_) return;
  name_ = Value;
  qtFont_.reset();
  Changed();
}

void TFont::SetHeight(int Value) {
  if (Value == height_) return;
  height_ = Value;
  qtFont_.reset();
  Changed();
}

int TFont::Size() const { return -MulDiv(height_, 72, PixelsPerInch); }

void TFont::SetSize(int Value) { SetHeight(-MulDiv(Value, PixelsPerInch, 72)); }

void TFont::SetStyle(TFontStyles Value) {
  if (Value == style_) return;
  style_ = Value;
  qtFont_.reset();
  Changed();
}

void TFont::SetColor(TColor Value) {
  if (Value == color_) return;
  color_ = Value;
  Changed();
}

void TFont::SetCharset(TFontCharset Value) {
  if (Value == charset_) return;
  charset_ = Value;
  Changed();
}

void TFont::Assign(const rtl::TPersistent* Source) {
  if (const auto* font = dynamic_cast<const TFont*>(Source)) {
    name_ = font->name_;
    height_ = font->height_;
    style_ = font->style_;
    color_ = font->color_;
    charset_ = font->charset_;
    qtFont_ = font->qtFont_;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

QFont TFont::ToQFont() const {
  if (!qtFont_) qtFont_ = MakeQFont();
  return *qtFont_;
}

QFont TFont::MakeQFont() const {
  QFont font(ToQString(name_));
  font.setStyleHint(StyleHintFor(name_));
  font.setBold(style_.Contains(fsBold));
  font.setItalic(style_.Contains(fsItalic));
  font.setUnderline(style_.Contains(fsUnderline));
  font.setStrikeOut(style_.Contains(fsStrikeOut));
  if (height_ <= 0) {
    // The character height is what Qt calls the pixel size; zero asks for the default height
    // of the form font.
    font.setPixelSize(height_ == 0 ? 11 : -height_);
  } else {
    // A cell height: shrink the face until ascent plus descent fit into it.
    font.setPixelSize(height_);
    const int fontCell = QFontMetrics(font).height();
    if (fontCell > height_) font.setPixelSize(std::max(1, MulDiv(height_, height_, fontCell)));
  }
  return font;
}

}  // namespace vcl
