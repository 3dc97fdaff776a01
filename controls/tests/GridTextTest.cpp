// The text of the grid's cells, read straight from the row cache by the field's type: NULLs,
// display masks, a single widened to 15 digits, the three date-time kinds, GUIDs in upper case,
// the row being edited or inserted showing its bound buffer, and OnGetDisplayText.
#include <gtest/gtest.h>

#include <cstring>

#include "GridFixture.h"
#include "rtl/Cp1250.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXCacheItem.h"
#include "uVORAXDatabase/TVORAXDateTimeField.h"
#include "uVORAXDatabase/TVORAXSQL.h"

namespace vorax::testing {
namespace {

// Visible positions of Partner's columns, and the window slots of its rows (ID - 1).
enum Position { kID, kNev, kKod, kOsszeg, kArany, kDatum, kAzonosito };

class GridText : public GridFixture {
 protected:
  GridText() {
    // A row of NULLs, a single of 0.1, a time of day with milliseconds, the GUID of the bytes
    // A0 B1 C2 D3 E4 F5 A6 B7 C8 D9 EA FB 0C 1D 2E 3F.
    Execute("INSERT INTO Partner (ID) VALUES (9)");
    Execute(
        "UPDATE Partner SET Arany = 0.1, Datum = '2004-03-07 14:05:09.120', "
        "Azonosito = 'D3C2B1A0-F5E4-B7A6-C8D9-EAFB0C1D2E3F' WHERE ID = 2");
    query_->SQL()->Add("ORDER BY ID");
    grid_->SetDataset(query_);
    Open();
  }
  std::string Text(Position Column, int Row) { return grid_->GetCellText(Column, Row); }
  TVORAXDateTimeField& Datum() { return dynamic_cast<TVORAXDateTimeField&>(*Field("Datum")); }
};

TEST_F(GridText, EachTypeIsWrittenAsItsFieldClassWritesIt) {
  struct Case {
    Position column;
    int row;
    std::string text;
  };
  const Case cases[] = {
      {kID, 0, "1"},
      {kNev, 0, rtl::W("Bartók")},
      {kKod, 7, "80"},
      {kOsszeg, 0, "-2,5"},
      {kOsszeg, 6, "250,5"},
      {kArany, 0, "0,5"},
      {kArany, 1, "0,100000001490116"},
      {kDatum, 0, "1753. 03. 15."},
      {kDatum, 1, "2004. 03. 07."},
      {kAzonosito, 0, "0A1AFFFF-0000-0000-0000-000000000001"},
      {kAzonosito, 1, "D3C2B1A0-F5E4-B7A6-C8D9-EAFB0C1D2E3F"},
      {kKod, 8, ""},
      {kNev, 8, ""},
      {kKod, -1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.column, c.row), c.text) << c.column << ":" << c.row;

  const TVORAXCacheItem& guid = query_->Cache()->Items(Field("Azonosito")->FieldIndex());
  const std::uint8_t bytes[16] = {0xA0, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5, 0xA6, 0xB7,
                                  0xC8, 0xD9, 0xEA, 0xFB, 0x0C, 0x1D, 0x2E, 0x3F};
  EXPECT_EQ(std::memcmp(guid.RowData(2), bytes, sizeof bytes), 0) << "the slot holds the bytes as stored";
}

TEST_F(GridText, NullShowsAsNullOnlyWhenAskedAndNeverThroughTheMask) {
  Column(kKod).DisplayMask = "000";
  EXPECT_EQ(Text(kKod, 8), "");
  grid_->SetNULLVisible(true);
  for (Position column : {kID, kNev, kKod, kOsszeg, kArany, kDatum, kAzonosito}) {
    EXPECT_EQ(Text(column, 8), column == kID ? "9" : "<null>") << column;
  }
}

TEST_F(GridText, TheColumnsMaskFormatsNumbersAndDates) {
  Column(kKod).DisplayMask = "000";
  Column(kOsszeg).DisplayMask = "#,##0.00";
  Column(kArany).DisplayMask = "0.0";
  Column(kDatum).DisplayMask = "yyyy-mm-dd hh:nn:ss";
  EXPECT_EQ(Text(kKod, 0), "010");
  EXPECT_EQ(Text(kOsszeg, 7),
            "1\xA0"
            "000,00");
  EXPECT_EQ(Text(kOsszeg, 0), "-2,50");
  EXPECT_EQ(Text(kArany, 2), "2,5");
  EXPECT_EQ(Text(kDatum, 1), "2004-03-07 14:05:09") << "the mask over every kind";
  Datum().DateTimeKind = 1;
  EXPECT_EQ(Text(kDatum, 1), "2004-03-07 14:05:09");
}

TEST_F(GridText, TheDateTimeKindSaysWhichPartsShow) {
  const struct {
    std::uint8_t kind;
    const char* text;
  } cases[] = {{0, "2004. 03. 07."}, {1, "14:05"}, {2, "2004.03.07. 14:05:09.120"}, {3, ""}};
  for (const auto& c : cases) {
    Datum().DateTimeKind = c.kind;
    EXPECT_EQ(Text(kDatum, 1), c.text) << static_cast<int>(c.kind);
  }
}

TEST_F(GridText, TheRowBeingEditedShowsItsBoundBufferCutToItsIndicator) {
  query_->Edit();
  Field("Nev")->SetAsString("ABC");
  HandlePostedMessages();
  ASSERT_EQ(grid_->Row(), 1);
  EXPECT_EQ(Text(kNev, 0), "ABC");
  query_->Cache()->Items(Field("Nev")->FieldIndex()).Indicator = 2;
  EXPECT_EQ(Text(kNev, 0), "AB");
  EXPECT_EQ(Text(kNev, 1), "Erkel") << "the other rows their slots";
}

TEST_F(GridText, TheRowBeingInsertedShowsWhatIsTypedIntoIt) {
  query_->Next();
  query_->Next();
  query_->Insert();
  Field("ID")->SetAsInteger(10);
  Field("Nev")->SetAsString(rtl::W("Új"));
  HandlePostedMessages();
  const int current = grid_->Row() - grid_->FixedRows();
  EXPECT_EQ(Text(kID, current), "10");
  EXPECT_EQ(Text(kNev, current), rtl::W("Új"));
  EXPECT_EQ(Text(kKod, current), "") << "a new row's value is NULL";
  EXPECT_EQ(Text(kNev, current + 1), rtl::W("Kovács"));
}

TEST_F(GridText, OnGetDisplayTextReplacesTheText) {
  std::string seen;
  Column(kOsszeg).OnGetDisplayText = [&](rtl::TObject* Sender, const std::string& FieldValue, std::string& Display) {
    EXPECT_EQ(Sender, grid_);
    EXPECT_EQ(Display, FieldValue);
    seen = FieldValue;
    Display = "[" + FieldValue + "]";
  };
  EXPECT_EQ(Text(kOsszeg, 4), "[12]");
  EXPECT_EQ(seen, "12");
  EXPECT_EQ(Text(kOsszeg, -1), "[]") << "without a row the handler gets an empty text";
}

}  // namespace
}  // namespace vorax::testing
