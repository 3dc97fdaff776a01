// The search edit typed into over the Partner rows: each search field type in both directions on
// the stand-in and on PostgreSQL (whose order is a real server's), the date completion, the decimal
// separator, bad input, and on the stand-in alone what needs no order: Up and Down, the search
// field changed by code, a destroyed dataset, a box that has not been loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "controls/TVORAXSearchEdit.h"
#include "controls/VORAXControls.h"
#include "rtl/Cp1250.h"
#include "rtl/FormReader.h"
#include "rtl/FormatSettings.h"
#include "vcl/testing/UserInput.h"

namespace vorax::testing {
namespace {

using vcl::testing::PressKey;
using vcl::testing::TypeText;

constexpr const char* kBoxResource = R"(object seKereso: TVORAXSearchEdit
  Left = 10
  Top = 10
  Width = 200
  Height = 21
end
)";

class SearchBox : public ControlsFixture {
 protected:
  // Searching needs no statements that change rows, whose probes are SQL Server's alone.
  explicit SearchBox(TServer Server = TServer::StandIn) : ControlsFixture(Server) {
    InitializeVORAXControls();
    query_->SetOptions({dsoSearchable});
  }

  // A box read from its form resource onto the form, searching the query by Field in Direction;
  // the query is open and the box has the focus.
  TVORAXSearchEdit* BoxOver(const char* Field, TVORAXSearchDirection Direction = sdAscending) {
    auto* box = static_cast<TVORAXSearchEdit*>(rtl::CreateComponentFromResource(kBoxResource, "seKereso", form_.get()));
    box->SetParent(form_.get());
    box->SetDataset(query_);
    query_->SetSearchField(Field);
    query_->SetSearchDirection(Direction);
    query_->Open();
    ShowForm();
    box->SetFocus();
    return box;
  }
  // Empties the box the way a person would.
  static void Clear(TVORAXSearchEdit* Box) {
    Box->SelectAll();
    PressKey(Qt::Key_Delete);
  }
  std::vector<std::string> ErrorBoxes() const {
    std::vector<std::string> boxes;
    for (const auto& dialog : dialogs_.Dialogs()) boxes.push_back(dialog.text.toStdString());
    return boxes;
  }
};

class SearchBoxOnEachServer : public SearchBox, public ::testing::WithParamInterface<TServer> {
 protected:
  SearchBoxOnEachServer() : SearchBox(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Servers, SearchBoxOnEachServer, ::testing::Values(TServer::StandIn, TServer::Postgres),
                         [](const auto& Info) { return ::testing::PrintToString(Info.param); });

struct TypedCase {
  TVORAXSearchDirection direction;
  const char* typed;
  std::int32_t id;
};

TEST_P(SearchBoxOnEachServer, TextFindsTheFirstRowAtOrAfterItInBothDirections) {
  // Descending, the search stops at the first name at or below the text and steps back one row.
  const TypedCase cases[] = {
      {sdAscending, "Ko", 3}, {sdAscending, "Kov", 4}, {sdDescending, "Ko", 3}, {sdDescending, "Kov", 4}};
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.typed);
    TVORAXSearchEdit* box = BoxOver("Nev", c.direction);
    TypeText(c.typed);
    EXPECT_EQ(CurrentID(), c.id);
    delete box;
  }
}

TEST_P(SearchBoxOnEachServer, AnIntegerIsReadAsOneAndBadInputKeepsThePlace) {
  TVORAXSearchEdit* box = BoxOver("ID");
  TypeText("5");
  EXPECT_EQ(CurrentID(), 5);
  TypeText("a");
  EXPECT_EQ(CurrentID(), 5);
  EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"'5a' is not a valid integer value"});
  delete box;
  BoxOver("ID", sdDescending);
  TypeText("5");
  EXPECT_EQ(CurrentID(), 6);
}

TEST_P(SearchBoxOnEachServer, TheOtherDecimalSeparatorIsCorrectedInTheBox) {
  const struct {
    const char* field;
    char separator;
    const char* typed;
    const char* shown;
    std::int32_t id;
  } cases[] = {{"Osszeg", ',', "3.5", "3,5", 3},
               {"Osszeg", '.', "3,7", "3.7", 4},
               {"Arany", ',', "2.5", "2,5", 3},
               {"Arany", ',', "12,2", "12,2", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    rtl::FormatSettings().DecimalSeparator = c.separator;
    TVORAXSearchEdit* box = BoxOver(c.field);
    TypeText(c.typed);
    EXPECT_EQ(box->Text(), c.shown);
    EXPECT_EQ(box->SelStart(), static_cast<int>(std::string(c.shown).size()));
    EXPECT_EQ(CurrentID(), c.id);
    delete box;
  }
  TVORAXSearchEdit* box = BoxOver("Osszeg");
  TypeText("375");
  PressKey(Qt::Key_Left);
  PressKey(Qt::Key_Left);
  TypeText(".");
  EXPECT_EQ(box->Text(), "3,75");
  EXPECT_EQ(box->SelStart(), 2) << "the caret stays after the corrected separator";
  EXPECT_EQ(CurrentID(), 4);
}

TEST_P(SearchBoxOnEachServer, APartlyTypedDateStandsForTheFirstDayItCanMean) {
  rtl::FormatSettings().ShortDateFormat = "yyyy.MM.dd";
  query_->Open();
  Field("Datum")->EditMask = "9999.99.99;1;_";
  TVORAXSearchEdit* box = BoxOver("Datum");
  ASSERT_EQ(box->EditMask(), "9999.99.99;1;_");
  // Digits as typed (the mask passes its dots), the day they stand for, the row found.
  const struct {
    const char* typed;
    const char* means;
    std::int32_t id;
  } cases[] = {{"2", "2000.01.01", 4},       {"1", "1753.01.01", 1},      {"17", "1753.01.01", 1},
               {"18", "1800.01.01", 2},      {"19", "1900.01.01", 3},     {"2001", "2001.01.01", 5},
               {"20011", "2001.10.01", 6},   {"20010", "2001.01.01", 5},  {"200112", "2001.12.01", 7},
               {"2001123", "2001.12.30", 8}, {"170005", "1753.05.01", 2}, {"2001051", "2001.05.10", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " means " + c.means);
    query_->Last();
    Clear(box);
    EXPECT_EQ(box->Text(), "    .  .  ");
    EXPECT_EQ(CurrentID(), 8) << "the blank mask searches nothing";
    TypeText(c.typed);
    EXPECT_EQ(CurrentID(), c.id);
  }
  EXPECT_TRUE(ErrorBoxes().empty());
}

TEST_P(SearchBoxOnEachServer, TheBeginningOfAGuidFindsTheSmallestGuidItBegins) {
  TVORAXSearchEdit* box = BoxOver("Azonosito");
  const struct {
    const char* typed;
    std::int32_t id;
  } cases[] = {{"0A1B", 2}, {"0a1b-0001", 3}, {"1B2C3D4F", 5}, {"B", 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Clear(box);
    TypeText(c.typed);
    EXPECT_EQ(CurrentID(), c.id);
  }
  EXPECT_TRUE(ErrorBoxes().empty());
  TypeText("G");
  EXPECT_EQ(CurrentID(), 7);
  EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Érvénytelen szám"});
}

TEST_P(SearchBoxOnEachServer, ASmallIntegerFindsNothingButDescendingStepsBack) {
  BoxOver("Kod");
  TypeText("30");
  EXPECT_EQ(CurrentID(), 1);
  query_->SetSearchDirection(sdDescending);
  query_->Last();
  EXPECT_EQ(CurrentID(), 1);
  TypeText("3");
  EXPECT_EQ(CurrentID(), 2);
  TypeText("0");
  EXPECT_EQ(CurrentID(), 3);
}

TEST_P(SearchBoxOnEachServer, AnEmptiedBoxGoesToTheFirstRow) {
  BoxOver("Nev");
  TypeText("Sz");
  EXPECT_EQ(CurrentID(), 7);
  PressKey(Qt::Key_Backspace);
  EXPECT_EQ(CurrentID(), 7);
  PressKey(Qt::Key_Backspace);
  EXPECT_EQ(CurrentID(), 1);
}

using SearchBoxOnTheStandIn = SearchBox;

TEST_F(SearchBoxOnTheStandIn, UpAndDownMoveTheDatasetOnlyWhenMovingIsEnabled) {
  TVORAXSearchEdit* box = BoxOver("ID");
  PressKey(Qt::Key_Down);
  EXPECT_EQ(CurrentID(), 1);
  box->EnableMoving = true;
  PressKey(Qt::Key_Down);
  PressKey(Qt::Key_Down);
  EXPECT_EQ(CurrentID(), 3);
  PressKey(Qt::Key_Up);
  EXPECT_EQ(CurrentID(), 2);
}

TEST_F(SearchBoxOnTheStandIn, ANewSearchFieldGivesItsMaskAndSizeAndEmptiesTheBox) {
  TVORAXSearchEdit* box = BoxOver("ID");
  TypeText("5");
  query_->SetSearchField("Nev");
  EXPECT_EQ(box->MaxLength(), 30);
  EXPECT_EQ(box->EditMask(), "");
  EXPECT_EQ(box->Text(), "");
  EXPECT_EQ(CurrentID(), 1);
  Field("Datum")->EditMask = "9999.99.99;1;_";
  query_->SetSearchField("Datum");
  EXPECT_EQ(box->EditMask(), "9999.99.99;1;_");
  EXPECT_EQ(box->Text(), "    .  .  ");
  // A dataset that is not searchable has no search field.
  query_->Close();
  query_->SetOptions({});
  query_->SetSearchField("");
  query_->Open();
  EXPECT_EQ(box->EditMask(), "");
  EXPECT_EQ(box->MaxLength(), 0);
}

TEST_F(SearchBoxOnTheStandIn, ADestroyedDatasetLeavesTheBoxSearchingNothing) {
  TVORAXSearchEdit* box = BoxOver("ID");
  delete query_;
  query_ = nullptr;
  EXPECT_EQ(box->Dataset(), nullptr);
  TypeText("5");
  EXPECT_EQ(box->Text(), "5");
  EXPECT_TRUE(ErrorBoxes().empty());
}

TEST_F(SearchBoxOnTheStandIn, ABoxMadeByCodeSearchesOnlyOnceLoaded) {
  auto* box = Place<TVORAXSearchEdit>(10, 10, 200, 21);
  EXPECT_FALSE(box->Ready());
  box->SetDataset(query_);
  query_->Open();
  ShowForm();
  box->SetFocus();
  TypeText("5");
  EXPECT_EQ(CurrentID(), 1);
  EXPECT_TRUE(BoxOver("ID")->Ready());
}

}  // namespace
}  // namespace vorax::testing
