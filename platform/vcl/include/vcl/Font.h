// TFont: the font of a control or canvas as form resources describe it (name, height in
// pixels, style, colour, character set), and its mapping to a Qt font.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QFont>

#include "rtl/Set.h"
#include "rtl/TypeInfo.h"
#include "vcl/Colors.h"
#include "vcl/GraphicsObjects.h"

namespace vcl {

enum TFontStyle : unsigned char { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = rtl::TSet<TFontStyle>;

// Character sets of the Windows fonts; Qt draws Unicode, so the value is only carried along.
using TFontCharset = std::uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset EASTEUROPE_CHARSET = 238;

class TFont : public TGraphicsObject {
 public:
  // The screen resolution that point sizes are converted with.
  static constexpr int PixelsPerInch = 96;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& Value);
  // Negative: the character height in pixels without internal leading (the form resources'
  // usual form, -11 for 8 points); positive: the cell height including it.
  int Height() const { return height_; }
  void SetHeight(int Value);
  // In points, derived from Height.
  int Size() const;
  void SetSize(int Value);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles Value);
  TColor Color() const { return color_; }
  void SetColor(TColor Value);
  TFontCharset Charset() const { return charset_; }
  void SetCharset(TFontCharset Value);

  void Assign(const rtl::TPersistent* Source) override;

  // A Qt font close to this one: the family where the system has it, else one of the same kind
  // (the Windows sans-serif faces such as "MS Sans Serif" become the system's sans-serif face).
  QFont ToQFont() const;

 private:
  QFont MakeQFont() const;

  std::string name_ = "MS Sans Serif";
  int height_ = -11;
  TFontStyles style_;
  TColor color_ = clWindowText;
  TFontCharset charset_ = DEFAULT_CHARSET;
  // The Qt font of name, height and style, made on first use: grids ask for it for every cell.
  mutable std::optional<QFont> qtFont_;
};

}  // namespace vcl

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TFontStyle>();
