// Forms and data modules of the tests, each with a form resource of its own.
#pragma once

#include <string>

#include "vcl/DataModule.h"
#include "vcl/Form.h"
#include "vcl/Label.h"

namespace vcl::testing {

// A plain form: a caption, a place and a client size, and one label that takes the form's font.
class TTestForm : public TForm {
 public:
  explicit TTestForm(rtl::TComponent* AOwner) : TForm(AOwner) {}
  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  TLabel* Label1 = nullptr;
};

// A second form class, so that two forms can live side by side under the application.
class TOtherForm : public TForm {
 public:
  explicit TOtherForm(rtl::TComponent* AOwner) : TForm(AOwner) {}
  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;
};

// A form whose OnCreate fails half-way.
class TFailingForm : public TForm {
 public:
  explicit TFailingForm(rtl::TComponent* AOwner) : TForm(AOwner) {}
  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  void FormCreate(rtl::TObject* Sender);
  bool prepared = false;
};

// A data module whose OnCreate records its run and fails when asked to.
class TTestModule : public TDataModule {
 public:
  explicit TTestModule(rtl::TComponent* AOwner) : TDataModule(AOwner) {}
  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  void ModuleCreate(rtl::TObject* Sender);
  static inline bool failNext = false;
  int created = 0;
};

// A form without a registered resource.
class TUnregisteredForm : public TForm {
 public:
  explicit TUnregisteredForm(rtl::TComponent* AOwner) : TForm(AOwner) {}
  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;
};

}  // namespace vcl::testing
