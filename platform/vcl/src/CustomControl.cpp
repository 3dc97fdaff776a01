#include "vcl/CustomControl.h"

#include "PaintedWidget.h"
#include "rtl/ClassBuilder.h"

namespace vcl {

const rtl::TClassInfo& TCustomControl::StaticClass() {
  static const rtl::TClassInfo info = rtl::TClassBuilder<TCustomControl, TWinControl>("TCustomControl").Build();
  return info;
}

const rtl::TClassInfo& TCustomControl::ClassType() const { return StaticClass(); }

TCustomControl::TCustomControl(rtl::TComponent* AOwner) : TWinControl(AOwner, new detail::PaintedWidget) {
  static_cast<detail::PaintedWidget*>(Widget())->SetPainting(*this, canvas_, [this] { Paint(); });
}

TCustomControl::TCustomControl(rtl::TComponent* AOwner, QWidget* Widget) : TWinControl(AOwner, Widget) {}

}  // namespace vcl
