// Opening, closing and walking a query through its sliding row cache, with its events and the
// messages its controls receive; the same cases run on every driver of the program.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "NavigationFixture.h"
#include "RaisedError.h"
#include "rtl/Format.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TVORAXCache.h"

namespace vorax::testing {
namespace {

using Journal = std::vector<std::string>;

// --- Walking the rows --------------------------------------------------------------------------

struct WalkCase {
  // Used as the suffix of the test name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::int32_t cacheSize;
  // Empty means that no key is set.
  const char* primaryKey;
  TVORAXCursorType cursorType;
};

// Lets a failure print the name of the case instead of the raw bytes of the structure.
std::ostream& operator<<(std::ostream& out, const WalkCase& c) { return out << c.name; }

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class NavigationWalkTest : public NavigationFixture, public ::testing::WithParamInterface<WalkCase> {};

// Every move against a model of the result: forward past the end, back past the start, then
// turns at and inside the window's edges, with First and Last in between.
TEST_P(NavigationWalkTest, EveryMoveReachesTheRowAModelOfTheResultExpects) {
  // Window size, cursor type and key are all set before Open, which builds the window from the
  // first rows.
  query_->SetCacheSize(GetParam().cacheSize);
  query_->SetCursorType(GetParam().cursorType);
  query_->PrimaryKey = GetParam().primaryKey;
  query_->Open();
  ASSERT_EQ(query_->PrepareState(), psPositioned);
  ASSERT_EQ(query_->DataMode(), dsBrowse);

  // The model counts rows from 0 and the table counts IDs from 1, hence the row + 1 in the checks
  // below.
  int row = 0;
  bool bof = true, eof = false;
  // The pieces form one string. Of the first nine N, six reach row 7, the seventh sets Eof and two
  // more change nothing; the nine P then do the same towards the start.
  const std::string moves =
      "NNNNNNNNN"
      "PPPPPPPPP"
      "NNNPPNNNNNPPPP"
      "L"
      "PPPN"
      "F"
      "NNPNNNNNNN"
      "PNPNP"
      "L"
      "N"
      "F"
      "P";
  for (std::size_t step = 0; step < moves.size(); ++step) {
    switch (moves[step]) {
      case 'N':
        query_->Next();
        bof = false;
        // Arriving on the last row does not set Eof. Only a further Next that finds no row does,
        // and the current row stays where it is.
        if (row < kRows - 1)
          ++row;
        else
          eof = true;
        break;
      case 'P':
        query_->Prior();
        // The same holds at the start: Bof is set by a Prior from the first row, not by arriving
        // there.
        if (row > 0)
          --row;
        else
          bof = true;
        eof = false;
        break;
      case 'F':
        query_->First();
        row = 0, bof = true, eof = false;
        break;
      case 'L':
        query_->Last();
        // Last sets Eof at once, although reaching the same row with Next would leave it false.
        row = kRows - 1, bof = false, eof = true;
        break;
    }
    SCOPED_TRACE("move " + std::to_string(step) + " " + moves[step]);
    // A wrong row ends the test, since later moves would be compared with a model that is already
    // out of step.
    ASSERT_EQ(CurrentId(), row + 1);
    ASSERT_EQ(query_->FieldByName("Name")->GetAsString(), "n" + std::to_string(row + 1));
    EXPECT_EQ(query_->Bof(), bof);
    EXPECT_EQ(query_->Eof(), eof);
    EXPECT_FALSE(query_->IsEmpty());
  }
}

// The window sizes lie below, at and above the seven rows. The Code cases pass row 4, whose key is
// empty, and the last case repeats the walk on a dynamic cursor.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavigationWalkTest,
    ::testing::Values(WalkCase{"one_row_window", 1, "", ctStatic}, WalkCase{"two_rows_no_key", 2, "", ctStatic},
                      WalkCase{"three_rows_no_key", 3, "", ctStatic}, WalkCase{"whole_result", 7, "", ctStatic},
                      WalkCase{"larger_than_result", 10, "", ctStatic}, WalkCase{"integer_key", 2, "ID", ctStatic},
                      WalkCase{"text_key_with_an_empty_one", 3, "Code", ctStatic},
                      WalkCase{"text_key_four_rows", 4, "Code", ctStatic},
                      WalkCase{"dynamic_cursor", 3, "ID", ctDynamic}),
    [](const ::testing::TestParamInfo<WalkCase>& param) { return std::string(param.param.name); });

using NavigationTest = NavigationFixture;

TEST_F(NavigationTest, AWindowLargerThanTheResultHoldsEveryRowAndLastEndsOnTheLastSlot) {
  Text({"SELECT ID, Name", "FROM Nav", "WHERE ID <= 3", "ORDER BY ID"});
  query_->SetCacheSize(5);
  query_->Open();
  const TVORAXCache& cache = *query_->Cache();
  EXPECT_EQ(cache.CurrentRow, 1);
  // Slots count from 1; three rows fill slots 1 to 3 and leave 4 and 5 invalid.
  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(cache.RowValid(slot), slot <= 3) << slot;
  query_->Next();
  query_->Next();
  EXPECT_EQ(cache.CurrentRow, 3);
  EXPECT_FALSE(query_->Eof());
  query_->Next();
  EXPECT_TRUE(query_->Eof());
  EXPECT_EQ(CurrentId(), 3);

  query_->First();
  query_->Last();
  // Last must stop on the last filled slot, 3, and not on the end of the window, 5.
  EXPECT_EQ(cache.CurrentRow, 3);
  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(cache.RowValid(slot), slot <= 3) << slot;
  EXPECT_EQ(CurrentId(), 3);
  query_->Prior();
  query_->Prior();
  EXPECT_EQ(CurrentId(), 1);
}

TEST_F(NavigationTest, AnEmptyResultIsBofAndEofWithoutARow) {
  Text({"SELECT ID, Name", "FROM Nav", "WHERE ID > 100"});
  query_->Open();
  EXPECT_TRUE(query_->Bof());
  EXPECT_TRUE(query_->Eof());
  EXPECT_TRUE(query_->IsEmpty());
  // The current slot is 1 although no row is there, so CurrentRow alone does not tell whether a
  // row exists.
  EXPECT_EQ(query_->Cache()->CurrentRow, 1);
  // An indicator of -1 marks a null value, so a field read without a row gives an empty text.
  for (int i = 0; i < query_->Cache()->ItemCount(); ++i) EXPECT_EQ(query_->Cache()->Items(i).Indicator, -1);
  EXPECT_EQ(query_->FieldByName("Name")->GetAsString(), "");
  query_->Next();
  query_->Prior();
  query_->Last();
  // None of the three moves may clear a flag while there is no row to go to.
  EXPECT_TRUE(query_->Bof());
  EXPECT_TRUE(query_->Eof());
}

// Each line reaches the server with its line break: the comment ends at its line and the WHERE
// line after it still filters.
TEST_F(NavigationTest, ACommentLineDoesNotSwallowTheLinesAfterIt) {
  Text({"SELECT ID, Name -- every column we need", "FROM Nav", "-- only the last rows", "WHERE ID > 5", "ORDER BY ID"});
  query_->Open();
  // If the lines were joined without breaks, the first comment would swallow the FROM line and all
  // after it. If only the WHERE line were lost, the first ID would be 1.
  EXPECT_EQ(CurrentId(), 6);
  query_->Next();
  EXPECT_EQ(CurrentId(), 7);
  query_->Next();
  EXPECT_TRUE(query_->Eof());
}

TEST_F(NavigationTest, ClosingKeepsThePreparationAndTheNextOpenStartsAtTheFirstRowAgain) {
  query_->Open();
  query_->Next();
  query_->Next();
  query_->Close();
  // Closing goes back only to the created cache, not to psUnprepared.
  EXPECT_EQ(query_->PrepareState(), psCacheCreated);
  EXPECT_EQ(query_->DataMode(), dsInactive);
  // A closed dataset has Bof false and Eof true, while an open one with an empty result has both
  // true.
  EXPECT_FALSE(query_->Bof());
  EXPECT_TRUE(query_->Eof());
  query_->Open();
  EXPECT_EQ(CurrentId(), 1);
  EXPECT_TRUE(query_->Bof());
}

TEST_F(NavigationTest, NavigationOnAClosedDatasetRefusesOrOpensWithAutoOpen) {
  JournalEvents();
  struct Move {
    const char* location;
    std::function<void(TVORAXDataset&)> move;
  };
  // The location is the caller named in the message. First reports InternalFirst, while the other
  // three report their own names.
  const Move moves[] = {{"TVORAXDataset.InternalFirst>1", [](TVORAXDataset& d) { d.First(); }},
                        {"TVORAXDataset.Next>1", [](TVORAXDataset& d) { d.Next(); }},
                        {"TVORAXDataset.Prior>1", [](TVORAXDataset& d) { d.Prior(); }},
                        {"TVORAXDataset.Last>1", [](TVORAXDataset& d) { d.Last(); }}};
  for (const Move& m : moves) {
    const EVORAXError e = Raised([&] { m.move(*query_); });
    EXPECT_EQ(e.ErrorCode(), VORAX_ERR_DATASET_CLOSED);
    EXPECT_EQ(e.Message(),
              testing::Raised(rtl::Format(VORAXMessage(VORAX_ERR_DATASET_CLOSED), "qyNav"), "qyNav", m.location));
    // BeforeScroll fires before the closed state is noticed, so a handler runs even for a refused
    // move.
    EXPECT_EQ(Heard(), (Journal{"BeforeScroll"})) << m.location;
  }
  query_->AutoOpen = true;
  // The dataset opens on row 1 and the move is then carried out, which gives ID 2.
  query_->Next();
  EXPECT_EQ(query_->DataMode(), dsBrowse);
  EXPECT_EQ(CurrentId(), 2);
}

// --- Events and messages -----------------------------------------------------------------------

TEST_F(NavigationTest, OpeningTellsTheControlsByKindAndFiresTheEventsInOrder) {
  JournalEvents();
  Control("edit", TVORAXControlKind::Edit);
  Control("search", TVORAXControlKind::SearchEdit);
  Control("grid", TVORAXControlKind::Grid);
  // The journal mixes two kinds of message. Sent ones appear during the call, between the events;
  // posted ones, the "data" lines here, appear only when Heard dispatches them, so they come last
  // whatever moment they were posted.
  query_->Open();
  // The field list is built first, then the open tells the controls.
  EXPECT_EQ(Heard(),
            (Journal{"BeforeOpen", "edit fields", "search fields", "grid fields", "search search", "edit fields",
                     "search fields", "grid fields", "edit repaint", "search repaint", "StateChange", "AfterOpen",
                     // posted, in posting order
                     "edit data 3", "search data 3", "grid data 3", "edit data 1", "search data 1", "grid data 1"}));

  // Open on an open dataset closes it first; AfterOpen fires once.
  query_->Open();
  // The fields are told once this time, because the field list is already built. Code 4 belongs to
  // the close inside this Open but is posted, so it shows up after AfterOpen and ahead of codes 3
  // and 1.
  EXPECT_EQ(Heard(), (Journal{"BeforeOpen",    "BeforeClose", "AfterClose",    "search search",  "edit fields",
                              "search fields", "grid fields", "edit repaint",  "search repaint", "StateChange",
                              "AfterOpen",     "edit data 4", "search data 4", "grid data 4",    "edit data 3",
                              "search data 3", "grid data 3", "edit data 1",   "search data 1",  "grid data 1"}));
}

TEST_F(NavigationTest, CloseOnAClosedDatasetStillFiresItsEventsAndPostsCode4) {
  JournalEvents();
  Control("edit", TVORAXControlKind::Edit);
  query_->Close();
  // Nothing was open, yet both events fire and the controls are told.
  EXPECT_EQ(Heard(), (Journal{"BeforeClose", "AfterClose", "edit data 4"}));
  EXPECT_EQ(query_->PrepareState(), psUnprepared);
}

TEST_F(NavigationTest, AMoveThatDoesNotHappenOnlyTellsTheNavigators) {
  query_->Open();
  query_->Last();
  // The journal starts after Open and Last, so their events and messages do not appear in it.
  JournalEvents();
  Control("edit", TVORAXControlKind::Edit);
  Control("navigator", TVORAXControlKind::Navigator);
  query_->Next();
  // The row did not change, so the edit hears nothing and AfterScroll does not fire. The navigator
  // is told even so.
  EXPECT_EQ(Heard(), (Journal{"BeforeScroll", "navigator data 1"}));
  // Last while Eof is set fetches nothing.
  query_->Last();
  EXPECT_EQ(Heard(), (Journal{"BeforeScroll"}));
  query_->Prior();
  EXPECT_EQ(Heard(), (Journal{"BeforeScroll", "edit repaint", "navigator repaint", "AfterScroll", "edit data 1",
                              "navigator data 1"}));
  query_->First();
  query_->First();  // at the first row already: no fetch, no AfterScroll, the controls still told
  // Both calls run before one dispatch: the sent entries of the two come first, then the posted
  // data messages of the two. The missing second AfterScroll shows that the second call did not
  // move.
  EXPECT_EQ(Heard(),
            (Journal{"BeforeScroll", "edit repaint", "navigator repaint", "AfterScroll", "BeforeScroll", "edit repaint",
                     "navigator repaint", "edit data 1", "navigator data 1", "edit data 1", "navigator data 1"}));
}

TEST_F(NavigationTest, MoveByStepsWithItsEventsAndTellsTheControlsOnceAtTheEnd) {
  query_->Open();
  // Five steps from ID 1 lead to ID 6, so the -3 below ends on ID 3.
  query_->MoveBy(5);
  JournalEvents();
  Control("edit", TVORAXControlKind::Edit);
  query_->MoveBy(0);
  // Zero steps leave no trace: no event and no closing message.
  EXPECT_EQ(Heard(), Journal{});
  query_->MoveBy(-3);
  EXPECT_EQ(Heard(), (Journal{"BeforeScroll", "AfterScroll", "BeforeScroll", "AfterScroll", "BeforeScroll",
                              "AfterScroll", "edit data 1"}));
  EXPECT_EQ(CurrentId(), 3);
  // Past the end the steps go on without moving; navigators hear nothing of them.
  Control("navigator", TVORAXControlKind::Navigator);
  query_->MoveBy(6);
  EXPECT_EQ(CurrentId(), 7);
  // From ID 3 four steps reach ID 7 and fire both events. The other two find no row and fire only
  // BeforeScroll.
  EXPECT_EQ(Heard(), (Journal{"BeforeScroll", "AfterScroll", "BeforeScroll", "AfterScroll", "BeforeScroll",
                              "AfterScroll", "BeforeScroll", "AfterScroll", "BeforeScroll", "BeforeScroll",
                              "edit data 1", "navigator data 1"}));
  EXPECT_TRUE(query_->ControlsEnabled());
}

TEST_F(NavigationTest, AFailingStepOfMoveByEnablesTheControlsAgainAndTellsThemNothing) {
  query_->Open();
  Control("edit", TVORAXControlKind::Edit);
  int scrolls = 0;
  query_->AfterScroll = [&](TVORAXDataset*) {
    // The event fires after the step, so the second call happens on row 3, which is where the
    // dataset stays. The remaining two steps are not made.
    if (++scrolls == 2) throw std::runtime_error("stop");
  };
  EXPECT_THROW(query_->MoveBy(4), std::runtime_error);
  EXPECT_TRUE(query_->ControlsEnabled());
  // The closing message is left out when a step throws, although the row has changed.
  EXPECT_EQ(Heard(), Journal{});
  EXPECT_EQ(CurrentId(), 3);
}

TEST_F(NavigationTest, WhileControlsAreDisabledAFieldChangeReachesOnlyTheEvent) {
  query_->Open();
  Control("edit", TVORAXControlKind::Edit);
  TVORAXField* name = query_->FieldByName("Name");
  int changes = 0;
  query_->OnDataChange = [&](TVORAXDataset*) { ++changes; };
  query_->DataChanged(name);
  EXPECT_EQ(Heard(), (Journal{"edit data 2 Name"}));  // sent: in the journal before any dispatch
  // The handler runs inside MoveBy, while the controls are disabled.
  query_->AfterScroll = [&](TVORAXDataset* dataset) { dataset->DataChanged(name); };
  query_->MoveBy(1);
  // One change came from the direct call and one from the handler. The second raised the event,
  // but no "edit data 2 Name" reached the control.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Heard(), (Journal{"edit data 1"}));
  // A null field does not raise OnDataChange.
  query_->DataChanged(nullptr);
  EXPECT_EQ(changes, 2);
}

TEST_F(NavigationTest, AFieldChangeOnAClosedDatasetRefusesOrOpensWithAutoOpen) {
  // Preparing already builds the field list, so a field can be had while the dataset is still
  // closed.
  query_->Prepare();
  TVORAXField* name = query_->Fields()->Items(2);
  Control("edit", TVORAXControlKind::Edit);
  int changes = 0;
  query_->OnDataChange = [&](TVORAXDataset*) { ++changes; };
  EXPECT_EQ(Raised([&] { query_->DataChanged(name); }).ErrorCode(), VORAX_ERR_DATASET_CLOSED);
  // The refusal comes before the event, so a handler does not see a change on a closed dataset.
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(Heard(), Journal{});
  query_->AutoOpen = true;
  query_->DataChanged(name);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(query_->DataMode(), dsBrowse);
}

TEST_F(NavigationTest, AControlRegisteredTwiceHearsTwiceAndLeavesAfterTwoUnregistrations) {
  RecordingControl& edit = Control("edit", TVORAXControlKind::Edit);
  // Control has registered it once already, so this is the second entry of the same pointer.
  query_->RegisterControl(&edit);
  query_->NotifyFieldsChanged();
  EXPECT_EQ(Heard(), (Journal{"edit fields", "edit fields"}));
  query_->UnregisterControl(&edit);
  query_->NotifyFieldsChanged();
  EXPECT_EQ(Heard(), (Journal{"edit fields"}));
  query_->UnregisterControl(&edit);
  // Nothing is left to remove here; an unregistration too many must be harmless.
  query_->UnregisterControl(&edit);
  EXPECT_TRUE(query_->DataControls().empty());
}

TEST_F(NavigationTest, AtDesignTimeTheSearchFieldMessageIsNotSent) {
  Control("search", TVORAXControlKind::SearchEdit);
  Control("index", TVORAXControlKind::IndexChange);
  Control("navigator", TVORAXControlKind::Navigator);
  query_->NotifySearchControls();
  // The search message goes to the search edit and the index control but not to the navigator.
  EXPECT_EQ(Heard(), (Journal{"search search", "index search"}));
  query_->SetDesigning(true);
  query_->NotifySearchControls();
  query_->NotifyFieldsChanged();
  query_->NotifyControls(1);
  // The first call at design time leaves no entry, while the field and data messages still reach
  // all three controls.
  EXPECT_EQ(Heard(), (Journal{"search fields", "index fields", "navigator fields", "search data 1", "index data 1",
                              "navigator data 1"}));
}

TEST_F(NavigationTest, DestroyingAnOpenDatasetTellsEachControlOnceLastFirstAndPostsNoCode4) {
  query_->Open();
  // Empties the journal and dispatches what Open may have posted, so that only the destruction is
  // recorded below.
  Heard();
  Control("first", TVORAXControlKind::Edit);
  RecordingControl& second = Control("second", TVORAXControlKind::Navigator);
  // The second control takes itself off the list while the list is being walked. The first and the
  // third must still be told exactly once.
  second.UnregisterOnDestroyed(query_);
  Control("third", TVORAXControlKind::Grid);
  JournalEvents();
  delete query_;
  // The fixture keeps this raw pointer, so it is cleared as soon as the object is gone.
  query_ = nullptr;
  EXPECT_EQ(Heard(), (Journal{"BeforeClose", "AfterClose", "third destroyed", "second destroyed", "first destroyed"}));
}

// --- Failures ------------------------------------------------------------------------------------

// The repaint at the first row fails after the statement ran: the cursor is closed again, so
// that the next open executes on a free statement.
TEST_F(NavigationTest, AnOpenThatFailsAfterExecutingClosesItsCursorAndTheNextOpenWorks) {
  RecordingControl& edit = Control("edit", TVORAXControlKind::Edit);
  // Only one repaint fails, so the second Open can succeed with the same control.
  edit.FailRepaints(1);
  EXPECT_THROW(query_->Open(), std::runtime_error);
  EXPECT_EQ(query_->DataMode(), dsInactive);
  // The failed open ends in the same state as an ordinary Close: the preparation is kept and the
  // cursor is closed.
  EXPECT_EQ(query_->PrepareState(), psCacheCreated);
  query_->Open();
  EXPECT_EQ(CurrentId(), 1);
  query_->Last();
  EXPECT_EQ(CurrentId(), 7);
}

TEST_F(NavigationTest, OpeningAStatementWithoutRowsIsRefused) {
  // No row has the ID 0, so the table stays as it is even if the statement is executed.
  Text({"UPDATE Nav SET Name = 'x' WHERE ID = 0"});
  const EVORAXError e = Raised([&] { query_->Open(); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERR_NOT_SEARCHABLE);
  EXPECT_EQ(query_->DataMode(), dsInactive);
}

}  // namespace
}  // namespace vorax::testing
