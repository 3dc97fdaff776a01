#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "vcl/Bevel.h"
#include "vcl/FormResources.h"
#include "vcl/Panel.h"
#include "vcl/Resources.h"
#include "vcl/SpeedButton.h"
#include "vcl/testing/Pixels.h"

namespace vcl {
namespace {

using testing::ContainsImage;
using testing::OnAForm;

// One half of a two-image glyph as a button shows it: the transparent colour in the face colour.
QImage GlyphHalf(const TBitmap& glyph, int half) {
  const int width = glyph.Width() / 2;
  QImage image = glyph.TransparentImage().copy(half * width, 0, width, glyph.Height());
  QImage shown(image.size(), QImage::Format_RGB32);
  shown.fill(ColorToQColor(clBtnFace));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0) shown.setPixel(x, y, image.pixel(x, y));
    }
  }
  return shown;
}

using Panels = OnAForm;

TEST_F(Panels, FourGlyphButtonsShowTheirNormalOrTheirDisabledImage) {
  auto* panel = Place<TPanel>(0, 0, 200, 40);
  const char* names[] = {"TEST_UP", "test_down", "TEST_PLUS", "TEST_MINUS"};
  std::vector<TSpeedButton*> buttons;
  for (int i = 0; i < 4; ++i) {
    auto* button = new TSpeedButton(form_.get());
    button->SetParent(panel);
    button->SetBounds(1 + i * 40, 1, 40, 30);
    button->Glyph()->LoadFromResourceName(names[i]);
    EXPECT_EQ(button->NumGlyphs(), 2) << "two square images side by side";
    button->SetFlat(true);
    button->SetEnabled(i % 2 == 0);
    buttons.push_back(button);
  }
  ShowForm();
  const QImage image = panel->Widget()->grab().toImage();
  for (int i = 0; i < 4; ++i) {
    const TSpeedButton& button = *buttons[static_cast<std::size_t>(i)];
    const QRect place = ToQRect(button.BoundsRect());
    const int shown = button.Enabled() ? 0 : 1;
    EXPECT_TRUE(ContainsImage(image, GlyphHalf(*button.Glyph(), shown), place, 8)) << names[i];
    EXPECT_FALSE(ContainsImage(image, GlyphHalf(*button.Glyph(), 1 - shown), place, 8)) << names[i];
  }
  EXPECT_THROW(TBitmap().LoadFromResourceName("NO_SUCH_GLYPH"), EResNotFound);
}

TEST_F(Panels, HintsShowAsTooltipsWhenTheParentShowsHints) {
  auto* panel = Place<TPanel>(0, 0, 200, 40);
  auto* button = new TSpeedButton(form_.get());
  button->SetParent(panel);
  RegisterStringResource(20001, testing::Cp("Első"));
  button->SetHint(LoadStr(20001));
  EXPECT_EQ(button->Widget()->toolTip(), "");
  panel->SetShowHint(true);
  EXPECT_TRUE(button->ShowHint()) << "ParentShowHint follows the panel";
  EXPECT_EQ(button->Widget()->toolTip(), QString::fromUtf8("Első"));
  button->SetShowHint(false);
  EXPECT_FALSE(button->ParentShowHint());
  panel->SetShowHint(false);
  panel->SetShowHint(true);
  EXPECT_FALSE(button->ShowHint()) << "a control's own ShowHint stays";
  EXPECT_EQ(LoadStr(29999), "");
}

TEST_F(Panels, BevelsBorderAndCaptionArePaintedFromTheOutside) {
  auto* panel = Place<TPanel>(0, 0, 120, 40);
  panel->SetBevelOuter(bvRaised);
  panel->SetBevelInner(bvLowered);
  panel->SetBorderWidth(2);
  panel->SetCaption("Panel");
  ShowForm();
  const QImage image = panel->Widget()->grab().toImage();
  EXPECT_EQ(image.pixelColor(0, 0), ColorToQColor(clBtnHighlight)) << "the raised outer bevel";
  EXPECT_EQ(image.pixelColor(119, 39), ColorToQColor(clBtnShadow));
  EXPECT_EQ(image.pixelColor(1, 1), ColorToQColor(clBtnFace)) << "the border in the panel's colour";
  EXPECT_EQ(image.pixelColor(3, 3), ColorToQColor(clBtnShadow)) << "the lowered inner bevel";
  EXPECT_EQ(image.pixelColor(116, 36), ColorToQColor(clBtnHighlight));
  const QImage caption = testing::RenderedText(*panel->Font(), "Panel", clBtnFace);
  EXPECT_TRUE(ContainsImage(image, caption, QRect(30, 5, 60, 30)));
}

TEST_F(Panels, AlignedControlsShareWhatTheBevelsLeave) {
  auto* panel = Place<TPanel>(0, 0, 180, 100);
  panel->SetBorderWidth(4);  // 1 for the outer bevel, 4 of border: 5 on each side
  auto place = [&](TAlign align, int width, int height) {
    auto* child = new TPanel(form_.get());
    child->SetBounds(0, 0, width, height);
    child->SetParent(panel);
    child->SetAlign(align);
    return child;
  };
  TPanel* client = place(alClient, 10, 10);
  TPanel* top = place(alTop, 10, 20);
  TPanel* left = place(alLeft, 30, 10);
  TPanel* bottom = place(alBottom, 10, 15);
  EXPECT_EQ(top->BoundsRect(), Bounds(5, 5, 170, 20));
  EXPECT_EQ(bottom->BoundsRect(), Bounds(5, 80, 170, 15));
  EXPECT_EQ(left->BoundsRect(), Bounds(5, 25, 30, 55));
  EXPECT_EQ(client->BoundsRect(), Bounds(35, 25, 140, 55));
  ShowForm();
  panel->SetBounds(0, 0, 200, 60);
  EXPECT_EQ(client->BoundsRect(), Bounds(35, 25, 160, 15)) << "a new size places them again";
  top->Hide();
  EXPECT_EQ(left->BoundsRect(), Bounds(5, 5, 30, 35));
}

// A panel that handles its size message itself, without the inherited handling.
class TOwnSizePanel final : public TCustomPanel {
 public:
  explicit TOwnSizePanel(rtl::TComponent* AOwner) : TCustomPanel(AOwner) {}
  int sizes = 0;
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_SIZE) {
      ++sizes;
      return;
    }
    TCustomPanel::WndProc(Message);
  }
};

TEST_F(Panels, APanelThatTakesItsSizeMessageReplacesOnResize) {
  auto* plain = Place<TPanel>(0, 0, 50, 20);
  auto* own = Place<TOwnSizePanel>(60, 0, 50, 20);
  int plainResized = 0;
  int ownResized = 0;
  plain->OnResize = [&](rtl::TObject*) { ++plainResized; };
  own->OnResize = [&](rtl::TObject*) { ++ownResized; };
  ShowForm();
  plainResized = ownResized = own->sizes = 0;
  plain->SetWidth(70);
  own->SetWidth(70);
  EXPECT_EQ(plainResized, 1);
  EXPECT_EQ(own->sizes, 1);
  EXPECT_EQ(ownResized, 0);
}

TEST_F(Panels, ABevelDrawsItsLineInTheThreeDColours) {
  auto* bevel = Place<TBevel>(0, 0, 100, 6);
  bevel->SetShape(bsBottomLine);
  ShowForm();
  QImage image = bevel->Widget()->grab().toImage();
  EXPECT_EQ(image.pixelColor(50, 4), ColorToQColor(clBtnShadow));
  EXPECT_EQ(image.pixelColor(50, 5), ColorToQColor(clBtnHighlight));
  bevel->SetStyle(bsRaised);
  image = bevel->Widget()->grab().toImage();
  EXPECT_EQ(image.pixelColor(50, 4), ColorToQColor(clBtnHighlight));
  EXPECT_EQ(image.pixelColor(50, 5), ColorToQColor(clBtnShadow));
}

}  // namespace
}  // namespace vcl
