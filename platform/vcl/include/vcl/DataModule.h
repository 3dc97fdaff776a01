// TDataModule: a container of non-visual components read from its form resource, with an
// OnCreate event.
#pragma once

#include "rtl/Component.h"
#include "rtl/Events.h"

namespace vcl {

class TDataModule : public rtl::TComponent {
 public:
  explicit TDataModule(rtl::TComponent* AOwner) : TComponent(AOwner) {}

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // Reads the form resource of the module's class, then runs OnCreate; vcl::Create and
  // TApplication::CreateForm call it once the module's constructor has run.
  void AfterConstruction();

  // An exception in the handler is shown, and the creation completes.
  rtl::TNotifyEvent OnCreate;
};

}  // namespace vcl
