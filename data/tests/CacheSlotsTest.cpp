// The row slots of the cache items: what a slot takes from the value buffer and gives back, the
// slot moves of the sliding window, and the edges of the slot table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FieldFixture.h"
#include "RaisedError.h"
#include "uVORAXConsts.h"

namespace vorax {
namespace {

using testing::FieldFixture;

class CacheSlotsTest : public FieldFixture {
 protected:
  CacheSlotsTest() {
    query_->SetCacheSize(4);
    Add("Name", SQL_VARCHAR, 10);
    Add("ID", SQL_INTEGER, 4);
    query_->CreateCache();
    cache_ = query_->Cache();
    cache_->HasRow = true;
  }
  TVORAXCacheItem& Name() const { return cache_->Items(0); }
  TVORAXCacheItem& Id() const { return cache_->Items(1); }
  // Puts a fetched row into the value buffers, as the library does, and stores it in Slot.
  void StoreFetched(std::int32_t Slot, const std::string& name, std::int32_t id) {
    std::memcpy(Name().Value(), name.c_str(), name.size() + 1);
    Name().Indicator = static_cast<std::int32_t>(name.size());
    std::memcpy(Id().Value(), &id, 4);
    Id().Indicator = 4;
    cache_->StoreRow(Slot);
  }
  std::string Loaded(std::int32_t Slot) {
    cache_->LoadRow(Slot);
    std::int32_t id = 0;
    std::memcpy(&id, Id().Value(), 4);
    return std::string(reinterpret_cast<const char*>(Name().Value()), static_cast<std::size_t>(Name().Indicator)) +
           "/" + std::to_string(id);
  }

  TVORAXCache* cache_ = nullptr;
};

TEST_F(CacheSlotsTest, AFullWidthTextIsStoredWithItsTerminator) {
  EXPECT_EQ(Name().BufferSize(), 11);
  StoreFetched(2, "0123456789", 7);
  EXPECT_EQ(std::memcmp(Name().RowData(2), "0123456789\0", 11), 0);
  EXPECT_EQ(Name().RowIndicator(2), 10);
  EXPECT_TRUE(cache_->RowValid(2));
  EXPECT_EQ(Loaded(2), "0123456789/7");
}

TEST_F(CacheSlotsTest, ANullSlotKeepsItsBytesAndLoadingItKeepsTheValue) {
  StoreFetched(3, "abc", 1);
  Name().Indicator = -1;
  std::memcpy(Name().Value(), "zzz", 4);
  cache_->StoreRow(3);
  EXPECT_EQ(Name().RowIndicator(3), -1);
  EXPECT_EQ(std::memcmp(Name().RowData(3), "abc", 4), 0);
  cache_->LoadRow(3);
  EXPECT_EQ(Name().Indicator, -1);
  EXPECT_EQ(std::memcmp(Name().Value(), "zzz", 4), 0);
}

// An indicator beyond the buffer (a driver reporting the whole length of a cut value) is cut to
// the buffer before anything copies or sends that many bytes.
TEST_F(CacheSlotsTest, AnIndicatorBeyondTheBufferIsCutToIt) {
  StoreFetched(1, "0123456789", 1);
  Name().Indicator = 500;
  cache_->StoreRow(1);
  EXPECT_EQ(Name().Indicator, 10);
  EXPECT_EQ(Name().RowIndicator(1), 10);
  Id().Indicator = 9;
  cache_->StoreRow(1);
  EXPECT_EQ(Id().Indicator, 4);
}

TEST_F(CacheSlotsTest, WithoutARowTheSlotBecomesInvalidAndLoadingItClearsHasRow) {
  StoreFetched(1, "a", 1);
  cache_->HasRow = false;
  cache_->StoreRow(1);
  EXPECT_FALSE(cache_->RowValid(1));
  cache_->HasRow = true;
  cache_->LoadRow(1);
  EXPECT_FALSE(cache_->HasRow);
}

TEST_F(CacheSlotsTest, TheWindowMovesSlotsUpAndDown) {
  for (std::int32_t slot = 1; slot <= 4; ++slot) StoreFetched(slot, "r" + std::to_string(slot), slot);
  cache_->ShiftRows(2, 1);
  EXPECT_EQ(Loaded(1), "r2/2");
  EXPECT_EQ(Loaded(3), "r4/4");
  cache_->ShiftRowsBack(2);
  EXPECT_EQ(Loaded(2), "r2/2");
  EXPECT_EQ(Loaded(4), "r4/4");
}

TEST_F(CacheSlotsTest, ASlotAboveTheWindowIsRefused) {
  const EVORAXError e = testing::Raised([&] { Name().RowData(5); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERR_ROW_BEYOND_CACHE);
  EXPECT_EQ(e.Message(),
            testing::Raised(VORAXMessage(VORAX_ERR_ROW_BEYOND_CACHE), "qySQL", "TVORAXCacheItem.RowData>1"));
}

}  // namespace
}  // namespace vorax
