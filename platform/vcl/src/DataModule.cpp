#include "vcl/DataModule.h"

#include "Guard.h"
#include "rtl/ClassBuilder.h"
#include "vcl/FormResources.h"

namespace vcl {

const rtl::TClassInfo& TDataModule::StaticClass() {
  using T = TDataModule;
  static const rtl::TClassInfo info =
      rtl::TClassBuilder<T, rtl::TComponent>("TDataModule").Property("OnCreate", &T::OnCreate, &T::OnCreate).Build();
  return info;
}

const rtl::TClassInfo& TDataModule::ClassType() const { return StaticClass(); }

void TDataModule::AfterConstruction() {
  InitInheritedComponent(*this);
  if (OnCreate) detail::Guarded(this, [this] { OnCreate(this); });
}

}  // namespace vcl
