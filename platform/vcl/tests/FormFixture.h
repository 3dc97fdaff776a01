// A shown, active form of the tests to put controls on.
#pragma once

#include <QTest>
#include <memory>

#include "TestForms.h"
#include "vcl/Create.h"
#include "vcl/testing/ApplicationTest.h"

namespace vcl::testing {

class OnAForm : public ApplicationTest {
 protected:
  OnAForm() : form_(Create<TTestForm>(nullptr)) {}
  void ShowForm() {
    form_->Show();
    form_->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_->Widget()));
  }
  // A control of the form at the given place.
  template <class T>
  T* Place(int Left, int Top, int Width, int Height) {
    auto* control = new T(form_.get());
    control->SetParent(form_.get());
    control->SetBounds(Left, Top, Width, Height);
    return control;
  }
  std::unique_ptr<TTestForm> form_;
};

}  // namespace vcl::testing
