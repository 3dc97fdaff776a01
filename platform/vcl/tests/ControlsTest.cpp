#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "FormFixture.h"
#include "vcl/Label.h"
#include "vcl/ListView.h"
#include "vcl/ProgressBar.h"
#include "vcl/SpeedButton.h"

namespace vcl {
namespace {

using testing::Cp;
using testing::OnAForm;

QTableWidget& TableOf(TListView& view) { return *static_cast<QTableWidget*>(view.Widget()); }

using ListViews = OnAForm;

TEST_F(ListViews, TheReportViewShowsCaptionsAndSubItemsUnderTheColumns) {
  auto* view = new TListView(form_.get());
  view->SetParent(form_.get());
  view->SetViewStyle(vsReport);
  TListColumn* path = view->Columns()->Add();
  path->SetCaption(Cp("Elérési út"));
  path->SetWidth(80);
  view->Columns()->Add()->SetCaption(Cp("Verzió"));
  TListItem* first = view->Items()->Add();
  first->SetCaption("C:");
  first->SubItems()->Add("1.2.3.4");
  TListItem* second = view->Items()->Add();
  second->SetCaption("D:");

  QTableWidget& table = TableOf(*view);
  ASSERT_EQ(table.columnCount(), 2);
  ASSERT_EQ(table.rowCount(), 2);
  EXPECT_EQ(table.horizontalHeaderItem(0)->text(), QString::fromUtf8("Elérési út"));
  EXPECT_EQ(table.horizontalHeaderItem(1)->text(), QString::fromUtf8("Verzió"));
  EXPECT_EQ(table.columnWidth(0), 80);
  EXPECT_FALSE(table.horizontalHeader()->isHidden());
  EXPECT_EQ(table.item(0, 0)->text(), "C:");
  EXPECT_EQ(table.item(0, 1)->text(), "1.2.3.4");
  EXPECT_EQ(table.item(1, 1)->text(), "") << "an item without sub-items leaves its columns empty";

  first->SubItems()->Put(0, "5.6.7.8");
  EXPECT_EQ(table.item(0, 1)->text(), "5.6.7.8");
  view->Items()->Delete(0);
  EXPECT_EQ(table.rowCount(), 1);
  EXPECT_EQ(table.item(0, 0)->text(), "D:");
  EXPECT_EQ(second->Index(), 0);
  view->Clear();
  EXPECT_EQ(table.rowCount(), 0);
  EXPECT_EQ(view->Items()->Count(), 0);
}

TEST_F(ListViews, SettingsReachTheTable) {
  auto* view = new TListView(form_.get());
  view->SetParent(form_.get());
  view->Columns()->Add();
  view->Items()->Add()->SetCaption("C:");
  QTableWidget& table = TableOf(*view);

  EXPECT_TRUE(table.item(0, 0)->flags() & Qt::ItemIsEditable);
  view->SetReadOnly(true);
  EXPECT_FALSE(table.item(0, 0)->flags() & Qt::ItemIsEditable);
  EXPECT_EQ(table.editTriggers(), QAbstractItemView::NoEditTriggers);

  EXPECT_EQ(table.selectionBehavior(), QAbstractItemView::SelectItems);
  view->SetRowSelect(true);
  EXPECT_EQ(table.selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_FALSE(table.showGrid());
  view->SetGridLines(true);
  EXPECT_TRUE(table.showGrid());
  EXPECT_TRUE(table.horizontalHeader()->isHidden()) << "only the report view has headers";
}

TEST_F(ListViews, AnEditedCaptionGoesBackToTheItem) {
  auto* view = new TListView(form_.get());
  view->SetParent(form_.get());
  view->SetViewStyle(vsReport);
  view->Columns()->Add();
  TListItem* item = view->Items()->Add();
  item->SetCaption("C:");
  TableOf(*view).item(0, 0)->setText(QString::fromUtf8("É:"));
  EXPECT_EQ(item->Caption(), Cp("É:"));
}

struct ProgressCase {
  const char* name;
  int min, max, step, start;
  std::function<void(TProgressBar&)> act;
  int expected;
};

TEST(ProgressBar, PositionStaysWithinTheRange) {
  const ProgressCase cases[] = {
      {"StepIt adds Step", 0, 10, 3, 2, [](TProgressBar& b) { b.StepIt(); }, 5},
      {"StepIt past Max starts over", 0, 10, 3, 9, [](TProgressBar& b) { b.StepIt(); }, 2},
      {"StepBy moves by the delta", 0, 10, 1, 1, [](TProgressBar& b) { b.StepBy(4); }, 5},
      {"StepBy stops at Max", 0, 10, 1, 8, [](TProgressBar& b) { b.StepBy(5); }, 10},
      {"StepBy stops at Min", 2, 10, 1, 3, [](TProgressBar& b) { b.StepBy(-5); }, 2},
      {"Position above Max", 0, 10, 1, 0, [](TProgressBar& b) { b.SetPosition(11); }, 10},
      {"a smaller Max pulls the position", 0, 10, 1, 8, [](TProgressBar& b) { b.SetMax(4); }, 4},
      {"an empty range holds only Min", 0, 0, 1, 0, [](TProgressBar& b) { b.StepIt(); }, 0},
  };
  for (const ProgressCase& c : cases) {
    TProgressBar bar(nullptr);
    bar.SetMin(c.min);
    bar.SetMax(c.max);
    bar.SetStep(c.step);
    bar.SetPosition(c.start);
    c.act(bar);
    EXPECT_EQ(bar.Position(), c.expected) << c.name;
  }
}

TEST(ProgressBar, FillsInTheHighlightColourUpToThePosition) {
  TProgressBar bar(nullptr);
  bar.SetBounds(0, 0, 100, 10);
  bar.SetMax(10);
  bar.SetPosition(5);
  bar.SetSmooth(true);
  const QColor highlight = ColorToQColor(clHighlight);
  const QColor face = ColorToQColor(clBtnFace);
  QImage image = bar.Widget()->grab().toImage();
  // Inside the sunken frame and a pixel of margin, 96 pixels stand for the range.
  EXPECT_EQ(image.pixelColor(2, 5), highlight);
  EXPECT_EQ(image.pixelColor(49, 5), highlight);
  EXPECT_EQ(image.pixelColor(50, 5), face);
  EXPECT_EQ(image.pixelColor(0, 0), ColorToQColor(clBtnShadow));
  EXPECT_EQ(image.pixelColor(99, 9), ColorToQColor(clBtnHighlight));

  bar.SetSmooth(false);
  image = bar.Widget()->grab().toImage();
  EXPECT_EQ(image.pixelColor(3, 5), highlight);
  EXPECT_EQ(image.pixelColor(6, 5), face) << "a gap between blocks";
  EXPECT_EQ(image.pixelColor(8, 5), highlight);
  EXPECT_EQ(image.pixelColor(60, 5), face);
}

using SpeedButtons = OnAForm;

TEST_F(SpeedButtons, AClickOnTheButtonRunsOnClickAndOnlyThen) {
  auto* button = new TSpeedButton(form_.get());
  button->SetParent(form_.get());
  button->SetBounds(10, 10, 60, 24);
  int clicks = 0;
  rtl::TObject* sender = nullptr;
  button->OnClick = [&](rtl::TObject* s) {
    ++clicks;
    sender = s;
  };
  ShowForm();
  QTest::mouseClick(button->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sender, button);

  // Pressed on the button, released outside: no click.
  QTest::mousePress(button->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(button->Widget(), Qt::LeftButton, {}, QPoint(200, 5));
  EXPECT_EQ(clicks, 1);

  QTest::mouseClick(button->Widget(), Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(clicks, 1);

  button->SetEnabled(false);
  QTest::mouseClick(button->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(clicks, 1);
}

TEST_F(SpeedButtons, TheAcceleratorClicksAnEnabledVisibleButton) {
  auto* button = new TSpeedButton(form_.get());
  button->SetParent(form_.get());
  button->SetCaption("&START");
  int clicks = 0;
  button->OnClick = [&](rtl::TObject*) { ++clicks; };
  ShowForm();
  QTest::keyClick(form_->Widget(), Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(clicks, 1);
  button->SetEnabled(false);
  QTest::keyClick(form_->Widget(), Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SpeedButtons, AFlatButtonShowsItsBorderOnlyUnderTheMouse) {
  auto* button = new TSpeedButton(form_.get());
  button->SetParent(form_.get());
  button->SetBounds(0, 0, 40, 20);
  button->SetFlat(true);
  const QColor face = ColorToQColor(clBtnFace);
  EXPECT_EQ(button->Widget()->grab().toImage().pixelColor(39, 19), face);
  button->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_EQ(button->Widget()->grab().toImage().pixelColor(39, 19), ColorToQColor(clBtnShadow));
  button->Perform(CM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(button->Widget()->grab().toImage().pixelColor(39, 19), face);
}

TEST_F(SpeedButtons, ATwoStateGlyphShowsItsSecondImageWhenDisabled) {
  auto* button = new TSpeedButton(form_.get());
  button->SetParent(form_.get());
  button->SetBounds(0, 0, 40, 20);
  QImage glyph(16, 8, QImage::Format_RGB32);
  glyph.fill(QColor(0, 128, 0));
  for (int y = 0; y < 8; ++y) {
    for (int x = 8; x < 16; ++x) glyph.setPixelColor(x, y, QColor(128, 0, 0));
  }
  glyph.setPixelColor(0, 7, QColor(255, 0, 255));  // the transparent colour of the glyph
  button->Glyph()->SetImage(glyph);
  button->SetNumGlyphs(2);
  // An 8 x 8 image centred on the 40 x 20 button: from (16, 6).
  EXPECT_EQ(button->Widget()->grab().toImage().pixelColor(20, 10), QColor(0, 128, 0));
  button->SetEnabled(false);
  EXPECT_EQ(button->Widget()->grab().toImage().pixelColor(20, 10), QColor(128, 0, 0));
}

// A list view that records the focus notifications it receives.
class TFocusRecorder final : public TListView {
 public:
  explicit TFocusRecorder(rtl::TComponent* AOwner) : TListView(AOwner) {}
  std::vector<UINT> notes;
  void WndProc(TMessage& Message) override {
    if (Message.Msg == CM_ENTER || Message.Msg == CM_EXIT) notes.push_back(Message.Msg);
    TListView::WndProc(Message);
  }
};

using Focus = OnAForm;

TEST_F(Focus, EnteringAndLeavingAControlAreNotifiedInOrder) {
  auto* first = new TFocusRecorder(form_.get());
  auto* second = new TFocusRecorder(form_.get());
  first->SetParent(form_.get());
  second->SetParent(form_.get());
  ShowForm();
  first->SetFocus();
  EXPECT_TRUE(first->Focused());
  second->SetFocus();
  EXPECT_TRUE(second->Focused());
  EXPECT_EQ(first->notes, (std::vector<UINT>{CM_ENTER, CM_EXIT}));
  EXPECT_EQ(second->notes, (std::vector<UINT>{CM_ENTER}));

  second->Hide();
  EXPECT_FALSE(second->CanFocus());
  EXPECT_THROW(second->SetFocus(), EInvalidOperation);
}

TEST_F(Focus, TabOrderIsThePlaceInTheParentsTabList) {
  auto* first = new TListView(form_.get());
  auto* second = new TListView(form_.get());
  auto* third = new TListView(form_.get());
  for (TListView* view : {first, second, third}) view->SetParent(form_.get());
  EXPECT_EQ(first->TabOrder(), 0);
  EXPECT_EQ(third->TabOrder(), 2);
  third->SetTabOrder(0);
  EXPECT_EQ(third->TabOrder(), 0);
  EXPECT_EQ(first->TabOrder(), 1);
  EXPECT_EQ(second->TabOrder(), 2);
  // The Tab key goes from third to first: the chain reaches first before second.
  QWidget* next = third->Widget()->nextInFocusChain();
  while (next != first->Widget() && next != second->Widget() && next != third->Widget())
    next = next->nextInFocusChain();
  EXPECT_EQ(next, first->Widget());
  first->SetTabOrder(99);
  EXPECT_EQ(first->TabOrder(), 2) << "a place past the end is the last";
}

using Labels = OnAForm;

TEST_F(Labels, AnAutoSizedLabelTakesTheSizeOfItsCaption) {
  TLabel& label = *form_->Label1;
  EXPECT_TRUE(label.AutoSize());
  label.SetCaption(Cp("Jelenlegi programverziók"));
  const int plainWidth = label.Width();
  EXPECT_NEAR(plainWidth, label.Canvas()->TextWidth(Cp("Jelenlegi programverziók")), 1);
  EXPECT_EQ(label.Height(), QFontMetrics(label.Font()->ToQFont()).height());
  label.Font()->SetStyle({fsBold});
  EXPECT_GT(label.Width(), plainWidth);
  label.SetCaption("&Bold");
  const int boldWidth = label.Width();
  EXPECT_NEAR(boldWidth, label.Canvas()->TextWidth("Bold"), 1) << "the accelerator mark takes no room";
  label.SetAutoSize(false);
  label.SetCaption("A much longer caption than before");
  EXPECT_EQ(label.Width(), boldWidth);
}

TEST_F(Labels, VisibilityEnablingAndHintsReachTheWidget) {
  TLabel& label = *form_->Label1;
  ShowForm();
  EXPECT_TRUE(label.Widget()->isVisible());
  label.Hide();
  EXPECT_FALSE(label.Widget()->isVisible());
  label.Show();
  EXPECT_TRUE(label.Widget()->isVisible());
  label.SetEnabled(false);
  EXPECT_FALSE(label.Widget()->isEnabled());
  label.SetHint("tip");
  EXPECT_EQ(label.Widget()->toolTip(), "") << "hints show only with ShowHint";
  label.SetShowHint(true);
  EXPECT_EQ(label.Widget()->toolTip(), "tip");
  label.SetBounds(3, 4, 50, 20);
  EXPECT_EQ(label.Widget()->geometry(), QRect(3, 4, 50, 20));
}

}  // namespace
}  // namespace vcl
