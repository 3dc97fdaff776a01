#include "vcl/GraphicControl.h"

#include "PaintedWidget.h"
#include "rtl/ClassBuilder.h"

namespace vcl {

const rtl::TClassInfo& TGraphicControl::StaticClass() {
  static const rtl::TClassInfo info = rtl::TClassBuilder<TGraphicControl, TControl>("TGraphicControl").Build();
  return info;
}

const rtl::TClassInfo& TGraphicControl::ClassType() const { return StaticClass(); }

TGraphicControl::TGraphicControl(rtl::TComponent* AOwner) : TControl(AOwner, new detail::PaintedWidget) {
  Widget()->setFocusPolicy(Qt::NoFocus);
  static_cast<detail::PaintedWidget*>(Widget())->SetPainting(*this, canvas_, [this] { Paint(); });
}

}  // namespace vcl
