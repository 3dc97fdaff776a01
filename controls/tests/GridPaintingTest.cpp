// What the grid paints, found in its rendered client area: bold titles with the sort mark on the
// search field, the colours of the current, selected and greyed rows, the three check-box states,
// aligned texts; and a cell that cannot be painted, reported once and left empty.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "GridFixture.h"
#include "VoraxOdbc.h"
#include "rtl/Cp1250.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXCacheItem.h"
#include "uVORAXDatabase/TVORAXSQL.h"
#include "vcl/Canvas.h"
#include "vcl/testing/Pixels.h"

namespace vorax::testing {
namespace {

using vcl::testing::ContainsImage;
using vcl::testing::CountDifferentPixels;
using vcl::testing::RenderedText;

enum Position { kID, kNev, kKod, kOsszeg, kArany, kDatum, kAzonosito };

class GridPainting : public GridFixture {
 protected:
  GridPainting() {
    query_->SQL()->Add("ORDER BY ID");
    grid_->SetDataset(query_);
    Open();
  }
  // Narrow columns, so that every one shows.
  void NarrowColumns() {
    for (int i = 0; i < grid_->Columns()->Count(); ++i) Column(i).SetWidth(55);
  }
  void Show() {
    NarrowColumns();
    ShowForm();
    HandlePostedMessages();
  }
  QImage Picture() const { return grid_->ClientWidget()->grab().toImage(); }
  QRect Cell(int Col, int Row) const { return vcl::ToQRect(grid_->CellRect(Col, Row)); }
  // Text drawn alone in the grid's font in FontColour (bold for a title) on Background.
  QImage Drawn(const std::string& Text, vcl::TColor FontColour, vcl::TColor Background, bool Bold = false) const {
    vcl::TFont font;
    font.Assign(grid_->Font());
    font.SetColor(FontColour);
    if (Bold) font.SetStyle({vcl::fsBold});
    return RenderedText(font, Text, Background);
  }
  // Whether Text stands in the cell with its left edge at X and its top at the cell's top + 2.
  bool TextAt(const QImage& Picture, int Col, int Row, const QImage& Text, int X) const {
    return ContainsImage(Picture, Text, QRect(X, Cell(Col, Row).top() + 2, Text.width(), Text.height()));
  }
  QColor Pixel(const QImage& Picture, int X, int Y) const { return Picture.pixelColor(X, Y); }
};

QColor Colour(vcl::TColor Value) { return vcl::ColorToQColor(Value); }

// The pixels of line Y from X1 up to X2 as letters: B black, W white, . the fixed colour, ? others.
std::string Line(const QImage& Picture, int Y, int X1, int X2) {
  std::string line;
  for (int x = X1; x < X2; ++x) {
    const QColor pixel = Picture.pixelColor(x, Y);
    line += pixel == Colour(vcl::clBlack)     ? 'B'
            : pixel == Colour(vcl::clWhite)   ? 'W'
            : pixel == Colour(vcl::clBtnFace) ? '.'
                                              : '?';
  }
  return line;
}

// The marks of a line, without the fixed colour around them.
std::string Marks(const std::string& Line) {
  const std::size_t first = Line.find_first_not_of('.');
  if (first == std::string::npos) return std::string();
  return Line.substr(first, Line.find_last_not_of('.') - first + 1);
}

TEST_F(GridPainting, TitlesAreBoldWithTheSortMarkOnTheSearchField) {
  query_->SetSearchField("nev");
  HandlePostedMessages();
  Show();
  QImage picture = Picture();
  for (Position column : {kID, kNev, kKod}) {
    const QImage label = Drawn(Column(column).DisplayLabel, vcl::clWindowText, vcl::clBtnFace, true);
    EXPECT_TRUE(TextAt(picture, column, 0, label, Cell(column, 0).left() + 2)) << column;
  }
  // The mark lies in the rectangle from (Right - 15, Top + 4) to (Right - 5, Bottom - 4).
  const vcl::TRect title = grid_->CellRect(kNev, 0);
  const int r = title.Right;
  const int t = title.Top;
  const int b = title.Bottom;
  const auto marks = [&](const QImage& Image, int Y) { return Marks(Line(Image, Y, r - 17, r - 3)); };
  // Ascending: the apex at the top, a black edge down to the left, white ones on the right and
  // along the bottom.
  EXPECT_EQ(marks(picture, t + 4), "B");
  EXPECT_EQ(Pixel(picture, r - 10, t + 4), Colour(vcl::clBlack));
  for (int y = t + 6; y < b - 5; ++y) {
    const std::string line = marks(picture, y);
    EXPECT_EQ(line.front(), 'B') << y - t << ": " << line;
    EXPECT_EQ(line.back(), 'W') << y - t << ": " << line;
    EXPECT_EQ(line.find_first_not_of('.', 1), line.size() - 1) << y - t << ": filled with the fixed colour";
  }
  const std::string bottom = marks(picture, b - 4);
  EXPECT_GE(std::count(bottom.begin(), bottom.end(), 'W'), 8) << bottom;
  const vcl::TRect other = grid_->CellRect(kKod, 0);
  EXPECT_EQ(Pixel(picture, other.Right - 8, other.Bottom - 4), Colour(vcl::clBtnFace)) << "no mark on other titles";

  query_->SetSearchDirection(sdDescending);
  HandlePostedMessages();
  picture = Picture();
  // Descending: the apex at the bottom, black along the top and down the left, a white edge on
  // the right.
  const std::string top = marks(picture, t + 4);
  EXPECT_GE(std::count(top.begin(), top.end(), 'B'), 8) << top;
  for (int y = t + 6; y < b - 5; ++y) {
    const std::string line = marks(picture, y);
    EXPECT_EQ(line.front(), 'B') << y - t << ": " << line;
    EXPECT_EQ(line.back(), 'W') << y - t << ": " << line;
  }
  EXPECT_EQ(marks(picture, b - 4).size(), 1u) << marks(picture, b - 4);
}

TEST_F(GridPainting, TheCurrentSelectedAndGreyedRowsHaveTheirColours) {
  grid_->SetMultiSelect(true);
  Show();
  grid_->SelectedKeys()->Add("1");
  grid_->SelectedKeys()->Add("3");
  grid_->GreyedKeys()->Add("4");
  const QImage picture = Picture();
  const int x = Cell(kNev, 1).right() - 3;
  EXPECT_EQ(Pixel(picture, x, Cell(kNev, 1).center().y()), Colour(vcl::clTeal)) << "selected and current";
  EXPECT_EQ(Pixel(picture, x, Cell(kNev, 3).center().y()), Colour(vcl::clGray)) << "selected";
  EXPECT_EQ(Pixel(picture, x, Cell(kNev, 2).center().y()), Colour(vcl::clWindow)) << "neither";
  EXPECT_TRUE(
      TextAt(picture, kNev, 4, Drawn(rtl::W("Kovács"), vcl::clGrayText, vcl::clWindow), Cell(kNev, 4).left() + 2))
      << "greyed";
  EXPECT_TRUE(TextAt(picture, kNev, 2, Drawn("Erkel", vcl::clWindowText, vcl::clWindow), Cell(kNev, 2).left() + 2));

  grid_->SelectedKeys()->Clear();
  grid_->Repaint();
  const QImage plain = Picture();
  EXPECT_EQ(Pixel(plain, x, Cell(kNev, 1).center().y()), Colour(vcl::clHighlight)) << "current, not selected";
  EXPECT_TRUE(TextAt(plain, kNev, 1, Drawn(rtl::W("Bartók"), vcl::clHighlightText, vcl::clHighlight),
                     Cell(kNev, 1).left() + 2));
}

TEST_F(GridPainting, CheckColumnsShowTheirValuesAsTheThreeBoxes) {
  TVORAXGridColCheck& check = *Column(kKod).Check();
  check.CheckColumn = true;
  check.ValueChecked = "20";
  check.ValueUnchecked = "30";
  Show();
  const QImage picture = Picture();
  // Rows of Kod 20, 30 and 40: ticked, not ticked, grey.
  const int shapes[][2] = {{2, 1}, {3, 0}, {4, 2}};
  for (const auto& [row, state] : shapes) {
    const QRect cell = Cell(kKod, row);
    const int left = cell.left() + (cell.width() - 14) / 2;
    const int top = cell.top() + (cell.height() - 14) / 2;
    const QRect inside(left + 2, top + 2, 9, 9);
    EXPECT_EQ(Pixel(picture, left, top), Colour(vcl::clBtnShadow)) << row << ": the box's corner";
    const int white = 81 - CountDifferentPixels(picture, inside, Colour(vcl::clWindow));
    const int grey = 81 - CountDifferentPixels(picture, inside, Colour(vcl::clBtnFace));
    EXPECT_EQ(white, state == 0 ? 81 : state == 1 ? 60 : 0) << row;
    EXPECT_EQ(grey, state == 2 ? 60 : 0) << row;
  }
}

TEST_F(GridPainting, TextsStandLeftRightOrInTheMiddle) {
  Column(kNev).SetAlignment(faRight);
  Column(kKod).SetAlignment(faCenter);
  Show();
  const QImage picture = Picture();
  vcl::TCanvas measure;
  measure.Font()->Assign(grid_->Font());
  const QRect nev = Cell(kNev, 2);
  EXPECT_TRUE(TextAt(picture, kNev, 2, Drawn("Erkel", vcl::clWindowText, vcl::clWindow),
                     nev.left() + nev.width() - measure.TextWidth("Erkel") - 2));
  const QRect kod = Cell(kKod, 2);
  // Halves go to the even neighbour.
  const double middle = kod.width() / 2.0 - measure.TextWidth("20") / 2.0;
  EXPECT_TRUE(TextAt(picture, kKod, 2, Drawn("20", vcl::clWindowText, vcl::clWindow),
                     kod.left() + static_cast<int>(std::nearbyint(middle))));
  EXPECT_TRUE(TextAt(picture, kID, 2, Drawn("2", vcl::clWindowText, vcl::clWindow), Cell(kID, 2).left() + 2));
}

TEST_F(GridPainting, ACellThatCannotBePaintedIsReportedOnceAndLeftEmpty) {
  auto& missing = *static_cast<TVORAXGridColumn*>(grid_->Columns()->Add());
  missing.SetFieldName("Nincs");
  missing.DisplayLabel = "Nincs";
  NarrowColumns();
  const std::size_t logBefore = NewErrorLog().size();
  ShowForm();
  for (int i = 0; i < 3; ++i) {
    grid_->Repaint();
    HandlePostedMessages();
  }
  ASSERT_EQ(dialogs_.Dialogs().size(), 1u) << "one box, not one for every repaint";
  EXPECT_TRUE(dialogs_.Dialogs()[0].text.contains("Nincs"));
  const std::string log = NewErrorLog().substr(logBefore);
  EXPECT_NE(log.find("-70013"), std::string::npos) << log;
  EXPECT_EQ(log.find("-70013", log.find("-70013") + 1), std::string::npos) << "one entry: " << log;
  const QImage picture = Picture();
  const QRect cell = Cell(7, 1).adjusted(1, 1, -1, -1);
  EXPECT_EQ(CountDifferentPixels(picture, cell, Colour(vcl::clHighlight)), 0) << "the current row's cell, empty";
  EXPECT_TRUE(ContainsImage(picture, Drawn("Erkel", vcl::clWindowText, vcl::clWindow), Cell(kNev, 2)))
      << "the other cells are painted";

  // Laid out again, or opened again, the grid reports the failure again, once.
  Column(kKod).SetVisible(false);
  grid_->Repaint();
  HandlePostedMessages();
  EXPECT_EQ(dialogs_.Dialogs().size(), 2u);
  query_->Close();
  query_->Open();
  HandlePostedMessages();
  grid_->Repaint();
  HandlePostedMessages();
  grid_->Repaint();
  HandlePostedMessages();
  EXPECT_EQ(dialogs_.Dialogs().size(), 3u);
}

TEST_F(GridPainting, ATimestampThatIsNoDateIsReportedOnceAndItsCellLeftEmpty) {
  Show();
  TVORAXCacheItem& datum = query_->Cache()->Items(Field("Datum")->FieldIndex());
  SQL_TIMESTAMP_STRUCT record{};
  std::memcpy(&record, datum.RowData(3), sizeof record);
  record.month = 13;
  std::memcpy(datum.RowData(3), &record, sizeof record);
  const std::size_t logBefore = NewErrorLog().size();
  for (int i = 0; i < 3; ++i) {
    grid_->Repaint();
    HandlePostedMessages();
  }
  ASSERT_EQ(dialogs_.Dialogs().size(), 1u);
  const std::string log = NewErrorLog().substr(logBefore);
  EXPECT_NE(log.find("TVORAXGrid.DrawCell"), std::string::npos) << log;
  EXPECT_EQ(log.find("TVORAXGrid.DrawCell", log.find("TVORAXGrid.DrawCell") + 1), std::string::npos) << log;
  const QImage picture = Picture();
  EXPECT_EQ(CountDifferentPixels(picture, Cell(kDatum, 3).adjusted(1, 1, -1, -1), Colour(vcl::clWindow)), 0);
  EXPECT_TRUE(ContainsImage(picture, Drawn("1800.", vcl::clWindowText, vcl::clWindow), Cell(kDatum, 2)))
      << "the column's other cells are painted";
}

}  // namespace
}  // namespace vorax::testing
