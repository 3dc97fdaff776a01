// The navigator on a form, over the query of Partner's eight rows: its buttons follow the
// dataset's Bof and Eof through every data event, its clicks move the dataset, and its layout,
// hints, glyphs and flat look come from its own rules.
#include <gtest/gtest.h>

#include <QPainter>

#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "Recording.h"
#include "controls/TVORAXNavigator.h"
#include "controls/VORAXControls.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Cp1250.h"
#include "vcl/Create.h"
#include "vcl/FormResources.h"
#include "vcl/testing/Pixels.h"
#include "vcl/testing/UserInput.h"

namespace vorax::testing {
namespace {

constexpr TVORAXNavButtonKind kKinds[] = {bkFirst, bkPrior, bkNext, bkLast};

TVORAXNavButton& Button(TVORAXNavigator& Navigator, TVORAXNavButtonKind Kind) {
  return dynamic_cast<TVORAXNavButton&>(*Navigator.Controls(Kind));
}

// The buttons' enabled states in the order first, prior, next, last: "+" enabled, "-" disabled.
std::string EnabledButtons(TVORAXNavigator& Navigator) {
  std::string states;
  for (TVORAXNavButtonKind kind : kKinds) states += Button(Navigator, kind).Enabled() ? '+' : '-';
  return states;
}

void ClickButton(TVORAXNavigator& Navigator, TVORAXNavButtonKind Kind) {
  TVORAXNavButton& button = Button(Navigator, Kind);
  vcl::testing::Click(button, vcl::TPoint{button.Width() / 2, button.Height() / 2});
}

class NavigatorFixture : public ControlsFixture {
 protected:
  explicit NavigatorFixture(TServer Server = TServer::StandIn) : ControlsFixture(Server) {
    InitializeVORAXDatabase();
    InitializeVORAXControls();
    // Moving and ordering need no statements that change rows, whose probes are SQL Server's alone.
    query_->SetOptions({dsoSearchable});
    navigator_ = Place<TVORAXNavigator>(10, 10, 203, 25);
    ShowForm();
  }

  TVORAXNavigator* navigator_ = nullptr;
};

class NavigatorOnServer : public NavigatorFixture, public ::testing::WithParamInterface<TServer> {
 protected:
  NavigatorOnServer() : NavigatorFixture(GetParam()) {}
};

TEST_P(NavigatorOnServer, ButtonsFollowBofAndEofFromOpenToTheEndAndClose) {
  navigator_->SetDataset(query_);
  EXPECT_EQ(EnabledButtons(*navigator_), "----") << "a closed dataset";

  query_->Open();
  HandlePostedMessages();
  EXPECT_EQ(EnabledButtons(*navigator_), "--++") << "the first row: Bof";

  query_->Next();
  HandlePostedMessages();
  EXPECT_EQ(EnabledButtons(*navigator_), "++++");

  while (CurrentID() < static_cast<std::int32_t>(kPartners.size())) query_->Next();
  HandlePostedMessages();
  EXPECT_EQ(EnabledButtons(*navigator_), "++++") << "the last row reached by Next is not yet past the end";

  // The move that finds no row is told to navigators only.
  query_->Next();
  HandlePostedMessages();
  EXPECT_EQ(EnabledButtons(*navigator_), "++--");

  query_->First();
  HandlePostedMessages();
  EXPECT_EQ(EnabledButtons(*navigator_), "--++");

  query_->Close();
  HandlePostedMessages();
  EXPECT_EQ(EnabledButtons(*navigator_), "----");
}

TEST_P(NavigatorOnServer, ClicksMoveTheDataset) {
  navigator_->SetDataset(query_);
  query_->Open();
  HandlePostedMessages();

  ClickButton(*navigator_, bkNext);
  EXPECT_EQ(CurrentID(), 2);
  ClickButton(*navigator_, bkLast);
  EXPECT_EQ(CurrentID(), 8);
  EXPECT_EQ(EnabledButtons(*navigator_), "++--");
  ClickButton(*navigator_, bkPrior);
  EXPECT_EQ(CurrentID(), 7);
  ClickButton(*navigator_, bkFirst);
  EXPECT_EQ(CurrentID(), 1);
  EXPECT_EQ(EnabledButtons(*navigator_), "--++");
}

INSTANTIATE_TEST_SUITE_P(Servers, NavigatorOnServer, ::testing::Values(TServer::StandIn, TServer::Postgres));

using NavigatorTest = NavigatorFixture;

TEST_F(NavigatorTest, AClickOnAClosedDatasetRunsOnlyTheButtonsOnClick) {
  navigator_->SetDataset(query_);
  query_->AutoOpen = true;
  query_->Open();
  HandlePostedMessages();
  int clicks = 0;
  Button(*navigator_, bkNext).OnClick = [&](rtl::TObject*) { ++clicks; };

  // Closed by code; the user's click comes before the navigator has heard of it.
  query_->Close();
  ClickButton(*navigator_, bkNext);

  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(query_->DataMode(), dsInactive) << "not opened again, AutoOpen notwithstanding";
  EXPECT_EQ(EnabledButtons(*navigator_), "----");
}

TEST_F(NavigatorTest, TheDestroyedDatasetLeavesTheButtonsAsTheyWereAndClicksDoNothing) {
  std::vector<std::string> journal;
  auto* recording = new Recording<TVORAXNavigator>(form_.get(), "navigator", journal);
  recording->SetParent(form_.get());
  recording->SetBounds(10, 50, 203, 25);
  recording->SetDataset(query_);
  query_->Open();
  HandlePostedMessages();
  int clicks = 0;
  Button(*recording, bkNext).OnClick = [&](rtl::TObject*) { ++clicks; };
  journal.clear();

  delete query_;
  query_ = nullptr;
  HandlePostedMessages();

  EXPECT_EQ(journal, std::vector<std::string>{"navigator destroyed"}) << "no code 4 from a dataset being destroyed";
  EXPECT_EQ(recording->Dataset(), nullptr);
  EXPECT_EQ(EnabledButtons(*recording), "--++");
  ClickButton(*recording, bkNext);
  EXPECT_EQ(clicks, 1);
}

TEST_F(NavigatorTest, TheButtonsShareTheWidthInsideAOnePixelMarginOnEveryResize) {
  int resizes = 0;
  navigator_->OnResize = [&](rtl::TObject*) { ++resizes; };
  struct Case {
    int width, height, buttonWidth;
  };
  for (const Case& c : {Case{203, 25, 50}, Case{81, 30, 20}, Case{203, 25, 50}}) {
    navigator_->SetBounds(10, 10, c.width, c.height);
    for (TVORAXNavButtonKind kind : kKinds) {
      const TVORAXNavButton& button = Button(*navigator_, kind);
      EXPECT_EQ(button.BoundsRect(), vcl::Bounds(kind * c.buttonWidth + 1, 1, c.buttonWidth, c.height - 2))
          << "width " << c.width << ", button " << static_cast<int>(kind);
    }
  }
  EXPECT_EQ(resizes, 0) << "the navigator's own resize handling replaces the panel's";
}

TEST_F(NavigatorTest, HintLinesReplaceTheDefaultHintsExceptWhereEmpty) {
  auto hints = [&] {
    std::vector<std::string> texts;
    for (TVORAXNavButtonKind kind : kKinds) texts.push_back(rtl::Cp1250ToUtf8(Button(*navigator_, kind).Hint()));
    return texts;
  };
  EXPECT_EQ(hints(), (std::vector<std::string>{"Első", "Előző", "Következő", "Utolsó"}));

  rtl::TStringList lines;
  lines.Add(rtl::W("Az elejére"));
  lines.Add("");
  navigator_->SetHints(&lines);
  EXPECT_EQ(hints(), (std::vector<std::string>{"Az elejére", "Előző", "Következő", "Utolsó"}));

  // An empty line keeps the hint a line gave before; lines after the fourth are kept, not applied.
  lines.Clear();
  for (const char* line : {"", "Vissza", "Tovább", "A végére", "Ötödik"}) lines.Add(rtl::W(line));
  navigator_->SetHints(&lines);
  EXPECT_EQ(hints(), (std::vector<std::string>{"Az elejére", "Vissza", "Tovább", "A végére"}));
  EXPECT_EQ(navigator_->Hints()->Count(), 5);
}

// The normal (0) or disabled (1) image of a kind's glyph as a button draws it: the transparent
// pixels in the button's colour.
QImage DrawnGlyph(const TVORAXNavButton& Button, int Image) {
  vcl::TBitmap glyph;
  glyph.Assign(Button.Glyph());
  QImage drawn(16, 16, QImage::Format_ARGB32);
  drawn.fill(vcl::ColorToQColor(Button.Color()));
  QPainter painter(&drawn);
  painter.drawImage(0, 0, glyph.TransparentImage(), Image * 16, 0, 16, 16);
  return drawn;
}

TEST_F(NavigatorTest, EachButtonShowsTheNormalOrDisabledImageOfItsKindsGlyph) {
  navigator_->SetDataset(query_);
  query_->Open();
  HandlePostedMessages();
  const QImage shown = navigator_->Widget()->grab().toImage();

  for (TVORAXNavButtonKind kind : kKinds) {
    const TVORAXNavButton& button = Button(*navigator_, kind);
    const vcl::TRect place = button.BoundsRect();
    const QRect area(place.Left, place.Top, place.Width(), place.Height());
    const int shownImage = button.Enabled() ? 0 : 1;
    EXPECT_EQ(button.Glyph()->Width(), 32);
    EXPECT_EQ(button.Glyph()->Height(), 16);
    EXPECT_TRUE(vcl::testing::ContainsImage(shown, DrawnGlyph(button, shownImage), area)) << static_cast<int>(kind);
    EXPECT_FALSE(vcl::testing::ContainsImage(shown, DrawnGlyph(button, 1 - shownImage), area))
        << static_cast<int>(kind);
  }
}

// A form of its own resource with two navigators over a query of its own.
class TNavigatorForm : public vcl::TForm {
 public:
  explicit TNavigatorForm(rtl::TComponent* AOwner) : TForm(AOwner) {}
  static const rtl::TClassInfo& StaticClass() {
    static const rtl::TClassInfo info = rtl::TClassBuilder<TNavigatorForm, vcl::TForm>("TNavigatorForm")
                                            .Field("qyForm", &TNavigatorForm::qyForm)
                                            .Field("navDefault", &TNavigatorForm::navDefault)
                                            .Field("navRaised", &TNavigatorForm::navRaised)
                                            .Build();
    return info;
  }
  const rtl::TClassInfo& ClassType() const override { return StaticClass(); }

  TVORAXQuery* qyForm = nullptr;
  TVORAXNavigator* navDefault = nullptr;
  TVORAXNavigator* navRaised = nullptr;
};

const bool registered = [] {
  vcl::RegisterFormResource("TNavigatorForm", rtl::W(R"(object NavigatorForm: TNavigatorForm
  Left = 20
  Top = 20
  Caption = 'Navigátorok'
  ClientHeight = 100
  ClientWidth = 300
  object qyForm: TVORAXQuery
  end
  object navDefault: TVORAXNavigator
    Left = 8
    Top = 8
    Width = 203
    Height = 25
    Dataset = qyForm
    Hints.Strings = (
      'Az elejére'
      '')
  end
  object navRaised: TVORAXNavigator
    Left = 8
    Top = 40
    Width = 203
    Height = 25
    Flat = False
  end
end
)"));
  return true;
}();

TEST_F(NavigatorTest, FlatReachesTheButtonsWhenReadFromAFormAndWhenItChanges) {
  auto flatButtons = [](TVORAXNavigator& Navigator) {
    std::string flat;
    for (TVORAXNavButtonKind kind : kKinds) flat += Button(Navigator, kind).Flat() ? 'F' : 'R';
    return flat;
  };
  const std::unique_ptr<TNavigatorForm> loaded(vcl::Create<TNavigatorForm>(nullptr));
  EXPECT_EQ(flatButtons(*loaded->navDefault), "FFFF");
  EXPECT_EQ(flatButtons(*loaded->navRaised), "RRRR");
  EXPECT_EQ(loaded->navDefault->Dataset(), loaded->qyForm);
  EXPECT_EQ(EnabledButtons(*loaded->navDefault), "----") << "the form's query is closed";
  EXPECT_EQ(rtl::Cp1250ToUtf8(Button(*loaded->navDefault, bkFirst).Hint()), "Az elejére");
  EXPECT_EQ(rtl::Cp1250ToUtf8(Button(*loaded->navDefault, bkPrior).Hint()), "Előző");

  // Made by code and never loaded: the speed buttons' own look until Flat changes.
  EXPECT_TRUE(navigator_->Flat());
  EXPECT_EQ(flatButtons(*navigator_), "RRRR");
  navigator_->SetFlat(true);
  EXPECT_EQ(flatButtons(*navigator_), "RRRR");
  navigator_->SetFlat(false);
  navigator_->SetFlat(true);
  EXPECT_EQ(flatButtons(*navigator_), "FFFF");
  EXPECT_EQ(navigator_->Caption(), "");
}

TEST_F(NavigatorTest, TheMouseEnteringAndLeavingFiresTheEventsWithTheNavigator) {
  std::vector<std::string> events;
  navigator_->OnMouseEnter = [&](vcl::TControl* Sender) { events.push_back(Sender == navigator_ ? "enter" : "?"); };
  navigator_->OnMouseLeave = [&](vcl::TControl* Sender) { events.push_back(Sender == navigator_ ? "leave" : "?"); };

  vcl::testing::MoveMouse(*form_, vcl::TPoint{300, 200});
  vcl::testing::MoveMouse(*navigator_, vcl::TPoint{30, 12});
  vcl::testing::MoveMouse(*navigator_, vcl::TPoint{120, 12});
  vcl::testing::MoveMouse(*form_, vcl::TPoint{300, 200});

  EXPECT_EQ(events, (std::vector<std::string>{"enter", "leave"}));
}

}  // namespace
}  // namespace vorax::testing
