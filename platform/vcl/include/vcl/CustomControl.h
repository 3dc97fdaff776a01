// TCustomControl: a control with a window handle that paints itself on its canvas (the base of
// the owner-drawn controls, such as grids).
#pragma once

#include "vcl/Canvas.h"
#include "vcl/WinControl.h"

namespace vcl {

class TCustomControl : public TWinControl {
 public:
  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  TCanvas* Canvas() { return &canvas_; }

 protected:
  explicit TCustomControl(rtl::TComponent* AOwner);
  // With a widget of the descendant's own, which paints through Paint on the canvas.
  TCustomControl(rtl::TComponent* AOwner, QWidget* Widget);
  // Draws the control; the canvas holds the control's font and, as brush, its colour.
  virtual void Paint() = 0;

 private:
  TCanvas canvas_;
};

}  // namespace vcl
