// TCustomPanel and TPanel: a container that paints its bevels (outer, border, inner) and its
// caption in the middle, and aligns its controls inside them. Its size changes reach it as the
// window's size message, whose inherited handling aligns the controls and fires OnResize; a
// descendant that handles the message itself replaces both.
#pragma once

#include "rtl/TypeInfo.h"
#include "vcl/CustomControl.h"
#include "vcl/Form.h"

namespace vcl {

enum TBevelCut : unsigned char { bvNone, bvLowered, bvRaised, bvSpace };
// A panel's border: bsNone or bsSingle (a line in the window-frame colour).
using TBorderStyle = TFormBorderStyle;

class TCustomPanel : public TCustomControl {
 public:
  explicit TCustomPanel(rtl::TComponent* AOwner);

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut Value);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int Value);
  // The room between the outer and the inner bevel, in the panel's colour.
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int Value);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle Value);

 protected:
  void Paint() override;
  void AdjustClientRect(TRect& Rect) const override;

 private:
  void Changed();

  TBevelCut bevelInner_ = bvNone;
  TBevelCut bevelOuter_ = bvRaised;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  TBorderStyle borderStyle_ = bsNone;
};

class TPanel : public TCustomPanel {
 public:
  explicit TPanel(rtl::TComponent* AOwner) : TCustomPanel(AOwner) {}

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;
};

}  // namespace vcl

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TBevelCut>();
