// Locate and the master/detail link on a driver with two-way statements: the row found for a
// value of each kind in both directions, the walk across it, and a detail that follows its
// master.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "RaisedError.h"
#include "TwoWayFixture.h"
#include "uVORAXDatabase/TGuidClass.h"
#include "uVORAXDatabase/TVORAXCache.h"

namespace vorax::testing {
namespace {

// --- Locate ------------------------------------------------------------------------------------

struct LocateCase {
  const char* name;
  const char* searchField;
  int kind;
};
std::ostream& operator<<(std::ostream& out, const LocateCase& c) { return out << c.name; }

class LocateTest : public TwoWayFixture, public ::testing::WithParamInterface<LocateCase> {
 protected:
  // Locating needs no generated statements, which only a SQL Server builds.
  LocateTest() { query_->SetOptions({dsoSearchable}); }
  // Locates the value that row `id` holds in the search field, read from that row itself.
  bool LocateRowValue(int id, TVORAXSearchDirection direction) {
    query_->SetSearchDirection(direction);
    query_->Open();
    while (Id() != id) query_->Next();
    TVORAXField& field = *query_->FieldByName(GetParam().searchField);
    switch (GetParam().kind) {
      case 0: {
        const std::string text = field.GetAsString();
        query_->First();
        return query_->Locate(text.c_str(), 0);
      }
      case 1: return LocateCopy(field.GetAsInteger(), 1);
      case 3: return LocateCopy(static_cast<float>(field.GetAsFloat()), 3);
      case 4: return LocateCopy(field.GetAsFloat(), 4);
      case 5: return LocateCopy(field.GetAsDateTime(), 5);
      case 7: return LocateCopy(field.GetAsGuid(), 7);
      default: {
        const TGuidClass object(field.GetAsGuid());
        query_->First();
        return query_->Locate(&object, 8);
      }
    }
  }
  // From the first row, the value's copy located with Kind.
  template <typename T>
  bool LocateCopy(const T value, int kind) {
    query_->First();
    return query_->Locate(&value, kind);
  }
};

TEST_P(LocateTest, LocatesTheRowAndWalksAcrossItAscending) {
  query_->SetSearchField(GetParam().searchField);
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
  query_->Prior();
  EXPECT_TRUE(query_->Bof());
  EXPECT_EQ(Id(), 1);
}

TEST_P(LocateTest, LocatesTheRowAndWalksAcrossItDescending) {
  query_->SetSearchField(GetParam().searchField);
  EXPECT_TRUE(LocateRowValue(3, sdDescending));
  EXPECT_EQ(Id(), 3);
  query_->Next();
  EXPECT_EQ(Id(), 2);
  query_->Prior();
  query_->Prior();
  EXPECT_EQ(Id(), 4);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LocateTest,
                         ::testing::Values(LocateCase{"Text", "Code", 0}, LocateCase{"Integer", "ID", 1},
                                           LocateCase{"Single", "Ratio", 3}, LocateCase{"Float", "Amount", 4},
                                           LocateCase{"DateTime", "Born", 5}, LocateCase{"Guid", "G", 7},
                                           LocateCase{"GuidObject", "G", 8}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TwoWayFixture, LocateBetweenRowsAndBeyondTheLast) {
  query_->SetOptions({dsoSearchable});
  query_->SetSearchField("Code");
  query_->Open();
  EXPECT_FALSE(query_->Locate("k", 0));  // a beginning of the text positions, but does not match
  EXPECT_EQ(Id(), 1);
  query_->Next();
  int scrolls = 0;
  query_->BeforeScroll = [&](TVORAXDataset*) { ++scrolls; };
  EXPECT_FALSE(query_->Locate("", 0));  // an empty text goes to the first row
  EXPECT_EQ(scrolls, 2);
  EXPECT_EQ(Id(), 1);
  query_->BeforeScroll = nullptr;
  EXPECT_FALSE(query_->Locate("k25", 0));
  EXPECT_EQ(Id(), 3);
  const double between = 3.7;
  query_->SetSearchField("Amount");
  query_->Open();
  EXPECT_FALSE(query_->Locate(&between, 4));
  EXPECT_EQ(Id(), 4);
  const double beyond = 99;
  EXPECT_FALSE(query_->Locate(&beyond, 4));
  EXPECT_TRUE(query_->Eof());
  EXPECT_TRUE(query_->IsEmpty());
  EXPECT_EQ(query_->Cache()->CurrentRow, 1);
  EXPECT_EQ(Raised([&] { query_->Locate(&beyond, 2); }).ErrorCode(), -70039);
  EXPECT_EQ(Raised([&] { query_->Locate(&beyond, 9); }).ErrorCode(), -70017);
}

TEST_F(TwoWayFixture, LocateNeedsASearchableDataset) {
  query_->SetOptions({});
  query_->SetSearchField("");
  query_->Open();
  EXPECT_EQ(Raised([&] { query_->Locate("k1", 0); }).ErrorCode(), -70009);
}

// --- Master and detail -------------------------------------------------------------------------

TEST_F(TwoWayFixture, TheDetailFollowsEveryMoveAndARebuildOfTheMaster) {
  query_->SetSearchField("");
  query_->SetOptions({});
  StateQuery* lines = Query("qyLines", {"SELECT LineID, EdID, Name", "FROM EdLines", "ORDER BY LineID"});
  lines->SetOptions({dsoSearchable});
  lines->SetSearchField("LineID");
  lines->SetMasterSource(query_);
  lines->SetMasterField("ID");
  lines->SetDetailField("EdID");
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
  lines->Close();
  query_->Close();
  query_->Open();
  query_->Next();
  lines->Open();
  EXPECT_EQ(detailRows(), (std::vector<int>{4, 5}));
  // Executed directly after the master was built again, the detail still reads the master's row.
  lines->Close();
  query_->Reopen();
  query_->Next();
  query_->Next();
  lines->Execute();
  EXPECT_EQ(lines->FieldByName("LineID")->GetAsInteger(), 6);
  delete lines;
}

TEST_F(TwoWayFixture, AMasterCannotFollowItsOwnDetail) {
  StateQuery* lines = Query("qyLines", {"SELECT LineID, EdID, Name", "FROM EdLines"});
  EXPECT_EQ(Raised([&] { lines->SetMasterSource(lines); }).ErrorCode(), -70056);
  lines->SetMasterSource(query_);
  EXPECT_EQ(Raised([&] { query_->SetMasterSource(lines); }).ErrorCode(), -70056);
  EXPECT_EQ(query_->MasterSource(), nullptr);
  delete lines;
}

}  // namespace
}  // namespace vorax::testing
