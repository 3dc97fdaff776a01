#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <memory>

#include "vcl/testing/ApplicationTest.h"
#include "TestForms.h"
#include "rtl/FormReader.h"
#include "vcl/Create.h"
#include "rtl/ClassBuilder.h"
#include "vcl/FormResources.h"

namespace vcl {
namespace {

using testing::ApplicationTest;
using testing::Cp;
using testing::DialogWatcher;
using testing::TFailingForm;
using testing::TTestForm;
using testing::TTestModule;
using testing::TUnregisteredForm;

using Forms = ApplicationTest;

TEST_F(Forms, TheResourceSetsTheWindowAndItsControls) {
  std::unique_ptr<TTestForm> form(Create<TTestForm>(nullptr));
  EXPECT_EQ(form->Name(), "TestForm");
  EXPECT_EQ(form->Caption(), "Teszt");
  EXPECT_EQ(form->Widget()->windowTitle(), "Teszt");
  EXPECT_EQ(form->ClientWidth(), 200);
  EXPECT_EQ(form->ClientHeight(), 60);
  EXPECT_EQ(form->Widget()->size(), QSize(200, 60));
  EXPECT_EQ(form->Widget()->pos(), QPoint(30, 40));
  EXPECT_EQ(form->Color(), clBtnFace);
  EXPECT_FALSE(form->Visible()) << "a form shows only when asked";

  ASSERT_NE(form->Label1, nullptr);
  EXPECT_EQ(form->Label1->Owner(), form.get());
  EXPECT_EQ(form->Label1->Parent(), form.get());
  EXPECT_EQ(form->Label1->Widget()->parentWidget(), form->Widget());
  EXPECT_EQ(form->ControlCount(), 1);
  EXPECT_EQ(form->Label1->Caption(), "Label1");
}

TEST_F(Forms, ASingleBorderWithOnlyTheSystemMenuIsFixedAndHasAloneTheCloseBox) {
  std::unique_ptr<TTestForm> form(Create<TTestForm>(nullptr));
  EXPECT_EQ(form->BorderStyle(), bsSingle);
  EXPECT_EQ(form->Widget()->minimumSize(), QSize(200, 60));
  EXPECT_EQ(form->Widget()->maximumSize(), QSize(200, 60));
  const Qt::WindowFlags flags = form->Widget()->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

  form->SetBorderStyle(bsSizeable);
  EXPECT_EQ(form->Widget()->minimumSize(), QSize(0, 0));
  form->SetClientWidth(300);
  EXPECT_EQ(form->Widget()->width(), 300);
}

TEST_F(Forms, AScreenCentredFormIsCentredEachTimeItShows) {
  std::unique_ptr<TTestForm> form(Create<TTestForm>(nullptr));
  form->SetPosition(poScreenCenter);
  form->Show();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(form->Left(), screen.x() + (screen.width() - 200) / 2);
  EXPECT_EQ(form->Top(), screen.y() + (screen.height() - 60) / 2);
  EXPECT_TRUE(form->Widget()->isVisible());
  form->Hide();
  EXPECT_FALSE(form->Widget()->isVisible());
}

TEST_F(Forms, ControlsFollowTheFormFontUntilGivenOneOfTheirOwn) {
  std::unique_ptr<TTestForm> form(Create<TTestForm>(nullptr));
  TLabel& label = *form->Label1;
  EXPECT_TRUE(label.ParentFont());
  EXPECT_EQ(label.Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(label.Widget()->font().pixelSize(), 11);

  form->Font()->SetHeight(-14);
  EXPECT_EQ(label.Font()->Height(), -14);
  EXPECT_TRUE(label.ParentFont());

  label.Font()->SetStyle({fsBold});
  EXPECT_FALSE(label.ParentFont());
  form->Font()->SetHeight(-20);
  EXPECT_EQ(label.Font()->Height(), -14);
  EXPECT_TRUE(label.Widget()->font().bold());

  label.SetParentFont(true);
  EXPECT_EQ(label.Font()->Height(), -20);
  EXPECT_FALSE(label.Font()->Style().Contains(fsBold));
}

TEST_F(Forms, AFailingOnCreateIsShownAndTheFormIsStillMade) {
  DialogWatcher dialogs;
  application_.SetTitle("Setup");
  TFailingForm* form = nullptr;
  ASSERT_NO_THROW(application_.CreateForm(form));
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->prepared);
  EXPECT_EQ(form->Caption(), "fmMain");
  EXPECT_EQ(application_.MainForm(), form);
  ASSERT_EQ(dialogs.Dialogs().size(), 1u);
  EXPECT_EQ(dialogs.Dialogs()[0].text, QString::fromUtf8("A katalógus nem olvasható"));
  EXPECT_EQ(dialogs.Dialogs()[0].title, "Setup");
}

TEST_F(Forms, AFormWithoutAResourceIsNotMade) {
  TUnregisteredForm* form = nullptr;
  try {
    application_.CreateForm(form);
    FAIL() << "no resource, no form";
  } catch (const EResNotFound& e) {
    EXPECT_EQ(e.Message(), "Resource TUnregisteredForm not found");
  }
  EXPECT_EQ(form, nullptr);
  EXPECT_EQ(application_.ComponentCount(), 0);
  EXPECT_EQ(application_.MainForm(), nullptr);
}

TEST_F(Forms, AResourceThatCannotBeReadLeavesNothingBehind) {
  class TBrokenForm final : public TForm {
   public:
    explicit TBrokenForm(rtl::TComponent* AOwner) : TForm(AOwner) {}
    static const rtl::TClassInfo& StaticClass() {
      static const rtl::TClassInfo info = rtl::TClassBuilder<TBrokenForm, TForm>("TBrokenForm").Build();
      return info;
    }
    const rtl::TClassInfo& ClassType() const override { return StaticClass(); }
  };
  RegisterFormResource("TBrokenForm", "object BrokenForm: TBrokenForm\n  Colour = clRed\nend\n");
  EXPECT_THROW(Create<TBrokenForm>(&application_), rtl::EReadError);
  EXPECT_EQ(application_.ComponentCount(), 0);
}

TEST_F(Forms, FreeingAFormFreesItsControlsWhoeverOwnsThem) {
  TTestForm* form = Create<TTestForm>(&application_);
  auto* stranger = new TLabel(&application_);
  stranger->SetParent(form);
  EXPECT_EQ(form->ControlCount(), 2);
  EXPECT_EQ(application_.ComponentCount(), 2);
  delete form;
  EXPECT_EQ(application_.ComponentCount(), 0);
}

using DataModules = ApplicationTest;

TEST_F(DataModules, OnCreateRunsOnceAndAFailureIsShownWithTheModuleKept) {
  DialogWatcher dialogs;
  TTestModule* module = nullptr;
  application_.CreateForm(module);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->created, 1);
  EXPECT_EQ(module->Name(), "TestModule");
  EXPECT_EQ(application_.MainForm(), nullptr) << "a data module is no main form";
  EXPECT_TRUE(dialogs.Dialogs().empty());

  TTestModule::failNext = true;
  rtl::TComponent holder(nullptr);
  TTestModule* failing = Create<TTestModule>(&holder);
  TTestModule::failNext = false;
  EXPECT_EQ(failing->created, 1);
  EXPECT_EQ(failing->Owner(), &holder);
  ASSERT_EQ(dialogs.Dialogs().size(), 1u);
  EXPECT_EQ(dialogs.Dialogs()[0].text, "Connection failed");
}

}  // namespace
}  // namespace vcl
