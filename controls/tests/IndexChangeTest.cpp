// The index selector on a form, over the query of Partner's eight rows, whose columns all grow
// with ID: entry 0 orders by ID ascending, entry 1 by Nev descending, entry 2 by Kod ascending.
// Picking an entry reopens the query in that order; a search field set elsewhere is only shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "Recording.h"
#include "controls/TVORAXIndexChange.h"
#include "controls/VORAXControls.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Cp1250.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/VORAXErrors.h"
#include "vcl/Create.h"
#include "vcl/FormResources.h"
#include "vcl/testing/UserInput.h"

namespace vorax::testing {
namespace {

void Fill(rtl::TStrings& Lines, const std::vector<const char*>& Utf8Lines) {
  Lines.Clear();
  for (const char* line : Utf8Lines) Lines.Add(rtl::W(line));
}

std::vector<std::string> Lines(const rtl::TStrings& List) {
  std::vector<std::string> lines;
  for (int i = 0; i < List.Count(); ++i) lines.push_back(List.Get(i));
  return lines;
}

class IndexChangeFixture : public ControlsFixture {
 protected:
  explicit IndexChangeFixture(TServer Server = TServer::StandIn) : ControlsFixture(Server) {
    InitializeVORAXDatabase();
    InitializeVORAXControls();
    // Moving and ordering need no statements that change rows, whose probes are SQL Server's alone.
    query_->SetOptions({dsoSearchable});
    selector_ = new Recording<TVORAXIndexChange>(form_.get(), "selector", journal_);
    selector_->SetName("ixPartner");
    selector_->SetParent(form_.get());
    selector_->SetBounds(10, 10, 150, 24);
    Fill(*selector_->Items(), {"Azonosító", "Név, visszafelé", "Kód"});
    Fill(*selector_->IndexItems(), {"ID", "Nev", "Kod"});
    rtl::TStringList directions;
    Fill(directions, {"A", "D", "A"});
    selector_->SetIndexDirections(&directions);
    selector_->SetStyle(vcl::csDropDownList);
    query_->OnStateChange = [this](TVORAXDataset*) { journal_.push_back("state change"); };
    for (auto* event : {&query_->BeforeOpen, &query_->AfterOpen, &query_->BeforeClose, &query_->AfterClose}) {
      *event = [this](TVORAXDataset*) { journal_.push_back("open or close event"); };
    }
    ShowForm();
  }
  // The form's components write into the journal until they are gone.
  ~IndexChangeFixture() override { form_.reset(); }

  // The IDs of every row from the current one on.
  std::vector<std::int32_t> RemainingIDs() {
    std::vector<std::int32_t> ids;
    for (; !query_->Eof(); query_->Next()) ids.push_back(CurrentID());
    return ids;
  }
  // The user picks the entry below the selected one with the arrow key.
  void PickNext() {
    selector_->SetFocus();
    vcl::testing::PressKey(Qt::Key_Down);
  }

  std::vector<std::string> journal_;
  Recording<TVORAXIndexChange>* selector_ = nullptr;
};

class IndexChangeOnServer : public IndexChangeFixture, public ::testing::WithParamInterface<TServer> {
 protected:
  IndexChangeOnServer() : IndexChangeFixture(GetParam()) {}
};

const std::vector<std::int32_t> kAscending{1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<std::int32_t> kDescending{8, 7, 6, 5, 4, 3, 2, 1};

TEST_P(IndexChangeOnServer, PickingAnotherEntryReopensTheDatasetInItsOrder) {
  query_->Open();
  selector_->SetDataset(query_);
  HandlePostedMessages();
  ASSERT_EQ(selector_->ItemIndex(), 0);
  journal_.clear();

  PickNext();
  HandlePostedMessages();
  EXPECT_EQ(query_->SearchField(), "Nev");
  EXPECT_EQ(query_->SearchDirection(), sdDescending);
  // The fields stay; the selector hears the new search field (and follows it without applying
  // it again), then the fields and the first row as after every open; no open or close event.
  EXPECT_EQ(journal_, (std::vector<std::string>{"selector search", "selector fields", "state change", "selector data 3",
                                                "selector data 1"}));
  EXPECT_EQ(selector_->ItemIndex(), 1);
  EXPECT_EQ(RemainingIDs(), kDescending);

  PickNext();
  EXPECT_EQ(query_->SearchField(), "Kod");
  EXPECT_EQ(query_->SearchDirection(), sdAscending);
  EXPECT_EQ(RemainingIDs(), kAscending);
}

TEST_P(IndexChangeOnServer, AttachingToAnOpenDatasetSelectsTheEntryOfItsSearchField) {
  struct Case {
    const char* searchField;
    int entry;                 // selected afterwards
    const char* appliedField;  // the dataset's search field afterwards
    std::vector<std::int32_t> order;
  };
  const Case cases[] = {
      {"ID", 0, "ID", kAscending},      // already in that order: nothing rebuilt
      {"Osszeg", 0, "ID", kAscending},  // not listed: entry 0 applied
      {"nev", 1, "Nev", kDescending},   // found without case, applied as the entry writes it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.searchField);
    selector_->SetDataset(nullptr);
    query_->Close();
    query_->SetSearchField(c.searchField);
    query_->Open();
    HandlePostedMessages();
    journal_.clear();

    selector_->SetDataset(query_);
    HandlePostedMessages();

    EXPECT_EQ(selector_->ItemIndex(), c.entry);
    EXPECT_EQ(query_->SearchField(), c.appliedField);
    EXPECT_EQ(journal_.empty(), std::string(c.searchField) == c.appliedField) << "rebuilt only for another field";
    EXPECT_EQ(RemainingIDs(), c.order);
  }
}

INSTANTIATE_TEST_SUITE_P(Servers, IndexChangeOnServer, ::testing::Values(TServer::StandIn, TServer::Postgres));

using IndexChangeTest = IndexChangeFixture;

TEST_F(IndexChangeTest, SelectingTheCurrentEntryAgainDoesNothing) {
  query_->Open();
  selector_->SetDataset(query_);
  PickNext();  // Nev descending: 8, 7, 6, ...
  query_->Next();
  query_->Next();
  HandlePostedMessages();
  journal_.clear();

  selector_->SetItemIndex(1);
  HandlePostedMessages();

  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(CurrentID(), 6) << "still on the row it was moved to";
}

TEST_F(IndexChangeTest, ASearchFieldSetByCodeIsShownWithoutASecondRebuild) {
  query_->Open();
  selector_->SetDataset(query_);
  PickNext();  // Nev descending
  HandlePostedMessages();
  journal_.clear();

  query_->SetSearchField("Kod");
  HandlePostedMessages();
  EXPECT_EQ(selector_->ItemIndex(), 2);
  EXPECT_EQ(query_->SearchField(), "Kod");
  EXPECT_EQ(query_->SearchDirection(), sdDescending) << "the direction is the dataset's own";
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "state change"), 1) << "one reopen, by the dataset";

  // Another spelling of a listed field shows its entry, and being only shown it is not applied.
  query_->SetSearchField("NEV");
  EXPECT_EQ(selector_->ItemIndex(), 1);
  EXPECT_EQ(query_->SearchField(), "NEV");

  query_->SetSearchField("Osszeg");
  EXPECT_EQ(selector_->ItemIndex(), -1) << "a field without an entry leaves none selected";
  EXPECT_EQ(query_->SearchField(), "Osszeg");
}

TEST_F(IndexChangeTest, NothingIsAppliedToAClosedOrDestroyedDataset) {
  selector_->SetDataset(query_);
  selector_->SetItemIndex(1);
  EXPECT_EQ(query_->SearchField(), "ID");
  EXPECT_FALSE(query_->GetActive());

  delete query_;
  query_ = nullptr;
  EXPECT_EQ(journal_.back(), "selector destroyed");
  EXPECT_EQ(selector_->Dataset(), nullptr);
  selector_->SetItemIndex(2);
  EXPECT_EQ(selector_->ItemIndex(), 2);
}

TEST_F(IndexChangeTest, DirectionsOtherThanAOrDAreRefusedAndTheOldLinesKept) {
  const std::vector<std::string> kept = Lines(*selector_->IndexDirections());
  for (const std::vector<const char*>& lines :
       std::vector<std::vector<const char*>>{{"a"}, {""}, {"A", "Asc"}, {"D", "A", "d"}, {"A", " D"}}) {
    rtl::TStringList directions;
    Fill(directions, lines);
    const std::string refused = lines.back();
    SCOPED_TRACE(refused);
    try {
      selector_->SetIndexDirections(&directions);
      ADD_FAILURE() << "accepted";
    } catch (const EVORAXError& error) {
      EXPECT_EQ(error.ErrorCode(), VORAX_ERR_BAD_SORT_DIRECTION);
      EXPECT_EQ(error.Message(), rtl::W("Nem megfelelő sorbarendezési irány: ") + refused +
                                     rtl::W("\r\nKomponens: ixPartner Hívó: TVORAXIndexChange.SetIndexDirections>1"));
    }
    EXPECT_EQ(Lines(*selector_->IndexDirections()), kept);
  }
  rtl::TStringList accepted;
  Fill(accepted, {"D", "D", "A", "A"});
  selector_->SetIndexDirections(&accepted);
  EXPECT_EQ(Lines(*selector_->IndexDirections()), Lines(accepted));
}

TEST_F(IndexChangeTest, AMissingDirectionLeavesTheDatasetClosed) {
  rtl::TStringList directions;
  Fill(directions, {"A", "D"});
  selector_->SetIndexDirections(&directions);
  query_->Open();
  selector_->SetDataset(query_);

  EXPECT_THROW(selector_->SetItemIndex(2), rtl::EListError);
  EXPECT_FALSE(query_->GetActive());
}

// A form of its own resource with a selector over a query of its own.
class TIndexChangeForm : public vcl::TForm {
 public:
  explicit TIndexChangeForm(rtl::TComponent* AOwner) : TForm(AOwner) {}
  static const rtl::TClassInfo& StaticClass() {
    static const rtl::TClassInfo info = rtl::TClassBuilder<TIndexChangeForm, vcl::TForm>("TIndexChangeForm")
                                            .Field("qyForm", &TIndexChangeForm::qyForm)
                                            .Field("ixForm", &TIndexChangeForm::ixForm)
                                            .Field("ixAlone", &TIndexChangeForm::ixAlone)
                                            .Build();
    return info;
  }
  const rtl::TClassInfo& ClassType() const override { return StaticClass(); }

  TVORAXQuery* qyForm = nullptr;
  TVORAXIndexChange* ixForm = nullptr;
  TVORAXIndexChange* ixAlone = nullptr;
};

const bool registered = [] {
  vcl::RegisterFormResource("TIndexChangeForm", rtl::W(R"(object IndexChangeForm: TIndexChangeForm
  Left = 20
  Top = 20
  Caption = 'Sorrendek'
  ClientHeight = 100
  ClientWidth = 300
  object qyForm: TVORAXQuery
    SearchField = 'kod'
  end
  object ixForm: TVORAXIndexChange
    Left = 8
    Top = 8
    Width = 150
    Dataset = qyForm
    ItemHeight = 20
    Items.Strings = (
      'Azonosító'
      'Név'
      'Kód')
    IndexItems.Strings = (
      'ID'
      'Nev'
      'Kod')
    IndexDirections.Strings = (
      'A'
      'A'
      'D')
  end
  object ixAlone: TVORAXIndexChange
    Left = 8
    Top = 40
    Width = 150
    Items.Strings = (
      'Azonosító'
      'Név')
  end
end
)"));
  return true;
}();

TEST_F(IndexChangeTest, LoadingMakesADropDownListOnTheEntryOfTheDatasetsField) {
  const std::unique_ptr<TIndexChangeForm> loaded(vcl::Create<TIndexChangeForm>(nullptr));
  EXPECT_EQ(loaded->ixForm->Style(), vcl::csDropDownList);
  EXPECT_EQ(loaded->ixForm->ItemIndex(), 2);
  EXPECT_EQ(Lines(*loaded->ixForm->IndexDirections()), (std::vector<std::string>{"A", "A", "D"}));
  EXPECT_EQ(loaded->ixForm->Color(), vcl::clBtnFace);
  EXPECT_EQ(loaded->ixForm->ItemHeight(), 20);
  EXPECT_EQ(loaded->ixAlone->ItemHeight(), 13);
  EXPECT_EQ(loaded->ixAlone->Style(), vcl::csDropDownList);
  EXPECT_EQ(loaded->ixAlone->ItemIndex(), 0);
}

TEST_F(IndexChangeTest, TheMouseEnteringAndLeavingFiresTheEventsWithTheSelector) {
  std::vector<std::string> events;
  selector_->OnMouseEnter = [&](vcl::TControl* Sender) { events.push_back(Sender == selector_ ? "enter" : "?"); };
  selector_->OnMouseLeave = [&](vcl::TControl* Sender) { events.push_back(Sender == selector_ ? "leave" : "?"); };

  vcl::testing::MoveMouse(*form_, vcl::TPoint{300, 200});
  vcl::testing::MoveMouse(*selector_, vcl::TPoint{20, 10});
  vcl::testing::MoveMouse(*form_, vcl::TPoint{300, 200});

  EXPECT_EQ(events, (std::vector<std::string>{"enter", "leave"}));
}

}  // namespace
}  // namespace vorax::testing
