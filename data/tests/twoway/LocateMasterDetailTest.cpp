// Locate and the master/detail link on a driver with two-way statements: the row found for a
// value of each kind in both directions, the walk across it, and a detail that follows its
// master.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "RaisedError.h"
#include "TwoWayFixture.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TGuidClass.h"
#include "uVORAXDatabase/TVORAXCache.h"

namespace vorax::testing {
namespace {

// --- Locate ------------------------------------------------------------------------------------

struct LocateCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores. That is why the two cases on column G are called Guid and GuidObject.
  const char* name;
  const char* searchField;
  TVORAXLocateKind kind;
};
// Googletest prints a parameter through this operator, so a failure shows the case's name instead
// of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const LocateCase& c) { return out << c.name; }

// Each instance runs both walks below with one kind of value. The kind and the search field must
// fit together, because the field is read as the type that the kind stands for.
class LocateTest : public TwoWayFixture, public ::testing::WithParamInterface<LocateCase> {
 protected:
  // Locating needs no generated statements, which only a SQL Server builds.
  LocateTest() { query_->SetOptions({dsoSearchable}); }
  // Locates the value that row `id` holds in the search field, read from that row itself.
  bool LocateRowValue(int id, TVORAXSearchDirection direction) {
    query_->SetSearchDirection(direction);
    // The loop below stops only at the wanted row and does not look at Eof, so id must be one of
    // the fixture's rows, 1 to kRows.
    query_->Open();
    while (Id() != id) query_->Next();
    TVORAXField& field = *query_->FieldByName(GetParam().searchField);
    // Locate takes an untyped pointer and learns from the kind what it points to, so each branch
    // has to pass exactly the type of its kind.
    switch (GetParam().kind) {
      case lkText: {
        // Copied before First(), after which the field shows the first row's text.
        const std::string text = field.GetAsString();
        query_->First();
        return query_->Locate(text.c_str(), lkText);
      }
      case lkInteger: return LocateCopy(field.GetAsInteger(), lkInteger);
      // Narrowed because lkSingle points to a float. The stored values, such as 3.25, are exact in
      // a float, so the comparison can match.
      case lkSingle: return LocateCopy(static_cast<float>(field.GetAsFloat()), lkSingle);
      case lkDouble: return LocateCopy(field.GetAsFloat(), lkDouble);
      case lkDateTime: return LocateCopy(field.GetAsDateTime(), lkDateTime);
      case lkGuid: return LocateCopy(field.GetAsGuid(), lkGuid);
      // Leaves the switch: this kind passes a TGuidClass object, built after it, instead of a
      // plain value.
      case lkGuidClass: break;
    }
    const TGuidClass object(field.GetAsGuid());
    query_->First();
    return query_->Locate(&object, lkGuidClass);
  }
  // From the first row, the value's copy located with Kind.
  template <typename T>
  bool LocateCopy(const T value, TVORAXLocateKind kind) {
    // The value came in by copy, so leaving its row does not change it. Starting from the first
    // row makes Locate do the move; otherwise the query would already stand on the row it looks
    // for.
    query_->First();
    return query_->Locate(&value, kind);
  }
};

TEST_P(LocateTest, LocatesTheRowAndWalksAcrossItAscending) {
  query_->SetSearchField(GetParam().searchField);
  // Every searchable column rises with ID, so the expected rows are the same for each kind: from 3
  // on to 4, then back to 2.
  EXPECT_TRUE(LocateRowValue(3, sdAscending));
  EXPECT_EQ(Id(), 3);
  EXPECT_FALSE(query_->Bof());
  EXPECT_FALSE(query_->Eof());
  query_->Next();
  EXPECT_EQ(Id(), 4);
  query_->Prior();
  query_->Prior();
  EXPECT_EQ(Id(), 2);
  query_->Prior();
  // The first of these two calls reaches row 1. The second finds nothing before it: Bof becomes
  // true and row 1 stays current.
  query_->Prior();
  EXPECT_TRUE(query_->Bof());
  EXPECT_EQ(Id(), 1);
}

TEST_P(LocateTest, LocatesTheRowAndWalksAcrossItDescending) {
  query_->SetSearchField(GetParam().searchField);
  // The order is now 5, 4, 3, 2, 1, so Next leads from 3 to 2 and two calls of Prior lead back to
  // 4.
  EXPECT_TRUE(LocateRowValue(3, sdDescending));
  EXPECT_EQ(Id(), 3);
  query_->Next();
  EXPECT_EQ(Id(), 2);
  query_->Prior();
  query_->Prior();
  EXPECT_EQ(Id(), 4);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LocateTest,
                         ::testing::Values(LocateCase{"Text", "Code", lkText}, LocateCase{"Integer", "ID", lkInteger},
                                           LocateCase{"Single", "Ratio", lkSingle},
                                           LocateCase{"Float", "Amount", lkDouble},
                                           LocateCase{"DateTime", "Born", lkDateTime}, LocateCase{"Guid", "G", lkGuid},
                                           LocateCase{"GuidObject", "G", lkGuidClass}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TwoWayFixture, LocateBetweenRowsAndBeyondTheLast) {
  query_->SetOptions({dsoSearchable});
  query_->SetSearchField("Code");
  query_->Open();
  EXPECT_FALSE(query_->Locate("k", lkText));  // a beginning of the text positions, but does not match
  EXPECT_EQ(Id(), 1);
  query_->Next();
  int scrolls = 0;
  query_->BeforeScroll = [&](TVORAXDataset*) { ++scrolls; };
  EXPECT_FALSE(query_->Locate("", lkText));  // an empty text goes to the first row
  // The one Locate raises BeforeScroll twice, although the query ends just one row back, on row 1
  // instead of row 2.
  EXPECT_EQ(scrolls, 2);
  EXPECT_EQ(Id(), 1);
  query_->BeforeScroll = nullptr;
  // Without a match Locate returns false but stands on the first row that is not below the value:
  // k25 sorts after k2 and before k3, hence row 3.
  EXPECT_FALSE(query_->Locate("k25", lkText));
  EXPECT_EQ(Id(), 3);
  // Lies between 3.5 in row 3 and 4.5 in row 4, so the query must stop on row 4.
  const double between = 3.7;
  query_->SetSearchField("Amount");
  query_->Open();
  EXPECT_FALSE(query_->Locate(&between, lkDouble));
  EXPECT_EQ(Id(), 4);
  // Above the highest Amount, 5.5, so there is no row to stand on: Eof and IsEmpty are both true
  // even though the table has rows.
  const double beyond = 99;
  EXPECT_FALSE(query_->Locate(&beyond, lkDouble));
  EXPECT_TRUE(query_->Eof());
  EXPECT_TRUE(query_->IsEmpty());
  EXPECT_EQ(query_->Cache()->CurrentRow, 1);
  // A kind that Locate cannot handle raises instead of returning false, and the two numbers end
  // with different codes.
  EXPECT_EQ(Raised([&] { query_->Locate(&beyond, static_cast<TVORAXLocateKind>(2)); }).ErrorCode(),
            VORAX_ERR_NOT_SUPPORTED_YET);
  EXPECT_EQ(Raised([&] { query_->Locate(&beyond, static_cast<TVORAXLocateKind>(9)); }).ErrorCode(),
            VORAX_ERR_UNSUPPORTED_DATA_TYPE);
}

TEST_F(TwoWayFixture, LocateNeedsASearchableDataset) {
  query_->SetOptions({});
  query_->SetSearchField("");
  // Opening works without the option and without a search field; only Locate insists on them.
  query_->Open();
  EXPECT_EQ(Raised([&] { query_->Locate("k1", lkText); }).ErrorCode(), VORAX_ERR_NOT_SEARCHABLE);
}

// --- Master and detail -------------------------------------------------------------------------

TEST_F(TwoWayFixture, TheDetailFollowsEveryMoveAndARebuildOfTheMaster) {
  // The master runs plain, while the detail is searchable by LineID and bound by EdID to the
  // master's ID.
  query_->SetSearchField("");
  query_->SetOptions({});
  StateQuery* lines = Query("qyLines", {"SELECT LineID, EdID, Name", "FROM EdLines", "ORDER BY LineID"});
  lines->SetOptions({dsoSearchable});
  lines->SetSearchField("LineID");
  lines->SetMasterSource(query_);
  lines->SetMasterField("ID");
  lines->SetDetailField("EdID");
  // Reads the detail from its first row to its end. For a master without lines the IsEmpty check
  // keeps the loop from starting, and the list stays empty.
  const auto detailRows = [&] {
    std::vector<int> ids;
    for (lines->First(); !lines->IsEmpty() && !lines->Eof(); lines->Next())
      ids.push_back(lines->FieldByName("LineID")->GetAsInteger());
    return ids;
  };
  query_->Open();
  lines->Open();
  EXPECT_EQ(detailRows(), (std::vector<int>{1, 2, 3}));
  query_->Next();
  EXPECT_EQ(detailRows(), (std::vector<int>{4, 5}));
  query_->Next();
  query_->Next();
  EXPECT_EQ(detailRows(), (std::vector<int>{}));
  query_->Prior();
  EXPECT_EQ(detailRows(), (std::vector<int>{6}));
  // The master's cache is built again: the detail must read the new buffers.
  query_->Reopen();
  EXPECT_EQ(Id(), 1);
  EXPECT_EQ(detailRows(), (std::vector<int>{1, 2, 3}));
  query_->Next();
  EXPECT_EQ(detailRows(), (std::vector<int>{4, 5}));
  // Here the detail is closed while the master is opened anew and moved, so on opening it has to
  // pick up row 2 by itself.
  lines->Close();
  query_->Close();
  query_->Open();
  query_->Next();
  lines->Open();
  EXPECT_EQ(detailRows(), (std::vector<int>{4, 5}));
  // Executed directly after the master was built again, the detail still reads the master's row.
  lines->Close();
  // Reopen puts the master on row 1 and the two steps lead to row 3, whose only line is 6.
  query_->Reopen();
  query_->Next();
  query_->Next();
  lines->Execute();
  EXPECT_EQ(lines->FieldByName("LineID")->GetAsInteger(), 6);
  // The detail goes first, while the master it refers to still exists.
  delete lines;
}

TEST_F(TwoWayFixture, AMasterCannotFollowItsOwnDetail) {
  StateQuery* lines = Query("qyLines", {"SELECT LineID, EdID, Name", "FROM EdLines"});
  // A dataset cannot be its own master, and the next lines refuse the longer circle too: once
  // lines follows query_, query_ may not follow lines.
  EXPECT_EQ(Raised([&] { lines->SetMasterSource(lines); }).ErrorCode(), VORAX_ERR_INVALID_MASTER);
  lines->SetMasterSource(query_);
  EXPECT_EQ(Raised([&] { query_->SetMasterSource(lines); }).ErrorCode(), VORAX_ERR_INVALID_MASTER);
  // The refused call must leave the property as it was, without a master.
  EXPECT_EQ(query_->MasterSource(), nullptr);
  delete lines;
}

}  // namespace
}  // namespace vorax::testing
