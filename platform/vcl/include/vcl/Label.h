// TLabel: a line (or lines) of text on its parent's background. With AutoSize it takes the size
// of its caption; "&" underlines the next character.
#pragma once

#include "vcl/GraphicControl.h"

namespace vcl {

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(rtl::TComponent* AOwner);

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool Value);

  void WndProc(TMessage& Message) override;

 protected:
  void Loaded() override;
  void Paint() override;

 private:
  void AdjustBounds();

  bool autoSize_ = true;
};

}  // namespace vcl
