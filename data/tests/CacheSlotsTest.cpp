// The row slots of the cache items: what a slot takes from the value buffer and gives back, the
// slot moves of the sliding window, and the edges of the slot table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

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

// The slots are a ring; every sequence of moves shows the rows a model of plain slot copies
// shows, in the slots the moves define (the slots a move leaves behind hold nothing defined).
TEST_F(CacheSlotsTest, SlotMovesAgreeWithAModelOfPlainCopies) {
  struct Move {
    char kind;  // 'S' ShiftRows(a, b), 'B' ShiftRowsBack(a), 'W' a new row into slot a
    std::int32_t a, b;
  };
  const std::vector<std::vector<Move>> sequences = {
      {{'S', 2, 1}, {'W', 4, 0}, {'S', 2, 1}, {'W', 4, 0}, {'S', 2, 1}, {'W', 4, 0}, {'S', 2, 1}, {'W', 4, 0}},
      {{'B', 2, 0}, {'W', 1, 0}, {'B', 2, 0}, {'W', 1, 0}, {'S', 2, 1}, {'W', 4, 0}, {'B', 2, 0}, {'W', 1, 0}},
      {{'S', 3, 1}, {'W', 3, 0}, {'W', 4, 0}, {'B', 3, 0}, {'W', 1, 0}, {'W', 2, 0}},
      {{'S', 4, 1}, {'S', 3, 2}, {'S', 4, 3}, {'S', 2, 2}, {'B', 4, 0}, {'B', 1, 0}},
      {{'S', 2, 1}, {'S', 4, 2}, {'W', 3, 0}, {'W', 4, 0}, {'B', 2, 0}},
  };
  for (std::size_t n = 0; n < sequences.size(); ++n) {
    SCOPED_TRACE("sequence " + std::to_string(n));
    std::vector<std::string> model(5);  // model[slot], slot from 1; "" where nothing is defined
    int next = 0;
    auto write = [&](std::int32_t slot) {
      const std::string row = "r" + std::to_string(++next);
      StoreFetched(slot, row, next);
      model[static_cast<std::size_t>(slot)] = row + "/" + std::to_string(next);
    };
    for (std::int32_t slot = 1; slot <= 4; ++slot) write(slot);
    for (const Move& move : sequences[n]) {
      std::vector<std::string> before = model;
      if (move.kind == 'S') {
        cache_->ShiftRows(move.a, move.b);
        for (std::int32_t slot = move.b; slot <= 4; ++slot) {
          const std::int32_t from = slot - move.b + move.a;
          model[static_cast<std::size_t>(slot)] = from <= 4 ? before[static_cast<std::size_t>(from)] : "";
        }
      } else if (move.kind == 'B') {
        cache_->ShiftRowsBack(move.a);
        for (std::int32_t slot = 1; slot <= 4; ++slot) {
          model[static_cast<std::size_t>(slot)] =
              slot >= move.a ? before[static_cast<std::size_t>(slot - move.a + 1)] : "";
        }
      } else {
        write(move.a);
      }
      for (std::int32_t slot = 1; slot <= 4; ++slot) {
        if (!model[static_cast<std::size_t>(slot)].empty()) {
          EXPECT_EQ(Loaded(slot), model[static_cast<std::size_t>(slot)])
              << move.kind << move.a << move.b << " slot " << slot;
        }
      }
    }
  }
}

TEST_F(CacheSlotsTest, ASlotAboveTheWindowIsRefused) {
  const EVORAXError e = testing::Raised([&] { Name().RowData(5); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERR_ROW_BEYOND_CACHE);
  EXPECT_EQ(e.Message(),
            testing::Raised(VORAXMessage(VORAX_ERR_ROW_BEYOND_CACHE), "qySQL", "TVORAXCacheItem.RowData>1"));
}

}  // namespace
}  // namespace vorax
