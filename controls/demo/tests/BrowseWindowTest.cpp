// The browse window end to end, offscreen: a person's steps through the real mouse and keys, what
// the grid paints and the bound edits show after each, and the rows read back through a plain ODBC
// session on the same database.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "ArticleTable.h"
#include "BrowseMachine.h"
#include "BrowseSteps.h"
#include "odbc/testing/WorkFolder.h"
#include "sqlserver/testing/OdbcSession.h"
#include "ufmBrowse.h"
#include "vcl/Create.h"
#include "vcl/testing/ApplicationTest.h"
#include "vcl/testing/Pixels.h"

namespace vorax::browse {
namespace {

using sqlserver::testing::OdbcRow;
using sqlserver::testing::OdbcSession;
using vcl::testing::Cp;

// Enough articles for several screens and for a few of each name's item, few enough to make fast.
constexpr int kRows = 400;

class BrowseWindowTest : public vcl::testing::ApplicationTest {
 protected:
  BrowseWindowTest()
      : machine_(odbc::testing::ProcessFolder() / ::testing::UnitTest::GetInstance()->current_test_info()->name()) {
    machine_.Start(kRows);
    RegisterBrowseWindow();
    window_.reset(vcl::Create<TfmBrowse>(nullptr));
    window_->OpenArticles(machine_.LoginParams());
    ShowActive(*window_);
    HandlePending();
  }

  std::vector<OdbcRow> Query(const std::string& Sql) { return OdbcSession(machine_.ConnectionText()).Query(Sql); }
  // The first row of a query on Cikk, the values as the driver writes them.
  OdbcRow First(const std::string& What, const std::string& Rest) {
    return Query("SELECT " + What + " FROM " + kArticleTable + " " + Rest + " LIMIT 1").at(0);
  }

  TVORAXGrid& Grid() { return *window_->grCikk; }
  std::string Current(const char* FieldName) { return window_->qyCikk->FieldByName(FieldName)->GetAsString(); }

  // Whether the grid paints Text in its current row, in the column of that field, in the current
  // row's colours.
  bool CurrentRowShows(const std::string& FieldName, const std::string& Text) {
    const TVORAXGridColumn* column = Grid().FindColumn(FieldName);
    if (column == nullptr || !column->Visible()) return false;
    vcl::TFont font;
    font.Assign(Grid().Font());
    font.SetColor(vcl::clHighlightText);
    const QImage picture = Grid().ClientWidget()->grab().toImage();
    const int col = Grid().VisibleIndexOfColumn(column->Index()) + Grid().FixedCols();
    return vcl::testing::ContainsImage(picture, vcl::testing::RenderedText(font, Text, vcl::clHighlight),
                                       vcl::ToQRect(Grid().CellRect(col, Grid().Row())));
  }
  // The titles of the grid's visible columns, left to right.
  std::vector<std::string> VisibleTitles() {
    std::vector<std::string> titles;
    for (int position = 0; position < Grid().VisibleColumnCount(); ++position) {
      titles.push_back(Grid().Columns()->GetColumn(Grid().ColumnIndexOfVisible(position))->DisplayLabel);
    }
    return titles;
  }

  BrowseSteps Steps() { return BrowseSteps(*window_); }

  BrowseMachine machine_;
  std::unique_ptr<TfmBrowse> window_;
};

TEST_F(BrowseWindowTest, TheWindowOpensOnTheFirstNameWithEveryControlOnTheOneQuery) {
  TfmBrowse& window = *window_;
  EXPECT_TRUE(Grid().AllowRightClickToSetup);
  EXPECT_TRUE(Grid().NULLVisible());
  EXPECT_TRUE(Grid().FindColumn(kArticleInStock)->Check()->CheckColumn);
  for (const TVORAXDataset* dataset :
       {Grid().Dataset(), window.seKereso->Dataset(), window.icSorrend->Dataset(), window.nvCikk->Dataset(),
        window.edCikkszam->Dataset(), window.edMegnevezes->Dataset(), window.edEgysegar->Dataset(),
        window.edFelvetel->Dataset()}) {
    EXPECT_EQ(dataset, window.qyCikk);
  }
  EXPECT_TRUE(window.qyCikk->Options().Contains(dsoSearchable));
  EXPECT_TRUE(window.qyCikk->Options().Contains(dsoInsertable));

  const OdbcRow first = First("Cikkszam, Megnevezes", "ORDER BY Megnevezes, Azonosito");
  EXPECT_EQ(window.edCikkszam->Text(), first.at(0));
  EXPECT_EQ(window.edMegnevezes->Text(), first.at(1));
  EXPECT_TRUE(CurrentRowShows(kArticleName, first.at(1).value()));
  EXPECT_EQ(window.icSorrend->Text(), Cp("Megnevezés szerint"));
}

TEST_F(BrowseWindowTest, TypingIntoTheSearchEditMovesTheGridAndTheEditsToTheFirstMatch) {
  std::string before = window_->edMegnevezes->Text();
  for (const char* typed : {"Kalap", "Vé", "Zs"}) {
    Steps().Search(typed);
    const OdbcRow match =
        First("Cikkszam, Megnevezes", "WHERE Megnevezes >= '" + Cp(typed) + "' ORDER BY Megnevezes, Azonosito");
    SCOPED_TRACE(typed);
    EXPECT_EQ(window_->seKereso->Text(), Cp(typed));
    EXPECT_EQ(Current(kArticleName), match.at(1));
    EXPECT_EQ(window_->edMegnevezes->Text(), match.at(1));
    EXPECT_EQ(window_->edCikkszam->Text(), Current(kArticleNumber));
    EXPECT_TRUE(CurrentRowShows(kArticleName, match.at(1).value()));
    EXPECT_TRUE(CurrentRowShows(kArticleNumber, Current(kArticleNumber)));
    EXPECT_FALSE(CurrentRowShows(kArticleName, before)) << "the row current before is painted as any other";
    before = match.at(1).value();
  }
}

TEST_F(BrowseWindowTest, AnotherOrderFromTheSelectorAndThenATitleClickReorderTheRows) {
  Steps().PickOrder("Egységár szerint, csökkenő");
  EXPECT_EQ(window_->qyCikk->SearchField(), kArticlePrice);
  EXPECT_EQ(window_->qyCikk->SearchDirection(), sdDescending);
  const OdbcRow dearest = First("Cikkszam", "ORDER BY Egysegar DESC, Azonosito");
  EXPECT_EQ(window_->edCikkszam->Text(), dearest.at(0));
  EXPECT_TRUE(CurrentRowShows(kArticleNumber, dearest.at(0).value()));

  Steps().ClickTitle(kArticleNumber);
  EXPECT_EQ(window_->qyCikk->SearchField(), kArticleNumber);
  EXPECT_EQ(window_->icSorrend->Text(), Cp("Cikkszám szerint")) << "the selector follows the order";
  // The search edit now looks for article numbers.
  Steps().Search("C-00002");
  EXPECT_EQ(window_->edCikkszam->Text(), "C-0000200");
  EXPECT_TRUE(CurrentRowShows(kArticleNumber, "C-0000200"));
}

TEST_F(BrowseWindowTest, AnEditedNameIsPostedByTheNavigatorAndReadBackFromTheDatabase) {
  Steps().Search("Kalap");
  const std::string key = Current(kArticleKey);
  const std::string name = window_->edMegnevezes->Text();
  const std::string next = First("Azonosito", "WHERE Megnevezes > '" + name + "' OR (Megnevezes = '" + name +
                                                  "' AND Azonosito > " + key + ") ORDER BY Megnevezes, Azonosito")
                               .at(0)
                               .value();
  Steps().AppendToEdit(*window_->edMegnevezes, " (akció)");
  EXPECT_EQ(window_->qyCikk->DataMode(), dsEdit);
  EXPECT_EQ(First("Megnevezes", "WHERE Azonosito = " + key).at(0), name) << "nothing is written before the move";

  Steps().Navigate(bkNext);
  EXPECT_EQ(window_->qyCikk->DataMode(), dsBrowse);
  EXPECT_EQ(First("Megnevezes", "WHERE Azonosito = " + key).at(0), name + Cp(" (akció)"));
  EXPECT_EQ(Current(kArticleKey), next) << "the row after the edited one in the order of the names";
  EXPECT_EQ(window_->edMegnevezes->Text(), Current(kArticleName));
  EXPECT_TRUE(CurrentRowShows(kArticleName, Current(kArticleName)));
}

TEST_F(BrowseWindowTest, AColumnHiddenThroughTheRightClickMenuAndTheDialogLeavesTheGrid) {
  const std::vector<std::string> before = VisibleTitles();
  ASSERT_EQ(before, (std::vector<std::string>{Cp("Cikkszám"), Cp("Megnevezés"), Cp("Egységár"), Cp("Felvétel"),
                                              Cp("Készleten")}));
  std::vector<std::string> hiddenWhileShown;
  Steps().HideColumn("Felvétel", [&](TfmVORAXGridSetup& Dialog) {
    for (int i = 0; i < Dialog.ListBox_Unvisible->Items()->Count(); ++i) {
      hiddenWhileShown.push_back(Dialog.ListBox_Unvisible->Items()->Get(i));
    }
  });
  EXPECT_EQ(hiddenWhileShown, std::vector<std::string>{Cp("Felvétel")});
  EXPECT_EQ(VisibleTitles(),
            (std::vector<std::string>{Cp("Cikkszám"), Cp("Megnevezés"), Cp("Egységár"), Cp("Készleten")}));
  EXPECT_FALSE(Grid().FindColumn(kArticleTakenUp)->Visible());
  EXPECT_EQ(Grid().ColCount(), 4 + Grid().FixedCols());
  EXPECT_EQ(window_->edFelvetel->Text(), Current(kArticleTakenUp)) << "the bound edit stays";
}

}  // namespace
}  // namespace vorax::browse
