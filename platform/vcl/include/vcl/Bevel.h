// TBevel: lines in the 3-D look, a box, a frame, one edge, or nothing (a spacer), lowered or
// raised.
#pragma once

#include "rtl/TypeInfo.h"
#include "vcl/GraphicControl.h"

namespace vcl {

enum TBevelShape : unsigned char { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle : unsigned char { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
 public:
  explicit TBevel(rtl::TComponent* AOwner);

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape Value);
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle Value);

 protected:
  void Paint() override;

 private:
  TBevelShape shape_ = bsBox;
  TBevelStyle style_ = bsLowered;
};

}  // namespace vcl

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TBevelShape>();
template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TBevelStyle>();
