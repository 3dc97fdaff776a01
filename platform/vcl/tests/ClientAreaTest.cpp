// The client area of a windowed control: its size arrives as WM_SIZE, and a control whose client
// area is a child widget of its own hears the mouse there, in client coordinates.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <vector>

#include "TestForms.h"
#include "vcl/Create.h"
#include "vcl/CustomControl.h"
#include "vcl/testing/ApplicationTest.h"

namespace vcl {
namespace {

using testing::ApplicationTest;
using testing::TTestForm;

// A control whose client area is a child widget inset by a border of 5 pixels; it records the
// sizes it hears and the presses that reach it.
class TInsetControl final : public TCustomControl {
 public:
  explicit TInsetControl(rtl::TComponent* AOwner) : TCustomControl(AOwner), client_(new QWidget(Widget())) {
    SetClientWidget(client_);
  }
  TRect ClientRect() const override { return Rect(0, 0, client_->width(), client_->height()); }
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_SIZE)
      sizes.push_back({static_cast<int>(Message.LParam & 0xFFFF), static_cast<int>(Message.LParam >> 16)});
    TCustomControl::WndProc(Message);
  }
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override {
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    client_->setGeometry(5, 5, AWidth - 10, AHeight - 10);
  }
  QWidget* Client() const { return client_; }

  std::vector<TPoint> sizes;
  std::vector<TPoint> presses;

 protected:
  void Paint() override {}
  void MouseDown(TMouseButton, TShiftState, int X, int Y) override { presses.push_back({X, Y}); }

 private:
  QWidget* client_;
};

using ClientArea = ApplicationTest;

TEST_F(ClientArea, ItsSizeArrivesAsWmSizeAndTheMouseCountsFromItsCorner) {
  std::unique_ptr<TTestForm> form(Create<TTestForm>(nullptr));
  auto* control = new TInsetControl(form.get());
  control->SetParent(form.get());
  control->SetBounds(10, 10, 100, 60);
  form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
  ASSERT_FALSE(control->sizes.empty());
  EXPECT_EQ(control->sizes.back(), (TPoint{90, 50}));

  control->SetBounds(10, 10, 120, 80);
  EXPECT_EQ(control->sizes.back(), (TPoint{110, 70}));

  QTest::mouseClick(control->Client(), Qt::LeftButton, {}, QPoint(3, 4));
  QTest::mouseClick(control->Widget(), Qt::LeftButton, {}, QPoint(1, 1));
  ASSERT_EQ(control->presses.size(), 1u) << "a press on the border is outside the client area";
  EXPECT_EQ(control->presses[0], (TPoint{3, 4}));
}

}  // namespace
}  // namespace vcl
