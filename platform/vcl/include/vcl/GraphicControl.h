// TGraphicControl: a light control without a window handle of its own (labels, speed buttons);
// it paints itself on its canvas and takes no keyboard focus.
#pragma once

#include "vcl/Canvas.h"
#include "vcl/Control.h"

namespace vcl {

class TGraphicControl : public TControl {
 public:
  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // The canvas; it draws only while the control paints.
  TCanvas* Canvas() { return &canvas_; }

 protected:
  explicit TGraphicControl(rtl::TComponent* AOwner);
  // Draws the control; the canvas holds the control's font and, as brush, its colour.
  virtual void Paint() = 0;

 private:
  TCanvas canvas_;
};

}  // namespace vcl
