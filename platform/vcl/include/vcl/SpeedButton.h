// TSpeedButton: a button without a window handle, with a caption ("&" marks the accelerator,
// which clicks the button with Alt), an optional glyph holding NumGlyphs images side by side
// (up, disabled, pressed, down), and a flat look that shows its border only under the mouse.
#pragma once

#include "vcl/Bitmap.h"
#include "vcl/GraphicControl.h"

class QShortcut;

namespace vcl {

class TSpeedButton : public TGraphicControl {
 public:
  explicit TSpeedButton(rtl::TComponent* AOwner);

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  bool Flat() const { return flat_; }
  void SetFlat(bool Value);
  TBitmap* Glyph() const { return &glyph_; }
  // How many images the glyph holds, 1 to 4; values outside are taken as 1. A new glyph of square
  // images sets it from its width.
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int Value);

  // Runs OnClick, as a press and release of the mouse on the button does.
  void Click() override;

  void WndProc(TMessage& Message) override;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 private:
  void GlyphChanged();
  void UpdateAccelerator();
  // The image of the glyph for the button's state, or an empty one.
  QImage GlyphImage() const;

  mutable TBitmap glyph_;
  int numGlyphs_ = 1;
  bool flat_ = false;
  bool mouseInControl_ = false;
  bool pressed_ = false;
  QShortcut* accelerator_;
};

}  // namespace vcl
