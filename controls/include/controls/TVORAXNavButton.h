// TVORAXNavButton: one of the navigator's four speed buttons. Its kind decides its glyph (a
// normal and a disabled image from the program's bitmap resources), its default hint (from the
// program's string resources) and the move its click makes on the navigator's dataset.
#pragma once

#include <cstdint>

#include "rtl/TypeInfo.h"
#include "vcl/SpeedButton.h"

namespace vorax {

class TVORAXNavigator;

enum TVORAXNavButtonKind : std::uint8_t { bkFirst, bkPrior, bkNext, bkLast };

}  // namespace vorax

namespace rtl {
template <>
const TEnumInfo& EnumInfo<vorax::TVORAXNavButtonKind>();
}  // namespace rtl

namespace vorax {

class TVORAXNavButton : public vcl::TSpeedButton {
 public:
  // A button owned by Navigator, with the glyph and hint of Kind.
  TVORAXNavButton(TVORAXNavigator* Navigator, TVORAXNavButtonKind Kind);

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  TVORAXNavButtonKind ButtonKind() const { return buttonKind_; }
  // Another kind loads its glyph and hint.
  void SetButtonKind(TVORAXNavButtonKind Value);

  // The button's OnClick, then the move of its kind on the navigator's dataset while that is
  // open; a closed dataset is not opened.
  void Click() override;

 private:
  void LoadGlyph();

  TVORAXNavigator* navigator_;
  TVORAXNavButtonKind buttonKind_;
};

}  // namespace vorax
