#include "TestForms.h"

#include "rtl/ClassBuilder.h"
#include "rtl/Cp1250.h"
#include "vcl/FormResources.h"

namespace vcl::testing {

namespace {

// Registers the resources once, before the first test runs.
const bool registered = [] {
  RegisterFormResource("TTestForm", R"(object TestForm: TTestForm
  Left = 30
  Top = 40
  BorderIcons = [biSystemMenu]
  BorderStyle = bsSingle
  Caption = 'Teszt'
  ClientHeight = 60
  ClientWidth = 200
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 100
    Height = 13
    Caption = 'Label1'
  end
end
)");
  RegisterFormResource("TOtherForm", R"(object OtherForm: TOtherForm
  Caption = 'Other'
  ClientHeight = 20
  ClientWidth = 40
end
)");
  RegisterFormResource("TFailingForm", R"(object FailingForm: TFailingForm
  Caption = 'fmMain'
  ClientHeight = 20
  ClientWidth = 40
  OnCreate = FormCreate
end
)");
  RegisterFormResource("TTestModule", R"(object TestModule: TTestModule
  OnCreate = ModuleCreate
end
)");
  return true;
}();

}  // namespace

const rtl::TClassInfo& TTestForm::StaticClass() {
  static const rtl::TClassInfo info =
      rtl::TClassBuilder<TTestForm, TForm>("TTestForm").Field("Label1", &TTestForm::Label1).Build();
  return info;
}
const rtl::TClassInfo& TTestForm::ClassType() const { return StaticClass(); }

const rtl::TClassInfo& TOtherForm::StaticClass() {
  static const rtl::TClassInfo info = rtl::TClassBuilder<TOtherForm, TForm>("TOtherForm").Build();
  return info;
}
const rtl::TClassInfo& TOtherForm::ClassType() const { return StaticClass(); }

const rtl::TClassInfo& TFailingForm::StaticClass() {
  static const rtl::TClassInfo info =
      rtl::TClassBuilder<TFailingForm, TForm>("TFailingForm").Method("FormCreate", &TFailingForm::FormCreate).Build();
  return info;
}
const rtl::TClassInfo& TFailingForm::ClassType() const { return StaticClass(); }

void TFailingForm::FormCreate(rtl::TObject*) {
  prepared = true;
  throw rtl::Exception(rtl::W("A katalógus nem olvasható"));
}

const rtl::TClassInfo& TTestModule::StaticClass() {
  static const rtl::TClassInfo info = rtl::TClassBuilder<TTestModule, TDataModule>("TTestModule")
                                          .Method("ModuleCreate", &TTestModule::ModuleCreate)
                                          .Build();
  return info;
}
const rtl::TClassInfo& TTestModule::ClassType() const { return StaticClass(); }

void TTestModule::ModuleCreate(rtl::TObject*) {
  ++created;
  if (failNext) throw rtl::Exception("Connection failed");
}

const rtl::TClassInfo& TUnregisteredForm::StaticClass() {
  static const rtl::TClassInfo info = rtl::TClassBuilder<TUnregisteredForm, TForm>("TUnregisteredForm").Build();
  return info;
}
const rtl::TClassInfo& TUnregisteredForm::ClassType() const { return StaticClass(); }

}  // namespace vcl::testing
