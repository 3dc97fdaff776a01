// Edit, insert and post on the SQL Server stand-in, whose generated statements the dataset's
// column probe builds: what reaches the table, where the dataset stands afterwards, and the
// refusals.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "RaisedError.h"
#include "RecordingControl.h"
#include "TwoWayFixture.h"
#include "uVORAXConsts.h"
#include "win/WindowMessages.h"
#include "uVORAXDatabase/TGuidClass.h"
#include "uVORAXDatabase/TVORAXCache.h"

namespace vorax::testing {
namespace {

// --- Edit and post -----------------------------------------------------------------------------

TEST_F(TwoWayFixture, EditedRowIsWrittenAndStaysCurrent) {
  query_->Open();
  query_->Next();
  query_->Edit();
  EXPECT_EQ(query_->DataMode(), dsEdit);
  query_->FieldByName("Code")->SetAsString("new");
  query_->Post();
  EXPECT_EQ(query_->DataMode(), dsBrowse);
  EXPECT_EQ(query_->RowsAffected(), 1);
  EXPECT_EQ(Id(), 2);
  EXPECT_EQ(query_->FieldByName("Code")->GetAsString(), "new");
  // The window's slot holds the posted values too.
  query_->Next();
  query_->Prior();
  EXPECT_EQ(query_->FieldByName("Code")->GetAsString(), "new");
  EXPECT_EQ(TableRows(), (std::vector<std::string>{"1:k1", "2:new", "3:k3", "4:k4", "5:k5"}));
}

// The key of row 2 is overwritten with 1 before the post, yet row 1 must keep "k1". The UPDATE
// therefore has to look for the key the row had when Edit began; with the edited value its WHERE
// would hit row 1 and leave "1:edited". The expected table also shows that the new key is not
// written: the row stays 2.
TEST_F(TwoWayFixture, AnEditedKeyNeverRedirectsTheUpdateToAnotherRow) {
  query_->Open();
  query_->Next();
  query_->Edit();
  query_->FieldByName("ID")->SetAsInteger(1);  // the key of another row
  query_->FieldByName("Code")->SetAsString("edited");
  query_->Post();
  EXPECT_EQ(query_->RowsAffected(), 1);
  EXPECT_EQ(TableRows(), (std::vector<std::string>{"1:k1", "2:edited", "3:k3", "4:k4", "5:k5"}));
}

TEST_F(TwoWayFixture, AnUpdateThatFindsNoRowIsRefusedAndTheEditStaysPending) {
  query_->Open();
  query_->Next();
  query_->Edit();
  query_->FieldByName("Code")->SetAsString("lost");
  // The row is deleted behind the dataset's back once the edit has begun, so the UPDATE runs
  // without an ODBC failure but matches nothing. Post has to turn that zero count into an error,
  // and it must leave the mode and the typed text alone so that the user's input is not lost.
  Run("DELETE FROM Ed WHERE ID = 2");
  EXPECT_EQ(Raised([&] { query_->Post(); }).ErrorCode(), VORAX_ERR_ROW_TO_UPDATE_GONE);
  EXPECT_EQ(query_->DataMode(), dsEdit);
  EXPECT_EQ(query_->FieldByName("Code")->GetAsString(), "lost");
}

TEST_F(TwoWayFixture, AMoveAndAClosePostThePendingRowFirst) {
  // With AutoEdit a field write on a browsed row starts the edit by itself, so no Edit call
  // appears below. Next then has to post row 1 before it leaves it, and Close has to post row 2
  // before the buffers go.
  query_->AutoEdit = true;
  query_->Open();
  query_->FieldByName("Code")->SetAsString("moved");
  query_->Next();
  EXPECT_EQ(Id(), 2);
  query_->FieldByName("Code")->SetAsString("closed");
  query_->Close();
  EXPECT_EQ(TableRows(), (std::vector<std::string>{"1:moved", "2:closed", "3:k3", "4:k4", "5:k5"}));
}

TEST_F(TwoWayFixture, ModeRulesAndTheirRefusals) {
  // Each refusal needs its own state, so the order of the steps matters. The dataset is still
  // closed here, with options that permit editing, which leaves the closed state as the reason.
  EXPECT_EQ(Raised([&] { query_->Edit(); }).ErrorCode(), VORAX_ERR_DATASET_CLOSED);
  EXPECT_EQ(Raised([&] { query_->Post(); }).ErrorCode(), VORAX_ERR_NOT_EDITING);
  query_->Open();
  std::vector<std::string> events;
  query_->BeforeEdit = [&](TVORAXDataset*) { events.push_back("BeforeEdit"); };
  query_->AfterEdit = [&](TVORAXDataset*) { events.push_back("AfterEdit"); };
  query_->Edit();
  // A second Edit on a row already being edited does nothing: the handlers have run once, not
  // twice.
  query_->Edit();
  EXPECT_EQ(events, (std::vector<std::string>{"BeforeEdit", "AfterEdit"}));
  // Insert does not post a pending edit on its own, unlike a move; it refuses.
  EXPECT_EQ(Raised([&] { query_->Insert(); }).ErrorCode(), VORAX_ERR_ALREADY_EDITING);
  query_->Post();
  query_->ReadOnly = true;
  EXPECT_EQ(Raised([&] { query_->Edit(); }).ErrorCode(), VORAX_ERR_NOT_PERMITTED);
  query_->ReadOnly = false;
  query_->Close();
  query_->SetOptions({dsoSearchable});
  // The dataset is closed again, but the answer is not VORAX_ERR_DATASET_CLOSED as at the start:
  // the missing option is reported ahead of the closed state.
  EXPECT_EQ(Raised([&] { query_->Edit(); }).ErrorCode(), VORAX_ERR_NOT_UPDATABLE);
  EXPECT_EQ(Raised([&] { query_->Insert(); }).ErrorCode(), VORAX_ERR_NOT_INSERTABLE);
  query_->SetOptions({dsoSearchable, dsoInsertable, dsoDeletable, dsoUpdatable});
  // Emptied while the dataset is closed, so the next Open finds no row. Edit needs a current row
  // and is refused, whereas Insert needs none and must succeed.
  Run("DELETE FROM Ed");
  query_->Open();
  EXPECT_EQ(Raised([&] { query_->Edit(); }).ErrorCode(), VORAX_ERR_EMPTY_DATASET);
  query_->Insert();
  EXPECT_EQ(query_->DataMode(), dsInsert);
}

// --- Insert and post ---------------------------------------------------------------------------

struct InsertCase {
  // Becomes the suffix of the test's name, where GoogleTest takes only letters, digits and
  // underscores.
  const char* name;
  const char* primaryKey;
  const char* searchField;
};
std::ostream& operator<<(std::ostream& out, const InsertCase& c) { return out << c.name; }

class InsertTest : public TwoWayFixture, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertTest, APostedRowIsFoundAgainByItsKey) {
  Run("UPDATE Ed SET Code = 'same'");  // many rows share the search value: the key decides
  query_->PrimaryKey = GetParam().primaryKey;
  query_->SetSearchField(GetParam().searchField);
  query_->Open();
  query_->Insert();
  query_->FieldByName("ID")->SetAsInteger(7);
  query_->FieldByName("Code")->SetAsString("same");
  query_->FieldByName("Amount")->SetAsFloat(7.25);
  query_->Post();
  EXPECT_EQ(query_->DataMode(), dsBrowse);
  EXPECT_EQ(Id(), 7);
  EXPECT_DOUBLE_EQ(query_->FieldByName("Amount")->GetAsFloat(), 7.25);
  EXPECT_FALSE(query_->Bof());
  EXPECT_FALSE(query_->Eof());
  // The posted row is found through the relocate statement, and the dataset stays on it until
  // First runs the select statement again.
  EXPECT_EQ(query_->CurrentStatement(), query_->RelocateStatement());
  query_->First();
  EXPECT_EQ(query_->CurrentStatement(), query_->SelectStatement());
  // Five rows plus the new one make 6; -1 is accepted too, because an ODBC driver may answer
  // SQLRowCount that way when the count is not available.
  EXPECT_EQ(query_->RowCount() == 6 || query_->RowCount() == -1, true) << query_->RowCount();
}

// In the first case all six rows tie on Code, so only the key can pick row 7. In the second the
// search field is the key itself, and the search value alone is enough.
INSTANTIATE_TEST_SUITE_P(Keys, InsertTest,
                         ::testing::Values(InsertCase{"TextSearchIntegerKey", "ID", "Code"},
                                           InsertCase{"IntegerSearchAndKey", "ID", "ID"}),
                         [](const auto& param) { return std::string(param.param.name); });

// After a relocated insert the dataset stands on the relocate statement; First and Last must refill
// the whole window from the statement they run, so a walk from either end meets every row once.
struct WalkAfterInsertCase {
  const char* name;
  bool fromLast;
  // The keys in the order of the walk, so descending when it starts from the last row.
  std::vector<int> ids;
};
std::ostream& operator<<(std::ostream& out, const WalkAfterInsertCase& c) { return out << c.name; }

class WalkAfterInsertTest : public TwoWayFixture, public ::testing::WithParamInterface<WalkAfterInsertCase> {};

TEST_P(WalkAfterInsertTest, FirstAndLastRefillTheWindowFromTheirOwnStatement) {
  query_->Open();
  query_->Insert();
  query_->FieldByName("ID")->SetAsInteger(7);
  query_->FieldByName("Code")->SetAsString("k7");
  query_->Post();
  // An ASSERT, because the walk proves something only if it starts from the relocate statement.
  ASSERT_EQ(query_->CurrentStatement(), query_->RelocateStatement());

  std::vector<int> walked;
  if (GetParam().fromLast) {
    // Bof is raised only by the Prior that steps off the first row, so row 1 is still recorded
    // before the loop ends.
    for (query_->Last(); !query_->Bof(); query_->Prior()) walked.push_back(Id());
  } else {
    for (query_->First(); !query_->Eof(); query_->Next()) walked.push_back(Id());
  }
  EXPECT_EQ(walked, GetParam().ids);
  EXPECT_EQ(query_->CurrentStatement(), query_->SelectStatement());
}

INSTANTIATE_TEST_SUITE_P(Ends, WalkAfterInsertTest,
                         ::testing::Values(WalkAfterInsertCase{"First", false, {1, 2, 3, 4, 5, 7}},
                                           WalkAfterInsertCase{"Last", true, {7, 5, 4, 3, 2, 1}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TwoWayFixture, ATextKeyIsFoundAgainToo) {
  // The relocation has to pass the key as text here. Rows 2 and 8 share the Amount 2.5, so "k8"
  // must decide between them.
  query_->PrimaryKey = "Code";
  query_->SetSearchField("Amount");
  query_->Open();
  query_->Insert();
  query_->FieldByName("ID")->SetAsInteger(8);
  query_->FieldByName("Code")->SetAsString("k8");
  query_->FieldByName("Amount")->SetAsFloat(2.5);  // the search value of row 2 as well
  query_->Post();
  EXPECT_EQ(Id(), 8);
}

// A bound edit holding text typed but not yet written into its field.
class TypingEdit : public RecordingControl {
 public:
  // The base is initialised before name_, so it receives Name before the move empties it. The
  // journal is held by reference and must outlive the control.
  TypingEdit(std::string Name, bool HasFocus, TVORAXField* Field, std::vector<std::string>& Journal)
      : RecordingControl(Name, TVORAXControlKind::Edit, Journal),
        name_(std::move(Name)),
        focused_(HasFocus),
        field_(Field),
        journal_(Journal) {}
  bool Focused() const override { return focused_; }
  // The journal entry comes before the field write, so that the notifications caused by the write
  // are listed after it. The value equals the Code of row 3 on purpose, to give the relocation two
  // candidates.
  void UpdateData() override {
    journal_.push_back(name_ + " writes");
    field_->SetAsString("k3");
  }

 private:
  std::string name_;
  bool focused_;
  TVORAXField* field_;
  std::vector<std::string>& journal_;
};

TEST_F(TwoWayFixture, PostTakesTheFocusedEditsTextAndTellsTheControlsOnceAtTheEnd) {
  query_->SetSearchField("Code");
  query_->Open();
  std::vector<std::string> journal;
  TypingEdit focused("focused", true, query_->FieldByName("Code"), journal);
  TypingEdit other("other", false, query_->FieldByName("Code"), journal);
  query_->RegisterControl(&focused);
  query_->RegisterControl(&other);
  query_->BeforePost = [&](TVORAXDataset*) { journal.push_back("BeforePost"); };
  query_->Insert();
  query_->FieldByName("ID")->SetAsInteger(6);
  // Messages still queued from Insert and the ID change are delivered first and then cleared away;
  // in the other order they would turn up among the entries of Post.
  win::DispatchPostedMessages();
  journal.clear();
  query_->Post();
  win::DispatchPostedMessages();
  // The new row shares its search value with row 3, which the relocation may step over first:
  // no control hears of those steps.
  EXPECT_EQ(journal, (std::vector<std::string>{"BeforePost", "focused writes", "focused data 2 Code",
                                               "other data 2 Code", "focused repaint", "other repaint",
                                               "focused data 6", "other data 6", "focused data 1", "other data 1"}));
  EXPECT_EQ(Id(), 6);
  EXPECT_EQ(query_->FieldByName("Code")->GetAsString(), "k3");
  // Both controls are locals and go before the fixture's dataset, which was given their addresses.
  query_->UnregisterControl(&focused);
  query_->UnregisterControl(&other);
}

TEST_F(TwoWayFixture, AUniqueViolationIsReportedAndTheInsertStaysPending) {
  query_->Open();
  query_->Insert();
  query_->FieldByName("ID")->SetAsInteger(1);
  EXPECT_EQ(Raised([&] { query_->Post(); }).ErrorCode(), VORAX_ERR_INTEGRITY_VIOLATION);
  EXPECT_EQ(query_->DataMode(), dsInsert);
  // The refused row is still in insert mode, so correcting the key and posting again is enough; no
  // second Insert is needed.
  query_->FieldByName("ID")->SetAsInteger(6);
  query_->Post();
  EXPECT_EQ(Id(), 6);
}

TEST_F(TwoWayFixture, LocatePostsTheRowBeingEdited) {
  query_->SetSearchField("Code");
  query_->Open();
  query_->Edit();
  query_->FieldByName("Code")->SetAsString("k1x");
  // The pending "k1x" has to be written before the search leaves row 1; the check of the table's
  // first row shows that it was not dropped.
  EXPECT_TRUE(query_->Locate("k4", lkText));
  EXPECT_EQ(query_->DataMode(), dsBrowse);
  EXPECT_EQ(Id(), 4);
  EXPECT_EQ(TableRows()[0], "1:k1x");
}

}  // namespace
}  // namespace vorax::testing
